#include "PackCovers.h"

namespace ui
{

juce::Image builtInCover (const juce::String& packId)
{
    // No cover pictures are compiled in yet, so every card shows its
    // checkerboard.
    juce::ignoreUnused (packId);
    return {};
}

} // namespace ui
