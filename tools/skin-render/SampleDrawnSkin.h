#pragma once

#include <ui/skin/Skin.h>

#include <memory>

namespace render
{

// A drawn skin with a style and hooks of the renderer's own (muted paper and
// ink, condensed labels, grain on the ground), to look at what the drawn skin
// itself lays out: screen, pads, lights, labels, cards, buttons and knobs.
std::unique_ptr<ui::Skin> makeSampleDrawnSkin();

// Every family and style the skins ask for, the face drawn for it here and a
// sample line in it, each in a box with its centre line, so that a face that
// is missing, sunk or too large shows at once. Width and height in art pixels.
constexpr int specimenWidth = 560;
int specimenHeight();
void drawFontSpecimen (juce::Graphics&);

} // namespace render
