#pragma once

#include "Skin.h"
#include "SkinKit.h"

#include <memory>

namespace pixel
{

// The shades the pixel skin mixes from its palette for the pack cards: the
// checkerboard of a card without a cover (steel with coverDither, or on the
// playing card steel with playingCoverDither) and the count line of a card
// that is not playing.
inline const juce::Colour coverDither { 0xffa8b8d4 }; // steel brightened by 0.3
inline const juce::Colour playingCoverDither { 0xff5f667f }; // navy brightened by 0.4
inline const juce::Colour dimSteel { 0xff6e7d99 }; // steel darkened by 0.3

// The 46 x 40 hat with a star that the pixel skin uses as its logo and in the
// application icon.
juce::Image hatSprite();

} // namespace pixel

namespace ui
{

// The fallback look, drawn as three-colour pixel art; it also draws the
// application icon for every skin. Cards take their pictures from covers.
std::unique_ptr<Skin> makePixelSkin (CoverLookup covers = skinkit::coverFor);

} // namespace ui
