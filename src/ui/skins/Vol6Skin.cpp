#include "PackSkinFactories.h"

#include "platform/TextCase.h"
#include "ui/skin/PixelSkin.h"
#include "ui/skin/SkinArt.h"
#include "ui/skin/SkinKit.h"

// The look of "vol6": a flat living room with hi-fi details. A beige wall
// crossed by two light shafts, wooden window frames with a little grain and
// dark inner panels, an LCD screen, flat pads that sink when hit, and small
// pictures of a room (cat, plants, books, turntable) at fixed places.
namespace ui
{
namespace vol6
{
namespace
{
const juce::Colour terracotta { 0xffcf8763 }; // selected pad, ring of a selected lit pad, hovered card
const juce::Colour mustard { 0xffd9b04a }; // lit pad, activity light on
const juce::Colour wall { 0xffd9c7b3 };
const juce::Colour lightShaft { 0xffe0d2c2 };
const juce::Colour wood { 0xffc0915f };
const juce::Colour frameShadow { 0xffaa9d8f };
const juce::Colour walnut { 0xff9a6c45 };
const juce::Colour charcoal { 0xff3b3a3d };
const juce::Colour darkGrey { 0xff4b4a4d };
const juce::Colour cream { 0xffe6dccb };
const juce::Colour paleCream { 0xffefe9df };
const juce::Colour lcd { 0xff2c302d };
const juce::Colour sage { 0xffaec49c };
const juce::Colour slateBlue { 0xff6a7394 };
const juce::Colour olive { 0xff7e8b6f };
// A lit light's letter must stand apart from an unlit one's, charcoal or
// cream at 0.45 over the face: darker than it on bright faces, lighter on
// dark ones.
const juce::Colour rust { 0xff5e2b17 }; // lit lights on bright faces
const juce::Colour lamp { 0xfffff0b8 }; // lit lights on dark faces
const juce::Colour white { 0xffffffff };
const juce::Colour faintSage { 0x66e6dccb }; // the screen's lights when off
const juce::Colour selectionSage { 0x80aec49c };
const juce::Colour faintCharcoal { 0x593b3a3d };
const juce::Colour tickDot { 0xcce6dccb };
const juce::Colour knobShadow { 0xff727173 };
const juce::Colour knobBody { 0xff8a898b };
const juce::Colour knobCap { 0xff6a696c };

const juce::uint8 dimmed = 0x73; // numbers of faded pads, unlit pad lights

juce::Font futura (float size) { return skinkit::font ("Futura", size, "Medium"); }
juce::Font mono (float size) { return skinkit::font ("Menlo", size, "Bold"); }
juce::Font condensed (float size) { return skinkit::font ("Futura", size, "Condensed ExtraBold"); }

float max0 (float v) { return juce::jmax (0.0f, v); }

// Filled and ringed with a 1-unit charcoal outline, as nearly everything here.
void outlinedRoundedRectangle (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour fill)
{
    g.setColour (fill);
    g.fillRoundedRectangle (area, corner);
    g.setColour (charcoal);
    g.drawRoundedRectangle (area, corner, 1.0f);
}

void outlinedEllipse (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour fill)
{
    g.setColour (fill);
    g.fillEllipse (area);
    g.setColour (charcoal);
    g.drawEllipse (area, 1.0f);
}

class Vol6LookAndFeel : public juce::LookAndFeel_V4
{
public:
    Vol6LookAndFeel()
    {
        const std::pair<int, juce::Colour> table[] = {
            { juce::PopupMenu::backgroundColourId, cream },
            { juce::PopupMenu::textColourId, charcoal },
            { juce::PopupMenu::headerTextColourId, walnut },
            { juce::PopupMenu::highlightedBackgroundColourId, sage },
            { juce::PopupMenu::highlightedTextColourId, charcoal },
            { juce::AlertWindow::backgroundColourId, cream },
            { juce::AlertWindow::textColourId, charcoal },
            { juce::AlertWindow::outlineColourId, charcoal },
            { juce::TextButton::buttonColourId, cream },
            { juce::TextButton::textColourOffId, charcoal },
            { juce::TextEditor::backgroundColourId, white },
            { juce::TextEditor::textColourId, charcoal },
            { juce::TextEditor::outlineColourId, charcoal },
            { juce::TextEditor::focusedOutlineColourId, terracotta },
            { juce::TextEditor::highlightColourId, selectionSage },
            { juce::CaretComponent::caretColourId, charcoal },
            { juce::TooltipWindow::backgroundColourId, cream },
            { juce::TooltipWindow::textColourId, charcoal },
            { juce::TooltipWindow::outlineColourId, charcoal },
        };

        for (const auto& [id, colour] : table)
            setColour (id, colour);
    }

    ~Vol6LookAndFeel() override = default;

    // A flat key on a hard shadow that stays at 2.5: at rest the face stands
    // 1.5 above it, pressed it sinks onto it.
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background, bool highlighted, bool down) override
    {
        if (skinkit::insideAlertWindow (button))
        {
            juce::LookAndFeel_V4::drawButtonBackground (g, button, background, highlighted, down);
            return;
        }

        const auto face = faceOf (button, down);
        const auto colour = button.getToggleState() ? sage : highlighted ? paleCream
                                                                         : cream;

        outlinedRoundedRectangle (g, face.withY (2.5f), 3.0f, colour.interpolatedWith (charcoal, 0.3f));
        outlinedRoundedRectangle (g, face, 3.0f, colour);

        if (! skinkit::isDropdown (button))
            return;

        // A small arrow pointing down near the right end, moving with the face.
        const juce::Point<float> corner (face.getRight() - 11.0f, face.getCentreY() - 1.5f);
        juce::Path arrow;
        arrow.addTriangle (corner, corner.translated (6.0f, 0.0f), corner.translated (3.0f, 3.5f));
        g.setColour (charcoal);
        g.fillPath (arrow);
    }

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override
    {
        if (skinkit::insideAlertWindow (button))
        {
            juce::LookAndFeel_V2::drawButtonText (g, button, highlighted, down);
            return;
        }

        // isEnabled() is false as soon as any parent is disabled.
        g.setColour (button.isEnabled() ? charcoal : faintCharcoal);
        g.setFont (futura (7.5f));
        const auto face = faceOf (button, down);

        if (skinkit::isDropdown (button))
            g.drawText (button.getButtonText(), juce::Rectangle<float> (face.getX() + 8.0f, face.getY(), max0 (face.getWidth() - 22.0f), face.getHeight()), juce::Justification::centredLeft, true);
        else
            g.drawText (button.getButtonText(), face, juce::Justification::centred, false);
    }

    juce::Font getPopupMenuFont() override { return futura (14.0f); }

    // A grey knob ringed by eleven dots; the slider's own angles are not used.
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float, float, juce::Slider&) override
    {
        const auto radius = 0.5f * (float) juce::jmin (width, height) - 4.0f;
        const juce::Point<float> centre ((float) x + 0.5f * (float) width, (float) y + 0.5f * (float) height);
        const auto body = juce::Rectangle<float> (max0 (2.0f * radius), max0 (2.0f * radius)).withCentre (centre);
        const auto disc = [&] (float diameter)
        { return juce::Rectangle<float> (max0 (diameter), max0 (diameter)).withCentre (centre); };

        g.setColour (tickDot);

        for (int k = 0; k <= 10; ++k)
            g.fillEllipse (juce::Rectangle<float> (1.6f, 1.6f).withCentre (centre.getPointOnCircumference (radius + 3.0f, -2.4f + 0.48f * (float) k)));

        outlinedEllipse (g, body.translated (0.0f, 1.5f), knobShadow);
        outlinedEllipse (g, body, knobBody);
        outlinedEllipse (g, disc (1.4f * radius), darkGrey);
        outlinedEllipse (g, disc (0.64f * radius), knobCap);

        g.setColour (cream);
        g.fillEllipse (juce::Rectangle<float> (3.0f, 3.0f).withCentre (centre.getPointOnCircumference (0.85f * radius, position * 4.8f - 2.4f)));
    }

private:
    // The key's face: the button less 1 on every side and 1.5 more at the
    // bottom for the shadow, 1 lower while pressed.
    static juce::Rectangle<float> faceOf (const juce::Button& button, bool down)
    {
        return { 1.0f, down ? 2.0f : 1.0f, max0 ((float) button.getWidth() - 2.0f), max0 (max0 ((float) button.getHeight() - 2.0f) - 1.5f) };
    }
};

const char lightLetters[] = { 'L', 'M', 'S' };

class Vol6Skin : public Skin
{
public:
    Vol6Skin()
        : logo (picture (SkinArt::vol6logo_png, SkinArt::vol6logo_pngSize))
        , catPortrait (picture (SkinArt::vol6catportrait_png, SkinArt::vol6catportrait_pngSize))
        , cat (picture (SkinArt::vol6cat_png, SkinArt::vol6cat_pngSize))
        , books (picture (SkinArt::vol6books_png, SkinArt::vol6books_pngSize))
        , vase (picture (SkinArt::vol6vase_png, SkinArt::vol6vase_pngSize))
        , snake (picture (SkinArt::vol6snake_png, SkinArt::vol6snake_pngSize))
        , monstera (picture (SkinArt::vol6monstera_png, SkinArt::vol6monstera_pngSize))
        , turntable (picture (SkinArt::vol6turntable_png, SkinArt::vol6turntable_pngSize))
    {
    }

    juce::LookAndFeel& getLookAndFeel() override { return lookAndFeel; }

    // The shafts rise to the right across the whole width of the area; their
    // heights are the canvas's, not the area's.
    void drawBackground (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        g.setColour (wall);
        g.fillRect (area);

        const auto left = (float) area.getX();
        const auto right = (float) area.getRight();
        const auto rise = 0.45f * (float) area.getWidth();

        g.setColour (lightShaft);

        for (const auto& [top, bottom] : { std::pair { 230.0f, 276.0f }, std::pair { 300.0f, 318.0f } })
        {
            juce::Path shaft;
            shaft.startNewSubPath (left, top);
            shaft.lineTo (right, top - rise);
            shaft.lineTo (right, bottom - rise);
            shaft.lineTo (left, bottom);
            shaft.closeSubPath();
            g.fillPath (shaft);
        }
    }

    // In a 54 x 48 box centred on the area, 2 to the left and 1 down.
    void drawLogo (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        drawKept (g, logo, { (float) area.getX() + (float) (area.getWidth() - 54) / 2.0f - 2.0f, (float) area.getY() + (float) (area.getHeight() - 48) / 2.0f + 1.0f, 54.0f, 48.0f });
    }

    void drawName (juce::Graphics& g, juce::Point<int> at, const juce::String& name) override
    {
        const auto x = (float) at.x;
        const auto y = (float) at.y;
        skinkit::drawText (g, "ZVR-1", futura (7.5f), walnut, { x + 1.0f, y - 5.0f, 80.0f, 9.0f }, juce::Justification::centredLeft);
        skinkit::drawText (g, name, condensed (23.0f), charcoal, { x, y + 4.0f, 110.0f, 26.0f }, juce::Justification::centredLeft);
    }

    // Dark and light bodies look the same here: a wooden frame on a hard
    // shadow, grain on its top rail, a dark inner panel and a cream tag.
    juce::Rectangle<int> drawWindow (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, bool) override
    {
        const auto frame = area.toFloat();
        const auto x = frame.getX();
        const auto y = frame.getY();
        const auto w = frame.getWidth();

        g.setColour (frameShadow);
        g.fillRoundedRectangle (frame.translated (-3.0f, 3.0f), 4.0f);
        outlinedRoundedRectangle (g, frame, 4.0f, wood);

        // The grain is the frame's own: seeded by where the frame stands, so
        // a repaint draws the same strokes. The seed wraps as a 32-bit int.
        juce::Random random ((juce::int64) (juce::int32) (7u * (juce::uint32) area.getX() + (juce::uint32) area.getY()));
        g.setColour (walnut);

        for (const auto along : { 0.35f, 0.5f, 0.65f, 0.8f })
        {
            const auto px = x + along * w + 8.0f * random.nextFloat();
            const auto py = y + 5.0f + 4.0f * random.nextFloat();
            juce::Path stroke;
            stroke.startNewSubPath (px, py);
            stroke.quadraticTo (px + 5.0f, py - 1.5f, px + 10.0f, py);
            stroke.quadraticTo (px + 14.0f, py + 1.5f, px + 18.0f, py);
            g.strokePath (stroke, juce::PathStrokeType (0.7f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        const juce::Rectangle<float> panel (x + 6.0f, y + 16.0f, max0 (w - 12.0f), max0 (frame.getHeight() - 18.5f));
        outlinedRoundedRectangle (g, panel, 3.0f, darkGrey);

        const auto text = platform::upperCase (title);
        const juce::Rectangle<float> tag (x + 9.0f, y + 3.0f, skinkit::textWidth (futura (7.0f), text) + 14.0f, 10.0f);
        outlinedRoundedRectangle (g, tag, 2.0f, cream);
        skinkit::drawText (g, text, futura (7.0f), charcoal, tag, juce::Justification::centred);

        return { juce::roundToInt (panel.getX()), juce::roundToInt (panel.getY()), juce::roundToInt (panel.getWidth()), juce::roundToInt (panel.getHeight()) };
    }

    void drawScreen (juce::Graphics& g, juce::Rectangle<int> area, const ScreenInfo& info) override
    {
        const auto screen = lcdOf (area).toFloat();
        outlinedRoundedRectangle (g, screen, 4.0f, lcd);

        const juce::Rectangle<float> text (screen.getX() + 9.0f, screen.getY() + 6.0f, max0 (screen.getWidth() - 18.0f), max0 (screen.getHeight() - 12.0f));

        if (! info.lines.isEmpty())
        {
            for (int i = 0; i < info.lines.size(); ++i)
                skinkit::drawText (g, info.lines[i], mono (7.5f), i == 0 ? sage : sage.withAlpha ((juce::uint8) 0x99), { text.getX(), text.getY() + 11.0f * (float) i, text.getWidth(), 10.0f }, juce::Justification::centredLeft);

            return;
        }

        if (info.name.isNotEmpty())
        {
            skinkit::drawName (g, platform::upperCase (info.name), text, "Menlo", "Bold", 11.0f, 7.5f, sage);
            skinkit::drawWaveform (g,
                                   info.overview,
                                   { text.getX(), text.getY() + 19.0f, text.getWidth(), max0 (max0 (text.getHeight() - 19.0f) - 13.0f) },
                                   info.playhead,
                                   sage,
                                   sage.withAlpha ((juce::uint8) 0x4c));
        }
        else
        {
            skinkit::drawName (g, info.missing ? "FILE MISSING" : "NO SOUND", text, "Menlo", "Bold", 11.0f, 11.0f, sage.withAlpha ((juce::uint8) 0x80));
        }

        const bool on[] = { info.locked, info.muted, info.soloed };

        for (const auto light : allLights)
            drawLight (g, getScreenLightArea (area, light), lightLetters[(size_t) light], on[(size_t) light], sage, faintSage);

        const auto status = info.missing ? juce::String ("FILE MISSING") : info.caption;

        if (status.isNotEmpty())
            skinkit::drawText (g, status, mono (6.5f), sage.withAlpha ((juce::uint8) 0xb2), { text.getX(), text.getBottom() - 9.0f, text.getWidth(), 9.0f }, juce::Justification::centredRight);
    }

    juce::Rectangle<int> getScreenLightArea (juce::Rectangle<int> area, Light light) const override
    {
        const auto screen = lcdOf (area);
        return { screen.getX() + 9 + 11 * (int) light, screen.getBottom() - 14, 9, 9 };
    }

    void drawPad (juce::Graphics& g, juce::Rectangle<int> area, const PadLook& look) override
    {
        const auto colour = padColour (look);
        const auto fw = max0 ((float) area.getWidth() - 3.0f);
        const auto fh = max0 (max0 ((float) area.getHeight() - 3.0f) - 2.0f);
        const juce::Rectangle<float> face ((float) area.getX() + 1.5f, (float) area.getY() + (look.lit ? 3.0f : 1.5f), fw, fh);

        // The shadow stays at y + 3.5; a lit pad's face sinks onto it.
        outlinedRoundedRectangle (g, face.withY ((float) area.getY() + 3.5f), 6.0f, colour.interpolatedWith (charcoal, 0.3f));
        outlinedRoundedRectangle (g, face, 6.0f, colour);

        if (look.hovered && ! look.selected)
        {
            g.setColour (charcoal);
            g.drawRoundedRectangle (face, 6.0f, 2.0f);
        }

        if (look.selected && look.lit)
        {
            g.setColour (terracotta);
            g.drawRoundedRectangle ({ face.getX() + 2.2f, face.getY() + 2.2f, max0 (fw - 4.4f), max0 (fh - 4.4f) }, 4.0f, 2.0f);
        }

        // Faces brighter than 0.55 take dark text.
        const auto bright = skinkit::brightnessOf (colour) > 0.55f;
        const auto ink = bright ? charcoal : cream;
        const auto faded = (look.silenced || look.emptyOrMissing) && ! look.lit;

        skinkit::drawText (g, juce::String (look.number).paddedLeft ('0', 2), condensed (15.0f), faded ? ink.withAlpha (dimmed) : ink, { face.getX() + 7.0f, face.getY() + 4.0f, 40.0f, 16.0f }, juce::Justification::centredLeft);
        skinkit::drawText (g, look.noteName, mono (6.5f), ink.withAlpha ((juce::uint8) 0xa6), { face.getX() + 7.0f, face.getY() + fh - 13.0f, 30.0f, 9.0f }, juce::Justification::centredLeft);

        const bool on[] = { look.locked, look.muted, look.soloed };

        for (const auto light : allLights)
            drawLight (g, getPadLightArea (area, light), lightLetters[(size_t) light], on[(size_t) light], bright ? rust : lamp, ink.withAlpha (dimmed));
    }

    juce::Rectangle<int> getPadLightArea (juce::Rectangle<int> area, Light light) const override
    {
        return { area.getRight() - 7 - 9 * (3 - (int) light), area.getBottom() - 14, 8, 9 };
    }

    // Values (any digit, a level in dB such as "-INF DB", or exactly "OFF")
    // in sage monospace, captions in cream. onDarkBody changes nothing.
    void drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, juce::Justification justification, bool dim, bool) override
    {
        const auto isValue = text.containsAnyOf ("0123456789") || text == "OFF" || text.endsWith (" DB");
        const auto colour = isValue ? (dim ? sage.withAlpha ((juce::uint8) 0x99) : sage)
                                    : (dim ? cream.withAlpha ((juce::uint8) 0x80) : cream);

        skinkit::drawText (g,
                           text.replace (" DB", " dB"),
                           isValue ? mono (7.0f) : futura (7.0f),
                           colour,
                           juce::Rectangle<int> (box.getX(), box.getY() - 2, juce::jmax (0, box.getWidth()), juce::jmax (0, box.getHeight() + 4)).toFloat(),
                           justification);
    }

    void drawPackCard (juce::Graphics& g, juce::Rectangle<int> area, const PackCardLook& card) override
    {
        const auto bounds = area.toFloat();
        const auto colour = card.current ? wood : cream;

        outlinedRoundedRectangle (g, bounds.translated (0.0f, 1.5f), 3.0f, colour.interpolatedWith (charcoal, 0.3f));
        outlinedRoundedRectangle (g, bounds, 3.0f, colour);

        if (card.hovered && ! card.current)
        {
            g.setColour (terracotta);
            g.drawRoundedRectangle (bounds, 3.0f, 1.5f);
        }

        const auto beside = skinkit::drawCardCover (g, card.id, bounds, 2.0f, charcoal, ! card.installed);
        const auto x = beside.getX() + 6.0f;
        const auto width = max0 (beside.getWidth() - 12.0f);
        skinkit::drawTextFitted (g, card.title, condensed (15.0f), charcoal, { x, beside.getY() + 7.0f, width, 17.0f }, juce::Justification::centredLeft);
        skinkit::drawText (g, skinkit::cardCountLine (card.installed, card.soundCount), mono (6.5f), charcoal.withAlpha ((juce::uint8) 0xbf), { x, beside.getY() + 26.0f, width, 10.0f }, juce::Justification::centredLeft);

        if (card.current)
            skinkit::drawText (g, "PLAYING", mono (6.5f), cream, { x, beside.getY() + 36.0f, width, 10.0f }, juce::Justification::centredLeft);
    }

    // At their places on the canvas, over the wall, the windows and the
    // labels, whatever area is passed.
    void drawDecorations (juce::Graphics& g, juce::Rectangle<int>) override
    {
        drawKept (g, catPortrait, { 130.0f, 1.0f, 30.0f, 40.0f });
        drawKept (g, vase, { 150.0f, 52.0f, 15.0f, 20.0f });
        drawKept (g, books, { 166.0f, 51.0f, 23.0f, 21.0f });
        drawKept (g, turntable, { 440.0f, 2.0f, 39.0f, 12.0f });
        drawKept (g, cat, { 200.0f, 246.0f, 26.0f, 28.0f });
        drawKept (g, snake, { 233.0f, 318.0f, 20.4f, 38.0f });
        drawKept (g, monstera, { 549.0f, 313.0f, 30.0f, 42.0f });
    }

    void drawActivityLight (juce::Graphics& g, juce::Rectangle<int> area, bool on) override
    {
        outlinedEllipse (g, area.toFloat(), on ? mustard : darkGrey);
    }

    void drawAppIcon (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        makePixelSkin()->drawAppIcon (g, area);
    }

    // A status light is its letter alone, in a box 9 high at the area's top.
    static void drawLight (juce::Graphics& g, juce::Rectangle<int> area, char letter, bool on, juce::Colour onColour, juce::Colour offColour)
    {
        skinkit::drawText (g,
                           juce::String::charToString ((juce::juce_wchar) letter),
                           mono (6.5f),
                           on ? onColour : offColour,
                           area.withHeight (9).toFloat(),
                           juce::Justification::centred);
    }

private:
    static skinkit::Picture picture (const char* data, int size) { return skinkit::Picture::fromMemory (data, size); }

    // A picture fitted into a box at a place of its own, resampled once per
    // device scale and then copied.
    void drawKept (juce::Graphics& g, const skinkit::Picture& image, juce::Rectangle<float> box)
    {
        layers.draw (g, box.getSmallestIntegerContainer(), [&] (juce::Graphics& layer)
                     { image.drawFitted (layer, box); });
    }

    static juce::Rectangle<int> lcdOf (juce::Rectangle<int> area)
    {
        return { area.getX() + 9, area.getY() + 14, juce::jmax (0, area.getWidth() - 18), juce::jmax (0, juce::jmax (0, area.getHeight() - 12) - 8) };
    }

    // Lit wins over selected, selected over the row; an empty pad that is
    // neither goes more than halfway to dark grey.
    static juce::Colour padColour (const PadLook& look)
    {
        static const juce::Colour rows[] = { slateBlue, sage, olive, cream };

        if (look.lit)
            return mustard;

        if (look.selected)
            return terracotta;

        // A number out of range takes the nearest row.
        const auto row = rows[(size_t) juce::jlimit (0, 3, ((look.number - 1) % 16) / 4)];
        return look.emptyOrMissing ? row.interpolatedWith (darkGrey, 0.55f) : row;
    }

    Vol6LookAndFeel lookAndFeel;
    const skinkit::Picture logo;
    const skinkit::Picture catPortrait;
    const skinkit::Picture cat;
    const skinkit::Picture books;
    const skinkit::Picture vase;
    const skinkit::Picture snake;
    const skinkit::Picture monstera;
    const skinkit::Picture turntable;
    skinkit::Layers layers; // the logo and the room's pictures
};
} // namespace
} // namespace vol6

std::unique_ptr<Skin> makeVol6Skin()
{
    return std::make_unique<vol6::Vol6Skin>();
}

} // namespace ui
