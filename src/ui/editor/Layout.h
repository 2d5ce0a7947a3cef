#pragma once

#include <juce_graphics/juce_graphics.h>

// The window's layout in art pixels: a 580 x 360 canvas that the editor
// scales as a whole. The canvas, the views, the view model and the renderer
// tool all place things by these.
namespace ui::layout
{

inline constexpr int canvasWidth = 580;
inline constexpr int canvasHeight = 360;

inline const juce::Rectangle<int> canvasArea { 0, 0, canvasWidth, canvasHeight };
inline const juce::Rectangle<int> logoArea { 18, 12, 46, 40 };
inline const juce::Point<int> namePoint { 74, 20 };
inline const juce::Rectangle<int> padWindow { 18, 72, 216, 176 };
inline const juce::Rectangle<int> screenArea { 19, 84, 214, 104 };
inline const juce::Rectangle<int> kitWindow { 18, 262, 216, 84 };
inline const juce::Rectangle<int> padsWindow { 252, 14, 310, 332 };
inline const juce::Rectangle<int> padGrid { 263, 64, 297, 284 };
inline const juce::Rectangle<int> otherBankLight { 339, 37, 7, 7 };

// Both knobs' value texts lie in here: the pad and kit windows less the top
// 110 art pixels.
inline const juce::Rectangle<int> knobTextArea { 18, 182, 216, 164 };

inline const juce::Rectangle<int> findFolderBounds { screenArea.getX() + 9, screenArea.getBottom() - 26, 128, 17 };
inline const juce::Rectangle<int> soundBounds { 28, 198, 110, 17 };
inline const juce::Rectangle<int> shufflePadBounds { 28, 222, 110, 17 };
inline const juce::Rectangle<int> levelKnobBounds { 150, 200, 28, 28 };
inline const juce::Rectangle<int> presetBounds { 28, 282, 128, 17 };
inline const juce::Rectangle<int> shuffleKitBounds { 28, 304, 74, 17 };
inline const juce::Rectangle<int> softBounds { 106, 304, 50, 17 };
inline const juce::Rectangle<int> undoBounds { 28, 326, 62, 17 };
inline const juce::Rectangle<int> redoBounds { 94, 326, 62, 17 };
inline const juce::Rectangle<int> driveKnobBounds { 183, 286, 28, 28 };
inline const juce::Rectangle<int> sizeBounds { 192, 14, 42, 15 };
inline const juce::Rectangle<int> packsBounds { 192, 34, 42, 15 };
inline const juce::Rectangle<int> bankABounds { 263, 34, 34, 15 };
inline const juce::Rectangle<int> bankBBounds { 301, 34, 34, 15 };

inline const juce::Rectangle<int> levelLabel { 134, 230, 60, 7 };
inline const juce::Rectangle<int> levelTextBox { 182, 211, 40, 7 };
inline const juce::Rectangle<int> driveLabel { 167, 316, 60, 7 };
inline const juce::Rectangle<int> driveTextBox { 167, 328, 60, 7 };
inline const juce::Rectangle<int> bankRangeLabel { padsWindow.getRight() - 72, 37, 60, 7 };

// Where the other-bank activity light stands while a bank is shown: right of
// the bank buttons for either bank. Left of them the pads window's edge lies
// 11 art pixels from the A button, and inside the thicker frames there is no
// room for the light at all.
inline juce::Rectangle<int> activityLight (int /*shownBank*/)
{
    return otherBankLight;
}

// Pad j's cell in the grid: column j mod 4, row (j div 4) mod 4 counted from
// the bottom. Pads j and j + 16 share a cell.
inline juce::Rectangle<int> padBounds (int pad)
{
    const auto cellWidth = padGrid.getWidth() / 4;
    const auto cellHeight = padGrid.getHeight() / 4;
    const auto column = pad % 4;
    const auto row = (pad / 4) % 4;
    return { padGrid.getX() + cellWidth * column, padGrid.getY() + cellHeight * (3 - row), cellWidth - 7, cellHeight - 7 };
}

} // namespace ui::layout
