#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace ui
{

// The display a window is on, as the scale rule needs it.
struct DisplayInfo
{
    double scale = 1.0; // device pixels per point
    juce::Rectangle<double> userArea; // points; what the system leaves to windows
};

// Points per art pixel for a size that asks for `wanted`: never larger than
// the display's usable area (less 60 points of height) holds, never below one
// device pixel per art pixel, and snapped to whole device pixels per art
// pixel when that is within 10 %. No display, or a scale that is not a
// positive finite number, leaves `wanted` as it is.
float fitPointsPerArtPixel (float wanted, const std::optional<DisplayInfo>& display);

// The window's size in points at that scale (halves to even).
juce::Point<int> windowSizeFor (float pointsPerArtPixel);

} // namespace ui
