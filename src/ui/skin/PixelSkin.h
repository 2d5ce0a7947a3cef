#pragma once

#include "Skin.h"
#include "SkinKit.h"

#include <memory>

namespace pixel
{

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
