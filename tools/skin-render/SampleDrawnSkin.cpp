/*
 * Builds one concrete ui::DrawnSkin from a fixed palette, and draws a sheet that shows how font
 * requests are served. sampleStyle fills the style that SampleDrawnSkin passes to its base
 * constructor. The overrides paint the background, logo, name, windows, screen, pads, keys, knobs
 * and cards in the same palette, each picking its fill from the state flags it receives.
 * makeSampleDrawnSkin hands the skin out as a ui::Skin. specimenHeight and drawFontSpecimen share
 * rowHeight, so the height reserved always matches the rows drawn: one per platform font
 * substitute plus two extra.
 */
#include "SampleDrawnSkin.h"

#include <platform/Fonts.h>
#include <ui/skin/DrawnSkin.h>
#include <ui/skin/SkinKit.h>

namespace render
{
namespace
{
// Palette shared by sampleStyle and every override below, so one change recolours both the base
// class's text and the parts drawn here.
const juce::Colour paper { 0xfff1ebdd };
const juce::Colour ground { 0xff6f8f7a };
const juce::Colour ink { 0xff1d1d1b };
const juce::Colour screenGreen { 0xff9fe0a8 };
const juce::Colour padDark { 0xff2b2f2d };
const juce::Colour padGreen { 0xff3d7a55 };
const juce::Colour cream { 0xfff3efe6 };
const juce::Colour orange { 0xffe0703a };

// Sets the style the base class reads for its own text: labels in capitals, captions in title
// words and names as given. The dim label colour is the ink at reduced alpha, not a separate
// colour.
ui::DrawnSkin::Style sampleStyle()
{
    ui::DrawnSkin::Style style;
    style.labelFont = "Avenir Next Condensed";
    style.labelStyle = "Demi Bold";
    style.numberFont = "Avenir Next Condensed";
    style.numberStyle = "Bold";
    style.labelCase = ui::DrawnSkin::Case::allCaps;
    style.captionCase = ui::DrawnSkin::Case::titleWords;
    style.nameCase = ui::DrawnSkin::Case::asIs;
    style.labelInk = ink;
    // 0x99 of 0xff alpha is 153/255, or 60 percent opacity.
    style.labelDim = ink.withAlpha ((juce::uint8) 0x99);
    style.labelLit = cream;
    style.screenInk = screenGreen;
    style.menuBackground = paper;
    style.textInk = ink;
    style.accent = orange;
    style.menuHighlightText = cream;
    return style;
}

// Overrides hooks of ui::DrawnSkin. Any hook not overridden keeps the base class's drawing, driven
// by the style above.
class SampleDrawnSkin : public ui::DrawnSkin
{
public:
    SampleDrawnSkin()
        : ui::DrawnSkin (sampleStyle()) {}

    // Fills the ground colour first, then lays cream grain over the same rectangle, so the grain
    // sits on top of the fill.
    void drawBackground (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        g.setColour (ground);
        g.fillRect (area);
        juce::Path path;
        path.addRectangle (area);
        ui::skinkit::fillGrain (g, path, cream, 0.18f, {});
    }

    void drawLogo (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        // Insets the box 4 pixels on each side: the editor's 46x40 logo area gives a 38x32 box.
        // The 18-pixel ring and 6-pixel dot have fixed sizes centred on the box, so they do not
        // scale with the area.
        const auto box = area.toFloat().reduced (4.0f);
        g.setColour (ink);
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (cream);
        g.drawEllipse (box.withSizeKeepingCentre (18.0f, 18.0f), 2.0f);
        g.fillEllipse (box.withSizeKeepingCentre (6.0f, 6.0f));
    }

    // Draws a fixed small caption 7 pixels above the point and the name just below it. Only the
    // caption font follows the style; the name uses a fixed 29-point face. Both sit left-aligned
    // in fixed-width rectangles (80 and 160) with ellipses off.
    void drawName (juce::Graphics& g, juce::Point<int> at, const juce::String& name) override
    {
        const auto p = at.toFloat();
        g.setColour (cream);
        g.setFont (ui::skinkit::font (getStyle().labelFont, 8.0f, getStyle().labelStyle));
        g.drawText ("ZVR-1", juce::Rectangle<float> (p.x, p.y - 7.0f, 80.0f, 9.0f), juce::Justification::centredLeft, false);
        g.setFont (ui::skinkit::font ("Avenir Next Condensed", 29.0f, "Bold"));
        g.drawText (name, juce::Rectangle<float> (p.x - 1.0f, p.y + 3.0f, 160.0f, 29.0f), juce::Justification::centredLeft, false);
    }

    juce::Rectangle<int> drawWindow (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title, bool darkBody) override
    {
        // Draws the shadow first, as the same rounded box moved 3 pixels right and down at 0x40
        // alpha, so the body covers all of it but the offset edge.
        const auto box = bounds.toFloat();
        g.setColour (ink.withAlpha ((juce::uint8) 0x40));
        g.fillRoundedRectangle (box.translated (3.0f, 3.0f), 4.0f);
        g.setColour (darkBody ? padDark.brighter (0.2f) : paper);
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (ink);
        g.drawRoundedRectangle (box, 4.0f, 1.2f);
        g.setColour (darkBody ? cream : ink);
        g.setFont (ui::skinkit::font (getStyle().labelFont, 8.0f, getStyle().labelStyle));
        // Places the title in a 10-pixel band starting 5.5 pixels down, inset 7 from both sides.
        g.drawText (title, box.reduced (7.0f, 0.0f).withTrimmedTop (5.5f).withHeight (10.0f), juce::Justification::centredLeft, false);
        // Returns the body below a 19-pixel title strip, inset 1 pixel on each side. jmin caps the
        // trim at the height and the inset at half the width, so a tiny window never gets a
        // negative size. Example: 160x80 at (18,80) gives (19,99,158,61), and 60x8 gives an area
        // 58 wide and 0 high.
        return bounds.withTrimmedTop (juce::jmin (bounds.getHeight(), 19)).reduced (juce::jmin (bounds.getWidth() / 2, 1), 0);
    }

    void paintScreen (juce::Graphics& g, juce::Rectangle<float> panel) override
    {
        g.setColour (juce::Colour (0xff111412));
        g.fillRoundedRectangle (panel, 5.0f);
    }

    void paintPad (juce::Graphics& g, juce::Rectangle<float> body, const ui::PadLook& look) override
    {
        // Fill priority is lit, then selected, then rest, so a pad that is lit and selected shows
        // orange. Hover changes only the outline.
        g.setColour (look.lit ? orange : look.selected ? padGreen
                                                       : padDark);
        g.fillRoundedRectangle (body, 5.0f);
        g.setColour (look.hovered ? cream : ink);
        g.drawRoundedRectangle (body, 5.0f, 1.0f);
    }

    // Uses dark ink on the orange lit fill and cream on the green and dark fills.
    juce::Colour padInk (const ui::PadLook& look) const override { return look.lit ? ink : cream; }

    void paintKey (juce::Graphics& g, juce::Rectangle<float> area, bool on, bool over, bool down) override
    {
        g.setColour (on ? padGreen : over ? paper.darker (0.08f)
                                          : paper);
        // A pressed key moves only its fill down 1 pixel while the outline stays put, so the face
        // sinks inside its frame.
        g.fillRoundedRectangle (area.translated (0.0f, down ? 1.0f : 0.0f), 4.0f);
        g.setColour (ink);
        g.drawRoundedRectangle (area, 4.0f, 1.0f);
    }

    juce::Colour keyInk (bool on, bool enabled) const override
    {
        // Disabled wins over on: a disabled key that is on gets the faded ink, not cream.
        return ! enabled ? ink.withAlpha ((juce::uint8) 0x59) : on ? cream
                                                                   : ink;
    }

    void paintKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float position) override
    {
        // Clamps a negative radius to 0.
        const auto r = juce::jmax (0.0f, radius);
        g.setColour (paper);
        g.fillEllipse (juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (centre));
        g.setColour (ink);
        g.drawEllipse (juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (centre), 1.2f);
        // Maps position 0..1 linearly to -2.4..2.4 radians, where 0 on the circumference points
        // straight up. So 0.5 points up, 0.25 gives -1.2, and the pointer reaches 80 percent of
        // the radius.
        const auto angle = position * 4.8f - 2.4f;
        g.drawLine (juce::Line<float> (centre, centre.getPointOnCircumference (r * 0.8f, angle)), 1.6f);
    }

    void paintCard (juce::Graphics& g, juce::Rectangle<float> area, bool current, bool hovered) override
    {
        // Current beats hovered for the fill. The outline is inset half a pixel so the 1-pixel
        // stroke stays inside the area.
        g.setColour (current ? padGreen : hovered ? paper.darker (0.06f)
                                                  : paper);
        g.fillRoundedRectangle (area, 5.0f);
        g.setColour (ink);
        g.drawRoundedRectangle (area.reduced (0.5f), 5.0f, 1.0f);
    }

    // Uses cream only on the green fill of the current card.
    juce::Colour cardInk (bool current) const override { return current ? cream : ink; }
    // Unlike paintPad, ignores selection; only the lit flag changes the ground.
    juce::Colour padGround (const ui::PadLook& look) const override { return look.lit ? orange : padDark; }
};

// The sample text: capitals, lower case, digits and the texts skins show.
const char* const sampleLine = "ZVR-1 Kick Tape 04  -12.3 dB  Vol. 6  agjpqy";
// Vertical pitch of each specimen row. specimenHeight and drawFontSpecimen must agree on it.
constexpr int rowHeight = 34;
} // namespace

std::unique_ptr<ui::Skin> makeSampleDrawnSkin()
{
    return std::make_unique<SampleDrawnSkin>();
}

int specimenHeight()
{
    // Adds 8 pixels of margin at the top and bottom, plus one row per substitute and the two rows
    // that drawFontSpecimen appends. With 3 substitutes: 16 + 34 * 5 = 186.
    return 16 + rowHeight * ((int) platform::fontSubstitutes().size() + 2);
}

void drawFontSpecimen (juce::Graphics& g)
{
    // Each row shows the requested family and style in bold, the substitute in grey below, and the
    // sample line in a tinted box at 20 points.
    g.fillAll (juce::Colours::white);

    struct Row
    {
        juce::String family, style, substitute;
    };

    std::vector<Row> rows;

    for (const auto& s : platform::fontSubstitutes())
        rows.push_back ({ s.family, s.style, s.substitute });

    // Appends two rows beyond the substitute table, an empty family and one more named family,
    // both labelled as falling to the default. This is the "+ 2" in specimenHeight.
    rows.push_back ({ "", "Regular", "the framework's default" });
    rows.push_back ({ "Helvetica Neue", "Bold", "the framework's default" });

    const auto plain = juce::Font (9.0f);

    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = rows[i];
        // Starts rows 8 pixels down. i * rowHeight is computed in size_t before the float cast.
        const auto y = 8.0f + (float) (i * rowHeight);

        g.setColour (juce::Colours::black);
        g.setFont (plain.boldened());
        // Shows an empty family as "(no family)" instead of empty quotes.
        g.drawText ((row.family.isEmpty() ? juce::String ("(no family)") : "\"" + row.family + "\"") + " " + row.style,
                    juce::Rectangle<float> (8.0f, y, 150.0f, 12.0f),
                    juce::Justification::centredLeft,
                    true);
        g.setFont (plain);
        g.setColour (juce::Colours::grey);
        g.drawText (row.substitute, juce::Rectangle<float> (8.0f, y + 12.0f, 150.0f, 12.0f), juce::Justification::centredLeft, true);

        // The box the line is centred in, and its centre line: capitals
        // should stand across the centre, never sunk below the box.
        const juce::Rectangle<float> box (165.0f, y, (float) specimenWidth - 173.0f, 26.0f);
        g.setColour (juce::Colour (0xffdde6f0));
        g.fillRect (box);
        g.setColour (juce::Colour (0xff90b0d0));
        // Draws a half-pixel line across the box at its vertical centre.
        g.fillRect (box.getX(), box.getCentreY(), box.getWidth(), 0.5f);

        g.setColour (juce::Colours::black);
        g.setFont (ui::skinkit::font (row.family, 20.0f, row.style));
        g.drawText (sampleLine, box.reduced (4.0f, 0.0f), juce::Justification::centredLeft, true);
    }
}

} // namespace render
