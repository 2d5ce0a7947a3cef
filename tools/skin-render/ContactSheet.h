#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace render
{

// One labelled picture of a contact sheet.
struct Thumbnail
{
    juce::String caption;
    juce::Image picture;
};

// A row of thumbnails under a heading.
struct ContactRow
{
    juce::String heading;
    std::vector<Thumbnail> thumbnails;
};

// The rows one under another, every picture shrunk by `shrink` (without
// aliasing) with its caption below it; rows wider than `maxWidth` pixels wrap.
juce::Image contactSheet (const std::vector<ContactRow>& rows, float shrink, int maxWidth);

} // namespace render
