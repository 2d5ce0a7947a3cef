/*
 * Builds the "starter" skin: a Skin whose draw methods paint the ground, windows, sample screen,
 * pads, labels, pack cards and lights, plus a LookAndFeel for the framework's buttons, knobs,
 * menus and other widgets. The ground and window bodies go through one shared Layers cache, so
 * they are painted once per area and device scale and copied afterwards. The three pictures are
 * decoded in the constructor, and later paints only draw them. Pads take their colour group from
 * their number and their face colour from their state. drawLight draws the lock, mute and solo
 * letters at the positions that getScreenLightArea and getPadLightArea return.
 */
#include "PackSkinFactories.h"

#include "ui/skin/PixelSkin.h"
#include "ui/skin/SkinArt.h"
#include "ui/skin/SkinKit.h"

// The look of "starter": a near-black warm ground under faint cream grain,
// dark rounded windows, pastel pads in four colour groups that sink when hit,
// pink accents, the character with a cream sticker outline for a logo, a
// flower on the selected pad and a sparkle on a pad just hit.
namespace ui
{
namespace starter
{
namespace
{
// The opaque palette; each value is ARGB, with alpha in the top byte.
const juce::Colour ink { 0xff161414 };
const juce::Colour windowBody { 0xff1f1c1c };
const juce::Colour screenPanel { 0xff0d0b0b };
const juce::Colour dropShadow { 0xff0a0909 };
const juce::Colour raised { 0xff2a2626 };
const juce::Colour raisedHover { 0xff403d3d };
const juce::Colour outline { 0xff3d3737 };
const juce::Colour cream { 0xfff2ead8 };
const juce::Colour pink { 0xfff3a7a5 };
const juce::Colour subdued { 0xff958a84 };
const juce::Colour knobRim { 0xff9d958c };
// Translucent versions of cream, subdued and pink; the top byte is the alpha, so 0x66 is 40% and
// 0xcc is 80%.
const juce::Colour creamHint { 0x66f2ead8 };
const juce::Colour creamSoft { 0x99f2ead8 };
const juce::Colour creamHalf { 0x80f2ead8 };
const juce::Colour subduedDim { 0x99958a84 };
const juce::Colour pinkDim { 0x4cf3a7a5 };
const juce::Colour pinkCaption { 0xccf3a7a5 };

// The pads of a bank in four groups of four, each a colour and how far it is
// mixed toward the ink at rest.
struct PadGroup
{
    juce::Colour base;
    float restMix;
};

// Indexed by groupOf's result 0 to 3, so entry 2 (olive) serves pads 9 to 12. A small restMix
// keeps a resting pad close to its base colour.
const PadGroup padGroups[] = {
    { pink, 0.06f },
    { juce::Colour (0xfff6d54d), 0.2f },
    { juce::Colour (0xff768c47), 0.2f },
    { juce::Colour (0xfff2e2c0), 0.04f },
};

// drawPad checks this index to give that group's pads cream text, as it does for quiet pads.
constexpr int greenGroup = 2;

juce::Font bold (float size) { return skinkit::font ("Futura", size, "Bold"); }
// Captions use Futura Medium with a kerning factor that spreads the letters apart.
juce::Font caps (float size) { return skinkit::font ("Futura", size, "Medium").withExtraKerningFactor (0.16f); }

float max0 (float v) { return juce::jmax (0.0f, v); }

// A rectangle whose width and height may have come out negative, clamped.
juce::Rectangle<float> box (float x, float y, float w, float h)
{
    return { x, y, max0 (w), max0 (h) };
}

// fillGrain takes a path, so each rounded face is also built as a path.
juce::Path rounded (juce::Rectangle<float> area, float corner)
{
    juce::Path path;
    path.addRoundedRectangle (area, corner);
    return path;
}

// Pads 1-4, 5-8, 9-12 and 13-16 of a bank; numbers outside 1 to 16 wrap.
int groupOf (int number)
{
    // The double modulo keeps the result non-negative for numbers below 1: 17 gives 0, 13 gives 3,
    // and 0 gives (-1 + 16) % 16 = 15, then 15 / 4 = 3.
    return (((number - 1) % 16 + 16) % 16) / 4;
}

// Each pad shows its own stretch of the grain.
juce::Point<float> grainOffset (int number)
{
    // The double modulo folds negative products into 0 to 63, one grain period. Pad 3, for
    // example, gets (69 % 64, 111 % 64) = (5, 47).
    const auto wrapped = [] (int v)
    { return (float) ((v % 64 + 64) % 64); };
    const auto n = number % 64;
    return { wrapped (23 * n), wrapped (37 * n) };
}

// Every channel's distance from white divided by 1.15.
juce::Colour brightened (juce::Colour c)
{
    // A channel of 0 becomes 255 - 255 / 1.15 ≈ 33, a channel of 255 stays 255, and alpha is kept
    // as it is.
    const auto channel = [] (juce::uint8 v)
    { return (juce::uint8) (255.0f - (float) (255 - v) / 1.15f); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

// A key's face: the button less 1 all round and 1.5 more below, 1 lower
// while held down.
juce::Rectangle<float> keyFace (const juce::Button& button, bool down)
{
    // box clamps the size for tiny buttons. At rest the face ends 2.5 above the button's bottom,
    // and held down it ends 1.5 above. The shadow at y 2.5 is as tall as the face, so 1.5 of it
    // shows at rest and 0.5 while held.
    return box (1.0f, down ? 2.0f : 1.0f, (float) button.getWidth() - 2.0f, (float) button.getHeight() - 3.5f);
}

// Dark keys with cream text that turn pink when on, a knob with a cream face
// on a pink value arc, dark menus with a pink highlight.
class StarterLookAndFeel : public juce::LookAndFeel_V4
{
public:
    StarterLookAndFeel()
    {
        // Colours for the framework parts the skin does not draw itself: menus, alerts, text
        // editors, the caret and tooltips.
        setColour (juce::PopupMenu::backgroundColourId, windowBody);
        setColour (juce::PopupMenu::textColourId, cream);
        setColour (juce::PopupMenu::headerTextColourId, subdued);
        setColour (juce::PopupMenu::highlightedBackgroundColourId, pink);
        setColour (juce::PopupMenu::highlightedTextColourId, ink);
        setColour (juce::AlertWindow::backgroundColourId, windowBody);
        setColour (juce::AlertWindow::textColourId, cream);
        setColour (juce::AlertWindow::outlineColourId, outline);
        setColour (juce::TextButton::buttonColourId, raised);
        setColour (juce::TextButton::textColourOffId, cream);
        setColour (juce::TextEditor::backgroundColourId, ink);
        setColour (juce::TextEditor::textColourId, cream);
        setColour (juce::TextEditor::outlineColourId, outline);
        setColour (juce::TextEditor::focusedOutlineColourId, pink);
        setColour (juce::TextEditor::highlightColourId, pink.withAlpha ((juce::uint8) 0x66));
        setColour (juce::CaretComponent::caretColourId, cream);
        setColour (juce::TooltipWindow::backgroundColourId, windowBody);
        setColour (juce::TooltipWindow::textColourId, cream);
        setColour (juce::TooltipWindow::outlineColourId, outline);
    }

    ~StarterLookAndFeel() override = default;

    // The background colour is the framework's; only alert windows use it.
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background, bool over, bool down) override
    {
        // Buttons in alert windows keep the framework's drawing, with the framework's background
        // colour.
        if (skinkit::insideAlertWindow (button))
        {
            juce::LookAndFeel_V4::drawButtonBackground (g, button, background, over, down);
            return;
        }

        const auto on = button.getToggleState();
        const auto face = keyFace (button, down);

        // The shadow stays put while the face goes down onto it.
        g.setColour (dropShadow);
        // Drawn first at a fixed y, so the face painted over it covers more of it as it moves
        // down.
        g.fillRoundedRectangle (face.withY (2.5f), 3.0f);

        g.setColour (on ? pink : over ? raisedHover
                                      : raised);
        g.fillRoundedRectangle (face, 3.0f);
        // Every key uses the same zero grain offset; an on key gets heavier grain on its pink
        // face.
        skinkit::fillGrain (g, rounded (face, 3.0f), cream, on ? 0.12f : 0.042f, {});

        if (! on)
        {
            g.setColour (outline);
            g.drawRoundedRectangle (face, 3.0f, 0.7f);
        }

        if (skinkit::isDropdown (button))
        {
            // The triangle points down: its base runs from 11 to 5 in from the face's right edge,
            // and its tip lies 8 in and 3.5 below the base, about centred on the face.
            const auto c = face.getY() + face.getHeight() / 2.0f - 1.5f;
            juce::Path triangle;
            triangle.addTriangle (face.getRight() - 11.0f, c, face.getRight() - 5.0f, c, face.getRight() - 8.0f, c + 3.5f);
            g.setColour (on ? ink : cream);
            g.fillPath (triangle);
        }
    }

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool over, bool down) override
    {
        if (skinkit::insideAlertWindow (button))
        {
            // Alert buttons fall back to the framework's text drawing, with no kerned caps and no
            // press offset.
            juce::LookAndFeel_V2::drawButtonText (g, button, over, down);
            return;
        }

        const auto face = keyFace (button, down);
        const auto colour = button.getToggleState() ? ink : cream;
        // Disabled keys draw their text at alpha 0x4c, about 30%.
        g.setColour (button.isEnabled() ? colour : colour.withAlpha ((juce::uint8) 0x4c));
        g.setFont (caps (6.0f));

        // A menu button leaves 14 on the right for its triangle.
        if (skinkit::isDropdown (button))
            g.drawText (button.getButtonText(), box (face.getX() + 8.0f, face.getY(), face.getWidth() - 22.0f, face.getHeight()), juce::Justification::centredLeft, true);
        else
            g.drawText (button.getButtonText(), face.withX (face.getX() + 0.5f), juce::Justification::centred, false);
    }

    juce::Font getPopupMenuFont() override { return skinkit::font ("Futura", 14.0f, "Medium"); }

    // Every knob turns from -2.4 to 2.4 radians, whatever the slider's angles.
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float, float, juce::Slider&) override
    {
        // r leaves 2 for the arc's stroke and is clamped at 0 for tiny sliders.
        const juce::Point<float> c ((float) x + (float) width / 2.0f, (float) y + (float) height / 2.0f);
        const auto r = max0 ((float) juce::jmin (width, height) / 2.0f - 2.0f);
        // Position 0 gives -2.4 radians, 0.5 gives 0 (straight up) and 1 gives 2.4.
        const auto angle = position * 4.8f - 2.4f;

        juce::Path track;
        // The full track in outline colour; the pink value arc then runs over it from -2.4 to the
        // current angle.
        track.addCentredArc (c.x, c.y, r, r, 0.0f, -2.4f, 2.4f, true);
        g.setColour (outline);
        g.strokePath (track, juce::PathStrokeType (1.0f));

        juce::Path value;
        value.addCentredArc (c.x, c.y, r, r, 0.0f, -2.4f, angle, true);
        g.setColour (pink);
        g.strokePath (value, juce::PathStrokeType (1.6f));

        // The knob covers the middle 67% of the arc's diameter; a 40-unit slider has r = 18 and d
        // ≈ 24.1. The rim colour peeks out 1.5 below the knob.
        const auto d = 1.34f * r;
        const auto knob = juce::Rectangle<float> (d, d).withCentre (c);
        g.setColour (knobRim);
        g.fillEllipse (knob.translated (0.0f, 1.5f));
        g.setColour (cream);
        g.fillEllipse (knob);
        juce::Path face;
        face.addEllipse (knob);
        skinkit::fillGrain (g, face, cream, 0.12f, {});

        // A knob too small for its pointer gets none rather than one pointing back.
        if (0.38f * d > 2.5f)
        {
            g.setColour (ink);
            g.drawLine ({ c.getPointOnCircumference (2.5f, angle), c.getPointOnCircumference (0.38f * d, angle) }, 1.6f);
        }
    }
};

class StarterSkin : public Skin
{
public:
    // All three pictures are decoded here, once per skin. The character is first given its cream
    // outline by sticker.
    StarterSkin()
        : character (skinkit::sticker (juce::ImageCache::getFromMemory (SkinArt::startercharacter_png, SkinArt::startercharacter_pngSize), cream))
        , flower (skinkit::Picture::fromMemory (SkinArt::starterflower_png, SkinArt::starterflower_pngSize))
        , sparkle (skinkit::Picture::fromMemory (SkinArt::startersparkle_png, SkinArt::startersparkle_pngSize))
    {
    }

    juce::LookAndFeel& getLookAndFeel() override { return lookAndFeel; }

    // The ground and the window bodies, grain and all, are painted once per
    // place and device scale and copied afterwards.
    void drawBackground (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        // Layers caches by area and device scale, so this lambda may not run on a paint. It may
        // draw only from the area, never from state that changes.
        layers.draw (g, area, [&] (juce::Graphics& layer)
                     {
                         layer.setColour (ink);
                         layer.fillRect (area);

                         juce::Path whole;
                         whole.addRectangle (area.toFloat());
                         // A zero grain offset lines the ground's grain up with the window
                         // bodies', which also use zero.
                         skinkit::fillGrain (layer, whole, cream, 0.03f, {}); });
    }

    // The character stands in a fixed box, whatever the area.
    void drawLogo (juce::Graphics& g, juce::Rectangle<int>) override
    {
        // The box is fixed in the context's units; the area passed in is ignored.
        character.drawFitted (g, { 13.0f, 7.0f, 52.0f, 60.0f });
    }

    // The product's own tag stands where the pack's name would.
    void drawName (juce::Graphics& g, juce::Point<int> at, const juce::String&) override
    {
        const auto x = (float) at.x;
        const auto y = (float) at.y;
        // The tag's 28-high box starts 8 above `at`, and the caption line sits 20 below it.
        skinkit::drawText (g, "ZVR-1", bold (24.0f), cream, { x, y - 8.0f, 110.0f, 28.0f }, juce::Justification::centredLeft);
        skinkit::drawText (g, "Q.ZAN KIT PLAYER-1", caps (7.0f), pink, { x + 1.0f, y + 20.0f, 110.0f, 10.0f }, juce::Justification::centredLeft);
    }

    // Dark and light bodies look the same here.
    juce::Rectangle<int> drawWindow (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, bool) override
    {
        const auto body = area.toFloat();

        // The outline reaches 0.4 beyond the area.
        layers.draw (g, area.expanded (1), [&] (juce::Graphics& layer)
                     {
                         layer.setColour (windowBody);
                         layer.fillRoundedRectangle (body, 8.0f);
                         skinkit::fillGrain (layer, rounded (body, 8.0f), cream, 0.03f, {});
                         layer.setColour (outline);
                         layer.drawRoundedRectangle (body, 8.0f, 0.8f); });

        // The title is drawn after the cached body on every paint: it depends on the text, and
        // Layers keeps only what depends on where it is drawn.
        skinkit::drawText (g,
                           skinkit::dottedTitle (title),
                           caps (6.0f),
                           subdued,
                           box (body.getX() + 10.0f, body.getY() + 5.0f, body.getWidth() - 20.0f, 9.0f),
                           juce::Justification::centredLeft);

        // The content area is inset 4 at the sides and bottom and 18 at the top for the title,
        // clamped at 0. A 200 x 100 area at the origin gives (4, 18, 192, 78).
        return { area.getX() + 4, area.getY() + 18, juce::jmax (0, area.getWidth() - 8), juce::jmax (0, area.getHeight() - 22) };
    }

    void drawScreen (juce::Graphics& g, juce::Rectangle<int> area, const ScreenInfo& info) override
    {
        const auto panel = panelOf (area);
        g.setColour (screenPanel);
        g.fillRoundedRectangle (panel, 5.0f);

        // The text area is inset 8 at the sides and 5 above and below inside the panel.
        const auto inner = box (panel.getX() + 8.0f, panel.getY() + 5.0f, panel.getWidth() - 16.0f, panel.getHeight() - 10.0f);

        // When the screen has text lines, they replace everything else: no name, waveform, lights
        // or caption. The first line is pink and each later one is 11 lower.
        if (! info.lines.isEmpty())
        {
            for (int i = 0; i < info.lines.size(); ++i)
                skinkit::drawText (g,
                                   info.lines[i],
                                   caps (6.5f),
                                   i == 0 ? pink : creamSoft,
                                   { inner.getX(), inner.getY() + 11.0f * (float) i, inner.getWidth(), 10.0f },
                                   juce::Justification::centredLeft);
            return;
        }

        // The waveform starts 20 down and stops 13 above nameHeight, which leaves room for the
        // caption. With an inner height of 60, nameHeight is 50, the wave covers 20 to 37 and the
        // caption 41 to 50.
        const auto nameHeight = inner.getHeight() - 10.0f;
        const auto nameArea = box (inner.getX(), inner.getY(), inner.getWidth(), nameHeight);

        if (info.name.isNotEmpty())
        {
            skinkit::drawName (g, info.name, nameArea, "Futura", "Bold", 13.0f, 8.0f, cream);
            skinkit::drawWaveform (g,
                                   info.overview,
                                   box (inner.getX(), inner.getY() + 20.0f, inner.getWidth(), max0 (nameHeight - 20.0f) - 13.0f),
                                   info.playhead,
                                   pink,
                                   pinkDim);
        }
        else
        {
            // With the minimum equal to the maximum, the placeholder stays at 13 and wraps to two
            // lines rather than shrinking.
            skinkit::drawName (g, info.missing ? "File missing" : "No sound", nameArea, "Futura", "Bold", 13.0f, 13.0f, creamHint);
        }

        // Indexed by the light's value, as letterOf's "LMS" is, which pairs locked, muted and
        // soloed with L, M and S.
        const bool on[] = { info.locked, info.muted, info.soloed };

        for (const auto light : allLights)
            drawLight (g, getScreenLightArea (area, light), letterOf (light), on[(size_t) light], pink, creamHint);

        // A missing file replaces whatever caption the screen has.
        const auto caption = info.missing ? juce::String ("FILE MISSING") : info.caption;

        if (caption.isNotEmpty())
            skinkit::drawText (g,
                               caption,
                               caps (5.5f),
                               pinkCaption,
                               box (inner.getX(), inner.getY() + nameHeight - 9.0f, inner.getWidth(), 9.0f),
                               juce::Justification::centredRight);
    }

    // Under the panel's bottom left, whose height is clamped at 0.
    juce::Rectangle<int> getScreenLightArea (juce::Rectangle<int> area, Light light) const override
    {
        // The lights are 11 apart, starting 17 in, which lines them up with the text area's left
        // edge (9 + 8). With a height of 100 they span y 81 to 90, inside the panel, which ends at
        // 94.
        return { area.getX() + 17 + 11 * (int) light, area.getY() + 1 + juce::jmax (area.getHeight() - 20, 0), 9, 9 };
    }

    void drawPad (juce::Graphics& g, juce::Rectangle<int> area, const PadLook& look) override
    {
        const auto group = groupOf (look.number);
        const auto& padGroup = padGroups[group];
        // A hit overrides silence and emptiness, both for the face colour and for the faded text.
        const auto quiet = (look.silenced || look.emptyOrMissing) && ! look.lit;
        const auto faceColour = look.lit                               ? brightened (padGroup.base)
                                : look.silenced || look.emptyOrMissing ? padGroup.base.interpolatedWith (ink, 0.6f)
                                                                       : padGroup.base.interpolatedWith (ink, padGroup.restMix);

        // A hit pad sinks onto its shadow, which stays put.
        const auto x = (float) area.getX();
        const auto y = (float) area.getY();
        // The face is inset 1.5 at the sides and top and is 5 shorter than the area. The shadow's
        // fixed top at 3.5 leaves 2 of it showing below a resting face and 0.5 below a lit one.
        const auto face = box (x + 1.5f, y + 1.5f + (look.lit ? 1.5f : 0.0f), (float) area.getWidth() - 3.0f, (float) area.getHeight() - 5.0f);

        g.setColour (dropShadow);
        g.fillRoundedRectangle (face.withY (y + 3.5f), 8.0f);
        g.setColour (faceColour);
        g.fillRoundedRectangle (face, 8.0f);
        // Dark faces (brightness under 0.35) get half the grain, 0.06 against 0.12.
        skinkit::fillGrain (g, rounded (face, 8.0f), cream, skinkit::brightnessOf (faceColour) < 0.35f ? 0.06f : 0.12f, grainOffset (look.number));

        // The selection and hover ring is inset 2.5, with a corner of 7 inside the face's 8.
        const auto ring = box (face.getX() + 2.5f, face.getY() + 2.5f, face.getWidth() - 5.0f, face.getHeight() - 5.0f);

        if (look.selected)
        {
            g.setColour (cream);
            g.drawRoundedRectangle (ring, 7.0f, 1.2f);
            // A 17-unit flower centred 12 in from the face's top-right corner.
            flower.drawFitted (g, juce::Rectangle<float> (17.0f, 17.0f).withCentre ({ face.getRight() - 12.0f, face.getY() + 12.0f }));
        }
        else if (look.hovered)
        {
            g.setColour (creamSoft);
            g.drawRoundedRectangle (ring, 7.0f, 0.8f);
        }

        // Left of the flower when both show, in the gap between the flower
        // and the widest number, clear of both.
        if (look.lit)
            sparkle.drawFitted (g, juce::Rectangle<float> (20.0f, 20.0f).withCentre ({ face.getRight() - (look.selected ? 27.0f : 13.0f), face.getY() + 13.0f }));

        // Cream text on quiet pads and on the olive group; ink on all others.
        const auto text = quiet || group == greenGroup ? cream : ink;

        // Numbers are padded to two digits, so 3 shows as "03"; the box's left edge is fixed, so
        // the number moves with the face.
        skinkit::drawText (g,
                           juce::String (look.number).paddedLeft ('0', 2),
                           bold (15.0f),
                           quiet ? text.withAlpha ((juce::uint8) 0x80) : text,
                           { face.getX() + 8.0f, face.getY() + 5.0f, 40.0f, 18.0f },
                           juce::Justification::centredLeft);
        skinkit::drawText (g,
                           look.noteName,
                           caps (5.5f),
                           text.withAlpha ((juce::uint8) 0xb2),
                           { face.getX() + 8.0f, face.getBottom() - 13.0f, 30.0f, 9.0f },
                           juce::Justification::centredLeft);

        // The lights keep to the pad's corner while the face sinks: an on
        // light is a tab of the text colour with its letter in the face's.
        const bool on[] = { look.locked, look.muted, look.soloed };

        for (const auto light : allLights)
        {
            const auto lightArea = getPadLightArea (area, light);

            if (on[(size_t) light])
            {
                g.setColour (text);
                // The 7 x 8 tab is drawn under the letter, and drawLight then writes the letter in
                // the face colour, so an on letter looks cut out of the tab.
                g.fillRoundedRectangle ((float) lightArea.getX() + 0.5f, (float) lightArea.getY() + 0.5f, 7.0f, 8.0f, 1.5f);
            }

            drawLight (g, lightArea, letterOf (light), on[(size_t) light], faceColour, text.withAlpha ((juce::uint8) 0x80));
        }
    }

    juce::Rectangle<int> getPadLightArea (juce::Rectangle<int> area, Light light) const override
    {
        // Light 0 starts at right - 36, light 1 at right - 27 and light 2 at right - 18. They are
        // 9 apart, the last ends 10 in from the right, and they sit 15 up from the area's bottom.
        return { area.getRight() - 9 * (3 - (int) light) - 9, area.getBottom() - 15, 8, 9 };
    }

    // Values (digits, a level in dB, "OFF") stand out in cream; captions are subdued.
    void drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Justification justification, bool dim, bool) override
    {
        // Labels get 2 extra above and below, so the fonts' ascents and descents are not cut off.
        const auto where = box ((float) area.getX(), (float) area.getY() - 2.0f, (float) area.getWidth(), (float) area.getHeight() + 4.0f);
        const auto off = text == "OFF";

        // Text counts as a caption unless it is "OFF", holds a digit or ends in " DB"; so "VOLUME"
        // is a caption and "-6 DB" is a value, shown as "-6 dB".
        if (! off && ! text.containsAnyOf ("0123456789") && ! text.endsWith (" DB"))
        {
            skinkit::drawText (g, text, caps (5.5f), dim ? subduedDim : subdued, where, justification);
            return;
        }

        skinkit::drawText (g,
                           off ? juce::String ("off") : text.replace (" DB", " dB"),
                           bold (8.0f),
                           dim ? creamHalf : off ? creamSoft
                                                 : cream,
                           where,
                           justification);
    }

    void drawPackCard (juce::Graphics& g, juce::Rectangle<int> area, const PackCardLook& card) override
    {
        const auto body = area.toFloat();

        g.setColour (dropShadow);
        // The card's shadow shows 1.5 below its body.
        g.fillRoundedRectangle (body.translated (0.0f, 1.5f), 4.0f);
        // The playing card does not light up on hover; its pink outline marks it instead.
        g.setColour (card.hovered && ! card.current ? raisedHover : raised);
        g.fillRoundedRectangle (body, 4.0f);
        g.setColour (card.current ? pink : outline);
        g.drawRoundedRectangle (body, 4.0f, card.current ? 1.2f : 0.7f);

        // The cover is dimmed for packs that are not installed; `rest` is the card to the right of
        // the cover, where the text goes.
        const auto rest = skinkit::drawCardCover (g, card.id, body, 3.0f, outline, ! card.installed);
        const auto textWidth = rest.getWidth() - 12.0f;
        // Rows are inset 6 from the left of `rest`: the title at 7, the count at 26 and "PLAYING"
        // at 36.
        const auto line = [&] (float dy, float height)
        { return box (rest.getX() + 6.0f, rest.getY() + dy, textWidth, height); };

        // Long titles are narrowed and then shrunk to fit, never cut off.
        skinkit::drawTextFitted (g, card.title, bold (13.0f), card.installed ? cream : creamSoft, line (7.0f, 16.0f), juce::Justification::centredLeft);

        const auto count = skinkit::cardCountLine (card.installed, card.soundCount);
        skinkit::drawText (g, count, caps (5.5f), subdued, line (26.0f, 9.0f), juce::Justification::centredLeft);

        if (card.current)
            skinkit::drawText (g, "PLAYING", caps (5.5f), pink, line (36.0f, 9.0f), juce::Justification::centredLeft);
    }

    void drawActivityLight (juce::Graphics& g, juce::Rectangle<int> area, bool on) override
    {
        g.setColour (on ? pink : raised);
        g.fillEllipse (area.toFloat());
        g.setColour (outline);
        g.drawEllipse (area.toFloat(), 0.7f);
    }

    void drawAppIcon (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        // A skin from makePixelSkin is created on each call, and its app icon is drawn here in
        // place of one of this skin's own.
        makePixelSkin()->drawAppIcon (g, area);
    }

    // A light is its letter alone; the callers draw whatever lies under it.
    static void drawLight (juce::Graphics& g, juce::Rectangle<int> area, char letter, bool on, juce::Colour onColour, juce::Colour offColour)
    {
        // The letter's box is always 9 high from the area's top and centred across its width,
        // whatever the area's height.
        skinkit::drawText (g,
                           juce::String::charToString ((juce::juce_wchar) letter),
                           caps (5.5f),
                           on ? onColour : offColour,
                           { (float) area.getX(), (float) area.getY(), (float) area.getWidth(), 9.0f },
                           juce::Justification::centred);
    }

private:
    static char letterOf (Light light)
    {
        // The light's value picks a character from "LMS": 0 gives L, 1 gives M and 2 gives S.
        return "LMS"[(size_t) light];
    }

    // The screen's dark panel: the area less 9 at the sides, 14 above, 6 below.
    static juce::Rectangle<float> panelOf (juce::Rectangle<int> area)
    {
        // A 200 x 80 area at the origin gives a panel of (9, 14, 182, 60).
        return box ((float) area.getX() + 9.0f, (float) area.getY() + 14.0f, (float) area.getWidth() - 18.0f, (float) area.getHeight() - 20.0f);
    }

    // Held by value, so the look and feel that getLookAndFeel returns lives as long as the skin.
    StarterLookAndFeel lookAndFeel;
    const skinkit::Picture character; // with its sticker outline
    const skinkit::Picture flower;
    const skinkit::Picture sparkle;
    skinkit::Layers layers; // the ground and the window bodies
};
} // namespace
} // namespace starter

// The file's one export; each call builds a new skin, which decodes its pictures again.
std::unique_ptr<Skin> makeStarterSkin()
{
    return std::make_unique<starter::StarterSkin>();
}

} // namespace ui
