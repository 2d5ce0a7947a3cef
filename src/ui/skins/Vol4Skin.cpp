/*
 * Builds the "vol4" skin: a Skin subclass that paints the sky, windows, screen, pads, labels, pack
 * cards and lights itself, and a LookAndFeel_V4 subclass, handed out by getLookAndFeel, that
 * paints buttons, menus and knobs. Every picture is decoded from embedded PNG data when the skin
 * is constructed and kept for its lifetime. The background and each window's drop shadow go
 * through one shared Layers member rather than being repainted from scratch. Screen and pad lights
 * share one static drawLight plus area functions, so the painted lights sit where
 * getScreenLightArea and getPadLightArea report them.
 */
#include "PackSkinFactories.h"

#include "ui/skin/PixelSkin.h"
#include "ui/skin/SkinArt.h"
#include "ui/skin/SkinKit.h"

#include <array>

// The look of "vol4": a warm sunset sky with painted clouds and two bees, a
// green hill along the bottom with a red and a blue flower and a drum machine
// on it, a smiling daisy for a logo, cream windows on a soft brown shadow
// (the pads window green), cream pads that turn mustard when selected and
// butter when hit, a dark green screen, brown ink everywhere else.
namespace ui
{
namespace vol4
{
namespace
{
// Colours are ARGB; the faded inks further down reuse brown's or cream's RGB with a lower alpha
// byte, so they blend with whatever they are drawn over.
const juce::Colour brown { 0xff6b4128 };
const juce::Colour cream { 0xfff6ecd8 };
const juce::Colour mustard { 0xfff2b544 };
const juce::Colour butter { 0xfffbe3b0 };
const juce::Colour darkGreen { 0xff4c7448 };
const juce::Colour green { 0xff5d8a52 };
const juce::Colour lightOff { 0xff4d7344 };
const juce::Colour skyTop { 0xffd75f3e };
const juce::Colour skyMiddle { 0xffeb9550 };
const juce::Colour skyBottom { 0xfff3c272 };
const juce::Colour terracotta { 0xffd9673f };
const juce::Colour pressed { 0xfff4c163 };
const juce::Colour creamHover { 0xfff8f1e3 };
const juce::Colour white { 0xffffffff };
const juce::Colour windowShadow { 0x596b4128 };
const juce::Colour softShadow { 0x2e6b4128 };
const juce::Colour outlineInk { 0xd96b4128 };
const juce::Colour dimNumber { 0x596b4128 };
const juce::Colour noteInk { 0x996b4128 };
const juce::Colour cardLine { 0xb26b4128 };
const juce::Colour disabledInk { 0x666b4128 };
const juce::Colour dimLabel { 0x8c6b4128 };
const juce::Colour dimLabelOnGreen { 0xbff6ecd8 };
const juce::Colour creamLine { 0xb2f6ecd8 };
const juce::Colour creamHint { 0x99f6ecd8 };
const juce::Colour creamWave { 0x59f6ecd8 };
const juce::Colour creamCaption { 0xbff6ecd8 };
const juce::Colour creamRing { 0xccf6ecd8 };

juce::Font soft (float size) { return skinkit::font ("Avenir Next", size, "Demi Bold"); }
juce::Font rounded (float size) { return skinkit::font ("Arial Rounded MT Bold", size, "Regular"); }

// Keeps sizes from going negative, so an area too small for its margins gives an empty rectangle
// instead of a flipped one.
float max0 (float v) { return juce::jmax (0.0f, v); }

// A rectangle whose width and height may have come out negative, clamped.
juce::Rectangle<float> box (float x, float y, float w, float h)
{
    // For example box (10, 1, 20 - 26, h - 2) on a 20 wide button yields width 0, not -6.
    return { x, y, max0 (w), max0 (h) };
}

// Cream pills with a brown outline that turn mustard when on, a mustard knob
// ringed by terracotta ticks, cream menus with a mustard highlight.
class Vol4LookAndFeel : public juce::LookAndFeel_V4
{
public:
    Vol4LookAndFeel()
    {
        // These colours reach framework components that no override here paints: popup menus,
        // alert windows, text buttons, text editors, the caret and tooltips.
        setColour (juce::PopupMenu::backgroundColourId, cream);
        setColour (juce::PopupMenu::textColourId, brown);
        setColour (juce::PopupMenu::headerTextColourId, terracotta);
        setColour (juce::PopupMenu::highlightedBackgroundColourId, mustard);
        setColour (juce::PopupMenu::highlightedTextColourId, brown);
        setColour (juce::AlertWindow::backgroundColourId, cream);
        setColour (juce::AlertWindow::textColourId, brown);
        setColour (juce::AlertWindow::outlineColourId, brown);
        setColour (juce::TextButton::buttonColourId, cream);
        setColour (juce::TextButton::textColourOffId, brown);
        setColour (juce::TextEditor::backgroundColourId, white);
        setColour (juce::TextEditor::textColourId, brown);
        setColour (juce::TextEditor::outlineColourId, brown);
        setColour (juce::TextEditor::focusedOutlineColourId, terracotta);
        setColour (juce::TextEditor::highlightColourId, mustard.withAlpha ((juce::uint8) 0x66));
        setColour (juce::CaretComponent::caretColourId, brown);
        setColour (juce::TooltipWindow::backgroundColourId, cream);
        setColour (juce::TooltipWindow::textColourId, brown);
        setColour (juce::TooltipWindow::outlineColourId, brown);
    }

    ~Vol4LookAndFeel() override = default;

    // The background colour is the framework's; only alert windows use it.
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background, bool over, bool down) override
    {
        // Alert window buttons keep the stock V4 drawing; everywhere else the background argument
        // is ignored.
        if (skinkit::insideAlertWindow (button))
        {
            juce::LookAndFeel_V4::drawButtonBackground (g, button, background, over, down);
            return;
        }

        // The pill is inset by 1 on each side so its stroke is not clipped by the component's
        // bounds; half its height as corner radius gives fully round ends, e.g. a 24 high button
        // gives a 22 high pill with radius 11.
        const auto pill = box (1.0f, 1.0f, (float) button.getWidth() - 2.0f, (float) button.getHeight() - 2.0f);

        // Order decides: held down beats toggled on, which beats hover, which beats plain, so a
        // toggled button being pressed shows the pressed colour.
        g.setColour (down ? pressed : button.getToggleState() ? mustard
                                  : over                      ? creamHover
                                                              : cream);
        g.fillRoundedRectangle (pill, pill.getHeight() / 2.0f);
        g.setColour (brown);
        g.drawRoundedRectangle (pill, pill.getHeight() / 2.0f, over ? 1.4f : 1.0f);

        if (skinkit::isDropdown (button))
        {
            // The chevron is a V 6 wide and 3 deep whose left tip lies 12 inside the pill's right
            // edge and 1.5 above its centre, so it spans right - 12 to right - 6 and ends 1.5
            // below centre.
            const juce::Point<float> start (pill.getRight() - 12.0f, pill.getCentreY() - 1.5f);
            juce::Path chevron;
            chevron.startNewSubPath (start);
            chevron.lineTo (start.translated (3.0f, 3.0f));
            chevron.lineTo (start.translated (6.0f, 0.0f));
            g.strokePath (chevron, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
    }

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool over, bool down) override
    {
        // Alert window buttons get LookAndFeel_V2's text drawing, matching their stock background.
        if (skinkit::insideAlertWindow (button))
        {
            juce::LookAndFeel_V2::drawButtonText (g, button, over, down);
            return;
        }

        // A dropdown's text box runs from x 10 to w - 16, clear of the chevron at w - 13 to w - 7:
        // on a 100 wide button the text ends at 84 and the chevron spans 87 to 93. Only dropdown
        // text is cut with an ellipsis.
        const auto w = (float) button.getWidth();
        const auto h = (float) button.getHeight();
        // Disabled buttons use brown at reduced alpha rather than greying out.
        g.setColour (button.isEnabled() ? brown : disabledInk);
        g.setFont (soft (7.5f));

        // A menu button's text keeps left of its chevron.
        if (skinkit::isDropdown (button))
            g.drawText (button.getButtonText(), box (10.0f, 1.0f, w - 26.0f, h - 2.0f), juce::Justification::centredLeft, true);
        else
            g.drawText (button.getButtonText(), box (1.0f, 1.0f, w - 2.0f, h - 2.0f), juce::Justification::centred, false);
    }

    // Popup menu items are larger than the 7.5 button text.
    juce::Font getPopupMenuFont() override { return soft (14.0f); }

    // Every knob turns from -2.4 to 2.4 radians, whatever the slider's angles;
    // the ticks stand still.
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float, float, juce::Slider&) override
    {
        // The radius is half the shorter side less 5, which leaves room for the ticks reaching to
        // r + 4: a 40 by 40 knob gets r = 15 with ticks from 16.5 to 19, inside its 20 half-width.
        const juce::Point<float> centre ((float) x + (float) width / 2.0f, (float) y + (float) height / 2.0f);
        const auto r = max0 ((float) juce::jmin (width, height) / 2.0f - 5.0f);

        g.setColour (terracotta);

        // Ten ticks, pi / 5 apart, cover the full circle starting straight up, since JUCE measures
        // these angles clockwise from 12 o'clock; they ignore position.
        for (int k = 0; k < 10; ++k)
        {
            const auto angle = (float) k * juce::MathConstants<float>::pi / 5.0f;
            g.drawLine ({ centre.getPointOnCircumference (r + 1.5f, angle), centre.getPointOnCircumference (r + 4.0f, angle) }, 1.5f);
        }

        g.setColour (mustard);
        g.fillEllipse (juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (centre));

        // A knob too small for its pointer gets none rather than one pointing back.
        if (r > 3.0f)
        {
            g.setColour (brown);
            // Position 0 to 1 maps linearly onto -2.4 to 2.4 radians: 0.5 points straight up, 0
            // points about 137 degrees left of up. The pointer stops 3 short of the disc's edge.
            g.drawLine ({ centre, centre.getPointOnCircumference (r - 3.0f, position * 4.8f - 2.4f) }, 2.0f);
        }
    }
};

class Vol4Skin : public Skin
{
public:
    // Members are built in declaration order, so lookAndFeel comes before the pictures and layers
    // comes last.
    Vol4Skin()
        : logo (picture (SkinArt::vol4logo_png, SkinArt::vol4logo_pngSize))
        , clouds { picture (SkinArt::vol4clouda_png, SkinArt::vol4clouda_pngSize),
                   picture (SkinArt::vol4cloudb_png, SkinArt::vol4cloudb_pngSize),
                   picture (SkinArt::vol4cloudc_png, SkinArt::vol4cloudc_pngSize) }
        , bees { picture (SkinArt::vol4beea_png, SkinArt::vol4beea_pngSize),
                 picture (SkinArt::vol4beeb_png, SkinArt::vol4beeb_pngSize),
                 picture (SkinArt::vol4beec_png, SkinArt::vol4beec_pngSize) }
        , flowerRed (picture (SkinArt::vol4flowerred_png, SkinArt::vol4flowerred_pngSize))
        , flowerBlue (picture (SkinArt::vol4flowerblue_png, SkinArt::vol4flowerblue_pngSize))
        , mpc (picture (SkinArt::vol4mpc_png, SkinArt::vol4mpc_pngSize))
    {
    }

    // The look-and-feel is a member, so the reference stays valid for as long as the skin exists.
    juce::LookAndFeel& getLookAndFeel() override { return lookAndFeel; }

    // The sky, hill and pictures stand at fixed places of the canvas, whose
    // origin is (0, 0); the area gives the gradient's and the hill's extent and
    // clips. The picture depends on nothing else: it is painted once per area
    // and device scale.
    void drawBackground (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        layers.draw (g, area, [&] (juce::Graphics& layer)
                     { paintBackground (layer, area); });
    }

    // A 54 x 48 box centred on the area, 2 to the left and 1 lower.
    void drawLogo (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        // E.g. an 80 by 60 area at (X, Y) puts the logo at (X + 11, Y + 7).
        logo.drawFitted (g, { (float) area.getX() + (float) (area.getWidth() - 54) / 2.0f - 2.0f, (float) area.getY() + (float) (area.getHeight() - 48) / 2.0f + 1.0f, 54.0f, 48.0f });
    }

    void drawName (juce::Graphics& g, juce::Point<int> at, const juce::String& name) override
    {
        const auto x = (float) at.x;
        const auto y = (float) at.y;
        // The small model tag sits 6 above the anchor point and the name 3 below it, both left
        // aligned in cream.
        skinkit::drawText (g, "ZVR-1", soft (7.5f), cream, { x + 2.0f, y - 6.0f, 80.0f, 9.0f }, juce::Justification::centredLeft);
        skinkit::drawText (g, name, rounded (24.0f), cream, { x + 1.0f, y + 3.0f, 110.0f, 28.0f }, juce::Justification::centredLeft);
    }

    // The dark body (the pads window) is green with a cream title pill, the
    // others cream with a brown one.
    juce::Rectangle<int> drawWindow (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, bool darkBody) override
    {
        // One outline path serves the shadow, the fill and the stroke, so all three share the same
        // 12 radius corners.
        juce::Path outline;
        outline.addRoundedRectangle (area.toFloat(), 12.0f);

        // The shadow is drawn first so the body's fill covers all of it except the outer rim.
        drawShadow (g, area, outline);
        g.setColour (darkBody ? green : cream);
        g.fillPath (outline);
        g.setColour (outlineInk);
        g.strokePath (outline, juce::PathStrokeType (1.1f));

        const auto shown = skinkit::dottedTitle (title);
        const auto font = soft (7.5f);
        // The pill is the text's width plus 9 on each side, centred across the window and 11 high
        // from 4 below the top: 40 wide text gives a 58 wide pill.
        const auto pillWidth = skinkit::textWidth (font, shown) + 18.0f;
        const juce::Rectangle<float> pill ((float) area.getX() + (float) area.getWidth() / 2.0f - pillWidth / 2.0f, (float) area.getY() + 4.0f, pillWidth, 11.0f);
        const auto ink = darkBody ? cream : brown;

        g.setColour (ink);
        g.drawRoundedRectangle (pill, 5.5f, 0.9f);
        skinkit::drawText (g, shown, font, ink, pill, juce::Justification::centred);

        // Content starts at 18, below the pill that ends at 15, and keeps 1 in at the sides and
        // bottom; width and height clamp at 0 for tiny windows.
        return { area.getX() + 1, area.getY() + 18, juce::jmax (0, area.getWidth() - 2), juce::jmax (0, area.getHeight() - 19) };
    }

    void drawScreen (juce::Graphics& g, juce::Rectangle<int> area, const ScreenInfo& info) override
    {
        // These margins, 7 at the sides, 16 above and 6 below, must stay equal to the ones
        // getScreenLightArea assumes, or the lights leave the panel.
        const auto panel = box ((float) area.getX() + 7.0f, (float) area.getY() + 16.0f, (float) area.getWidth() - 14.0f, (float) area.getHeight() - 22.0f);
        g.setColour (darkGreen);
        g.fillRoundedRectangle (panel, 9.0f);

        const auto inner = box (panel.getX() + 10.0f, panel.getY() + 6.0f, panel.getWidth() - 20.0f, panel.getHeight() - 12.0f);

        // When there are lines they replace everything else: the return skips the name, waveform,
        // lights and caption.
        if (! info.lines.isEmpty())
        {
            // The first line is full cream and later ones fainter, in rows 11 apart and 10 high,
            // with no limit on how many are drawn.
            for (int i = 0; i < info.lines.size(); ++i)
                skinkit::drawText (g,
                                   info.lines[i],
                                   soft (7.5f),
                                   i == 0 ? cream : creamLine,
                                   { inner.getX(), inner.getY() + 11.0f * (float) i, inner.getWidth(), 10.0f },
                                   juce::Justification::centredLeft);
            return;
        }

        if (info.name.isNotEmpty())
        {
            skinkit::drawName (g, info.name, inner, "Arial Rounded MT Bold", "Regular", 14.0f, 9.0f, cream);
            // The waveform starts 21 below the inner top, under the name, and stops 14 above the
            // inner bottom, leaving space for the lights and caption; box clamps the height at 0.
            skinkit::drawWaveform (g,
                                   info.overview,
                                   box (inner.getX(), inner.getY() + 21.0f, inner.getWidth(), max0 (inner.getHeight() - 21.0f) - 14.0f),
                                   info.playhead,
                                   cream,
                                   creamWave);
        }
        else
        {
            skinkit::drawName (g, info.missing ? "File missing" : "No sound", inner, "Arial Rounded MT Bold", "Regular", 14.0f, 14.0f, creamHint);
        }

        // Indexed by each light's numeric value, so this order (locked, muted, soloed) must follow
        // the Light values, which the letters "LMS" also follow.
        const bool on[] = { info.locked, info.muted, info.soloed };

        for (const auto light : allLights)
            drawLight (g, getScreenLightArea (area, light), letterOf (light), on[(size_t) light], cream, darkGreen);

        // A missing file's caption replaces whatever caption the info carries.
        const auto caption = info.missing ? juce::String ("FILE MISSING") : info.caption;

        if (caption.isNotEmpty())
            skinkit::drawText (g, caption, soft (6.5f), creamCaption, box (inner.getX(), inner.getBottom() - 9.0f, inner.getWidth(), 9.0f), juce::Justification::centredRight);
    }

    // At the bottom left of the panel (the area less 7 at the sides, 16 above
    // and 6 below, its height clamped at 0).
    juce::Rectangle<int> getScreenLightArea (juce::Rectangle<int> area, Light light) const override
    {
        // Example: a 200 by 100 area at (0, 0) gives panel height 78 and three 10 square lights at
        // x 17, 29 and 41, y 79, one every 12.
        const auto panelHeight = juce::jmax (0, area.getHeight() - 22);
        return { area.getX() + 7 + 10 + 12 * (int) light, area.getY() + 16 + panelHeight - 15, 10, 10 };
    }

    void drawPad (juce::Graphics& g, juce::Rectangle<int> area, const PadLook& look) override
    {
        // The face keeps 1 in on three sides and 2 at the bottom, so its shadow, shifted down 2,
        // ends exactly at the area's bottom.
        const auto face = box ((float) area.getX() + 1.0f, (float) area.getY() + 1.0f, (float) area.getWidth() - 2.0f, (float) area.getHeight() - 3.0f);
        const auto faceColour = look.selected ? mustard : look.lit ? butter
                                                                   : cream;
        // Only the number dims, and only when the pad is neither selected nor lit; a selected or
        // lit silent pad looks like any other.
        const auto dim = (look.silenced || look.emptyOrMissing) && ! look.selected && ! look.lit;

        g.setColour (softShadow);
        g.fillRoundedRectangle (face.translated (0.0f, 2.0f), 10.0f);
        g.setColour (faceColour);
        g.fillRoundedRectangle (face, 10.0f);
        g.setColour (outlineInk);
        g.drawRoundedRectangle (face, 10.0f, look.hovered && ! look.selected ? 1.6f : 1.0f);

        // The third bee sits on the selected pad, 18 square, 6 in from the face's right edge.
        if (look.selected)
            bees[2].drawFitted (g, { face.getRight() - 24.0f, face.getY() + 5.0f, 18.0f, 18.0f });

        // Numbers are padded to two digits: 3 becomes "03", 12 stays "12".
        skinkit::drawText (g,
                           juce::String (look.number).paddedLeft ('0', 2),
                           rounded (16.0f),
                           dim ? dimNumber : brown,
                           { face.getX() + 8.0f, face.getY() + 5.0f, 40.0f, 19.0f },
                           juce::Justification::centredLeft);
        skinkit::drawText (g, look.noteName, soft (6.5f), noteInk, { face.getX() + 8.0f, face.getBottom() - 14.0f, 30.0f, 9.0f }, juce::Justification::centredLeft);

        const bool on[] = { look.locked, look.muted, look.soloed };

        for (const auto light : allLights)
            drawLight (g, getPadLightArea (area, light), letterOf (light), on[(size_t) light], brown, faceColour);
    }

    juce::Rectangle<int> getPadLightArea (juce::Rectangle<int> area, Light light) const override
    {
        // The lights form a right-aligned row, 9 square with 1 between: values 0, 1 and 2 start
        // 37, 27 and 17 left of the right edge, and the last ends 8 inside it.
        return { area.getRight() - 10 * (3 - (int) light) - 7, area.getBottom() - 15, 9, 9 };
    }

    void drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Justification justification, bool dim, bool onDarkBody) override
    {
        const auto colour = onDarkBody ? (dim ? dimLabelOnGreen : cream) : (dim ? dimLabel : brown);
        // The text box grows by 2 above and below, so glyphs taller than a tight label area are
        // not clipped; the caps unit " DB" is shown as " dB".
        skinkit::drawText (g,
                           text.replace (" DB", " dB"),
                           soft (7.5f),
                           colour,
                           box ((float) area.getX(), (float) area.getY() - 2.0f, (float) area.getWidth(), (float) area.getHeight() + 4.0f),
                           justification);
    }

    void drawPackCard (juce::Graphics& g, juce::Rectangle<int> area, const PackCardLook& card) override
    {
        const auto body = area.toFloat();

        g.setColour (softShadow);
        g.fillRoundedRectangle (body.translated (0.0f, 2.0f), 10.0f);
        g.setColour (card.current ? mustard : cream);
        g.fillRoundedRectangle (body, 10.0f);
        g.setColour (outlineInk);
        g.drawRoundedRectangle (body, 10.0f, card.hovered && ! card.current ? 1.6f : 1.0f);

        // drawCardCover paints the cover and returns the part of the card left for text, from
        // which every line below is placed.
        const auto rest = skinkit::drawCardCover (g, card.id, body, 6.0f, noteInk, ! card.installed);
        // Each line is inset 6 on both sides of what the cover leaves: the title 7 down, the count
        // 26 down and "PLAYING" 36 down.
        const auto line = [&] (float dy, float height)
        { return box (rest.getX() + 6.0f, rest.getY() + dy, rest.getWidth() - 12.0f, height); };

        skinkit::drawTextFitted (g, card.title, rounded (14.0f), brown, line (7.0f, 17.0f), juce::Justification::centredLeft);

        const auto count = skinkit::cardCountLine (card.installed, card.soundCount);
        skinkit::drawText (g, count, soft (7.0f), cardLine, line (26.0f, 10.0f), juce::Justification::centredLeft);

        if (card.current)
            skinkit::drawText (g, "PLAYING", soft (7.0f), cardLine, line (36.0f, 10.0f), juce::Justification::centredLeft);
    }

    void drawActivityLight (juce::Graphics& g, juce::Rectangle<int> area, bool on) override
    {
        g.setColour (on ? mustard : lightOff);
        g.fillEllipse (area.toFloat());
        g.setColour (creamRing);
        g.drawEllipse (area.toFloat(), 0.8f);
    }

    // The app icon is not drawn in this skin's style; it is whatever a skin from makePixelSkin
    // draws.
    void drawAppIcon (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        makePixelSkin()->drawAppIcon (g, area);
    }

    // A disc of the colour with its letter in litInk when on; a ring and a
    // letter of the colour when off.
    static void drawLight (juce::Graphics& g, juce::Rectangle<int> area, char letter, bool on, juce::Colour colour, juce::Colour litInk)
    {
        // Static and parameterised by colour so the screen (cream on dark green) and pads (brown
        // on the face) share one drawing.
        const auto bounds = area.toFloat();

        if (on)
        {
            g.setColour (colour);
            g.fillEllipse (bounds);
        }

        // The ring keeps inside the area, which the editor hit-tests.
        g.setColour (on ? colour.withAlpha ((juce::uint8) 0xff) : colour.withAlpha ((juce::uint8) 0xcc));
        g.drawEllipse (bounds.reduced (0.45f), 0.9f);
        skinkit::drawText (g, juce::String::charToString ((juce::juce_wchar) letter), soft (5.5f), on ? litInk : colour, bounds, juce::Justification::centred);
    }

private:
    static skinkit::Picture picture (const char* data, int size)
    {
        return skinkit::Picture::fromMemory (data, size);
    }

    static char letterOf (Light light)
    {
        // Light values 0, 1 and 2 give 'L', 'M' and 'S'.
        return "LMS"[(size_t) light];
    }

    // A picture's box at a place of the canvas and a width, as high as the
    // picture's proportions make it.
    static juce::Rectangle<float> widthBox (const skinkit::Picture& p, float x, float y, float width)
    {
        // A picture that failed to load gives an empty box, which also avoids dividing by a zero
        // width.
        const auto image = p.getImage();

        if (image.isNull())
            return {};

        // E.g. a 140 by 60 picture at width 70 gets height 30.
        return { x, y, width, width * (float) image.getHeight() / (float) image.getWidth() };
    }

    void paintBackground (juce::Graphics& g, juce::Rectangle<int> area) const
    {
        const auto w = (float) area.getWidth();
        const auto h = (float) area.getHeight();

        // The gradient runs from y 0 to the area's height, not from the area's top, with the
        // middle colour at 55 percent.
        juce::ColourGradient sky (skyTop, 0.0f, 0.0f, skyBottom, 0.0f, h, false);
        sky.addColour (0.55, skyMiddle);
        g.setGradientFill (sky);
        g.fillRect (area);

        // Six placings reuse three cloud pictures; some start at negative x or y or past a typical
        // width and are clipped at the edges.
        const auto& [cloudA, cloudB, cloudC] = clouds;
        cloudA.drawFitted (g, widthBox (cloudA, 150.0f, 0.0f, 70.0f));
        cloudB.drawFitted (g, widthBox (cloudB, 230.0f, 50.0f, 30.0f));
        cloudC.drawFitted (g, widthBox (cloudC, 516.0f, -10.0f, 70.0f));
        cloudB.drawFitted (g, widthBox (cloudB, 234.0f, 240.0f, 26.0f));
        cloudC.drawFitted (g, widthBox (cloudC, -16.0f, 52.0f, 40.0f));
        cloudA.drawFitted (g, widthBox (cloudA, 554.0f, 140.0f, 40.0f));
        bees[0].drawFitted (g, { 168.0f, 38.0f, 12.0f, 11.0f });
        bees[1].drawFitted (g, { 237.0f, 150.0f, 11.0f, 10.0f });

        // The hill's edges sit at 340 on the left and 338 on the right; the control point at 318
        // lifts the midpoint to 0.25 * 340 + 0.5 * 318 + 0.25 * 338 = 328.5.
        juce::Path hill;
        hill.startNewSubPath (0.0f, h);
        hill.lineTo (0.0f, 340.0f);
        hill.quadraticTo (w / 2.0f, 318.0f, w, 338.0f);
        hill.lineTo (w, h);
        hill.closeSubPath();
        g.setColour (darkGreen);
        g.fillPath (hill);

        // Flowers and the drum machine come after the hill so they stand on top of it.
        flowerRed.drawFitted (g, { -6.0f, 318.0f, 36.0f, 38.0f });
        flowerBlue.drawFitted (g, { 546.0f, 320.0f, 36.0f, 36.0f });
        mpc.drawFitted (g, { 205.0f, 306.0f, 76.0f, 54.0f });
    }

    // The window's drop shadow as the framework draws it: the shape blurred
    // at the canvas's resolution, then scaled to the device. Both cost as much
    // as the window is large, so it is painted once per window and device
    // scale. The body covers all of it but a rim.
    void drawShadow (juce::Graphics& g, juce::Rectangle<int> area, const juce::Path& outline)
    {
        // Radius 8, shifted 3 down. Excluding the window's area reduced by 12 skips the interior
        // the body hides anyway.
        const juce::DropShadow shadow (windowShadow, 8, { 0, 3 });
        juce::Graphics::ScopedSaveState state (g);
        g.excludeClipRegion (area.reduced (12));
        // The layer spans the shifted area grown by radius + 1: a 100 by 50 window at (20, 30)
        // gives a layer at (11, 24), 118 by 68.
        layers.draw (g, (area + shadow.offset).expanded (shadow.radius + 1), [&] (juce::Graphics& layer)
                     { shadow.drawForPath (layer, outline); });
    }

    Vol4LookAndFeel lookAndFeel;
    const skinkit::Picture logo;
    const std::array<skinkit::Picture, 3> clouds;
    const std::array<skinkit::Picture, 3> bees; // two in the sky, the third on the selected pad
    const skinkit::Picture flowerRed;
    const skinkit::Picture flowerBlue;
    const skinkit::Picture mpc;
    // Written while drawing, which is why drawBackground and drawShadow are not const.
    skinkit::Layers layers; // the background and the windows' shadows
};
} // namespace
} // namespace vol4

// The caller owns the returned skin.
std::unique_ptr<Skin> makeVol4Skin()
{
    return std::make_unique<vol4::Vol4Skin>();
}

} // namespace ui
