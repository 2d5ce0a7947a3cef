#include "PackSkinFactories.h"

#include "ui/skin/DrawnSkin.h"
#include "ui/skin/SkinArt.h"
#include "ui/skin/SkinKit.h"

// The look of "vol3": pale warm-grey ground, white rounded windows with a thin
// blue outline and deep-blue titles in title case, a deep-blue screen, soft
// blue pads that turn coral when selected and green with a leaf when hit,
// white pill keys, a blue knob with a coral dot riding outside it, the pack's
// logo picture and a small drum machine under the pad window.
namespace ui
{
namespace vol3
{
namespace
{
const juce::Colour white { 0xfff7f7f2 };
const juce::Colour ink { 0xff2f362f };
const juce::Colour deepBlue { 0xff3f5f7a };
const juce::Colour dimBlue { 0x733f5f7a };
const juce::Colour warmGrey { 0xffe8e8e1 };
const juce::Colour blue { 0xff77a3bf };
const juce::Colour padOutline { 0xff5f8aa6 };
const juce::Colour coral { 0xffe27b70 };
const juce::Colour green { 0xff8cb57a };
const juce::Colour paleBlue { 0xffb4c8d1 };
const juce::Colour leafGreen { 0xff4f7d4f };
const juce::Colour hoverFace { 0xffe4eaea };
const juce::Colour inkRing { 0x802f362f };
const juce::Colour deepBlueRing { 0x803f5f7a };
const juce::Colour whiteRing { 0x80f7f7f2 };

juce::Font roundedBold (float size) { return skinkit::font ("Arial Rounded MT Bold", size, "Regular"); }

float max0 (float v) { return juce::jmax (0.0f, v); }

// The rectangle drawn `inset` inside the edge, so that a line twice as thick
// stays within the edge.
juce::Rectangle<float> inside (juce::Rectangle<float> area, float inset)
{
    return { area.getX() + inset, area.getY() + inset, max0 (area.getWidth() - 2.0f * inset), max0 (area.getHeight() - 2.0f * inset) };
}

// A pad's face and text colour and whether it wears an outline: the first
// state that holds decides.
struct PadFace
{
    juce::Colour colour;
    juce::Colour text;
    bool outlined;
};

PadFace padFaceOf (const PadLook& look)
{
    if (look.selected)
        return { coral, white, false };
    if (look.lit)
        return { green, ink, false };
    if (look.silenced || look.emptyOrMissing)
        return { paleBlue, deepBlue, true };
    return { blue, white, true };
}

DrawnSkin::Style vol3Style()
{
    DrawnSkin::Style style;
    style.labelFont = "Arial Rounded MT Bold";
    style.numberFont = "Arial Rounded MT Bold";
    style.padNumberSize = 17.0f;
    style.labelCase = DrawnSkin::Case::titleWords;
    style.captionCase = DrawnSkin::Case::allCaps;
    style.nameCase = DrawnSkin::Case::titleWords;
    style.labelInk = deepBlue;
    style.labelDim = dimBlue;
    style.labelLit = deepBlue;
    style.screenInk = white;
    style.menuBackground = white;
    style.textInk = deepBlue;
    style.accent = blue;
    style.menuHighlightText = white;
    return style;
}

class Vol3Skin : public DrawnSkin
{
public:
    Vol3Skin()
        : DrawnSkin (vol3Style())
        , logo (skinkit::Picture::fromMemory (SkinArt::vol3logo_png, SkinArt::vol3logo_pngSize))
        , drumMachine (skinkit::Picture::fromMemory (SkinArt::vol3drummachine_png, SkinArt::vol3drummachine_pngSize))
    {
    }

    void drawBackground (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        g.setColour (warmGrey);
        g.fillRect (area);
    }

    void drawLogo (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        logo.drawFitted (g, { (float) area.getX() + (float) (area.getWidth() - 54) / 2.0f - 2.0f, (float) area.getY() + (float) (area.getHeight() - 48) / 2.0f + 1.0f, 54.0f, 48.0f });
    }

    void drawName (juce::Graphics& g, juce::Point<int> at, const juce::String& name) override
    {
        const auto x = (float) at.x;
        const auto y = (float) at.y;
        skinkit::drawText (g, "ZVR-1", roundedBold (8.0f), coral, { x + 2.0f, y - 4.0f, 80.0f, 9.0f }, juce::Justification::centredLeft);
        skinkit::drawText (g, name, roundedBold (25.0f), blue, { x + 1.0f, y + 5.0f, 120.0f, 26.0f }, juce::Justification::centredLeft);
    }

    // Dark and light bodies look the same here. The content starts below the
    // title and keeps off the outline by 3 on every side.
    juce::Rectangle<int> drawWindow (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, bool) override
    {
        const auto body = area.toFloat();

        g.setColour (white);
        g.fillRoundedRectangle (body, 12.0f);
        g.setColour (blue);
        g.drawRoundedRectangle (inside (body, 0.8f), 12.0f, 1.6f);

        // "PAD 03   KICK" reads "Pad 03  -  Kick".
        const auto text = cased (title, Case::titleWords).replace ("   ", "  -  ");
        skinkit::drawText (g, text, roundedBold (8.5f), deepBlue, { body.getX() + 12.0f, body.getY() + 5.0f, max0 (body.getWidth() - 24.0f), 11.0f }, juce::Justification::centredLeft);

        return { area.getX() + 3, area.getY() + 19, juce::jmax (0, area.getWidth() - 6), juce::jmax (0, area.getHeight() - 22) };
    }

    // Under the pad window, at a fixed place of the canvas.
    void drawDecorations (juce::Graphics& g, juce::Rectangle<int>) override
    {
        drumMachine.drawFitted (g, { 168.0f, 252.0f, 56.0f, 10.0f });
    }

    void paintScreen (juce::Graphics& g, juce::Rectangle<float> panel) override
    {
        g.setColour (deepBlue);
        g.fillRoundedRectangle (panel, 9.0f);
    }

    void paintPad (juce::Graphics& g, juce::Rectangle<float> body, const PadLook& look) override
    {
        const auto padFace = padFaceOf (look);

        g.setColour (padFace.colour);
        g.fillRoundedRectangle (body, 10.0f);

        if (padFace.outlined)
        {
            g.setColour (padOutline);
            g.drawRoundedRectangle (inside (body, 0.8f), 10.0f, 1.6f);
        }

        if (look.hovered && ! look.selected)
        {
            g.setColour (look.lit ? inkRing : look.silenced || look.emptyOrMissing ? deepBlueRing
                                                                                   : whiteRing);
            g.drawRoundedRectangle (inside (body, 3.0f), 7.5f, 0.9f);
        }

        // A small leaf near the top right, tilted up to the right.
        if (look.lit && ! look.selected)
        {
            juce::Path leaf;
            leaf.addEllipse (0.0f, 0.0f, 10.0f, 5.0f);
            g.setColour (leafGreen);
            g.fillPath (leaf, juce::AffineTransform::rotation (-0.6f).translated (body.getRight() - 16.0f, body.getY() + 14.0f));
        }
    }

    juce::Colour padInk (const PadLook& look) const override { return padFaceOf (look).text; }
    juce::Colour padGround (const PadLook& look) const override { return padFaceOf (look).colour; }

    // A pill; pressed looks like on. No shadow, no movement.
    void paintKey (juce::Graphics& g, juce::Rectangle<float> bounds, bool on, bool over, bool down) override
    {
        const auto active = on || down;
        const auto corner = max0 (bounds.getHeight()) / 2.0f;

        g.setColour (active ? blue : over ? hoverFace
                                          : white);
        g.fillRoundedRectangle (bounds, corner);

        if (! active)
        {
            g.setColour (blue);
            g.drawRoundedRectangle (inside (bounds, 0.7f), corner, 1.4f);
        }
    }

    juce::Colour keyInk (bool on, bool enabled) const override
    {
        const auto colour = on ? white : deepBlue;
        return enabled ? colour : colour.withAlpha ((juce::uint8) 0x66);
    }

    // A held key's face is blue, as an on key's is: it takes its ink too.
    juce::Colour pressedKeyInk (bool, bool enabled) const override { return keyInk (true, enabled); }

    void paintKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float position) override
    {
        const auto size = max0 (2.0f * radius - 4.0f);
        const auto angle = position * 4.8f - 2.4f;

        g.setColour (blue);
        g.fillEllipse (centre.x - radius + 2.0f, centre.y - radius + 2.0f, size, size);

        // A knob too small for its pointer gets none rather than one pointing back.
        g.setColour (white);
        g.drawLine ({ centre, centre.getPointOnCircumference (max0 (size / 2.0f - 3.0f), angle) }, 2.4f);

        // The dot rides just outside the disc but never past the knob's own
        // edge, which the look-and-feel puts 2.5 beyond the radius.
        g.setColour (coral);
        g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre (centre.getPointOnCircumference (juce::jmin (size / 2.0f + 3.5f, radius + 0.5f), angle)));
    }

    void paintCard (juce::Graphics& g, juce::Rectangle<float> bounds, bool current, bool hovered) override
    {
        g.setColour (current ? coral : hovered ? hoverFace
                                               : white);
        g.fillRoundedRectangle (bounds, 10.0f);

        if (! current)
        {
            g.setColour (blue);
            g.drawRoundedRectangle (inside (bounds, 0.7f), 10.0f, 1.4f);
        }
    }

    juce::Colour cardInk (bool current) const override { return current ? white : deepBlue; }

    // A rounded square of the light's colour when on; the screen's lights have
    // no ground, so their letter is deep blue.
    void paintLight (juce::Graphics& g, juce::Rectangle<float> bounds, char letter, bool on, juce::Colour light, juce::Colour ground) override
    {
        auto letterColour = light.withAlpha ((juce::uint8) 0x99);

        if (on)
        {
            g.setColour (light);
            g.fillRoundedRectangle (inside (bounds, 0.5f), 2.0f);
            letterColour = ground.getAlpha() == 0 ? deepBlue : ground;
        }

        skinkit::drawText (g, juce::String::charToString ((juce::juce_wchar) letter), roundedBold (5.5f), letterColour, bounds, juce::Justification::centred);
    }

private:
    const skinkit::Picture logo;
    const skinkit::Picture drumMachine;
};
} // namespace
} // namespace vol3

std::unique_ptr<Skin> makeVol3Skin()
{
    return std::make_unique<vol3::Vol3Skin>();
}

} // namespace ui
