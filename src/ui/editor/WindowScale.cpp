/*
 * Picks the window's points per art pixel for a requested scale and turns that scale into a window
 * size in points. The scale is clamped to the display and snapped to whole device pixels.
 */
#include "WindowScale.h"

#include "Layout.h"

#include <cmath>

namespace ui
{

float fitPointsPerArtPixel (float wanted, const std::optional<DisplayInfo>& display)
{
    if (! display.has_value())
        return wanted;

    const auto s = display->scale;

    if (! std::isfinite (s) || s <= 0.0)
        return wanted;

    const auto width = display->userArea.getWidth();
    const auto height = juce::jmax (0.0, display->userArea.getHeight() - 60.0);

    // Device pixels per art pixel.
    const auto fit = juce::jmax (1.0, juce::jmin (s * width / layout::canvasWidth, s * height / layout::canvasHeight));
    // With wanted 1.45 at scale 2, pixels is 2.9; if fit allows 3, |2.9 − 3| ≤ 0.29, so the result
    // snaps to 3 / 2 = 1.5 points.
    auto pixels = juce::jlimit (1.0, fit, (double) wanted * s);
    auto whole = std::round (pixels);

    // Rounding up past the fit falls back to the largest whole step that still fits.
    if (whole > fit)
        whole = std::floor (fit);

    if (std::abs (pixels - whole) <= 0.1 * pixels)
        pixels = whole;

    return (float) (pixels / s);
}

juce::Point<int> windowSizeFor (float pointsPerArtPixel)
{
    return { juce::roundToInt ((float) layout::canvasWidth * pointsPerArtPixel),
             juce::roundToInt ((float) layout::canvasHeight * pointsPerArtPixel) };
}

} // namespace ui
