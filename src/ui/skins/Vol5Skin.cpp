#include "PackSkinFactories.h"

#include "platform/TextCase.h"
#include "ui/skin/PixelSkin.h"
#include "ui/skin/SkinArt.h"
#include "ui/skin/SkinKit.h"

#include <array>

// The look of "vol5": rendered, puffy 3D pieces in warm cream, brown and
// amber. Pads, screen, knob, logo and title are pictures; everything else is
// built from one raised rounded shape (puffy) and one rounded font (chunky).
namespace ui
{
namespace vol5
{
namespace
{
const juce::Colour cream { 0xfff6ecda };
const juce::Colour paleCream { 0xfff8f0e2 };
const juce::Colour amber { 0xfff2ad55 };
const juce::Colour brown { 0xff4a4038 };
const juce::Colour grey { 0xff8f8b85 };
const juce::Colour ochre { 0xffc9853a };
const juce::Colour white { 0xffffffff };
const juce::Colour puffyShadow { 0x408a7a66 };
const juce::Colour windowShadow { 0x4c8a7a66 };
const juce::Colour coverOutline { 0x668a7a66 };
const juce::Colour wave { 0xd94a4a48 };
const juce::Colour dimWave { 0x4c4a4a48 };
const juce::Colour unlitLetter { 0x8c4a4038 };
const juce::Colour softBrown { 0xa64a4038 }; // note names, message lines after the first
const juce::Colour statusBrown { 0xb24a4038 }; // captions, card status lines
const juce::Colour absentBrown { 0x804a4038 }; // "NO SOUND", "FILE MISSING"
const juce::Colour faintBrown { 0x594a4038 }; // empty pads' numbers, disabled buttons' text
const juce::Colour selectionTint { 0x66f2ad55 };
const juce::Colour backgroundTop { 0xfff2e7d2 };
const juce::Colour backgroundBottom { 0xffefe2c8 };
const juce::Colour windowTop { 0xfff7efe0 };
const juce::Colour windowBottom { 0xffe8decd };

const juce::String chunkyFamily { "Arial Rounded MT Bold" };

juce::Font chunky (float height) { return skinkit::font (chunkyFamily, height, "Regular"); }

float max0 (float v) { return juce::jmax (0.0f, v); }

// A raised rounded shape: a soft shadow straight below it, then a body lit
// from above.
void puffy (juce::Graphics& g, juce::Rectangle<float> area, float corner, juce::Colour colour, float depth)
{
    if (area.isEmpty())
        return;

    g.setColour (puffyShadow);
    g.fillRoundedRectangle (area.translated (0.0f, 0.6f * depth), corner);
    g.setGradientFill (juce::ColourGradient (colour.brighter (0.2f), area.getX(), area.getY(), colour.darker (0.06f), area.getX(), area.getBottom(), false));
    g.fillRoundedRectangle (area, corner);
}

// The pads, screen and knob are pictures whose drawn face sits inside margins
// of 6 (left), 4 (top), 10 (right) and 16 (bottom) pixels that hold their
// rendered shadow. Draws the picture with its face stretched over `face`.
void drawInset (juce::Graphics& g, const skinkit::Picture& picture, juce::Rectangle<float> face)
{
    if (picture.isNull())
        return;

    const auto image = picture.getImage();
    const auto sx = face.getWidth() / (float) (image.getWidth() - 16);
    const auto sy = face.getHeight() / (float) (image.getHeight() - 20);
    picture.drawStretched (g, { face.getX() - 6.0f * sx, face.getY() - 4.0f * sy, (float) image.getWidth() * sx, (float) image.getHeight() * sy });
}

// The face of a picture placed by drawInset, made smaller and moved as
// little as it takes for the whole picture, shadow margins included, to lie
// inside `bounds` while the face moves between `lowest` and `highest` below
// where it rests.
juce::Rectangle<float> faceInside (const skinkit::Picture& picture, juce::Rectangle<float> face, juce::Rectangle<float> bounds, float lowest = 0.0f, float highest = 0.0f)
{
    if (picture.isNull() || face.isEmpty())
        return face;

    const auto image = picture.getImage();
    const auto sx = face.getWidth() / (float) (image.getWidth() - 16);
    const auto sy = face.getHeight() / (float) (image.getHeight() - 20);
    const juce::Rectangle<float> whole (face.getX() - 6.0f * sx, face.getY() - 4.0f * sy, (float) image.getWidth() * sx, (float) image.getHeight() * sy);

    const auto k = juce::jmin (1.0f, bounds.getWidth() / whole.getWidth(), bounds.getHeight() / (whole.getHeight() + highest - lowest));
    const auto centre = whole.getCentre();
    const auto shrink = juce::AffineTransform::scale (k, k, centre.x, centre.y);
    const auto fitted = whole.transformedBy (shrink);

    const auto dx = juce::jmax (bounds.getX() - fitted.getX(), juce::jmin (bounds.getRight() - fitted.getRight(), 0.0f));
    const auto dy = juce::jmax (bounds.getY() - fitted.getY() - lowest, juce::jmin (bounds.getBottom() - fitted.getBottom() - highest, 0.0f));
    return face.transformedBy (shrink.translated (dx, dy));
}

class Vol5LookAndFeel : public juce::LookAndFeel_V4
{
public:
    Vol5LookAndFeel()
        : knobImage (skinkit::Picture::fromMemory (SkinArt::vol53dknob_png, SkinArt::vol53dknob_pngSize))
    {
        const std::pair<int, juce::Colour> table[] = {
            { juce::PopupMenu::backgroundColourId, cream },
            { juce::PopupMenu::textColourId, brown },
            { juce::PopupMenu::headerTextColourId, ochre },
            { juce::PopupMenu::highlightedBackgroundColourId, amber },
            { juce::PopupMenu::highlightedTextColourId, brown },
            { juce::AlertWindow::backgroundColourId, cream },
            { juce::AlertWindow::textColourId, brown },
            { juce::AlertWindow::outlineColourId, ochre },
            { juce::TextButton::buttonColourId, cream },
            { juce::TextButton::textColourOffId, brown },
            { juce::TextEditor::backgroundColourId, white },
            { juce::TextEditor::textColourId, brown },
            { juce::TextEditor::outlineColourId, ochre },
            { juce::TextEditor::focusedOutlineColourId, amber },
            { juce::TextEditor::highlightColourId, selectionTint },
            { juce::CaretComponent::caretColourId, brown },
            { juce::TooltipWindow::backgroundColourId, cream },
            { juce::TooltipWindow::textColourId, brown },
            { juce::TooltipWindow::outlineColourId, ochre },
        };

        for (const auto& [id, colour] : table)
            setColour (id, colour);
    }

    ~Vol5LookAndFeel() override = default;

    // A pill that turns amber when toggled on and sits low, on a short
    // shadow, while pressed or on.
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background, bool highlighted, bool down) override
    {
        if (skinkit::insideAlertWindow (button))
        {
            juce::LookAndFeel_V4::drawButtonBackground (g, button, background, highlighted, down);
            return;
        }

        const auto on = button.getToggleState();
        const auto body = bodyOf (button, down);
        puffy (g, body, body.getHeight() / 2.0f, on ? amber : highlighted ? paleCream
                                                                          : cream,
               down || on ? 1.0f : 2.5f);

        if (! skinkit::isDropdown (button))
            return;

        // Where the body's right end is at rest: the chevron stays when pressed.
        const auto atRest = bodyOf (button, false);
        const juce::Point<float> start (atRest.getRight() - 12.0f, atRest.getCentreY() - 1.5f);
        juce::Path chevron;
        chevron.startNewSubPath (start);
        chevron.lineTo (start.translated (3.0f, 3.0f));
        chevron.lineTo (start.translated (6.0f, 0.0f));
        g.setColour (brown);
        g.strokePath (chevron, juce::PathStrokeType (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override
    {
        if (skinkit::insideAlertWindow (button))
        {
            juce::LookAndFeel_V2::drawButtonText (g, button, highlighted, down);
            return;
        }

        // isEnabled() is false as soon as any parent is disabled.
        g.setColour (button.isEnabled() ? brown : faintBrown);
        g.setFont (chunky (7.5f));
        const auto body = bodyOf (button, down);

        if (skinkit::isDropdown (button))
            g.drawText (button.getButtonText(), juce::Rectangle<float> (body.getX() + 9.0f, body.getY(), max0 (body.getWidth() - 24.0f), body.getHeight()), juce::Justification::centredLeft, true);
        else
            g.drawText (button.getButtonText(), body, juce::Justification::centred, false);
    }

    juce::Font getPopupMenuFont() override { return chunky (14.0f); }

    // The knob picture with its face on the knob's square, and a cream dot
    // turning about the centre of the face's top nine tenths, where the
    // picture's cap sits. The slider's own angles are not used.
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float, float, juce::Slider&) override
    {
        const auto side = max0 ((float) juce::jmin (width, height) - 4.0f);
        const auto square = juce::Rectangle<float> (side, side).withCentre ({ (float) x + (float) width / 2.0f, (float) y + (float) height / 2.0f });
        const auto face = faceInside (knobImage, square, juce::Rectangle<int> (x, y, width, height).toFloat());
        const auto radius = face.getWidth() / 2.0f;
        const auto diameter = face.getWidth();
        const auto centre = face.getCentre();

        drawInset (g, knobImage, face);

        const juce::Point<float> pivot (centre.x, centre.y - radius + max0 (0.9f * diameter) / 2.0f);
        const auto dot = pivot.getPointOnCircumference (radius - 5.0f, position * 4.8f - 2.4f);
        puffy (g, juce::Rectangle<float> (5.5f, 5.5f).withCentre (dot), 2.75f, cream, 1.0f);
    }

private:
    // The body: the button less 1 on every side and 1.5 more at the bottom
    // for the shadow, 1 lower while pressed.
    static juce::Rectangle<float> bodyOf (const juce::Button& button, bool down)
    {
        return { 1.0f, down ? 2.0f : 1.0f, max0 ((float) button.getWidth() - 2.0f), max0 ((float) button.getHeight() - 3.5f) };
    }

    const skinkit::Picture knobImage;
};

// A rectangle rounded to whole units, each field on its own (halves to even).
juce::Rectangle<int> rounded (juce::Rectangle<float> r)
{
    return { juce::roundToInt (r.getX()), juce::roundToInt (r.getY()), juce::roundToInt (r.getWidth()), juce::roundToInt (r.getHeight()) };
}

const char lightLetters[] = { 'L', 'M', 'S' };

class Vol5Skin : public Skin
{
public:
    Vol5Skin()
        : titleImage (picture (SkinArt::vol5title_png, SkinArt::vol5title_pngSize))
        , padImages ({ { { picture (SkinArt::vol53dpadorangerest_png, SkinArt::vol53dpadorangerest_pngSize),
                           picture (SkinArt::vol53dpadorangelit_png, SkinArt::vol53dpadorangelit_pngSize),
                           picture (SkinArt::vol53dpadorangefaded_png, SkinArt::vol53dpadorangefaded_pngSize) },
                         { picture (SkinArt::vol53dpadbluerest_png, SkinArt::vol53dpadbluerest_pngSize),
                           picture (SkinArt::vol53dpadbluelit_png, SkinArt::vol53dpadbluelit_pngSize),
                           picture (SkinArt::vol53dpadbluefaded_png, SkinArt::vol53dpadbluefaded_pngSize) },
                         { picture (SkinArt::vol53dpadmintrest_png, SkinArt::vol53dpadmintrest_pngSize),
                           picture (SkinArt::vol53dpadmintlit_png, SkinArt::vol53dpadmintlit_pngSize),
                           picture (SkinArt::vol53dpadmintfaded_png, SkinArt::vol53dpadmintfaded_pngSize) },
                         { picture (SkinArt::vol53dpadlimerest_png, SkinArt::vol53dpadlimerest_pngSize),
                           picture (SkinArt::vol53dpadlimelit_png, SkinArt::vol53dpadlimelit_pngSize),
                           picture (SkinArt::vol53dpadlimefaded_png, SkinArt::vol53dpadlimefaded_pngSize) } } })
        , blankImage (picture (SkinArt::vol53dpadblank_png, SkinArt::vol53dpadblank_pngSize))
        , screenImage (picture (SkinArt::vol53dscreen_png, SkinArt::vol53dscreen_pngSize))
        , logoImage (picture (SkinArt::vol53dlogo_png, SkinArt::vol53dlogo_pngSize))
    {
    }

    juce::LookAndFeel& getLookAndFeel() override { return lookAndFeel; }

    void drawBackground (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        juce::Path whole;
        whole.addRectangle (area);
        skinkit::fillVerticalGradient (g, whole, backgroundTop, 0.0f, backgroundBottom, (float) area.getHeight());
    }

    // Scaled up or down to the largest size that fits the area grown by 14
    // on the left and right and 12 above and below.
    void drawLogo (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        const juce::Rectangle<int> box (area.getX() - 14, area.getY() - 12, juce::jmax (0, area.getWidth() + 28), juce::jmax (0, area.getHeight() + 24));
        layers.draw (g, box, [&] (juce::Graphics& layer)
                     { logoImage.drawFitted (layer, box.toFloat()); });
    }

    // The name is the pack's own picture, whatever name is passed.
    void drawName (juce::Graphics& g, juce::Point<int> at, const juce::String&) override
    {
        const auto x = (float) at.x;
        const auto y = (float) at.y;

        skinkit::drawText (g, "ZVR-1", chunky (7.0f), grey, { x + 5.0f, y - 12.0f, 80.0f, 9.0f }, juce::Justification::centredLeft);
        const juce::Rectangle<int> titleBox (at.x + 4, at.y - 1, 104, 14);
        layers.draw (g, titleBox, [&] (juce::Graphics& layer)
                     { titleImage.drawFitted (layer, titleBox.toFloat()); });
        skinkit::drawText (g, "VOLUME 5", chunky (9.5f), amber, { x + 5.0f, y + 16.0f, 110.0f, 11.0f }, juce::Justification::centredLeft);
    }

    // Dark and light bodies look the same here. The title is shown as given.
    juce::Rectangle<int> drawWindow (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, bool) override
    {
        const auto body = area.toFloat();

        if (! area.isEmpty())
        {
            juce::Path path;
            path.addRoundedRectangle (body, 14.0f);

            {
                // Blurred once per window and size. The opaque body hides the
                // shadow under it but at its corners, outside its bounds less 5.
                const juce::DropShadow shadow (windowShadow, 18, { 0, 6 });
                juce::Graphics::ScopedSaveState state (g);
                g.excludeClipRegion (area.reduced (5));
                layers.draw (g, (area + shadow.offset).expanded (shadow.radius + 1), [&] (juce::Graphics& layer)
                             { shadow.drawForPath (layer, path); });
            }

            skinkit::fillVerticalGradient (g, path, windowTop, body.getY(), windowBottom, body.getBottom());
        }

        skinkit::drawText (g, title, chunky (8.5f), ochre, { body.getX() + 12.0f, body.getY() + 3.0f, max0 (body.getWidth() - 24.0f), 11.0f }, juce::Justification::centredLeft);

        return { area.getX() + 1, area.getY() + 15, juce::jmax (0, area.getWidth() - 2), juce::jmax (0, area.getHeight() - 16) };
    }

    void drawScreen (juce::Graphics& g, juce::Rectangle<int> area, const ScreenInfo& info) override
    {
        const auto panel = screenPanel (area);
        const auto left = panel.getX() + 10.0f;
        const auto top = panel.getY() + 6.0f;
        const auto width = max0 (panel.getWidth() - 20.0f);

        drawInset (g, screenImage, panel);

        if (! info.lines.isEmpty())
        {
            for (int i = 0; i < info.lines.size(); ++i)
                skinkit::drawText (g, info.lines[i], chunky (7.5f), i == 0 ? brown : softBrown, { left, top + 11.0f * (float) i, width, 10.0f }, juce::Justification::centredLeft);

            return;
        }

        const auto nameHeight = max0 (0.9f * panel.getHeight() - 12.0f);
        const juce::Rectangle<float> nameBox (left, top, width, nameHeight);

        if (info.name.isNotEmpty())
        {
            skinkit::drawName (g, platform::upperCase (info.name), nameBox, chunkyFamily, "Regular", 13.0f, 8.0f, brown);
            drawWaveWithCentreLine (g, info.overview, { left, top + 20.0f, width, max0 (nameHeight - 34.0f) }, info.playhead);
        }
        else
        {
            skinkit::drawName (g, info.missing ? "FILE MISSING" : "NO SOUND", nameBox, chunkyFamily, "Regular", 13.0f, 13.0f, absentBrown);
        }

        const bool on[] = { info.locked, info.muted, info.soloed };

        for (const auto light : allLights)
            drawLight (g, getScreenLightArea (area, light), lightLetters[(size_t) light], on[(size_t) light], true);

        const auto caption = info.missing ? juce::String ("FILE MISSING") : info.caption;

        if (caption.isNotEmpty())
            skinkit::drawText (g, caption, chunky (6.5f), statusBrown, { left, top + nameHeight - 9.0f, width, 9.0f }, juce::Justification::centredRight);
    }

    juce::Rectangle<int> getScreenLightArea (juce::Rectangle<int> area, Light light) const override
    {
        // The row stands on the glass, clear of its rounded corners: the
        // glass ends a ninth of the panel's height above the panel's bottom
        // (10 on the editor's screen).
        const auto panel = rounded (screenPanel (area));
        return { panel.getX() + 10 + 13 * (int) light, panel.getY() + panel.getHeight() - 23, 11, 11 };
    }

    void drawPad (juce::Graphics& g, juce::Rectangle<int> area, const PadLook& look) override
    {
        // Rows of four pads: orange, blue, mint, lime; a number out of range
        // takes the nearest row.
        const auto row = (size_t) juce::jlimit (0, 3, ((look.number - 1) % 16) / 4);
        const auto lifted = look.hovered && ! look.selected ? -0.6f : 0.0f;
        const auto& image = look.emptyOrMissing ? blankImage
                            : look.lit          ? padImages[row][lit]
                            : look.silenced     ? padImages[row][faded]
                                                : padImages[row][rest];
        const auto dy = look.lit ? 0.8f : lifted;

        // The pad view is the area and 2 more right and below; the picture
        // and its shadow stay inside it whether the face is lifted or pressed.
        const auto view = area.withSize (area.getWidth() + 2, area.getHeight() + 2).toFloat();
        const juce::Rectangle<float> atRest ((float) area.getX() + 0.5f, (float) area.getY() + 0.5f, max0 ((float) area.getWidth() - 2.0f), max0 ((float) area.getHeight() - 3.0f));
        const auto face = faceInside (image, atRest, view, -0.6f, 0.8f).translated (0.0f, dy);
        const auto faceWidth = face.getWidth();
        const auto faceHeight = face.getHeight();

        drawInset (g, image, face);

        if (! look.emptyOrMissing)
            drawWaveWithCentreLine (g, look.overview, { face.getX() + 6.0f, face.getY() + 23.0f, max0 (faceWidth - 12.0f), max0 (0.9f * faceHeight - 38.0f) }, -1.0f);

        const auto number = juce::String (look.number).paddedLeft ('0', 2);
        const auto numberInk = look.emptyOrMissing ? faintBrown : brown;

        if (look.selected)
        {
            puffy (g, { face.getX() + 4.0f, face.getY() + 4.0f, 24.0f, 17.0f }, 8.5f, cream, 1.5f);
            skinkit::drawText (g, number, chunky (15.0f), numberInk, { face.getX() + 4.0f, face.getY() + 4.0f, 24.0f, 18.0f }, juce::Justification::centred);
        }
        else
        {
            skinkit::drawText (g, number, chunky (15.0f), numberInk, { face.getX() + 7.0f, face.getY() + 4.0f, 40.0f, 18.0f }, juce::Justification::centredLeft);
        }

        skinkit::drawText (g, look.noteName, chunky (6.5f), softBrown, { face.getX() + 7.0f, face.getY() + 0.9f * faceHeight - 13.0f, 30.0f, 10.0f }, juce::Justification::centredLeft);

        const bool on[] = { look.locked, look.muted, look.soloed };

        for (const auto light : allLights)
            drawLight (g, getPadLightArea (area, light), lightLetters[(size_t) light], on[(size_t) light], false);
    }

    juce::Rectangle<int> getPadLightArea (juce::Rectangle<int> area, Light light) const override
    {
        const auto face = rounded ({ (float) area.getX() + 0.5f,
                                     (float) area.getY() + 0.5f,
                                     max0 ((float) area.getWidth() - 2.0f),
                                     0.9f * max0 ((float) area.getHeight() - 3.0f) });
        return { face.getRight() - 36 + 10 * (int) light, face.getBottom() - 12, 9, 9 };
    }

    // onDarkBody changes nothing; only the exact " DB" becomes " dB".
    void drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, juce::Justification justification, bool dim, bool) override
    {
        skinkit::drawText (g,
                           text.replace (" DB", " dB"),
                           chunky (7.5f),
                           dim ? grey : brown,
                           juce::Rectangle<int> (box.getX(), box.getY() - 2, juce::jmax (0, box.getWidth()), juce::jmax (0, box.getHeight() + 4)).toFloat(),
                           justification);
    }

    void drawPackCard (juce::Graphics& g, juce::Rectangle<int> area, const PackCardLook& card) override
    {
        const auto bounds = area.toFloat();
        puffy (g, bounds, 10.0f, card.current ? amber : cream, card.hovered ? 4.0f : 2.5f);

        const auto beside = skinkit::drawCardCover (g, card.id, bounds, 5.0f, coverOutline, ! card.installed);
        const auto x = beside.getX() + 6.0f;
        const auto width = max0 (beside.getWidth() - 12.0f);
        skinkit::drawTextFitted (g, card.title, chunky (14.0f), card.current ? brown : ochre, { x, beside.getY() + 7.0f, width, 17.0f }, juce::Justification::centredLeft);
        skinkit::drawText (g, skinkit::cardCountLine (card.installed, card.soundCount), chunky (7.0f), statusBrown, { x, beside.getY() + 26.0f, width, 10.0f }, juce::Justification::centredLeft);

        if (card.current)
            skinkit::drawText (g, "PLAYING", chunky (7.0f), statusBrown, { x, beside.getY() + 36.0f, width, 10.0f }, juce::Justification::centredLeft);
    }

    void drawActivityLight (juce::Graphics& g, juce::Rectangle<int> area, bool on) override
    {
        puffy (g, area.toFloat(), (float) area.getWidth() / 2.0f, on ? amber : cream, 1.0f);
    }

    void drawAppIcon (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        makePixelSkin()->drawAppIcon (g, area);
    }

    // One status light. With a base it is a pill, amber when on and cream when
    // off; without, a cream pill when on and only a faint letter when off.
    // Clipped to its area, which the editor hit-tests: the pill's shadow
    // would otherwise reach 0.6 below it.
    static void drawLight (juce::Graphics& g, juce::Rectangle<int> area, char letter, bool on, bool withBase)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (area);
        const auto bounds = area.toFloat();

        if (on || withBase)
            puffy (g, bounds, bounds.getHeight() / 2.0f, on && withBase ? amber : cream, 1.0f);

        skinkit::drawText (g, juce::String::charToString ((juce::juce_wchar) letter), chunky (6.5f), on || withBase ? brown : unlitLetter, bounds, juce::Justification::centred);
    }

private:
    enum PadState
    {
        rest,
        lit,
        faded
    };

    static skinkit::Picture picture (const char* data, int size) { return skinkit::Picture::fromMemory (data, size); }

    static juce::Rectangle<float> screenPanel (juce::Rectangle<int> area)
    {
        return juce::Rectangle<int> (area.getX() + 8, area.getY() + 14, juce::jmax (0, area.getWidth() - 16), juce::jmax (0, area.getHeight() - 20)).toFloat();
    }

    // A waveform over a thin centre line in the same colour.
    static void drawWaveWithCentreLine (juce::Graphics& g, const std::vector<float>& peaks, juce::Rectangle<float> area, float playhead)
    {
        g.setColour (wave);
        g.fillRect (juce::Rectangle<float> (area.getX(), area.getCentreY() - 0.4f, area.getWidth(), 0.8f));
        skinkit::drawWaveform (g, peaks, area, playhead, wave, dimWave);
    }

    Vol5LookAndFeel lookAndFeel;
    const skinkit::Picture titleImage;
    const std::array<std::array<skinkit::Picture, 3>, 4> padImages;
    const skinkit::Picture blankImage;
    const skinkit::Picture screenImage;
    const skinkit::Picture logoImage;
    skinkit::Layers layers; // the logo, the title and the windows' shadows
};
} // namespace
} // namespace vol5

std::unique_ptr<Skin> makeVol5Skin()
{
    return std::make_unique<vol5::Vol5Skin>();
}

} // namespace ui
