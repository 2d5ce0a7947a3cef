/*
 * Builds the catalogue of sheets. Each sheet is a name, a size in art pixels and a drawing
 * function that shows one group of skin elements in many states. The pad, screen and card sheets
 * go through gridSheet, which places cells with Grid, calls a per-item drawer and captions each
 * cell with the skin's own label. The controls and parts sheets lay themselves out by hand. Every
 * draw function holds the skin by reference, so the skin must outlive the returned sheets.
 * renderAlert stands apart: it paints a framework alert window with the skin's look-and-feel into
 * a scaled image.
 */
#include "Scenes.h"

#include <ui/editor/ViewModel.h>

#include <cmath>

namespace render
{
namespace
{
// Height reserved under each cell for its caption. The cell heights below add it to the height of
// the element drawn.
constexpr int captionHeight = 12;

// A peak list that looks like a drum hit.
std::vector<float> drumOverview (int seed)
{
    // Fills 200 peaks in 0..1 as an exponential decay times a 0.8..1.0 sine wobble. The decay
    // constant is 30 + 12 * (seed % 5), and the wobble rate grows with the seed. For seed 3 the
    // decay is 66, so peak 66 is about 0.37 times its wobble; jlimit keeps every value within
    // 0..1.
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

// A dark sheet with a grid of cells, each with a caption under it.
struct Grid
{
    // Cells start 10 pixels in from the sheet's top-left corner; widthFor and heightFor add that
    // 10 on each side.
    int columns;
    int cellWidth;
    int cellHeight;

    juce::Rectangle<int> cell (int i) const
    {
        // Fills cells row by row: with 4 columns of 100x80, cell 5 lands at (110, 90).
        return { 10 + (i % columns) * cellWidth, 10 + (i / columns) * cellHeight, cellWidth, cellHeight };
    }

    int widthFor() const { return 20 + columns * cellWidth; }
    // Rounds the row count up, so 15 items in 4 columns take 4 rows. A count of 0 leaves only the
    // 20-pixel margin.
    int heightFor (int count) const { return 20 + ((count + columns - 1) / columns) * cellHeight; }
};

void caption (ui::Skin& skin, juce::Graphics& g, juce::Rectangle<int> cell, const juce::String& text, bool onDarkBody = true)
{
    // Draws the label as a 7-pixel strip starting captionHeight above the cell's bottom, 6 pixels
    // narrower than the cell, with the dim flag set. onDarkBody defaults to true, for the grid
    // sheets drawn straight on the ground.
    skin.drawLabel (g, text, { cell.getX(), cell.getBottom() - captionHeight, cell.getWidth() - 6, 7 }, juce::Justification::left, true, onDarkBody);
}

template <typename Item, typename DrawItem>
Sheet gridSheet (ui::Skin& skin, const juce::String& name, Grid grid, std::vector<std::pair<juce::String, Item>> items, DrawItem drawItem)
{
    // Reads count before items is moved into the lambda, because the move leaves items empty. The
    // lambda owns the items and copies grid and drawItem, but keeps the skin by reference.
    const auto count = (int) items.size();
    return { name, grid.widthFor(), grid.heightFor (count), [&skin, grid, items = std::move (items), drawItem] (juce::Graphics& g)
             {
                 // Sizes the background exactly like the sheet, recomputed from the captured
                 // items.
                 skin.drawBackground (g, { 0, 0, grid.widthFor(), grid.heightFor ((int) items.size()) });

                 for (size_t i = 0; i < items.size(); ++i)
                 {
                     const auto cell = grid.cell ((int) i);
                     drawItem (g, cell, items[i].second);
                     caption (skin, g, cell, items[i].first);
                 }
             } };
}

ui::PadLook pad (int index)
{
    ui::PadLook look;
    // Numbers pads 1..16 within each bank. The note name and overview use the full index, so every
    // sample cell looks different.
    look.number = index % 16 + 1;
    look.noteName = ui::view::noteName (index);
    look.overview = drumOverview (index);
    return look;
}

Sheet padSheet (ui::Skin& skin)
{
    std::vector<std::pair<juce::String, ui::PadLook>> items;
    // Starts each state from a fresh pad whose index is its place in the list, then lets the
    // change lambda set its flags. So the order of the add calls fixes both each pad's cell and
    // its number.
    const auto add = [&] (const char* name, auto change)
    {
        auto look = pad ((int) items.size());
        change (look);
        items.emplace_back (name, look);
    };

    add ("REST", [] (ui::PadLook&) {});
    add ("SELECTED", [] (ui::PadLook& l)
         { l.selected = true; });
    add ("LIT", [] (ui::PadLook& l)
         { l.lit = true; });
    add ("LIT SELECTED", [] (ui::PadLook& l)
         { l.lit = l.selected = true; });
    add ("HOVERED", [] (ui::PadLook& l)
         { l.hovered = true; });
    add ("HOVER SELECTED", [] (ui::PadLook& l)
         { l.hovered = l.selected = true; });
    add ("SILENCED", [] (ui::PadLook& l)
         { l.silenced = true; });
    add ("MUTED", [] (ui::PadLook& l)
         { l.muted = l.silenced = true; });
    add ("SOLOED", [] (ui::PadLook& l)
         { l.soloed = true; });
    add ("LOCKED", [] (ui::PadLook& l)
         { l.locked = true; });
    // Empty pads also drop their overview, so they carry no peaks.
    add ("EMPTY", [] (ui::PadLook& l)
         { l.emptyOrMissing = true; l.overview.clear(); });
    add ("EMPTY SELECTED", [] (ui::PadLook& l)
         { l.emptyOrMissing = l.selected = true; l.overview.clear(); });
    add ("LIGHTS ON", [] (ui::PadLook& l)
         { l.locked = l.muted = l.soloed = l.silenced = true; });
    add ("LIGHTS SELECTED", [] (ui::PadLook& l)
         { l.locked = l.muted = l.soloed = l.selected = l.silenced = true; });
    add ("LIGHTS LIT", [] (ui::PadLook& l)
         { l.locked = l.muted = l.soloed = l.lit = l.silenced = true; });

    // Cells of the editor's pad grid plus a caption row.
    return gridSheet (skin, "pads", { 4, 100, 64 + captionHeight + 4 }, std::move (items), [&skin] (juce::Graphics& g, juce::Rectangle<int> cell, const ui::PadLook& look)
                      { skin.drawPad (g, { cell.getX(), cell.getY(), 65, 62 }, look); });
}

Sheet screenSheet (ui::Skin& skin)
{
    std::vector<std::pair<juce::String, ui::ScreenInfo>> items;
    // Starts every screen from the same name and seed-3 overview, so each cell differs only in
    // what its change lambda sets.
    const auto add = [&] (const char* name, auto change)
    {
        ui::ScreenInfo info;
        info.name = "Kick Dusty Tape 04";
        info.overview = drumOverview (3);
        change (info);
        items.emplace_back (name, info);
    };

    add ("NAME AND WAVEFORM", [] (ui::ScreenInfo&) {});
    add ("PLAYHEAD 0.4", [] (ui::ScreenInfo& i)
         { i.playhead = 0.4f; });
    add ("PLAYHEAD 0", [] (ui::ScreenInfo& i)
         { i.playhead = 0.0f; });
    add ("17 CHARACTERS", [] (ui::ScreenInfo& i)
         { i.name = "Snare Crisp Room1"; });
    add ("TWO LINES", [] (ui::ScreenInfo& i)
         { i.name = "Percussion Shaker Long Tail Room Bright 128 BPM Loop"; });
    add ("40 WITHOUT SPACE", [] (ui::ScreenInfo& i)
         { i.name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD"; });
    add ("LIGHTS ON", [] (ui::ScreenInfo& i)
         { i.locked = i.muted = i.soloed = true; });
    add ("PREVIEW CAPTION", [] (ui::ScreenInfo& i)
         { i.caption = "PREVIEW 07 F#1"; });
    add ("FILE MISSING", [] (ui::ScreenInfo& i)
         { i.name = {}; i.missing = true; });
    add ("NO SOUND", [] (ui::ScreenInfo& i)
         { i.name = {}; i.overview.clear(); });
    add ("MESSAGE LINES", [] (ui::ScreenInfo& i)
         { i.lines = { "LOOKING FOR YOUR VOL. 8 FOLDER", "MUSIC, DOWNLOADS, DESKTOP", "AND DOCUMENTS" }; });
    add ("VOL. 8 NOT FOUND", [] (ui::ScreenInfo& i)
         {
             // Replaces the whole info with what ui::view::screenInfo builds from a snapshot
             // marked packEmpty. The name and overview set by add are discarded.
             ui::view::Snapshot empty;
             empty.packEmpty = true;
             i = ui::view::screenInfo (empty, 0.0); });
    add ("NO OVERVIEW YET", [] (ui::ScreenInfo& i)
         { i.overview.clear(); });

    return gridSheet (skin, "screens", { 3, 226, 104 + captionHeight + 4 }, std::move (items), [&skin] (juce::Graphics& g, juce::Rectangle<int> cell, const ui::ScreenInfo& info)
                      {
                          // Draws each screen in a saved state with the origin moved to the cell,
                          // so drawScreen sees a 214x104 area at (0,0). The shift is undone before
                          // the caption is drawn.
                          juce::Graphics::ScopedSaveState state (g);
                          g.setOrigin (cell.getPosition());
                          skin.drawScreen (g, { 0, 0, 214, 104 }, info); });
}

Sheet cardSheet (ui::Skin& skin)
{
    std::vector<std::pair<juce::String, ui::PackCardLook>> items = {
        { "CURRENT", { "vol8", "VOL.8", 1234, true, false, true } },
        { "CURRENT HOVERED", { "vol8", "VOL.8", 1234, true, true, true } },
        { "INSTALLED", { "vol1", "VOL.1", 212, false, false, true } },
        { "HOVERED", { "vol1", "VOL.1", 212, false, true, true } },
        { "NOT INSTALLED", { "vol2", "VOL.2", 0, false, false, false } },
        { "NOT INSTALLED HOVERED", { "vol2", "VOL.2", 0, false, true, false } },
        { "0 SOUNDS", { "vol8", "VOL.8", 0, false, false, true } },
        { "LONG TITLE", { "starter", "STARTER KIT", 48, false, false, true } },
        { "NO COVER", { "vol9", "VOL.9", 20, false, false, true } },
        { "NO COVER CURRENT", { "vol9", "VOL.9", 20, true, false, true } },
    };

    // Shelf cards are 143 wide, 56 high for up to 8 packs and 50 for 9.
    return gridSheet (skin, "cards", { 2, 160, 56 + captionHeight + 6 }, std::move (items), [&skin] (juce::Graphics& g, juce::Rectangle<int> cell, const ui::PackCardLook& card)
                      { skin.drawPackCard (g, { cell.getX(), cell.getY(), 143, card.title == "VOL.1" ? 50 : 56 }, card); });
}

// One button case: its text, its width in art pixels and the flags handed to the look-and-feel.
// Every button is 17 high.
struct ButtonCase
{
    juce::String text;
    int width;
    bool on, over, down, enabled, dropdown;
};

Sheet controlSheet (ui::Skin& skin)
{
    std::vector<std::pair<juce::String, ButtonCase>> buttons = {
        { "OFF", { "SHUFFLE PAD", 110, false, false, false, true, false } },
        { "OFF HOVER", { "SHUFFLE PAD", 110, false, true, false, true, false } },
        { "OFF DOWN", { "SHUFFLE PAD", 110, false, true, true, true, false } },
        { "ON", { "SOFT 2", 50, true, false, false, true, false } },
        { "ON DOWN", { "SOFT 2", 50, true, true, true, true, false } },
        { "DISABLED", { "UNDO", 62, false, false, false, false, false } },
        { "DISABLED ON", { "A", 34, true, false, false, false, false } },
        { "DROPDOWN", { "PRESET...", 128, false, false, false, true, true } },
        { "DROPDOWN ON DOWN", { "DUSTY BOOM BAP", 128, true, true, true, true, true } },
        { "SIZE", { "SIZE M", 42, false, false, false, true, false } },
        { "FIND FOLDER", { "FIND VOL. 8 FOLDER", 128, false, false, false, true, false } },
        { "BANK ON", { "B", 34, true, false, false, true, false } },
    };

    // On a light window, where the editor puts its buttons and knobs.
    const Grid grid { 3, 150, 17 + captionHeight + 6 };
    // Rounds the rows of three up, so 12 buttons give 4 rows.
    const auto buttonRows = (int) (buttons.size() + 2) / 3;
    // Starts the knob row 4 pixels under the last button row: with a cell height of 17 + 12 + 6 =
    // 35, that is 10 + 4 * 35 + 4 = 154.
    const auto knobTop = 10 + buttonRows * grid.cellHeight + 4;
    const double positions[] = { 0.0, 0.25, 0.5, 0.75, 1.0 };
    // Adds the 28-pixel knob, its caption and a 14-pixel margin: 154 + 28 + 12 + 14 = 208.
    const auto height = knobTop + 28 + captionHeight + 14;

    return { "controls", grid.widthFor(), height, [&skin, buttons, grid, knobTop, positions, height] (juce::Graphics& g)
             {
                 skin.drawBackground (g, { 0, 0, grid.widthFor(), height });
                 // Places the window 11 pixels above the sheet with an empty title and runs it
                 // past the bottom, so most of the sheet reads as window body.
                 skin.drawWindow (g, { 4, -11, grid.widthFor() - 12, height + 4 }, {}, false);
                 auto& lookAndFeel = skin.getLookAndFeel();

                 for (size_t i = 0; i < buttons.size(); ++i)
                 {
                     const auto& c = buttons[i].second;
                     const auto cell = grid.cell ((int) i);

                     // A parent so that the disabled state reaches the button
                     // the way the editor's canvas would pass it on.
                     juce::Component parent;
                     // Builds a fresh parent and button for each case, so no state carries over
                     // from the previous case.
                     juce::TextButton button (c.text);
                     parent.addAndMakeVisible (button);
                     // Sets the look-and-feel on the parent only; the button picks it up through
                     // its parent.
                     parent.setLookAndFeel (&lookAndFeel);
                     button.setSize (c.width, 17);
                     button.setToggleState (c.on, juce::dontSendNotification);
                     button.setEnabled (c.enabled);
                     // Passes the dropdown flag as a component property, since TextButton has no
                     // such setting of its own.
                     button.getProperties().set ("dropdown", c.dropdown);

                     {
                         juce::Graphics::ScopedSaveState state (g);
                         g.setOrigin (cell.getPosition());
                         // Calls the look-and-feel's drawing methods directly instead of painting
                         // the button. That way over and down come from the case rather than the
                         // mouse, and the colour follows the toggle.
                         lookAndFeel.drawButtonBackground (g, button, button.findColour (c.on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId), c.over, c.down);
                         lookAndFeel.drawButtonText (g, button, c.over, c.down);
                     }

                     // Clears the parent's look-and-feel pointer before the parent goes out of
                     // scope.
                     parent.setLookAndFeel (nullptr);
                     caption (skin, g, cell, buttons[i].first, false);
                 }

                 // Uses one slider for all five knobs. drawRotarySlider receives the position and
                 // range as arguments, so the slider's own value is never set.
                 juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);

                 for (int k = 0; k < 5; ++k)
                 {
                     // Lays out five cells 90 wide from x 10, with the 28x28 knob drawn 20 pixels
                     // in from each cell's left.
                     const juce::Rectangle<int> cell (10 + k * 90, knobTop, 90, 28 + captionHeight + 6);
                     lookAndFeel.drawRotarySlider (g, cell.getX() + 20, cell.getY(), 28, 28, (float) positions[k], 0.0f, 1.0f, slider);
                     // Produces captions such as "KNOB 0.25", with two decimals.
                     caption (skin, g, cell, "KNOB " + juce::String (positions[k], 2), false);
                 }
             } };
}

Sheet partSheet (ui::Skin& skin)
{
    // Draws the canvas parts on a fixed 580x360 sheet at editor positions, plus edge cases: labels
    // in each justification and dim, lights at two sizes, and app icons in areas smaller than the
    // icon.
    return { "parts", 580, 360, [&skin] (juce::Graphics& g)
             {
                 skin.drawBackground (g, { 0, 0, 580, 360 });
                 skin.drawLogo (g, { 18, 12, 46, 40 });
                 skin.drawName (g, { 74, 20 }, "VOL.8");
                 skin.drawName (g, { 74, 50 }, "STARTER KIT");

                 skin.drawWindow (g, { 18, 80, 160, 80 }, "LIGHT WINDOW", false);
                 skin.drawWindow (g, { 196, 80, 160, 80 }, "DARK WINDOW", true);
                 // Only 8 high, so the window is shorter than a title strip.
                 skin.drawWindow (g, { 374, 80, 60, 8 }, "TINY", false);

                 // Steps the four label rows 12 pixels apart inside the light LABELS window drawn
                 // next.
                 const juce::Rectangle<int> box (30, 186, 120, 7);
                 skin.drawWindow (g, { 18, 170, 160, 110 }, "LABELS", false);
                 skin.drawLabel (g, "LEFT", box, juce::Justification::left, false, false);
                 skin.drawLabel (g, "CENTRED", box.translated (0, 12), juce::Justification::centred, false, false);
                 skin.drawLabel (g, "RIGHT", box.translated (0, 24), juce::Justification::right, false, false);
                 skin.drawLabel (g, "DIM", box.translated (0, 36), juce::Justification::left, true, false);
                 skin.drawWindow (g, { 196, 170, 160, 110 }, "ON DARK BODY", true);
                 skin.drawLabel (g, "C1-D#2", { 206, 190, 130, 7 }, juce::Justification::right, true, true);
                 skin.drawLabel (g, "BRIGHT", { 206, 202, 130, 7 }, juce::Justification::left, false, true);

                 skin.drawActivityLight (g, { 380, 180, 7, 7 }, false);
                 skin.drawActivityLight (g, { 392, 180, 7, 7 }, true);
                 skin.drawActivityLight (g, { 404, 180, 12, 12 }, true);

                 // Areas narrower than the icon's 103 cells: centred, overflowing.
                 skin.drawAppIcon (g, { 460, 14, 103, 103 });
                 skin.drawAppIcon (g, { 480, 150, 60, 60 });
                 // Full icon height but only 50 wide, to show overflow on one axis only.
                 skin.drawAppIcon (g, { 490, 250, 50, 103 });
                 skin.drawDecorations (g, { 0, 0, 580, 360 });
             } };
}
} // namespace

std::vector<Sheet> catalogue (ui::Skin& skin)
{
    // Sheets come back in this order, and each one keeps a reference to skin.
    return { padSheet (skin), screenSheet (skin), cardSheet (skin), controlSheet (skin), partSheet (skin) };
}

juce::Image renderAlert (ui::Skin& skin, float scale)
{
    juce::AlertWindow alert ("Pack not found",
                             "VOL.3 is not installed where it used to be. Add its folder with PACKS > FIND MY PACKS.",
                             juce::MessageBoxIconType::NoIcon);
    // Gives the alert the skin's look-and-feel before it is painted.
    alert.setLookAndFeel (&skin.getLookAndFeel());
    alert.addButton ("OK", 1);

    // Sizes the image as the alert's own size in points times the scale, rounded; the transform
    // then scales the drawing to match.
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) alert.getWidth() * scale), juce::roundToInt ((float) alert.getHeight() * scale), true);
    {
        // Scopes the Graphics so drawing is finished before the image is returned.
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        alert.paintEntireComponent (g, true);
    }

    // Restores the default look-and-feel before the alert is destroyed.
    alert.setLookAndFeel (nullptr);
    return image;
}

} // namespace render
