#include "PackSkinFactories.h"

#include "ui/skin/DrawnSkin.h"
#include "ui/skin/SkinArt.h"
#include "ui/skin/SkinKit.h"

// The look of "vol1": sage ground under cream film grain, paper windows with
// two rules round the title, a near-black screen, dark grainy pads that turn
// sage when selected, a drawn loudspeaker for a logo and a photograph near
// the top of the canvas.
namespace ui
{
namespace vol1
{
namespace
{
const juce::Colour sage { 0xff5f7961 };
const juce::Colour cream { 0xfff3efe6 };
const juce::Colour ink { 0xff1d1d1b };
const juce::Colour dimInk { 0x731d1d1b };
const juce::Colour paper { 0xffeee9e2 };
const juce::Colour darkGreen { 0xff4c604d };
const juce::Colour logoBack { 0xff48604a };
const juce::Colour cabinet { 0xfff6f3ee };
const juce::Colour litPad { 0xff4a4a45 };
const juce::Colour fadedPad { 0xff9f9c96 };
const juce::Colour restingPad { 0xff2a2a27 };
const juce::Colour face { 0xfffbfaf7 };
const juce::Colour hoveredFace { 0xffe8eae4 };
const juce::Colour softShadow { 0x2e1d1d1b };
const juce::Colour hoverRing { 0x99f3efe6 };
const juce::Colour disabledInk { 0x591d1d1b };

juce::Font condensed (float size) { return skinkit::font ("Avenir Next Condensed", size, "Demi Bold"); }
juce::Font condensedBold (float size) { return skinkit::font ("Avenir Next Condensed", size, "Bold"); }

float max0 (float v) { return juce::jmax (0.0f, v); }

juce::Path rounded (juce::Rectangle<float> area, float corner)
{
    juce::Path path;
    path.addRoundedRectangle (area, corner);
    return path;
}

// A pad's face, grain and text colour: the first state that holds decides.
struct PadFace
{
    juce::Colour colour;
    float grain;
    juce::Colour text;
};

PadFace padFaceOf (const PadLook& look)
{
    if (look.selected)
        return { sage, 0.06f, cream };
    if (look.lit)
        return { litPad, 0.09f, cream };
    if (look.silenced || look.emptyOrMissing)
        return { fadedPad, 0.09f, ink };
    return { restingPad, 0.09f, cream };
}

DrawnSkin::Style vol1Style()
{
    DrawnSkin::Style style;
    style.labelFont = "Avenir Next Condensed";
    style.labelStyle = "Demi Bold";
    style.numberFont = "Avenir Next Condensed";
    style.numberStyle = "Bold";
    style.labelSize = 8.0f;
    style.buttonSize = 8.0f;
    style.padNumberSize = 22.0f;
    style.nameMaxSize = 15.0f;
    style.labelCase = DrawnSkin::Case::allCaps;
    style.captionCase = DrawnSkin::Case::allCaps;
    style.nameCase = DrawnSkin::Case::allCaps;
    style.labelInk = ink;
    style.labelDim = dimInk;
    style.labelLit = ink;
    style.screenInk = cream;
    style.menuBackground = paper;
    style.textInk = ink;
    style.accent = ink;
    style.menuHighlightText = paper;
    return style;
}

class Vol1Skin : public DrawnSkin
{
public:
    Vol1Skin()
        : DrawnSkin (vol1Style())
        , photo (skinkit::Picture::fromMemory (SkinArt::vol1photo_png, SkinArt::vol1photo_pngSize))
    {
    }

    void drawBackground (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        g.setColour (sage);
        g.fillRect (area);

        juce::Path whole;
        whole.addRectangle (area.toFloat());
        skinkit::fillGrain (g, whole, cream, 0.07f, {});
    }

    // A loudspeaker cabinet with a small and a large driver, in a 54 x 48 box.
    void drawLogo (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        juce::Graphics::ScopedSaveState state (g);
        g.addTransform (juce::AffineTransform::translation ((float) area.getX() + (float) (area.getWidth() - 54) / 2.0f - 2.0f,
                                                            (float) area.getY() + (float) (area.getHeight() - 48) / 2.0f + 1.0f));

        g.setColour (logoBack);
        g.fillRoundedRectangle (18.0f, 6.0f, 26.0f, 41.0f, 3.0f);
        g.setColour (cabinet);
        g.fillRoundedRectangle (15.0f, 3.0f, 26.0f, 41.0f, 3.0f);

        g.setColour (ink);
        g.drawRoundedRectangle (15.0f, 3.0f, 26.0f, 41.0f, 3.0f, 1.3f);
        g.drawEllipse (24.0f, 9.0f, 8.0f, 8.0f, 1.2f);
        g.fillEllipse (26.5f, 11.5f, 3.0f, 3.0f);
        g.drawEllipse (18.5f, 20.5f, 19.0f, 19.0f, 1.3f);
        g.drawEllipse (22.0f, 24.0f, 12.0f, 12.0f, 0.8f);
        g.fillEllipse (25.5f, 27.5f, 5.0f, 5.0f);
    }

    void drawName (juce::Graphics& g, juce::Point<int> at, const juce::String& name) override
    {
        const auto x = (float) at.x;
        const auto y = (float) at.y;

        g.setColour (ink);
        g.fillRect (juce::Rectangle<float> (x - 1.0f, y - 9.0f, nameRoom, 1.2f));
        g.fillRect (juce::Rectangle<float> (x - 1.0f, y + 33.0f, nameRoom, 1.2f));

        skinkit::drawText (g, "ZVR-1", condensed (8.0f), cream, { x, y - 7.0f, 80.0f, 9.0f }, juce::Justification::centredLeft);
        // The name keeps between the rules' ends: the photo starts 4 to their
        // right. The stand-in for the condensed face runs wider than it.
        skinkit::drawText (g, name, skinkit::fitted (condensedBold (29.0f), name, nameRoom, 0.7f), cream, { x - 1.0f, y + 3.0f, 120.0f, 29.0f }, juce::Justification::centredLeft);
    }

    // Dark and light bodies look the same here.
    juce::Rectangle<int> drawWindow (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, bool) override
    {
        const auto body = area.toFloat();
        const auto x = body.getX();
        const auto y = body.getY();
        const auto ruleWidth = max0 (body.getWidth() - 14.0f);

        g.setColour (darkGreen);
        g.fillRoundedRectangle (body.translated (1.5f, 1.5f), 1.5f);
        g.setColour (paper);
        g.fillRoundedRectangle (body, 1.5f);
        skinkit::fillGrain (g, rounded (body, 1.5f), ink, 0.05f, { x, y });

        g.setColour (ink);
        g.fillRect (juce::Rectangle<float> (x + 7.0f, y + 4.5f, ruleWidth, 1.2f));
        g.fillRect (juce::Rectangle<float> (x + 7.0f, y + 15.0f, ruleWidth, 1.2f));

        // The pad window's title parts are three spaces apart; they get six.
        skinkit::drawText (g, title.replace ("   ", "      "), condensed (8.0f), ink, { x + 7.0f, y + 5.5f, ruleWidth, 10.0f }, juce::Justification::centredLeft);

        return { area.getX() + 1, area.getY() + 18, juce::jmax (0, area.getWidth() - 2), juce::jmax (0, area.getHeight() - 19) };
    }

    // The photograph on its shadow card and an arrow curving down from it to
    // the left, at fixed places of the canvas.
    void drawDecorations (juce::Graphics& g, juce::Rectangle<int>) override
    {
        g.setColour (darkGreen);
        g.fillRect (juce::Rectangle<float> (129.0f, 7.0f, 54.0f, 46.0f));
        photo.drawFitted (g, { 127.0f, 5.0f, 54.0f, 46.0f });

        const juce::Point<float> control (152.0f, 64.0f);
        const juce::Point<float> tip (140.0f, 69.0f);
        juce::Path shaft;
        shaft.startNewSubPath (150.0f, 53.0f);
        shaft.quadraticTo (control, tip);
        g.setColour (ink);
        g.strokePath (shaft, juce::PathStrokeType (0.9f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

        const auto direction = control.getAngleToPoint (tip);
        juce::Path head;
        head.addTriangle (tip, tip.getPointOnCircumference (5.0f, direction + 2.7f), tip.getPointOnCircumference (5.0f, direction - 2.7f));
        g.fillPath (head);
    }

    juce::Rectangle<float> screenPanel (juce::Rectangle<int> screen) const override
    {
        return { (float) screen.getX() + 7.0f, (float) screen.getY() + 16.0f, max0 ((float) screen.getWidth() - 14.0f), max0 ((float) screen.getHeight() - 22.0f) };
    }

    void paintScreen (juce::Graphics& g, juce::Rectangle<float> panel) override
    {
        g.setColour (ink);
        g.fillRoundedRectangle (panel, 1.5f);
    }

    void paintPad (juce::Graphics& g, juce::Rectangle<float> body, const PadLook& look) override
    {
        const auto padFace = padFaceOf (look);
        const juce::Rectangle<float> faceArea (body.getX(), body.getY(), max0 (body.getWidth() - 1.5f), max0 (body.getHeight() - 1.5f));

        g.setColour (softShadow);
        g.fillRoundedRectangle (faceArea.translated (1.5f, 1.5f), 1.5f);
        g.setColour (padFace.colour);
        g.fillRoundedRectangle (faceArea, 1.5f);

        // Neighbouring pads show different stretches of the grain.
        const auto n = look.number % 64;
        const auto offset = [] (int v)
        { return (float) ((v % 64 + 64) % 64); };
        skinkit::fillGrain (g, rounded (faceArea, 1.5f), cream, padFace.grain, { offset (n * 23), offset (n * 37) });

        if (look.hovered && ! look.selected)
        {
            g.setColour (hoverRing);
            g.drawRect (juce::Rectangle<float> (faceArea.getX() + 2.5f, faceArea.getY() + 2.5f, max0 (faceArea.getWidth() - 5.0f), max0 (faceArea.getHeight() - 5.0f)), 0.8f);
        }
    }

    juce::Colour padInk (const PadLook& look) const override { return padFaceOf (look).text; }
    juce::Colour padGround (const PadLook& look) const override { return padFaceOf (look).colour; }

    void paintKey (juce::Graphics& g, juce::Rectangle<float> bounds, bool on, bool over, bool down) override
    {
        const juce::Rectangle<float> key (bounds.getX(), bounds.getY(), max0 (bounds.getWidth() - 1.0f), max0 (bounds.getHeight() - 1.0f));
        const auto pressed = on || down;
        paintRaised (g, key, softShadow, pressed ? ink : over ? hoveredFace
                                                              : face);
    }

    juce::Colour keyInk (bool on, bool enabled) const override
    {
        return on ? cream : enabled ? ink
                                    : disabledInk;
    }

    // A pressed key's face is ink, as an on key's is.
    juce::Colour pressedKeyInk (bool, bool) const override { return cream; }

    void paintKnob (juce::Graphics& g, juce::Point<float> centre, float radius, float position) override
    {
        const auto size = max0 (2.0f * radius - 2.0f);
        const auto disc = juce::Rectangle<float> (centre.x - radius + 1.0f, centre.y - radius + 1.0f, size, size);

        g.setColour (softShadow);
        g.fillEllipse (disc.translated (1.5f, 1.5f));
        g.setColour (face);
        g.fillEllipse (disc);

        // A knob too small for its pointer gets none rather than one pointing back.
        const auto angle = position * 4.8f - 2.4f;
        g.setColour (ink);
        g.drawLine ({ centre.getPointOnCircumference (2.0f, angle), centre.getPointOnCircumference (juce::jmax (2.0f, radius - 3.0f), angle) }, 1.8f);
    }

    void paintCard (juce::Graphics& g, juce::Rectangle<float> bounds, bool current, bool hovered) override
    {
        paintRaised (g, bounds, darkGreen, current ? ink : hovered ? hoveredFace
                                                                   : face);
    }

    juce::Colour cardInk (bool current) const override { return current ? cream : ink; }

    // A square of the light's colour when on; the screen's lights have no
    // ground, so their letter is ink.
    void paintLight (juce::Graphics& g, juce::Rectangle<float> bounds, char letter, bool on, juce::Colour light, juce::Colour ground) override
    {
        auto letterColour = light.withAlpha ((juce::uint8) 0x99);

        if (on)
        {
            g.setColour (light);
            g.fillRect (juce::Rectangle<float> (bounds.getX() + 0.5f, bounds.getY() + 0.5f, max0 (bounds.getWidth() - 1.0f), max0 (bounds.getHeight() - 1.0f)));
            letterColour = ground.getAlpha() == 0 ? ink : ground;
        }

        skinkit::drawText (g, juce::String::charToString ((juce::juce_wchar) letter), condensed (7.0f), letterColour, bounds, juce::Justification::centred);
    }

private:
    // Keys and cards: a rounded face on a shadow 1.5 down and to the right,
    // with ink grain on the light faces.
    static void paintRaised (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour shadow, juce::Colour colour)
    {
        g.setColour (shadow);
        g.fillRoundedRectangle (area.translated (1.5f, 1.5f), 1.5f);
        g.setColour (colour);
        g.fillRoundedRectangle (area, 1.5f);

        if (colour != ink)
            skinkit::fillGrain (g, rounded (area, 1.5f), ink, 0.05f, {});
    }

    // The rules' length, and the name's room under them.
    static constexpr float nameRoom = 50.0f;

    const skinkit::Picture photo;
};
} // namespace
} // namespace vol1

std::unique_ptr<Skin> makeVol1Skin()
{
    return std::make_unique<vol1::Vol1Skin>();
}

} // namespace ui
