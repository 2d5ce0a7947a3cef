/*
 * Renders full editor screenshots from a WindowState. Window assembles a real component tree at
 * the editor's art-pixel positions: a canvas painting the fixed parts, painter components for the
 * screen, pads and pack shelf, and framework buttons and knobs. renderWindow paints that tree into
 * a scaled image. The canvas and painters hold references to the skin and the state, so both must
 * outlive the Window, which renderWindow keeps local. basicState seeds all pads, and playingKit,
 * packNotFound and shelfOpen each start from an earlier state and change only some fields.
 */
#include "Window.h"

#include <library/SoundNames.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace render
{
namespace
{
// The editor's layout, in art pixels.
const juce::Rectangle<int> canvasArea { 0, 0, 580, 360 };
// All rectangles here are in canvas coordinates, and children are placed with them directly, since
// the canvas sits at (0,0).
const juce::Rectangle<int> logoArea { 18, 12, 46, 40 };
const juce::Rectangle<int> padWindow { 18, 72, 216, 176 };
const juce::Rectangle<int> screenArea { 19, 84, 214, 104 };
const juce::Rectangle<int> kitWindow { 18, 262, 216, 84 };
const juce::Rectangle<int> padsWindow { 252, 14, 310, 332 };
const juce::Rectangle<int> padGrid { 263, 64, 297, 284 };
// Marks the light 4 pixels right of bank B's button. When bank B is shown, Canvas moves the light
// to 12 pixels left of bank A's button instead.
const juce::Rectangle<int> otherBankLight { 339, 37, 7, 7 };
const juce::Point<int> namePoint { 74, 20 };

const juce::Rectangle<int> findFolderBounds { 28, 162, 128, 17 };
const juce::Rectangle<int> soundBounds { 28, 198, 110, 17 };
const juce::Rectangle<int> shufflePadBounds { 28, 222, 110, 17 };
const juce::Rectangle<int> levelKnobBounds { 150, 200, 28, 28 };
const juce::Rectangle<int> presetBounds { 28, 282, 128, 17 };
const juce::Rectangle<int> shuffleKitBounds { 28, 304, 74, 17 };
const juce::Rectangle<int> softBounds { 106, 304, 50, 17 };
const juce::Rectangle<int> undoBounds { 28, 326, 62, 17 };
const juce::Rectangle<int> redoBounds { 94, 326, 62, 17 };
const juce::Rectangle<int> driveKnobBounds { 183, 286, 28, 28 };
const juce::Rectangle<int> sizeBounds { 192, 14, 42, 15 };
const juce::Rectangle<int> packsBounds { 192, 34, 42, 15 };
const juce::Rectangle<int> bankABounds { 263, 34, 34, 15 };
const juce::Rectangle<int> bankBBounds { 301, 34, 34, 15 };

juce::Rectangle<int> padCell (int pad)
{
    // Splits the grid into 4x4 cells of 74x71, leaving a 7-pixel gap on the right and bottom of
    // each. The row is flipped so pads 0-3 sit on the bottom row. The % 4 puts bank B's pads 16-31
    // on the same cells. Example: pad 5 is column 1, row 1, giving (337, 206, 67, 64).
    const auto cellWidth = padGrid.getWidth() / 4;
    const auto cellHeight = padGrid.getHeight() / 4;
    const auto column = pad % 4;
    const auto row = (pad / 4) % 4;
    return { padGrid.getX() + cellWidth * column, padGrid.getY() + cellHeight * (3 - row), cellWidth - 7, cellHeight - 7 };
}

// Paints everything that is not a child component. paintEntireComponent then draws the children
// over it.
class Canvas : public juce::Component
{
public:
    Canvas (ui::Skin& s, const WindowState& w)
        : skin (s)
        , state (w) {}

    void paint (juce::Graphics& g) override
    {
        // Looks up selectedPad in state.pads, so it must be a valid pad index.
        const auto& selected = state.pads[(size_t) state.selectedPad];
        // For pad 0 this gives "PAD 01" plus the category label and the note name. Bank B's pads
        // are numbered 01 to 16 again.
        const auto title = "PAD " + juce::String (state.selectedPad % 16 + 1).paddedLeft ('0', 2) + "   " + state.selectedCategoryLabel + "   " + selected.noteName;

        skin.drawBackground (g, canvasArea);
        skin.drawLogo (g, logoArea);
        skin.drawName (g, namePoint, state.packName);
        skin.drawWindow (g, padWindow, title, false);
        skin.drawWindow (g, kitWindow, "KIT", false);
        skin.drawWindow (g, padsWindow, "PADS", true);
        skin.drawLabel (g, "LEVEL", { 134, 230, 60, 7 }, juce::Justification::centred, false, false);
        skin.drawLabel (g, state.levelText, { 182, 211, 40, 7 }, juce::Justification::left, false, false);
        skin.drawLabel (g, "DRIVE", { 167, 316, 60, 7 }, juce::Justification::centred, false, false);
        skin.drawLabel (g, state.driveText, { 167, 328, 60, 7 }, juce::Justification::centred, false, false);
        // The bank range label and the position of the other-bank light both follow shownBank.
        skin.drawLabel (g, state.shownBank == 0 ? "C1-D#2" : "E2-G3", { padsWindow.getRight() - 72, 37, 60, 7 }, juce::Justification::right, true, true);
        const auto lightX = state.shownBank == 0 ? otherBankLight.getX() : bankABounds.getX() - 12;
        skin.drawActivityLight (g, { lightX, 37, 7, 7 }, state.otherBankLit);
        // Draws the decorations last in paint, but still under the child components, which paint
        // afterwards.
        skin.drawDecorations (g, canvasArea);
    }

private:
    ui::Skin& skin;
    const WindowState& state;
};

class PadPainter : public juce::Component
{
public:
    // Keeps only a reference to the look, so the PadLook must outlive the painter.
    PadPainter (ui::Skin& s, const ui::PadLook& l)
        : skin (s)
        , look (l) {}

    void paint (juce::Graphics& g) override
    {
        // Draws the pad 2 pixels smaller than the component in each direction, clamped at zero for
        // tiny sizes.
        skin.drawPad (g, { 0, 0, juce::jmax (0, getWidth() - 2), juce::jmax (0, getHeight() - 2) }, look);
    }

private:
    ui::Skin& skin;
    const ui::PadLook& look;
};

class ScreenPainter : public juce::Component
{
public:
    ScreenPainter (ui::Skin& s, const ui::ScreenInfo& i)
        : skin (s)
        , info (i) {}

    void paint (juce::Graphics& g) override { skin.drawScreen (g, getLocalBounds(), info); }

private:
    ui::Skin& skin;
    const ui::ScreenInfo& info;
};

class ShelfPainter : public juce::Component
{
public:
    ShelfPainter (ui::Skin& s, const std::vector<ui::PackCardLook>& c)
        : skin (s)
        , cards (c)
    {
        addAndMakeVisible (closeButton);
    }

    // Pins the close button 62 pixels from the right and 20 from the bottom, at 52x15.
    void resized() override { closeButton.setBounds (getWidth() - 62, getHeight() - 20, 52, 15); }

    void paint (juce::Graphics& g) override
    {
        skin.drawWindow (g, getLocalBounds(), "CHOOSE A PACK", false);

        const auto n = (int) cards.size();
        // Uses two cards per row, rounded up, with at least one row so the division below never
        // divides by zero.
        const auto rows = juce::jmax (1, (n + 1) / 2);
        const auto cardWidth = (getWidth() - 24) / 2;
        // Fits the card height between the title and the close button, capped at 56. On the
        // 310x332 shelf with 9 cards there are 5 rows: (320 - 40 - 30) / 5 = 50. With 8 cards it
        // is 64, capped to 56. The width is (310 - 24) / 2 = 143.
        const auto cardHeight = juce::jmin (56, (juce::jmax (getHeight() - 12, 22) - 8 * rows - 30) / rows);

        for (int i = 0; i < n; ++i)
            skin.drawPackCard (g, { 8 + (i % 2) * (cardWidth + 8), 20 + (i / 2) * (cardHeight + 8), cardWidth, cardHeight }, cards[(size_t) i]);
    }

private:
    ui::Skin& skin;
    const std::vector<ui::PackCardLook>& cards;
    juce::TextButton closeButton { "CLOSE" };
};

// Owns the whole component tree. canvas is declared first, so it is destroyed after every child
// member.
struct Window
{
    Window (ui::Skin& skin, const WindowState& state)
        : canvas (skin, state)
        , screen (skin, state.screen)
        , shelf (skin, state.cards)
    {
        // Sets the look-and-feel once on the canvas; every child inherits it.
        canvas.setLookAndFeel (&skin.getLookAndFeel());
        canvas.setBounds (canvasArea);
        canvas.addAndMakeVisible (screen);
        screen.setBounds (screenArea);

        // Creates painters only for the 16 pads of the shown bank, each reading its own element of
        // state.pads.
        for (int i = 0; i < 16; ++i)
        {
            const auto pad = state.shownBank * 16 + i;
            auto& view = pads.emplace_back (std::make_unique<PadPainter> (skin, state.pads[(size_t) pad]));
            view->setBounds (padCell (pad));
            canvas.addAndMakeVisible (*view);
        }

        const std::pair<juce::TextButton*, juce::Rectangle<int>> buttons[] = {
            { &soundButton, soundBounds },
            { &shufflePadButton, shufflePadBounds },
            { &presetButton, presetBounds },
            { &shuffleKitButton, shuffleKitBounds },
            { &softButton, softBounds },
            { &undoButton, undoBounds },
            { &redoButton, redoBounds },
            { &bankAButton, bankABounds },
            { &bankBButton, bankBBounds },
            { &sizeButton, sizeBounds },
            { &findFolderButton, findFolderBounds },
        };

        // Adds each button to the canvas and sets it to its fixed bounds from the table above.
        for (const auto& [button, bounds] : buttons)
        {
            canvas.addAndMakeVisible (*button);
            button->setBounds (bounds);
        }

        for (auto* knob : { &levelKnob, &driveKnob })
        {
            knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
            knob->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            // Gives both knobs a 0..1 range, matching levelPosition and drivePosition.
            knob->setRange (0.0, 1.0);
            canvas.addAndMakeVisible (*knob);
        }

        levelKnob.setBounds (levelKnobBounds);
        driveKnob.setBounds (driveKnobBounds);
        levelKnob.setValue (state.levelPosition, juce::dontSendNotification);
        driveKnob.setValue (state.drivePosition, juce::dontSendNotification);

        // Adds the shelf hidden and shows it only when shelfOpen is set. Because it covers the
        // pads window and is added after the pads, it sits above them.
        canvas.addChildComponent (shelf);
        shelf.setBounds (padsWindow);
        shelf.setVisible (state.shelfOpen);
        // Adds the packs button after the shelf, so it stays above the shelf in z-order.
        canvas.addAndMakeVisible (packsButton);
        packsButton.setBounds (packsBounds);

        // Marks the preset button as a dropdown through the same component property the catalogue
        // uses.
        presetButton.getProperties().set ("dropdown", true);
        presetButton.setButtonText (state.presetText);
        softButton.setButtonText (state.softText);
        softButton.setToggleState (state.softOn, juce::dontSendNotification);
        undoButton.setEnabled (state.undoEnabled);
        redoButton.setEnabled (state.redoEnabled);
        bankAButton.setToggleState (state.shownBank == 0, juce::dontSendNotification);
        bankBButton.setToggleState (state.shownBank == 1, juce::dontSendNotification);
        sizeButton.setButtonText ("SIZE " + state.sizeShortName);
        findFolderButton.setVisible (state.findFolderVisible);
        packsButton.setToggleState (state.shelfOpen, juce::dontSendNotification);
    }

    // Clears the canvas's look-and-feel pointer before the members are destroyed.
    ~Window() { canvas.setLookAndFeel (nullptr); }

    Canvas canvas;
    ScreenPainter screen;
    std::vector<std::unique_ptr<PadPainter>> pads;
    juce::TextButton soundButton { "SOUND..." };
    juce::TextButton shufflePadButton { "SHUFFLE PAD" };
    juce::TextButton presetButton;
    juce::TextButton shuffleKitButton { "SHUFFLE KIT" };
    juce::TextButton softButton;
    juce::TextButton undoButton { "UNDO" };
    juce::TextButton redoButton { "REDO" };
    juce::TextButton bankAButton { "A" };
    juce::TextButton bankBButton { "B" };
    juce::TextButton sizeButton;
    juce::TextButton findFolderButton { "FIND VOL. 8 FOLDER" };
    juce::TextButton packsButton { "PACKS" };
    ShelfPainter shelf;
    juce::Slider levelKnob;
    juce::Slider driveKnob;
};

WindowState basicState()
{
    WindowState state;
    state.packName = "VOL.8";
    state.levelText = "0.0 DB";
    state.driveText = "OFF";
    state.presetText = "PRESET...";
    state.softText = "SOFT";
    state.sizeShortName = "S";
    state.levelPosition = 0.91;
    state.drivePosition = 0.0;
    state.selectedCategoryLabel = library::categoryLabel ("Kicks");

    // Fills both banks, 32 pads: numbers 1..16 per bank, note names from the full index and a
    // different overview seed per pad.
    for (int pad = 0; pad < 32; ++pad)
    {
        auto& look = state.pads[(size_t) pad];
        look.number = pad % 16 + 1;
        look.noteName = noteNameOf (pad);
        look.overview = drumOverview (pad);
    }

    return state;
}
} // namespace

std::vector<float> drumOverview (int seed)
{
    // Builds the same peak shape as the catalogue's pads: 200 values of exp(-i / decay) times a
    // sine wobble, clamped to 0..1, with decay 30 + 12 * (seed % 5).
    std::vector<float> peaks (200);
    const auto decay = 30.0 + 12.0 * (seed % 5);

    for (size_t i = 0; i < peaks.size(); ++i)
    {
        const auto t = (double) i;
        const auto wobble = 0.8 + 0.2 * std::sin (t * (0.6 + 0.05 * seed));
        peaks[i] = (float) juce::jlimit (0.0, 1.0, std::exp (-t / decay) * wobble);
    }

    return peaks;
}

juce::String noteNameOf (int pad)
{
    // Pad 0 is MIDI note 36. With middle C as octave 3, that names it C1, so pad 15 (note 51) is
    // D#2 and pad 31 (note 67) is G3, matching Canvas's bank labels.
    return juce::MidiMessage::getMidiNoteName (36 + pad, true, true, 3);
}

WindowState playingKit()
{
    // Starts from basicState and sets bank A's pads to a mix of states. The screen copies pad 0's
    // overview, so it shows the selected pad's peaks.
    auto state = basicState();
    state.presetText = "DUSTY BOOM BAP";
    state.undoEnabled = true;
    state.softText = "SOFT 2";
    state.softOn = true;
    state.drivePosition = 0.35;
    state.driveText = "35 %";

    auto& pads = state.pads;
    pads[0].selected = true;
    pads[0].lit = true;
    pads[3].locked = true;
    pads[5].lit = true;
    pads[9].muted = pads[9].silenced = true;
    pads[12].emptyOrMissing = true;
    // Empty pad 12 also drops its overview.
    pads[12].overview.clear();
    pads[14].hovered = true;
    pads[15].locked = true;
    state.otherBankLit = true;

    state.screen.name = "Kick Dusty Tape 04";
    state.screen.overview = pads[0].overview;
    state.screen.playhead = 0.35f;
    return state;
}

WindowState packNotFound()
{
    auto state = basicState();

    // Marks every pad in both banks empty with no overview, selects pad 0, puts message lines on
    // the screen and shows the find-folder button.
    for (auto& look : state.pads)
    {
        look.emptyOrMissing = true;
        look.overview.clear();
    }

    state.pads[0].selected = true;
    state.screen.lines = { "VOL. 8 SOUNDS NOT FOUND", "POINT ME AT THE FOLDER THAT", "HOLDS ONE SHOTS" };
    state.findFolderVisible = true;
    return state;
}

WindowState shelfOpen()
{
    // Builds on playingKit with nine cards, exactly one of them current. Nine cards give five
    // shelf rows of height 50.
    auto state = playingKit();
    state.shelfOpen = true;
    state.cards = {
        { "starter", "STARTER KIT", 48, false, false, true },
        { "vol1", "VOL.1", 212, false, true, true },
        { "vol2", "VOL.2", 0, false, false, false },
        { "vol3", "VOL.3", 0, false, false, false },
        { "vol4", "VOL.4", 0, false, false, true },
        { "vol5", "VOL.5", 0, false, false, false },
        { "vol6", "VOL.6", 0, false, false, false },
        { "vol7", "VOL.7", 0, false, false, false },
        { "vol8", "VOL.8", 1234, true, false, true },
    };
    return state;
}

juce::Image renderWindow (ui::Skin& skin, const WindowState& state, float pointsPerArtPixel)
{
    // Keeps the window only for this call, so the state and skin need only outlive it.
    Window window (skin, state);

    // Makes the image 580x360 art pixels times the scale, rounded; a scale of 2 gives 1160x720.
    juce::Image image (juce::Image::ARGB,
                       juce::roundToInt (580.0f * pointsPerArtPixel),
                       juce::roundToInt (360.0f * pointsPerArtPixel),
                       true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (pointsPerArtPixel));
    // Paints the canvas and its visible children, so a hidden shelf or find-folder button does not
    // appear in the image.
    window.canvas.paintEntireComponent (g, true);
    return image;
}

} // namespace render
