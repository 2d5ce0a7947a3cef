/*
 * Gives the user's music folder from JUCE's special locations and a fixed, per-platform path for
 * machine-wide packs.
 */
#include "SpecialFolders.h"

namespace platform
{

juce::File userMusicFolder()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory);
}

juce::File systemPackRoot()
{
#if JUCE_MAC
    return juce::File ("/Library/Application Support/Q.Zan/ZVR-1");
#else
    return juce::File ("/usr/local/share/Q.Zan/ZVR-1");
#endif
}

} // namespace platform
