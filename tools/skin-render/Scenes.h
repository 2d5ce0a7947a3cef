#pragma once

#include <ui/skin/Skin.h>

#include <functional>
#include <vector>

namespace render
{

// One picture of the catalogue: drawn in art pixels, width x height of them.
struct Sheet
{
    juce::String name;
    int width = 0;
    int height = 0;
    std::function<void (juce::Graphics&)> draw;
};

// Every element of a skin in each of its states: pads, screens, cards,
// buttons and knobs, and the canvas parts.
std::vector<Sheet> catalogue (ui::Skin&);

// A framework alert box with the skin's look-and-feel, drawn in points.
// Needs a display.
juce::Image renderAlert (ui::Skin&, float scale);

} // namespace render
