#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace ui
{

// Maps a pack id to its cover picture; a null image when the pack has none.
using CoverLookup = std::function<juce::Image (const juce::String& packId)>;

// The covers built into the program.
juce::Image builtInCover (const juce::String& packId);

} // namespace ui
