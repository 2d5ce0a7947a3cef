/*
 * Vol2Skin hands vol2Style() to DrawnSkin for fonts, label inks and menu colours, then overrides
 * the base's drawing hooks with shapes in the fixed palette below; makeVol2Skin returns it as a
 * plain Skin. drawWindow paints the frame and title pill and returns the inner rectangle left for
 * content, while screenPanel gives the inset area that paintScreen then fills. Each pad's fill is
 * worked out in paintPad from its selected, lit, empty and row state, but padInk and padGround
 * return the same colours for every pad. When the activity light is off, it falls back to the
 * base's drawing.
 */
#include "PackSkinFactories.h"

#include "ui/skin/DrawnSkin.h"
#include "ui/skin/SkinKit.h"

// The look of "vol2": black ground, cream windows with thick black outlines,
// teal drop shadows and the title in a pink pill on the top edge; chunky pads
// in teal, cream and grey rows, pink when selected, yellow when hit; keys
// that sink onto their shadow when pressed; a sticker for a logo.
namespace ui
{
namespace vol2
{
namespace
{
const juce::Colour pink { 0xffee8a80 };
const juce::Colour yellow { 0xfffff27a };
const juce::Colour black { 0xff0b0b0b };
const juce::Colour cream { 0xfffaf8f2 };
const juce::Colour teal { 0xff10cdbf };
const juce::Colour nearBlack { 0xff1c1c1c };
const juce::Colour grey { 0xffa3a3a3 };
const juce::Colour hoveredKey { 0xfff0eee8 };
const juce::Colour disabledText { 0xff8a8a8a };
const juce::Colour knobHighlight { 0xb2faf8f2 };
const juce::Colour domeRed { 0xfff07f7f };
const juce::Colour bandRed { 0xffe0646a };
const juce::Colour stitchRed { 0xffc63d48 };

juce::Font roundedBold (float size) { return skinkit::font ("Arial Rounded MT Bold", size, "Regular"); }

float max0 (float v) { return juce::jmax (0.0f, v); }

juce::PathStrokeType roundStroke (float width)
{
    return juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}

// Pads 1-4, 5-8, 9-12 and 13-16 of a bank make rows of their own colour.
juce::Colour rowColour (int number)
{
    // Maps the number into its bank of 16, then into a row of 4. Pad 7 gives 6 / 4 = 1, which is
    // cream; pad 13 gives 3 and pad 17 gives 0, both teal through the default. Pad 0 gives -1 / 4
    // = 0 under C++ truncation, so it is also teal.
    switch (((number - 1) % 16) / 4)
    {
        case 1:
            return cream;
        case 2:
            return grey;
        default:
            return teal;
    }
}

DrawnSkin::Style vol2Style()
{
    DrawnSkin::Style style;
    style.labelFont = "Arial Rounded MT Bold";
    style.numberFont = "Arial Rounded MT Bold";
    // Fields not assigned here keep whatever DrawnSkin::Style gives them by default.
    style.padNumberSize = 18.0f;
    style.labelInk = black;
    style.labelDim = disabledText;
    style.labelLit = cream;
    style.screenInk = teal;
    style.menuBackground = cream;
    style.textInk = black;
    style.accent = teal;
    style.menuHighlightText = black;
    return style;
}

class Vol2Skin : public DrawnSkin
{
public:
    Vol2Skin()
        : DrawnSkin (vol2Style())
    {
    }

    void drawBackground (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        g.setColour (black);
        g.fillRect (area);
    }

    // A sticker: a pink dome over a red band with a label patch, a cream rim
    // and a teal shadow, in a 54 x 48 box.
    void drawLogo (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        juce::Graphics::ScopedSaveState state (g);
        // Centres the 54 x 48 drawing, moved 2 left and 1 down. For a 60 x 50 area the origin
        // lands at area.x + 1, area.y + 2.
        g.addTransform (juce::AffineTransform::translation ((float) area.getX() + (float) (area.getWidth() - 54) / 2.0f - 2.0f,
                                                            (float) area.getY() + (float) (area.getHeight() - 48) / 2.0f + 1.0f));

        juce::Path dome;
        dome.startNewSubPath (9.0f, 31.0f);
        dome.cubicTo (6.0f, 13.0f, 17.0f, 4.0f, 28.0f, 4.0f);
        dome.cubicTo (39.0f, 4.0f, 48.0f, 13.0f, 45.0f, 31.0f);
        dome.closeSubPath();

        juce::Path band;
        band.startNewSubPath (7.0f, 27.0f);
        band.quadraticTo (27.0f, 32.0f, 47.0f, 27.0f);
        band.lineTo (46.5f, 37.5f);
        band.quadraticTo (27.0f, 43.0f, 7.5f, 37.5f);
        band.closeSubPath();

        juce::Path stitch;
        stitch.startNewSubPath (33.5f, 35.5f);
        stitch.quadraticTo (38.0f, 34.6f, 42.5f, 33.2f);

        // A 5-wide stroke reaches 2.5 beyond each shape. The teal pass, shifted by 2.5, becomes
        // the shadow; the cream pass becomes the rim once the red fills drawn later cover the
        // interiors. Swapping the two calls would hide the rim under the shadow.
        const auto silhouette = [&] (juce::Colour colour, float shift)
        {
            const auto moved = juce::AffineTransform::translation (shift, shift);
            g.setColour (colour);

            for (const auto* shape : { &dome, &band })
            {
                g.fillPath (*shape, moved);
                g.strokePath (*shape, roundStroke (5.0f), moved);
            }
        };

        silhouette (teal, 2.5f);
        silhouette (cream, 0.0f);

        // The band is drawn after the dome, so it covers the dome's lower edge between y 27 and
        // 31.
        const std::pair<const juce::Path*, juce::Colour> parts[] = { { &dome, domeRed }, { &band, bandRed } };

        for (const auto& [shape, colour] : parts)
        {
            g.setColour (colour);
            g.fillPath (*shape);
            g.setColour (black);
            g.strokePath (*shape, roundStroke (1.9f));
        }

        // The stitch, the dot and the label patch come after the band's fill, otherwise the band
        // would paint over them.
        g.setColour (stitchRed);
        g.strokePath (stitch, roundStroke (1.8f));
        g.fillEllipse (29.4f, 34.9f, 2.2f, 2.2f);

        g.setColour (cream);
        g.fillRoundedRectangle (14.0f, 29.5f, 13.0f, 7.0f, 1.5f);
        g.setColour (black);
        g.drawRoundedRectangle (14.0f, 29.5f, 13.0f, 7.0f, 1.5f, 1.4f);
        g.drawRoundedRectangle (17.0f, 31.7f, 7.0f, 2.6f, 0.8f, 0.9f);
    }

    void drawName (juce::Graphics& g, juce::Point<int> at, const juce::String& name) override
    {
        const auto x = (float) at.x;
        const auto y = (float) at.y;
        skinkit::drawText (g, "ZVR-1", roundedBold (8.0f), teal, { x, y - 4.0f, 80.0f, 9.0f }, juce::Justification::centredLeft);
        skinkit::drawText (g, name, roundedBold (25.0f), cream, { x - 1.0f, y + 5.0f, 120.0f, 26.0f }, juce::Justification::centredLeft);
    }

    juce::Rectangle<int> drawWindow (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, bool darkBody) override
    {
        const auto body = area.toFloat();

        g.setColour (teal);
        // The teal shadow sits 4 down and to the right and is drawn first, so the body covers all
        // of it except that offset.
        g.fillRoundedRectangle (body.translated (4.0f, 4.0f), 8.0f);
        g.setColour (darkBody ? nearBlack : cream);
        g.fillRoundedRectangle (body, 8.0f);
        g.setColour (black);
        g.drawRoundedRectangle (body, 8.0f, 2.4f);

        // The pill straddles the top edge and grows with the title, whose
        // parts (three spaces apart) move closer.
        const auto text = title.replace ("   ", "  ");
        const auto font = roundedBold (8.0f);
        // The pill is 7 wider than the text on each side. It spans from 6 above the top edge to 7
        // below it, so it sits across the outline; a title 40 wide gives a pill 54 wide.
        const juce::Rectangle<float> pill (body.getX() + 8.0f, body.getY() - 6.0f, skinkit::textWidth (font, text) + 14.0f, 13.0f);

        g.setColour (pink);
        g.fillRoundedRectangle (pill, 6.5f);
        g.setColour (black);
        g.drawRoundedRectangle (pill, 6.5f, 1.8f);
        skinkit::drawText (g, text, font, black, pill, juce::Justification::centred);

        // The content area clears the outline by 2 at the sides and bottom and starts 12 down,
        // under the pill. jmax keeps both sizes at 0 or above, so a window 3 wide yields width 0.
        return { area.getX() + 2, area.getY() + 12, juce::jmax (0, area.getWidth() - 4), juce::jmax (0, area.getHeight() - 14) };
    }

    juce::Rectangle<float> screenPanel (juce::Rectangle<int> screen) const override
    {
        // The panel is inset 6 at each side, 13 at the top and 7 at the bottom; max0 turns a
        // screen narrower than 12 into a zero-width panel instead of a negative one.
        return { (float) screen.getX() + 6.0f, (float) screen.getY() + 13.0f, max0 ((float) screen.getWidth() - 12.0f), max0 ((float) screen.getHeight() - 20.0f) };
    }

    void paintScreen (juce::Graphics& g, juce::Rectangle<float> panel) override
    {
        g.setColour (black);
        g.fillRoundedRectangle (panel, 7.0f);
    }

    // Selected beats lit beats the row; an empty pad is darkened halfway,
    // even when lit. Silence changes only the number (the base fades it).
    void paintPad (juce::Graphics& g, juce::Rectangle<float> body, const PadLook& look) override
    {
        auto faceColour = look.selected ? pink : look.lit ? yellow
                                                          : rowColour (look.number);

        // A lit empty pad becomes yellow mixed halfway toward nearBlack, while a selected pad
        // keeps its full pink.
        if (look.emptyOrMissing && ! look.selected)
            faceColour = faceColour.interpolatedWith (nearBlack, 0.5f);

        g.setColour (black);
        g.fillRoundedRectangle (body.translated (3.0f, 3.0f), 11.0f);
        g.setColour (faceColour);
        g.fillRoundedRectangle (body, 11.0f);
        g.setColour (black);
        // Hovering thickens the outline from 2.4 to 3.2, except on the selected pad.
        g.drawRoundedRectangle (body, 11.0f, look.hovered && ! look.selected ? 3.2f : 2.4f);
    }

    juce::Colour padInk (const PadLook&) const override { return black; }
    juce::Colour padGround (const PadLook&) const override { return cream; }

    void paintKey (juce::Graphics& g, juce::Rectangle<float> bounds, bool on, bool over, bool down) override
    {
        // Taking 2 off the size leaves room inside the bounds for the shadow's offset.
        const auto width = max0 (bounds.getWidth() - 2.0f);
        const auto height = max0 (bounds.getHeight() - 2.0f);
        // A pressed key moves 1.5 and its shadow offset shrinks from 2 to 0.5, so the shadow ends
        // at the same place in both states (0 + 2 = 1.5 + 0.5); the face drops onto its shadow
        // while the shadow stays put.
        const auto sink = down ? 1.5f : 0.0f;
        const auto shadowOffset = down ? 0.5f : 2.0f;
        const juce::Rectangle<float> key (bounds.getX() + sink, bounds.getY() + sink, width, height);

        g.setColour (teal);
        // A corner radius of half the height gives the key round ends.
        g.fillRoundedRectangle (key.translated (shadowOffset, shadowOffset), height / 2.0f);
        g.setColour (on ? teal : over ? hoveredKey
                                      : cream);
        g.fillRoundedRectangle (key, height / 2.0f);
        g.setColour (black);
        g.drawRoundedRectangle (key, height / 2.0f, 1.8f);
    }

    // Text on keys depends only on whether they are enabled; the on state does not change it.
    juce::Colour keyInk (bool, bool enabled) const override { return enabled ? black : disabledText; }

    void paintKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float position) override
    {
        const auto r = max0 (radius);
        const juce::Rectangle<float> disc (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r);

        // An empty disc is neither filled nor stroked.
        if (disc.isEmpty())
            return;

        g.setColour (teal);
        g.fillEllipse (disc.translated (2.0f, 2.0f));
        g.setColour (pink);
        g.fillEllipse (disc);
        g.setColour (black);
        g.drawEllipse (disc, 2.0f);

        g.setColour (knobHighlight);
        // A highlight on the upper left, starting 0.6 r left of the centre and 0.7 r above it,
        // measuring 0.55 r by 0.3 r.
        g.fillEllipse (centre.x - r + 0.4f * r, centre.y - r + 0.3f * r, 0.55f * r, 0.3f * r);

        // Position 0 maps to -2.4 rad, 1 maps to 2.4 rad and 0.5 maps to 0, which JUCE's
        // getPointOnCircumference takes as straight up. If r is 3 or less, max0 shrinks the
        // pointer to nothing.
        const auto angle = position * 4.8f - 2.4f;
        g.setColour (black);
        g.drawLine ({ centre, centre.getPointOnCircumference (max0 (r - 3.0f), angle) }, 2.6f);
    }

    void paintCard (juce::Graphics& g, juce::Rectangle<float> bounds, bool current, bool hovered) override
    {
        g.setColour (teal);
        g.fillRoundedRectangle (bounds.translated (3.0f, 3.0f), 8.0f);
        // The current card is filled teal like its shadow, so the two merge into one shape.
        g.setColour (current ? teal : cream);
        g.fillRoundedRectangle (bounds, 8.0f);
        g.setColour (black);
        g.drawRoundedRectangle (bounds, 8.0f, hovered ? 3.0f : 2.2f);
    }

    juce::Colour cardInk (bool) const override { return black; }

    // Lit in the accent: the label ink is black, all but lost on the dark
    // pads window the light sits on.
    void drawActivityLight (juce::Graphics& g, juce::Rectangle<int> bounds, bool on) override
    {
        // When off, the light is left to DrawnSkin's own drawing.
        if (! on)
        {
            DrawnSkin::drawActivityLight (g, bounds, on);
            return;
        }

        g.setColour (teal);
        g.fillEllipse (bounds.toFloat());
    }

    // Screen and pad lights look the same: pink circles when on, cream when off.
    void paintLight (juce::Graphics& g, juce::Rectangle<float> bounds, char letter, bool on, juce::Colour, juce::Colour) override
    {
        // The light and ground colours passed in are ignored here, so every light uses the same
        // pink and cream.
        g.setColour (on ? pink : cream);
        g.fillEllipse (bounds);
        g.setColour (black);
        g.drawEllipse (bounds, 1.2f);
        skinkit::drawText (g, juce::String::charToString ((juce::juce_wchar) letter), roundedBold (6.0f), black, bounds, juce::Justification::centred);
    }
};
} // namespace
} // namespace vol2

std::unique_ptr<Skin> makeVol2Skin()
{
    return std::make_unique<vol2::Vol2Skin>();
}

} // namespace ui
