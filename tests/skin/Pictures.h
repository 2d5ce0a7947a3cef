#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <ostream>
#include <vector>

// Small helpers for tests that paint into an image and look at its pixels.
namespace pictures
{

// A picture of width x height art pixels drawn at `scale` device pixels per
// art pixel, on a transparent or given background.
inline juce::Image paint (int width,
                          int height,
                          const std::function<void (juce::Graphics&)>& draw,
                          int scale = 1,
                          juce::Colour background = juce::Colours::transparentBlack)
{
    juce::Image image (juce::Image::ARGB, width * scale, height * scale, true);
    juce::Graphics g (image);

    if (! background.isTransparent())
        g.fillAll (background);

    g.addTransform (juce::AffineTransform::scale ((float) scale));
    draw (g);
    return image;
}

inline juce::uint32 argb (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getARGB();
}

// Pixels that differ between two pictures of the same size.
inline std::vector<juce::Point<int>> differences (const juce::Image& a, const juce::Image& b)
{
    std::vector<juce::Point<int>> points;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (argb (a, x, y) != argb (b, x, y))
                points.push_back ({ x, y });

    return points;
}

inline bool same (const juce::Image& a, const juce::Image& b)
{
    return a.getBounds() == b.getBounds() && differences (a, b).empty();
}

// Pixels inside `area` that differ.
inline int differencesIn (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (argb (a, x, y) != argb (b, x, y))
                ++count;

    return count;
}

// The smallest rectangle holding every pixel that is not `background`.
inline juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Colour background = juce::Colours::transparentBlack)
{
    juce::Rectangle<int> bounds;
    bool any = false;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getARGB() != background.getARGB())
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                bounds = any ? bounds.getUnion (pixel) : pixel;
                any = true;
            }

    return bounds;
}

// Every pixel of `small` repeated factor x factor times.
inline juce::Image enlarged (const juce::Image& small, int factor)
{
    juce::Image big (juce::Image::ARGB, small.getWidth() * factor, small.getHeight() * factor, true);

    for (int y = 0; y < big.getHeight(); ++y)
        for (int x = 0; x < big.getWidth(); ++x)
            big.setPixelAt (x, y, small.getPixelAt (x / factor, y / factor));

    return big;
}

} // namespace pictures

namespace juce
{
inline void PrintTo (const Colour& c, std::ostream* os)
{
    *os << "Colour(0x" << c.toDisplayString (true).toStdString() << ')';
}

inline void PrintTo (const Rectangle<int>& r, std::ostream* os)
{
    *os << '(' << r.getX() << ", " << r.getY() << ", " << r.getWidth() << ", " << r.getHeight() << ')';
}
} // namespace juce
