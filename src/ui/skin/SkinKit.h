#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// Drawing tools the skins share.
namespace ui::skinkit
{

// The embedded cover picture of a pack (an exact match of the id), decoded
// once through the image cache; a null image for any other id.
juce::Image coverFor (const juce::String& packId);

} // namespace ui::skinkit

namespace ui
{

// Maps a pack id to its cover picture; a null image when the pack has none.
using CoverLookup = std::function<juce::Image (const juce::String& packId)>;

} // namespace ui
