/*
 * A pixel-art skin in which nearly everything is drawn with whole-pixel rectangle fills in a navy,
 * cream and steel palette: window, screen, pads, labels, pack cards, knobs and buttons.
 * `PixelSkin` holds a `PixelLookAndFeel` for framework-drawn components, a sprite made once when
 * the skin is constructed, and a cover lookup for the pack cards; `makePixelSkin` is how code
 * outside this file gets one. Layouts measure text by the bitmap font's advance: n characters are
 * 6n - 1 pixels wide at scale 1 and 12n - 2 at scale 2.
 */
#include "PixelSkin.h"

#include "PixelFont.h"
#include "SkinKit.h"

#include <platform/TextCase.h>

#include <algorithm>
#include <cmath>

namespace pixel
{

// Builds a 46 x 40 ARGB image one pixel at a time from path hit tests and the star rows, so every
// pixel takes a single palette colour or stays transparent.
juce::Image hatSprite()
{
    static const std::array<const char*, 7> starRows {
        "....#....",
        "...###...",
        "#########",
        ".#######.",
        "..#####..",
        ".###.###.",
        ".#.....#.",
    };

    // Each shape is tested on its own so that the crown is the union of its
    // parts whatever the winding of their outlines.
    juce::Path leftLobe, rightLobe, band, brim;
    leftLobe.addEllipse (3.0f, 3.0f, 19.0f, 24.0f);
    rightLobe.addEllipse (24.0f, 3.0f, 19.0f, 24.0f);
    band.addRoundedRectangle (4.0f, 11.0f, 38.0f, 19.0f, 4.0f);
    brim.addRoundedRectangle (4.0f, 27.0f, 38.0f, 9.0f, 3.0f);

    // Pixels are tested at their centres, so a pixel belongs to a shape only when its centre lies
    // inside.
    const auto inB = [&] (int x, int y)
    { return brim.contains ((float) x + 0.5f, (float) y + 0.5f); };

    const auto in = [&] (int x, int y)
    {
        const auto px = (float) x + 0.5f;
        const auto py = (float) y + 0.5f;
        return leftLobe.contains (px, py) || rightLobe.contains (px, py) || band.contains (px, py) || inB (x, y);
    };

    const auto star = [&] (int x, int y)
    {
        // The star rows are 9 wide and 7 tall, placed at columns 27 to 35 and rows 13 to 19.
        return x >= 27 && x <= 35 && y >= 13 && y <= 19 && starRows[(size_t) (y - 13)][x - 27] == '#';
    };

    const auto seam = [] (int x, int y)
    { return (x == 22 || x == 23) && y >= 8 && y <= 12; };
    const auto brimTop = [&] (int x, int y)
    { return inB (x, y) && ! inB (x, y - 1); };

    constexpr int width = 46;
    constexpr int height = 40;
    juce::Image sprite (juce::Image::ARGB, width, height, true);

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            juce::Colour colour = juce::Colours::transparentBlack;

            if (! in (x, y))
            {
                // An outside pixel within two pixels of the shape in both directions turns cream,
                // giving a two-pixel halo; `break` leaves only the inner loop, and the outer loop
                // stops on the no-longer-transparent colour.
                for (int dy = -2; dy <= 2 && colour.isTransparent(); ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (in (x + dx, y + dy))
                        {
                            colour = cream;
                            break;
                        }
            }
            else if (star (x, y))
            {
                // Star pixels are cream except where the brim's top row or the seam crosses them.
                colour = brimTop (x, y) || seam (x, y) ? navy : cream;
            }
            else if (star (x - 1, y) || star (x + 1, y) || star (x, y - 1) || star (x, y + 1) || brimTop (x, y) || seam (x, y))
            {
                // Pixels next to the star, on the brim's top row or on the seam are navy, which
                // outlines the star.
                colour = navy;
            }
            else
            {
                const bool even = (x + y) % 2 == 0;
                // A checker fill: even cells steel, odd cells cream on the brim and navy
                // elsewhere.
                colour = even ? steel : (inB (x, y) ? cream : navy);
            }

            // Applied last, so an outline pixel of the shape is navy whatever was chosen above.
            if (in (x, y) && (! in (x - 1, y) || ! in (x + 1, y) || ! in (x, y - 1) || ! in (x, y + 1)))
                colour = navy;

            sprite.setPixelAt (x, y, colour);
        }
    }

    return sprite;
}

} // namespace pixel

namespace ui
{
namespace
{
using pixel::cream;
using pixel::navy;
using pixel::steel;

void fill (juce::Graphics& g, int x, int y, int w, int h, juce::Colour colour)
{
    g.setColour (colour);
    g.fillRect (x, y, w, h);
}

void outline (juce::Graphics& g, int x, int y, int w, int h, juce::Colour colour)
{
    g.setColour (colour);
    g.drawRect (x, y, w, h, 1);
}

// The circle in (x, y, size, size) as whole pixels, those whose centres lie
// inside it: a smoothed edge would bring in colours between the palette's.
void disc (juce::Graphics& g, int x, int y, int size, juce::Colour colour)
{
    g.setColour (colour);
    const auto radius = (float) size / 2.0f;

    for (int row = 0; row < size; ++row)
    {
        const auto dy = (float) row + 0.5f - radius;
        const auto half = std::sqrt (std::max (0.0f, radius * radius - dy * dy));
        // Example: size 20, row 0 gives radius 10, dy -9.5 and half about 3.12, so first is 7 and
        // last is 12, and pixels 7 to 12, with centres 7.5 to 12.5, are filled.
        const auto first = (int) std::ceil (radius - half - 0.5f);
        const auto last = (int) std::floor (radius + half - 0.5f);

        if (last >= first)
            g.fillRect (x + first, y + row, last - first + 1, 1);
    }
}

// The text as it fits `room` pixels at scale 1: whole, or cut short with "..".
juce::String fitted (const juce::String& text, int room)
{
    // n characters need 6n - 1 pixels, so room 112 holds 18; a longer text keeps 16 characters,
    // trimmed, then "..". Any room holds at least one character, and with per below 3 the result
    // is just "..".
    const auto per = std::max (1, (room + 1) / 6);
    return text.length() <= per ? text : text.substring (0, std::max (0, per - 2)).trimEnd() + "..";
}

// The room the window leaves right of the pack name, before its SIZE and
// PACKS buttons.
constexpr int nameRoom = 112;

// Single pixels at every second position from `from`, the last one being the
// first position at or beyond `last`.
template <typename Plot>
void dotsAlong (int from, int last, Plot plot)
{
    // Plots at least once, even when `from` is already past `last`; from 1 to 6 this plots 1, 3, 5
    // and 7.
    for (auto p = from;; p += 2)
    {
        plot (p);

        if (p >= last)
            break;
    }
}

class PixelLookAndFeel : public juce::LookAndFeel_V4
{
public:
    // Colours for the parts the framework itself draws: popup menus, alert windows, text editors,
    // tooltips and the plain button colours.
    PixelLookAndFeel()
    {
        setColour (juce::PopupMenu::backgroundColourId, cream);
        setColour (juce::PopupMenu::textColourId, navy);
        setColour (juce::PopupMenu::headerTextColourId, steel.darker (0.4f));
        setColour (juce::PopupMenu::highlightedBackgroundColourId, navy);
        setColour (juce::PopupMenu::highlightedTextColourId, cream);
        setColour (juce::AlertWindow::backgroundColourId, cream);
        setColour (juce::AlertWindow::textColourId, navy);
        setColour (juce::AlertWindow::outlineColourId, navy);
        setColour (juce::TextButton::buttonColourId, cream);
        setColour (juce::TextButton::textColourOffId, navy);
        setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xffffffff));
        setColour (juce::TextEditor::textColourId, navy);
        setColour (juce::TextEditor::outlineColourId, navy);
        setColour (juce::TextEditor::focusedOutlineColourId, navy);
        setColour (juce::TextEditor::highlightColourId, steel);
        setColour (juce::CaretComponent::caretColourId, navy);
        setColour (juce::TooltipWindow::backgroundColourId, cream);
        setColour (juce::TooltipWindow::textColourId, navy);
        setColour (juce::TooltipWindow::outlineColourId, navy);
    }

    ~PixelLookAndFeel() override = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background, bool over, bool down) override
    {
        // A button in an alert window is drawn by the base look-and-feel, untouched.
        if (skinkit::insideAlertWindow (button))
        {
            juce::LookAndFeel_V4::drawButtonBackground (g, button, background, over, down);
            return;
        }

        // Widths and heights are clamped to 2 so the face is never negative: a 60 x 20 button gets
        // a 58 x 18 face at the origin over a steel copy moved 2 pixels down and right.
        const auto W = std::max (2, button.getWidth());
        const auto H = std::max (2, button.getHeight());
        const auto w = W - 2;
        const auto h = H - 2;

        fill (g, 2, 2, w, h, steel);

        if (skinkit::isDropdown (button))
        {
            // The dropdown draws its own text here; its chevron is three rows of 5, 3 and 1 pixels
            // near the right edge.
            fill (g, 0, 0, w, h, cream);
            outline (g, 0, 0, w, h, navy);
            pixel::text (g, button.getButtonText(), 4, h / 2 - 3, navy, 1);
            fill (g, W - 12, h / 2 - 2, 5, 1, navy);
            fill (g, W - 11, h / 2 - 1, 3, 1, navy);
            fill (g, W - 10, h / 2, 1, 1, navy);
            return;
        }

        const auto on = button.getToggleState();
        // Pressed steel, on navy, off cream; an on button is outlined in cream.
        fill (g, 0, 0, w, h, down ? steel : (on ? navy : cream));
        outline (g, 0, 0, w, h, on ? cream : navy);
    }

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool over, bool down) override
    {
        if (skinkit::insideAlertWindow (button))
        {
            juce::LookAndFeel_V4::drawButtonText (g, button, over, down);
            return;
        }

        // The dropdown's text was already drawn with its background.
        if (skinkit::isDropdown (button))
            return;

        const auto W = std::max (2, button.getWidth());
        const auto H = std::max (2, button.getHeight());
        const auto text = button.getButtonText();
        const auto n = text.length();
        const auto on = button.getToggleState();

        // isEnabled() is false as soon as any parent is disabled.
        const auto colour = on ? cream : (button.isEnabled() ? navy : steel);
        // Centred on the face: "SIZE" on a 60 x 20 button is 23 pixels wide and starts at 29 - 11
        // = 18, with its 7 rows from 6.
        pixel::text (g, text, (W - 2) / 2 - (6 * n - 1) / 2, (H - 2) / 2 - 3, colour, 1);
    }

    juce::Font getPopupMenuFont() override
    {
        return juce::Font (juce::Font::getDefaultMonospacedFontName(), 13.0f, juce::Font::bold);
    }

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float, float, juce::Slider&) override
    {
        const auto cx = x + width / 2;
        const auto cy = y + height / 2;

        // A 16-pixel cream disc inside a 20-pixel navy one leaves a 2-pixel navy ring.
        disc (g, cx - 10, cy - 10, 20, navy);
        disc (g, cx - 8, cy - 8, 16, cream);

        // Every 0.6 radian from -2.4 to +2.4, clockwise from straight up.
        static constexpr int dots[][2] = {
            { -9, 10 },
            { -13, 3 },
            { -12, -5 },
            { -7, -11 },
            { 0, -13 },
            { 7, -11 },
            { 12, -5 },
            { 13, 3 },
            { 9, 10 }
        };

        g.setColour (navy);

        for (const auto& dot : dots)
            g.fillRect (cx + dot[0], cy + dot[1], 1, 1);

        // Position 0 maps to -2.4 radians, 1 to +2.4 and 0.5 to 0, straight up, where the
        // pointer's 2 x 2 squares run from (cx, cy) to (cx, cy - 7).
        const auto angle = (double) position * 4.8 - 2.4;

        for (int k = 0; k < 8; ++k)
            g.fillRect (cx + juce::roundToInt (k * std::sin (angle)), cy - juce::roundToInt (k * std::cos (angle)), 2, 2);
    }
};

class PixelSkin : public Skin
{
public:
    // The lookup may be empty; cards then fall back to the checkerboard.
    explicit PixelSkin (CoverLookup coverLookup)
        : covers (std::move (coverLookup))
    {
    }

    juce::LookAndFeel& getLookAndFeel() override { return lookAndFeel; }

    // The covers on the pack cards are pictures, not pixel art; they are
    // drawn with the rest at the whole scale below the window's.
    bool drawsPixelArt() const override { return true; }

    void drawBackground (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        g.setColour (navy);
        g.fillRect (area);
    }

    void drawLogo (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        // Nearest pixel, so the art stays square when the canvas is scaled.
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        // Drawn at its own size from the area's top-left corner.
        g.drawImageAt (sprite, area.getX(), area.getY());
    }

    void drawName (juce::Graphics& g, juce::Point<int> at, const juce::String& name) override
    {
        // A fixed steel caption above the pack name.
        pixel::text (g, "ZVR-1", at.x, at.y, steel, 1);

        // At scale 2 a name takes 12n - 2 pixels, so up to 9 characters fit in 112; a longer one
        // is drawn at scale 1, cut to 18 characters and set 3 pixels lower.
        if (12 * name.length() - 2 <= nameRoom)
            pixel::text (g, name, at.x, at.y + 12, cream, 2);
        else
            pixel::text (g, fitted (name, nameRoom), at.x, at.y + 15, cream, 1);
    }

    juce::Rectangle<int> drawWindow (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::String& title, bool darkBody) override
    {
        const auto x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();

        // The steel shadow is offset by 4, then the cream body and navy outline.
        fill (g, x + 4, y + 4, w, h, steel);
        fill (g, x, y, w, h, cream);
        outline (g, x, y, w, h, navy);

        // The title bar is 11 pixels tall, or the whole window when shorter, with a navy rule on
        // its last row.
        const auto titleHeight = std::min (h, 11);
        fill (g, x, y + titleHeight - 1, w, 1, navy);
        pixel::text (g, title, x + 4, y + 2, navy, 1);

        // Inside the outline and below the title: a 200 x 100 window at the origin returns (1, 12,
        // 198, 87), clamped to empty when the window is too small.
        const juce::Rectangle<int> content (x + 1, y + titleHeight + 1, std::max (0, w - 2), std::max (0, h - titleHeight - 2));

        if (darkBody)
        {
            g.setColour (navy);
            g.fillRect (content);
        }

        return content;
    }

    // One of three layouts: a list of lines, a placeholder when no sound is named, or name,
    // waveform, light row and caption.
    void drawScreen (juce::Graphics& g, juce::Rectangle<int> screen, const ScreenInfo& info) override
    {
        const auto x = screen.getX(), y = screen.getY(), w = screen.getWidth(), h = screen.getHeight();
        // W leaves a 9-pixel margin on each side; H is the height less 16, used to place the
        // bottom row.
        const auto W = std::max (0, w - 18);
        const auto H = std::max (0, h - 16);
        const auto left = x + 9;

        g.setColour (navy);
        g.fillRect (screen);

        if (! info.lines.isEmpty())
        {
            // The first line is cream and the others steel, 11 pixels apart from y + 19.
            pixel::text (g, info.lines[0], left, y + 8, cream, 1);

            for (int i = 1; i < info.lines.size(); ++i)
                pixel::text (g, info.lines[i], left, y + 19 + 11 * (i - 1), steel, 1);

            return;
        }

        if (info.name.isEmpty())
        {
            if (info.missing)
                pixel::text (g, "FILE MISSING", left, y + 9, cream, 2);
            else
                pixel::text (g, "NO SOUND", left, y + 9, steel, 2);

            return;
        }

        drawScreenName (g, info.name, left, y, W);
        drawScreenWaveform (g, info, left, y, W, h);

        // The lock, mute and solo boxes sit at x + 9, x + 23 and x + 37, 14 pixels apart, the
        // places `getScreenLightArea` gives for light values 0, 1 and 2.
        const auto row = y + H - 3;
        const auto lockColour = info.locked ? cream : navy;
        fill (g, x + 9, row, 11, 11, lockColour);
        outline (g, x + 9, row, 11, 11, info.locked ? cream : steel);
        pixel::padlock (g, x + 11, row + 2, info.locked ? navy : steel);
        pixel::light (g, x + 23, row, 'M', info.muted, navy, info.muted ? cream : steel);
        pixel::light (g, x + 37, row, 'S', info.soloed, navy, info.soloed ? cream : steel);

        // A missing file replaces any caption.
        const auto caption = info.missing ? juce::String ("FILE MISSING") : info.caption;

        if (caption.isNotEmpty())
            pixel::text (g, caption, left + W - 6 * caption.length() + 1, y + H - 1, info.missing ? cream : steel, 1);
    }

    juce::Rectangle<int> getScreenLightArea (juce::Rectangle<int> screen, Light light) const override
    {
        // Uses the same margins as `drawScreen`: x + 9 + 14 per light, and the row at y + max (0,
        // h - 16) - 3.
        return { screen.getX() + 9 + 14 * static_cast<int> (light), screen.getY() + std::max (0, screen.getHeight() - 16) - 3, 11, 11 };
    }

    void drawPad (juce::Graphics& g, juce::Rectangle<int> pad, const PadLook& look) override
    {
        const auto x = pad.getX(), y = pad.getY(), w = pad.getWidth(), h = pad.getHeight();
        // A lit pad is steel, a selected one cream and any other navy; on either bright face the
        // ink turns navy.
        const auto face = look.lit ? steel : (look.selected ? cream : navy);
        const auto bright = look.selected || look.lit;
        const auto ink = bright ? navy : cream;
        const auto dimInk = bright ? navy : steel;

        fill (g, x + 2, y + 2, w, h, steel);
        fill (g, x, y, w, h, face);
        outline (g, x, y, w, h, look.selected ? navy : steel);

        // An empty, missing or silenced pad shows its number in steel, unless the pad is bright.
        const auto quiet = (look.emptyOrMissing || look.silenced) && ! bright;
        // Two digits at scale 2: pad 7 shows "07".
        pixel::text (g, juce::String (look.number).paddedLeft ('0', 2), x + 5, y + 5, quiet ? steel : ink, 2);
        pixel::text (g, look.noteName, x + 5, y + h - 11, dimInk, 1);

        // The three boxes sit at w - 38, w - 26 and w - 14, 12 apart, matching `getPadLightArea`.
        const auto row = y + h - 14;
        fill (g, x + w - 38, row, 11, 11, look.locked ? ink : face);
        outline (g, x + w - 38, row, 11, 11, ink);
        // Two pixels in and two down, which centres the 7 x 7 padlock in its 11 x 11 box.
        pixel::padlock (g, x + w - 36, y + h - 12, look.locked ? face : ink);
        pixel::light (g, x + w - 26, row, 'M', look.muted, face, ink);
        pixel::light (g, x + w - 14, row, 'S', look.soloed, face, ink);

        if (look.hovered && ! look.selected)
        {
            g.setColour (cream);
            const auto right = x + std::max (0, w - 6) + 4;
            const auto bottom = y + std::max (0, h - 6) + 4;

            // A dotted frame one pixel inside the pad, drawn only while hovered and not selected.
            dotsAlong (x + 1, x + 3 + std::max (0, w - 6), [&] (int px)
                       {
                           g.fillRect (px, y + 1, 1, 1);
                           g.fillRect (px, bottom, 1, 1); });
            dotsAlong (y + 1, y + 3 + std::max (0, h - 6), [&] (int py)
                       {
                           g.fillRect (x + 1, py, 1, 1);
                           g.fillRect (right, py, 1, 1); });
        }
    }

    juce::Rectangle<int> getPadLightArea (juce::Rectangle<int> pad, Light light) const override
    {
        return { pad.getRight() - 38 + 12 * static_cast<int> (light), pad.getBottom() - 14, 11, 11 };
    }

    void drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, juce::Justification justification, bool dim, bool onDarkBody) override
    {
        // Measures the upper-cased text, since that is what `pixel::text` draws.
        const auto n = platform::upperCase (text).length();
        auto left = box.getX();

        // Centred: the text is 6n - 1 wide and starts half of that left of the box's middle;
        // right-justified, its last column is the box's last.
        if (justification.testFlags (juce::Justification::horizontallyCentred))
            left = box.getX() + box.getWidth() / 2 - (6 * n - 1) / 2;
        else if (justification.testFlags (juce::Justification::right))
            left = box.getX() + box.getWidth() - 6 * n + 1;

        const auto colour = dim ? steel : (onDarkBody ? cream : navy);
        pixel::text (g, text, left, box.getY() + box.getHeight() / 2 - 3, colour, 1);
    }

    void drawPackCard (juce::Graphics& g, juce::Rectangle<int> card, const PackCardLook& look) override
    {
        const auto x = card.getX(), y = card.getY(), w = card.getWidth(), h = card.getHeight();

        fill (g, x + 2, y + 2, w, h, steel);
        fill (g, x, y, w, h, look.current ? navy : cream);
        outline (g, x, y, w, h, navy);

        // The cover is a square of side h - 10, set 5 pixels in from the card's top-left corner.
        const auto s = std::max (0, h - 10);
        const juce::Rectangle<int> cover (x + 5, y + 5, s, s);
        const auto image = covers != nullptr ? covers (look.id) : juce::Image();

        if (image.isValid())
        {
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            // A pack that is not installed shows its cover at 40% opacity.
            g.setOpacity (look.installed ? 1.0f : 0.4f);

            const auto iw = (float) image.getWidth();
            const auto ih = (float) image.getHeight();
            // The larger of the two ratios makes the image's shorter side equal the square's side;
            // the image is then centred on the square.
            const auto scale = std::max ((float) s / iw, (float) s / ih);
            const auto centre = cover.toFloat().getCentre();
            g.drawImageTransformed (image,
                                    juce::AffineTransform::scale (scale).translated (centre.x - iw * scale / 2.0f, centre.y - ih * scale / 2.0f));
            g.setOpacity (1.0f);
        }
        else if (h >= 11)
        {
            // Without a picture, a one-pixel checkerboard fills the cover when the card is at
            // least 11 pixels tall.
            const auto even = look.current ? steel : pixel::coverDither;
            const auto odd = look.current ? pixel::playingCoverDither : cream;

            g.setColour (odd);
            g.fillRect (cover);
            g.setColour (even);

            for (int py = 0; py < s; ++py)
                for (int px = py % 2; px < s; px += 2)
                    g.fillRect (cover.getX() + px, cover.getY() + py, 1, 1);
        }

        g.setColour (look.current ? cream : navy);
        g.drawRect (cover, 1);

        // The text column starts 7 pixels right of the cover and keeps 4 pixels clear of the
        // card's right edge.
        const auto tx = x + s + 12;
        const auto room = x + w - tx - 4;
        const auto titleInk = look.current ? cream : navy;

        // The title goes at scale 2 when 12n - 2 pixels fit the room; otherwise it is drawn cut
        // down at scale 1 and 4 pixels lower.
        if (12 * look.title.length() - 2 <= room)
            pixel::text (g, look.title, tx, y + 8, titleInk, 2);
        else
            pixel::text (g, fitted (look.title, room), tx, y + 12, titleInk, 1);

        // A state line too long for the room goes on two lines where the
        // playing card's third line would be (a card with no sounds never
        // plays).
        const auto state = skinkit::cardCountLine (look.installed, look.soundCount);
        const auto stateInk = look.current ? steel : pixel::dimSteel;
        // The last space within the first per + 1 characters: with room 100, per is 16 and the
        // search covers 17 characters.
        const auto split = state.substring (0, std::max (1, (room + 1) / 6) + 1).lastIndexOfChar (' ');

        // One line when the state fits, when the card is current (its third line holds "PLAYING"),
        // or when there is no space past the first character to break at.
        if (6 * state.length() - 1 <= room || look.current || split < 1)
        {
            pixel::text (g, fitted (state, room), tx, y + 27, stateInk, 1);
        }
        else
        {
            pixel::text (g, state.substring (0, split).trimEnd(), tx, y + 27, stateInk, 1);
            pixel::text (g, fitted (state.substring (split).trim(), room), tx, y + 38, stateInk, 1);
        }

        if (look.current)
            pixel::text (g, "PLAYING", tx, y + 38, cream, 1);

        if (look.hovered && ! look.current)
        {
            g.setColour (cream);
            const auto right = x + std::max (0, w - 4) + 3;
            const auto bottom = y + std::max (0, h - 4) + 3;

            // The hover frame here runs along the card's own edge, one pixel further out than a
            // pad's.
            dotsAlong (x, x + 2 + std::max (0, w - 4), [&] (int px)
                       {
                           g.fillRect (px, y, 1, 1);
                           g.fillRect (px, bottom, 1, 1); });
            dotsAlong (y, y + 2 + std::max (0, h - 4), [&] (int py)
                       {
                           g.fillRect (x, py, 1, 1);
                           g.fillRect (right, py, 1, 1); });
        }
    }

    void drawActivityLight (juce::Graphics& g, juce::Rectangle<int> bounds, bool on) override
    {
        g.setColour (steel);
        g.drawRect (bounds, 1);

        // The lit interior sits inside the one-pixel steel outline.
        if (on)
            fill (g, bounds.getX() + 1, bounds.getY() + 1, std::max (0, bounds.getWidth() - 2), std::max (0, bounds.getHeight() - 2), cream);
    }

    void drawAppIcon (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        constexpr int cells = 103;
        // The icon is a grid of 103 x 103 cells, each u pixels square (at least 1), centred in the
        // area.
        const auto u = std::max (1, area.getWidth() / cells);
        const auto ox = area.getX() + (area.getWidth() - cells * u) / 2;
        const auto oy = area.getY() + (area.getHeight() - cells * u) / 2;

        const auto cellColour = [] (int r, int c) -> int
        {
            // The distance is measured from the square spanning cells 23 to 79: within 20 cells is
            // navy and out to 23 is cream, giving a navy square with rounded corners from 3 to 99
            // and a cream rim reaching 0 and 102.
            const auto dx = c - juce::jlimit (23, 79, c);
            const auto dy = r - juce::jlimit (23, 79, r);
            const auto d = dx * dx + dy * dy;
            return d <= 400 ? 1 : (d <= 529 ? 2 : 0);
        };

        // Runs of equal cells are filled at once, which draws the same cells
        // without hairline seams when the canvas scale is fractional.
        for (int r = 0; r < cells; ++r)
        {
            for (int c = 0; c < cells;)
            {
                const auto kind = cellColour (r, c);
                auto end = c + 1;

                while (end < cells && cellColour (r, end) == kind)
                    ++end;

                if (kind != 0)
                    fill (g, ox + c * u, oy + r * u, (end - c) * u, u, kind == 1 ? navy : cream);

                c = end;
            }
        }

        juce::Graphics::ScopedSaveState state (g);
        // From here on, drawing is in cell units, so the sprite and text grow with u.
        g.addTransform (juce::AffineTransform::scale ((float) u).translated ((float) ox, (float) oy));
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        // The sprite goes at cell (28, 20).
        g.drawImageAt (sprite, (cells - 46) / 2, (81 - 40) / 2);
        // The 58-pixel-wide text at scale 2 starts at cell 22, row 68, below the sprite.
        pixel::text (g, "ZVR-1", (105 - 12 * 5) / 2, 20 + 40 + 8, cream, 2);
    }

private:
    // Scale 2 on one line when it fits; otherwise scale 1, either whole on one line or on two
    // lines. The break is the last space within per + 1 characters, or a hard cut at per
    // characters. An over-long second line is cut to per - 2 characters plus "..".
    void drawScreenName (juce::Graphics& g, const juce::String& rawName, int left, int y, int W)
    {
        const auto name = platform::upperCase (rawName);
        const auto n = name.length();
        juce::StringArray lines;
        int scale = 1;

        if (12 * n - 2 <= W)
        {
            lines.add (name);
            scale = 2;
        }
        else
        {
            const auto per = std::max (1, (W + 1) / 6);

            if (n <= per)
            {
                lines.add (name);
            }
            else
            {
                auto cut = name.substring (0, per + 1).lastIndexOfChar (' ');

                if (cut < 1)
                    cut = per;

                auto second = name.substring (cut).trim();

                if (second.length() > per)
                    second = second.substring (0, per - 2) + "..";

                lines.add (name.substring (0, cut).trim());
                lines.add (second);
            }
        }

        for (int i = 0; i < lines.size(); ++i)
            pixel::text (g, lines[i], left, y + 9 + 9 * scale * i, cream, scale);
    }

    static void drawScreenWaveform (juce::Graphics& g, const ScreenInfo& info, int left, int y, int W, int h)
    {
        // The box is at least 41 tall; any extra height is split evenly above and below the centre
        // line. h = 121 gives box 105, half 32 and the centre line at y + 64.
        const auto box = std::max (41, h - 16);
        const auto half = (box - 41) / 2;
        const auto cy = y + 32 + half;

        fill (g, left, cy, W, 1, steel);

        const auto hasPlayhead = info.playhead >= 0.0f;
        // A negative playhead means none, and then every bar is cream.
        const auto playColumn = hasPlayhead ? juce::roundToInt (info.playhead * (float) W) : 0;
        const auto n = (int) info.overview.size();

        if (W > 0 && n > 0)
        {
            for (int c = 0; c < W; ++c)
            {
                // Column c reads overview entry c * n / W, so the overview is stretched or sampled
                // over the W columns.
                const auto peak = info.overview[(size_t) ((c * n) / W)];
                // Bars reach half - 1 pixels each way at a peak of 1: 31 when half is 32.
                const auto a = juce::roundToInt (peak * (float) (half - 1));

                if (a > 0)
                    fill (g, left + c, cy - a, 1, 2 * a, ! hasPlayhead || c < playColumn ? cream : steel);
            }
        }

        if (hasPlayhead)
            fill (g, left + playColumn, y + 32, 1, box - 41, cream);
    }

    // Declared first so that it outlives the sprite.
    PixelLookAndFeel lookAndFeel;
    // Built once per skin and drawn by both `drawLogo` and `drawAppIcon`.
    juce::Image sprite { pixel::hatSprite() };
    CoverLookup covers;
};

} // namespace

// The lookup is moved into the skin, which calls it for each pack card it draws.
std::unique_ptr<Skin> makePixelSkin (CoverLookup covers)
{
    return std::make_unique<PixelSkin> (std::move (covers));
}

} // namespace ui
