#pragma once

#include <ui/skin/Skin.h>

#include <array>
#include <vector>

namespace render
{

// Everything the composed window shows, as the editor would have gathered it.
struct WindowState
{
    juce::String packName;
    int selectedPad = 0;
    int shownBank = 0;
    std::array<ui::PadLook, 32> pads;
    juce::String selectedCategoryLabel;
    ui::ScreenInfo screen;
    juce::String levelText;
    juce::String driveText;
    juce::String presetText;
    juce::String softText;
    bool softOn = false;
    bool undoEnabled = false;
    bool redoEnabled = false;
    juce::String sizeShortName;
    bool otherBankLit = false;
    bool findFolderVisible = false;
    bool shelfOpen = false;
    std::vector<ui::PackCardLook> cards;
    double levelPosition = 0.0;
    double drivePosition = 0.0;
};

// A kit in play: the first pad selected and sounding, a few lights set.
WindowState playingKit();

// The pack holds no sound: the screen's message lines and the folder button.
WindowState packNotFound();

// The playing kit with the pack shelf open over the pads.
WindowState shelfOpen();

// The whole window at the given scale: the canvas, then the child views in
// the editor's order, each drawn through the skin and its look-and-feel.
juce::Image renderWindow (ui::Skin&, const WindowState&, float pointsPerArtPixel);

// A peak list that looks like a drum hit.
std::vector<float> drumOverview (int seed);

// The name the editor gives pad 0-31: its MIDI note's, middle C as C3.
juce::String noteNameOf (int pad);

} // namespace render
