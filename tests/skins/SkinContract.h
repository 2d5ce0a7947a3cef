#pragma once

#include <skin/Pictures.h>

#include <ui/editor/Editor.h>
#include <ui/editor/Layout.h>
#include <ui/editor/PackShelf.h>
#include <ui/skin/DrawnSkin.h>
#include <ui/skin/PackSkins.h>
#include <ui/skin/SkinKit.h>

#include <gtest/gtest.h>
#include <support/Printers.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <vector>

// What every pack skin owes the editor, as checks any skin's tests can run,
// and small helpers for the pixel checks of one skin.
namespace contract
{

// The skin the registry's table makes for that pack id; null when it has none.
inline std::unique_ptr<ui::Skin> makePackSkin (const juce::String& packId)
{
    for (const auto& factory : ui::PackSkins::packSkinFactories())
        if (factory.packId == packId)
            return factory.make();

    return nullptr;
}

// The areas the editor's views hand a skin, in the view's own coordinates: a
// pad view passes its bounds less 2 on the right and bottom.
inline juce::Rectangle<int> padArea()
{
    const auto bounds = ui::layout::padBounds (0);
    return { 0, 0, bounds.getWidth() - 2, bounds.getHeight() - 2 };
}

inline juce::Rectangle<int> screenArea()
{
    return ui::layout::screenArea.withZeroOrigin();
}

// One of the drawn pack skins, with its hooks in reach, for a skin's own tests.
struct DrawnPackSkin
{
    explicit DrawnPackSkin (const juce::String& packId)
        : owned (makePackSkin (packId))
        , skin (dynamic_cast<ui::DrawnSkin&> (*owned))
    {
    }

    // The editor's pad with that look, at `scale` device pixels per art pixel.
    juce::Image pad (const ui::PadLook& look, int scale)
    {
        return pictures::paint (
            padArea().getWidth() + 5,
            padArea().getHeight() + 4,
            [&] (juce::Graphics& g)
            { skin.drawPad (g, padArea(), look); },
            scale);
    }

    std::unique_ptr<ui::Skin> owned;
    ui::DrawnSkin& skin;
};

// Any pack skin of the table, with its pads and screen painted for a test.
struct PackSkinPictures
{
    explicit PackSkinPictures (const juce::String& packId)
        : owned (makePackSkin (packId))
        , skin (*owned)
    {
    }

    // A pad of that area with that look at `scale` device pixels per art pixel.
    juce::Image pad (const ui::PadLook& look, int scale, juce::Rectangle<int> area)
    {
        return pictures::paint (
            area.getRight() + 4,
            area.getBottom() + 4,
            [&] (juce::Graphics& g)
            { skin.drawPad (g, area, look); },
            scale);
    }

    // The screen (0, 0, 214, 104).
    juce::Image screen (const ui::ScreenInfo& info)
    {
        return pictures::paint (214, 104, [&] (juce::Graphics& g)
                                { skin.drawScreen (g, { 0, 0, 214, 104 }, info); });
    }

    std::unique_ptr<ui::Skin> owned;
    ui::Skin& skin;
};

// The framework colour ids that every pack look-and-feel of its own sets, in
// the order it sets them.
inline const int lookAndFeelColourIds[] = {
    juce::PopupMenu::backgroundColourId,
    juce::PopupMenu::textColourId,
    juce::PopupMenu::headerTextColourId,
    juce::PopupMenu::highlightedBackgroundColourId,
    juce::PopupMenu::highlightedTextColourId,
    juce::AlertWindow::backgroundColourId,
    juce::AlertWindow::textColourId,
    juce::AlertWindow::outlineColourId,
    juce::TextButton::buttonColourId,
    juce::TextButton::textColourOffId,
    juce::TextEditor::backgroundColourId,
    juce::TextEditor::textColourId,
    juce::TextEditor::outlineColourId,
    juce::TextEditor::focusedOutlineColourId,
    juce::TextEditor::highlightColourId,
    juce::CaretComponent::caretColourId,
    juce::TooltipWindow::backgroundColourId,
    juce::TooltipWindow::textColourId,
    juce::TooltipWindow::outlineColourId,
};

// The look-and-feel holds these colours for those ids, in order, and the
// framework's own for any other.
inline void expectLookAndFeelColours (juce::LookAndFeel& lookAndFeel, const std::array<juce::Colour, std::size (lookAndFeelColourIds)>& colours)
{
    for (size_t i = 0; i < colours.size(); ++i)
        EXPECT_EQ (lookAndFeel.findColour (lookAndFeelColourIds[i]), colours[i]) << std::hex << lookAndFeelColourIds[i];

    juce::LookAndFeel_V4 framework;
    EXPECT_EQ (lookAndFeel.findColour (juce::Slider::thumbColourId), framework.findColour (juce::Slider::thumbColourId));
}

inline bool& flagOf (ui::PadLook& look, ui::Light light)
{
    return light == ui::Light::lock ? look.locked : light == ui::Light::mute ? look.muted
                                                                             : look.soloed;
}

inline bool& flagOf (ui::ScreenInfo& info, ui::Light light)
{
    return light == ui::Light::lock ? info.locked : light == ui::Light::mute ? info.muted
                                                                             : info.soloed;
}

inline ui::PadLook padLook (int number = 5)
{
    ui::PadLook look;
    look.number = number;
    look.noteName = "E1";
    look.overview = { 0.3f, 0.9f, 0.5f };
    return look;
}

// A pad in each state the skins tell apart, and some mixes of them.
inline std::vector<ui::PadLook> padStates()
{
    std::vector<ui::PadLook> looks (10, padLook());
    looks[1].selected = true;
    looks[2].lit = true;
    looks[3].hovered = true;
    looks[4].silenced = true;
    looks[5].emptyOrMissing = true;
    looks[6].selected = looks[6].lit = true;
    looks[7].lit = looks[7].emptyOrMissing = true;
    looks[8].hovered = looks[8].lit = true;
    looks[9].selected = looks[9].silenced = looks[9].hovered = true;
    return looks;
}

// A screen with a sound, one whose file is missing, and one with a long name.
inline std::vector<ui::ScreenInfo> screenStates()
{
    std::vector<ui::ScreenInfo> screens (3);
    screens[0].name = "Kick Hard";
    screens[0].caption = "PREVIEW 05 E1";
    screens[0].overview = { 0.2f, 1.0f, 0.6f, 0.3f };
    screens[0].playhead = 0.4f;
    screens[1].missing = true;
    screens[2].name = "A Sound Name Long Enough To Wrap Onto Two Lines Of The Screen";
    return screens;
}

// The screens whose pictures a skin's own tests spell out: message lines
// (over a sound that would show otherwise), no sound, a missing file with its
// caption replaced, and a sound playing with one light on.
struct ScreenCases
{
    ui::ScreenInfo message, none, missing, playing;

    explicit ScreenCases (ui::Light missingLight, ui::Light playingLight)
    {
        message.lines = { "Pack not found", "Click to find it" };
        message.name = "Kick";
        message.missing = message.locked = true;
        message.caption = "PREVIEW";

        missing.missing = true;
        missing.caption = "PREVIEW 05 E1";
        flagOf (missing, missingLight) = true;

        playing.name = "Kick Hard";
        playing.caption = "PREVIEW 05 E1";
        playing.overview = { 0.2f, 1.0f, 0.6f, 0.3f };
        playing.playhead = 0.4f;
        flagOf (playing, playingLight) = true;
    }
};

// The device pixel under an art-pixel point of a picture painted at `scale`.
inline juce::Colour at (const juce::Image& picture, float x, float y, int scale)
{
    return picture.getPixelAt ((int) std::floor (x * (float) scale), (int) std::floor (y * (float) scale));
}

// The mean colour of the device pixels of an art-pixel area: film grain
// evens out over a patch.
inline juce::Colour meanColour (const juce::Image& picture, juce::Rectangle<int> area, int scale)
{
    const auto pixels = area * scale;
    double a = 0, r = 0, g = 0, b = 0;

    for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
        for (int x = pixels.getX(); x < pixels.getRight(); ++x)
        {
            const auto c = picture.getPixelAt (x, y);
            a += c.getAlpha();
            r += c.getRed();
            g += c.getGreen();
            b += c.getBlue();
        }

    const auto n = juce::jmax (1.0, (double) pixels.getWidth() * pixels.getHeight());
    return juce::Colour::fromRGBA ((juce::uint8) std::lround (r / n), (juce::uint8) std::lround (g / n), (juce::uint8) std::lround (b / n), (juce::uint8) std::lround (a / n));
}

inline int channelDistance (juce::Colour a, juce::Colour b)
{
    const auto off = [] (int p, int q)
    { return std::abs (p - q); };
    return juce::jmax (juce::jmax (off (a.getAlpha(), b.getAlpha()), off (a.getRed(), b.getRed())),
                       juce::jmax (off (a.getGreen(), b.getGreen()), off (a.getBlue(), b.getBlue())));
}

// How many device pixels of an art-pixel area are within `tolerance` of a
// colour: a letter or line of that colour shows as a good number of them.
inline int pixelsNear (const juce::Image& picture, juce::Rectangle<int> area, int scale, juce::Colour colour, int tolerance)
{
    const auto pixels = area * scale;
    int count = 0;

    for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
        for (int x = pixels.getX(); x < pixels.getRight(); ++x)
            count += channelDistance (picture.getPixelAt (x, y), colour) <= tolerance ? 1 : 0;

    return count;
}

// The art-pixel bounds of the device pixels within `radius` art pixels of
// `around` that differ between two pictures painted at `scale`: where a
// knob's pointer went, say. Empty when none differ there.
inline juce::Rectangle<float> changesAround (const juce::Image& a, const juce::Image& b, int scale, juce::Point<float> around, float radius)
{
    juce::Rectangle<float> bounds;

    for (const auto& p : pictures::differences (a, b))
    {
        const auto point = p.toFloat() / (float) scale;

        if (point.getDistanceFrom (around) >= radius)
            continue;

        const juce::Rectangle<float> pixel (point.x, point.y, 1.0f / (float) scale, 1.0f / (float) scale);
        bounds = bounds.isEmpty() ? pixel : bounds.getUnion (pixel);
    }

    return bounds;
}

// Two pictures of one size that differ by at most `tolerance` in every
// premultiplied channel: a picture painted once and copied afterwards rounds
// a step or two differently from one painted straight in.
inline ::testing::AssertionResult nearlySame (const juce::Image& a, const juce::Image& b, int tolerance)
{
    if (a.getBounds() != b.getBounds())
        return ::testing::AssertionFailure() << "sizes differ";

    for (const auto& p : pictures::differences (a, b))
    {
        const auto x = a.getPixelAt (p.x, p.y).getPixelARGB();
        const auto y = b.getPixelAt (p.x, p.y).getPixelARGB();

        for (const auto d : { x.getAlpha() - y.getAlpha(), x.getRed() - y.getRed(), x.getGreen() - y.getGreen(), x.getBlue() - y.getBlue() })
            if (std::abs (d) > tolerance)
                return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") differs by " << std::abs (d);
    }

    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult near (juce::Colour actual, juce::Colour expected, int tolerance)
{
    if (channelDistance (actual, expected) <= tolerance)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << actual.toDisplayString (true) << " is not within " << tolerance << " of " << expected.toDisplayString (true);
}

// The device pixels of an art-pixel area that are opaque and darker than
// `brightest` (a picture's outlines), bounded.
inline juce::Rectangle<int> darkBounds (const juce::Image& picture, juce::Rectangle<int> area, int scale, float brightest)
{
    juce::Rectangle<int> bounds;
    const auto pixels = area * scale;

    for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
        for (int x = pixels.getX(); x < pixels.getRight(); ++x)
        {
            const auto c = picture.getPixelAt (x, y);

            if (c.getAlpha() > 200 && c.getPerceivedBrightness() < brightest)
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });
        }

    return bounds;
}

// Rectangles that agree to within `tolerance` on every edge: a picture's
// edge pixels blend with whatever lies under it.
inline ::testing::AssertionResult nearlyAt (juce::Rectangle<int> actual, juce::Rectangle<int> expected, int tolerance)
{
    if (std::abs (actual.getX() - expected.getX()) <= tolerance && std::abs (actual.getY() - expected.getY()) <= tolerance
        && std::abs (actual.getRight() - expected.getRight()) <= tolerance && std::abs (actual.getBottom() - expected.getBottom()) <= tolerance)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << actual.toString() << " rather than " << expected.toString();
}

// The lock light's rectangle for an area; mute and solo follow `step` further
// right each.
struct LightAreaCase
{
    juce::Rectangle<int> area, lock;
};

inline void expectLightAreas (const ui::Skin& skin, std::initializer_list<LightAreaCase> screens, std::initializer_list<LightAreaCase> pads, int screenStep, int padStep)
{
    for (const auto& c : screens)
        for (const auto light : ui::allLights)
            EXPECT_EQ (skin.getScreenLightArea (c.area, light), c.lock.translated (screenStep * (int) light, 0)) << "screen " << c.area.toString();

    for (const auto& c : pads)
        for (const auto light : ui::allLights)
            EXPECT_EQ (skin.getPadLightArea (c.area, light), c.lock.translated (padStep * (int) light, 0)) << "pad " << c.area.toString();
}

// A pack card in each state its texts tell apart, with the count line it
// shows.
struct CardCase
{
    bool installed;
    int count;
    bool current, hovered;
    const char* line;
};

inline const CardCase cardCases[] = {
    { true, 0, false, false, "NOT FOUND: CLICK" },
    { true, 12, false, true, "12 SOUNDS" },
    { true, 12, true, true, "12 SOUNDS" },
    { false, 12, false, false, "GET THIS PACK" },
    { false, 0, false, true, "GET THIS PACK" },
};

// drawPackCard draws the card of each case in (4, 4, 180, 60) as `expected`
// (Graphics&, the area, the case) does.
template <typename Expected>
void expectPackCards (ui::Skin& skin, const juce::String& packId, const juce::String& title, Expected expected)
{
    const juce::Rectangle<float> area (4, 4, 180, 60);

    for (const auto& c : cardCases)
    {
        ui::PackCardLook look;
        look.id = packId;
        look.title = title;
        look.soundCount = c.count;
        look.installed = c.installed;
        look.current = c.current;
        look.hovered = c.hovered;

        const auto drawn = pictures::paint (
            190,
            70,
            [&] (juce::Graphics& g)
            { skin.drawPackCard (g, area.toNearestInt(), look); },
            2);
        const auto wanted = pictures::paint (
            190,
            70,
            [&] (juce::Graphics& g)
            { expected (g, area, c); },
            2);
        EXPECT_TRUE (pictures::same (drawn, wanted)) << c.line << ", current " << c.current << ", hovered " << c.hovered;
    }
}

inline bool lessPoint (juce::Point<int> a, juce::Point<int> b)
{
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// The device pixels of a picture, outside `inside`, that are not transparent.
inline std::vector<juce::Point<int>> inkOutside (const juce::Image& picture, juce::Rectangle<int> inside)
{
    std::vector<juce::Point<int>> ink;

    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (! inside.contains (x, y) && picture.getPixelAt (x, y).getAlpha() != 0)
                ink.push_back ({ x, y });

    return ink;
}

// Every text of a card stays inside the card at each size the shelf gives
// its cards, however many packs there are: whatever the card draws outside
// its bounds (a shadow) is no more than a card with the shortest texts
// draws there, give or take an art pixel.
inline void expectCardTextsInsideShelfCards (ui::Skin& skin, const juce::String& packId)
{
    constexpr int scale = 2;
    const auto window = ui::layout::padsWindow.withZeroOrigin();
    std::set<int> heights;

    for (int packs = 1; packs <= 30; ++packs)
        heights.insert (ui::PackShelf::cardBounds (0, packs, window).getHeight());

    const auto look = [&] (const char* title, int count, bool installed, bool current, bool hovered)
    {
        ui::PackCardLook card;
        card.id = packId;
        card.title = title;
        card.soundCount = count;
        card.installed = installed;
        card.current = current;
        card.hovered = hovered;
        return card;
    };

    for (const auto height : heights)
    {
        const juce::Rectangle<int> card (10, 10, ui::PackShelf::cardBounds (0, 1, window).getWidth(), height);
        const auto draw = [&] (const ui::PackCardLook& l)
        {
            return pictures::paint (
                card.getRight() + 10,
                card.getBottom() + 20,
                [&] (juce::Graphics& g)
                { skin.drawPackCard (g, card, l); },
                scale);
        };

        for (const auto hovered : { false, true })
        {
            const auto shortest = inkOutside (draw (look ("", 1, true, false, hovered)), card * scale);
            const std::set<juce::Point<int>, decltype (&lessPoint)> allowed (shortest.begin(), shortest.end(), &lessPoint);

            for (const auto& l : { look ("STARTER KIT", 1234, true, true, hovered),
                                   look ("VOL. 12", 0, true, false, hovered),
                                   look ("VOL. 8", 12, false, false, hovered) })
            {
                int outside = 0;

                // An art pixel of slack: an outline may be a little wider
                // on the playing card.
                for (const auto& p : inkOutside (draw (l), card * scale))
                {
                    bool near = false;

                    for (int dy = -2; dy <= 2 && ! near; ++dy)
                        for (int dx = -2; dx <= 2 && ! near; ++dx)
                            near = allowed.count (p.translated (dx, dy)) != 0;

                    outside += near ? 0 : 1;
                }

                EXPECT_EQ (outside, 0) << "\"" << l.title << "\" " << ui::skinkit::cardCountLine (l.installed, l.soundCount) << (l.current ? ", playing" : "") << (hovered ? ", hovered" : "")
                                       << " on a card " << height << " high";
            }
        }
    }
}

// The shelf tells that it scrolls by a row cut at the view's edge: painted
// with more packs than its view holds, it shows a good part of a card beyond
// the whole ones, all inside the view; with as many as fit, only whole cards.
inline void expectAShelfThatScrollsShowsACutRow (ui::Skin& skin, const juce::String& packId)
{
    constexpr int scale = 2;

    for (const auto count : { 10, 12 })
    {
        SCOPED_TRACE (juce::String (count) + " cards");
        ui::PackShelf shelf (skin);
        shelf.setBounds (ui::layout::padsWindow.withZeroOrigin().withTrimmedTop (-ui::PackShelf::titleRoom));
        std::vector<ui::PackCardLook> cards ((size_t) count);

        for (size_t i = 0; i < cards.size(); ++i)
        {
            cards[i].id = packId;
            cards[i].title = "VOL. " + juce::String ((int) i + 1);
            cards[i].soundCount = 12;
            cards[i].installed = true;
        }

        shelf.setCards (cards);
        const auto view = shelf.cardViewport();
        const auto painted = pictures::paint (
            shelf.getWidth(),
            shelf.getHeight(),
            [&] (juce::Graphics& g)
            { shelf.paint (g); },
            scale);
        const auto wholeCardsOnly = pictures::paint (
            shelf.getWidth(),
            shelf.getHeight(),
            [&] (juce::Graphics& g)
            {
                                                         skin.drawWindow (g, shelf.windowArea(), "CHOOSE A PACK", false);

                                                         // Cards that scroll are cut at the view's edges.
                                                         if (count > 10)
                                                             g.reduceClipRegion (view);

                                                         for (size_t i = 0; i < cards.size(); ++i)
                                                             if (view.contains (shelf.cardArea (i)))
                                                                 skin.drawPackCard (g, shelf.cardArea (i), cards[i]); },
            scale);

        juce::Rectangle<int> cutRows;

        for (size_t i = 0; i < cards.size(); ++i)
            if (const auto shown = shelf.cardArea (i).getIntersection (view); ! shown.isEmpty() && shown != shelf.cardArea (i))
                cutRows = cutRows.isEmpty() ? shown : cutRows.getUnion (shown);

        const auto extra = pictures::differences (painted, wholeCardsOnly);
        const auto outside = std::count_if (extra.begin(), extra.end(), [&] (juce::Point<int> p)
                                            { return ! (view * scale).contains (p); });
        EXPECT_EQ (outside, 0) << "drawn outside the view";

        if (count == 10)
        {
            EXPECT_TRUE (extra.empty()) << extra.size() << " pixels beyond the whole cards";
            continue;
        }

        // The cut cards' bodies, covers and titles: a good part of what shows.
        EXPECT_FALSE (cutRows.isEmpty()) << "no card is cut at the view's edge";
        EXPECT_GE ((int) extra.size(), cutRows.getWidth() * cutRows.getHeight() * scale * scale / 4) << "cut rows " << cutRows.toString();
    }
}

// A plain button's text: centred on (1, 1, w - 2, h - 3.5), 1 lower while
// pressed, never cut, in `colour`, or in `disabled` once any parent of the
// button is disabled.
inline void expectButtonText (juce::LookAndFeel& lookAndFeel, const juce::Font& font, juce::Colour colour, juce::Colour disabled)
{
    juce::Component parent;
    juce::TextButton button ("Shuffle kit");
    parent.addAndMakeVisible (button);
    button.setSize (60, 20);

    const auto drawn = [&] (bool down)
    {
        return pictures::paint (60, 22, [&] (juce::Graphics& g)
                                { lookAndFeel.drawButtonText (g, button, false, down); });
    };
    const auto expected = [&] (juce::Colour ink, float top)
    {
        return pictures::paint (60, 22, [&] (juce::Graphics& g)
                                { ui::skinkit::drawText (g, "Shuffle kit", font, ink, { 1.0f, top, 58.0f, 16.5f }, juce::Justification::centred); });
    };

    EXPECT_TRUE (pictures::same (drawn (false), expected (colour, 1.0f)));
    EXPECT_TRUE (pictures::same (drawn (true), expected (colour, 2.0f)));
    parent.setEnabled (false);
    EXPECT_TRUE (pictures::same (drawn (false), expected (disabled, 1.0f)));
}

// What a drawn skin's drawLabel shows: `shown` in the font and colour, in the
// box grown by 2 above and below, with the justification asked for.
struct LabelCase
{
    const char* text;
    bool dim, onDarkBody;
    const char* shown;
    juce::Colour colour;
};

inline void expectLabels (ui::Skin& skin, const juce::Font& font, std::initializer_list<LabelCase> cases)
{
    const juce::Rectangle<int> box (10, 10, 90, 8);

    for (const auto& c : cases)
    {
        const auto drawn = pictures::paint (120, 30, [&] (juce::Graphics& g)
                                            { skin.drawLabel (g, c.text, box, juce::Justification::centredRight, c.dim, c.onDarkBody); });
        const auto expected = pictures::paint (120, 30, [&] (juce::Graphics& g)
                                               { ui::skinkit::drawText (g, c.shown, font, c.colour, box.toFloat().expanded (0.0f, 2.0f), juce::Justification::centredRight); });
        EXPECT_TRUE (pictures::same (drawn, expected)) << "\"" << c.text << "\" should show as \"" << c.shown << "\" in " << c.colour.toDisplayString (true);
    }
}

// Toggling each light changes the picture, and only inside the light's area:
// the editor hit-tests that area, so a light drawn elsewhere could not be
// clicked. Checked at 1 and at 3 device pixels per art pixel.
template <typename Record, typename Draw, typename AreaOf>
void expectLightsInside (const Record& record, juce::Rectangle<int> canvas, Draw draw, AreaOf areaOf)
{
    for (const auto scale : { 1, 3 })
        for (const auto light : ui::allLights)
        {
            auto toggled = record;
            flagOf (toggled, light) = ! flagOf (toggled, light);

            const auto before = pictures::paint (
                canvas.getWidth(),
                canvas.getHeight(),
                [&] (juce::Graphics& g)
                { draw (g, record); },
                scale);
            const auto after = pictures::paint (
                canvas.getWidth(),
                canvas.getHeight(),
                [&] (juce::Graphics& g)
                { draw (g, toggled); },
                scale);
            const auto area = areaOf (light) * scale;
            const auto changed = pictures::differences (before, after);
            EXPECT_FALSE (changed.empty()) << "light " << (int) light << " at scale " << scale;

            int outside = 0;

            for (const auto& p : changed)
                if (! area.contains (p) && outside++ < 5)
                    ADD_FAILURE() << "light " << (int) light << " at scale " << scale << " changed (" << p.x << ", " << p.y << "), outside " << area.toString();
        }
}

inline void expectPadAndScreenLightsInside (ui::Skin& skin)
{
    const auto pad = padArea();

    for (auto look : padStates())
    {
        SCOPED_TRACE ("pad selected " + juce::String ((int) look.selected) + " lit " + juce::String ((int) look.lit) + " hovered " + juce::String ((int) look.hovered)
                      + " silenced " + juce::String ((int) look.silenced) + " empty " + juce::String ((int) look.emptyOrMissing));

        for (const auto othersOn : { false, true })
        {
            look.locked = look.soloed = othersOn;
            expectLightsInside (
                look,
                pad,
                [&] (juce::Graphics& g, const ui::PadLook& l)
                { skin.drawPad (g, pad, l); },
                [&] (ui::Light light)
                { return skin.getPadLightArea (pad, light); });
        }
    }

    const auto screen = screenArea();

    for (const auto& info : screenStates())
    {
        SCOPED_TRACE ("screen \"" + info.name + "\"");
        expectLightsInside (
            info,
            screen,
            [&] (juce::Graphics& g, const ui::ScreenInfo& i)
            { skin.drawScreen (g, screen, i); },
            [&] (ui::Light light)
            { return skin.getScreenLightArea (screen, light); });
    }
}

// Each flag of a pad, set alone on a pad at rest, shows in its picture.
inline void expectEachPadFlagShows (ui::Skin& skin)
{
    const std::pair<const char*, bool ui::PadLook::*> flags[] = {
        { "selected", &ui::PadLook::selected },
        { "lit", &ui::PadLook::lit },
        { "hovered", &ui::PadLook::hovered },
        { "locked", &ui::PadLook::locked },
        { "muted", &ui::PadLook::muted },
        { "soloed", &ui::PadLook::soloed },
        { "silenced", &ui::PadLook::silenced },
        { "emptyOrMissing", &ui::PadLook::emptyOrMissing },
    };

    const auto pad = padArea();
    const auto draw = [&] (const ui::PadLook& look)
    {
        return pictures::paint (pad.getWidth() + 4, pad.getHeight() + 4, [&] (juce::Graphics& g)
                                { skin.drawPad (g, pad, look); });
    };
    const auto atRest = draw (padLook());

    for (const auto& [name, flag] : flags)
    {
        auto look = padLook();
        look.*flag = true;
        EXPECT_FALSE (pictures::same (draw (look), atRest)) << name;
    }
}

// Relative luminance of a colour's red, green and blue (sRGB), 0 to 1.
inline double luminance (juce::Colour c)
{
    const auto channel = [] (juce::uint8 value)
    {
        const auto v = (double) value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow ((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel (c.getRed()) + 0.7152 * channel (c.getGreen()) + 0.0722 * channel (c.getBlue());
}

// The contrast ratio of two colours: 1 for the same lightness, 21 for black
// on white; text wants 4.5, a large shape 3.
inline double contrast (juce::Colour a, juce::Colour b)
{
    const auto x = luminance (a);
    const auto y = luminance (b);
    return (juce::jmax (x, y) + 0.05) / (juce::jmin (x, y) + 0.05);
}

// How plainly two opaque pictures differ in a rectangle of device pixels:
// the contrast, pixel for pixel, that `reachedBy` of its pixels reach at
// least. Anti-aliased edges blend the two; the pixels fully inked decide.
inline double plainContrast (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> pixels, size_t reachedBy)
{
    std::vector<double> contrasts;

    for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
        for (int x = pixels.getX(); x < pixels.getRight(); ++x)
            contrasts.push_back (contrast (a.getPixelAt (x, y), b.getPixelAt (x, y)));

    if (reachedBy == 0 || contrasts.size() < reachedBy)
        return 1.0;

    std::nth_element (contrasts.begin(), contrasts.begin() + (std::ptrdiff_t) reachedBy - 1, contrasts.end(), std::greater<double>());
    return contrasts[reachedBy - 1];
}

// The editor's pad with that look at `scale`, on black: every pixel opaque,
// as the contrast measures want.
inline juce::Image opaquePad (ui::Skin& skin, const ui::PadLook& look, int scale)
{
    const auto pad = padArea();
    return pictures::paint (
        pad.getWidth() + 4,
        pad.getHeight() + 4,
        [&] (juce::Graphics& g)
        { skin.drawPad (g, pad, look); },
        scale,
        juce::Colours::black);
}

// The faces a pad's lights sit on: a pad of each row of colours (the pack
// skins colour pads by fours) at rest, selected, hit, and selected and hit,
// each also silenced (a muted pad always is) and empty.
inline std::vector<ui::PadLook> lightFaces()
{
    std::vector<ui::PadLook> faces;

    for (const auto number : { 1, 5, 9, 13 })
        for (int state = 0; state < 12; ++state)
        {
            auto look = padLook (number);
            look.selected = (state & 1) != 0;
            look.lit = (state & 2) != 0;
            look.silenced = state / 4 == 1;
            look.emptyOrMissing = state / 4 == 2;

            if (look.emptyOrMissing)
                look.overview.clear();

            faces.push_back (look);
        }

    return faces;
}

inline juce::String describe (const ui::PadLook& look)
{
    return "pad " + juce::String (look.number) + (look.selected ? ", selected" : "") + (look.lit ? ", hit" : "") + (look.silenced ? ", silenced" : "")
           + (look.emptyOrMissing ? ", empty" : "");
}

// Each light of a pad, on, stands plainly apart from itself off, on every
// face and whatever the other lights show: the pixels of its area, on against
// off, reach a contrast of `least` over two art pixels' worth at least (a
// letter's strokes, a tab's fill). The lights that read well measure 2 to 5
// by this.
inline void expectLitLightsStandApart (ui::Skin& skin, double least)
{
    constexpr int scale = 4;
    const auto paint = [&] (const ui::PadLook& look)
    { return opaquePad (skin, look, scale); };

    for (auto face : lightFaces())
        for (const auto othersOn : { false, true })
        {
            face.locked = face.muted = face.soloed = othersOn;

            for (const auto light : ui::allLights)
            {
                auto off = face;
                auto on = face;
                flagOf (off, light) = false;
                flagOf (on, light) = true;

                const auto measured = plainContrast (paint (on), paint (off), skin.getPadLightArea (padArea(), light) * scale, (size_t) (2 * scale * scale));
                EXPECT_GE (measured, least) << describe (face) << (othersOn ? ", the others on" : "") << ": light " << (int) light;
            }
        }
}

// A pad's number as it reads on the pad: the contrast that half its pixels
// reach against what lies under them. Its pixels are those where "01" and
// "04" differ: where one picture has the digit, the other shows what is
// under it. The two pads' numbers must be drawn on the same ground.
inline double numberContrast (ui::Skin& skin, ui::PadLook look)
{
    const auto paint = [&] (int number)
    {
        look.number = number;
        return opaquePad (skin, look, 4);
    };

    const auto one = paint (1);
    const auto four = paint (4);
    const auto digits = pictures::differences (one, four);
    return plainContrast (one, four, one.getBounds(), juce::jmax ((size_t) 1, digits.size() / 2));
}

// Every pack's title reaches its last letter on the shelf's cards, at each
// size of the window, on a shelf of 8 packs (the cards with the least room
// beside their cover) and of 12: a title too wide for its box would lose
// letters at its end and draw as the title without them does.
inline void expectCardTitlesWhole (ui::Skin& skin, const juce::String& packId)
{
    const auto window = ui::layout::padsWindow.withZeroOrigin();
    juce::StringArray titles { "STARTER KIT" };

    for (int volume = 1; volume <= 12; ++volume)
        titles.add ("VOL." + juce::String (volume));

    for (const auto packs : { 8, 12 })
    {
        const auto card = ui::PackShelf::cardBounds (0, packs, window).withPosition (10, 10);

        for (const auto& size : ui::Editor::sizes)
        {
            const auto scale = size.pointsPerArtPixel;
            const auto paint = [&] (const ui::PackCardLook& look)
            {
                juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) (card.getRight() + 10) * scale), juce::roundToInt ((float) (card.getBottom() + 10) * scale), true);
                juce::Graphics g (image);
                g.addTransform (juce::AffineTransform::scale (scale));
                skin.drawPackCard (g, card, look);
                return image;
            };

            for (const auto& title : titles)
                for (const auto current : { false, true })
                {
                    ui::PackCardLook look;
                    look.id = packId;
                    look.title = title;
                    look.soundCount = 48;
                    look.installed = true;
                    look.current = current;

                    auto shorter = look;
                    shorter.title = title.dropLastCharacters (1);
                    EXPECT_FALSE (pictures::same (paint (look), paint (shorter))) << "\"" << title << "\" on a card " << card.getHeight() << " high at " << size.name
                                                                                  << (current ? ", playing" : "");
                }
        }
    }
}

// drawWindow hands back the content rectangle each window of the table should get.
struct WindowCase
{
    juce::Rectangle<int> window, content;
};

inline void expectWindowContents (ui::Skin& skin, std::initializer_list<WindowCase> cases)
{
    for (const auto& c : cases)
    {
        juce::Rectangle<int> content;
        pictures::paint (20, 20, [&] (juce::Graphics& g)
                         { content = skin.drawWindow (g, c.window, "KIT", false); });
        EXPECT_EQ (content, c.content) << c.window.toString();
        EXPECT_LE (content.getBottom(), juce::jmax (c.window.getBottom(), content.getY())) << "below the window";
    }
}

// The editor's three windows get a content rectangle inside their frame.
inline void expectWindowContentInside (ui::Skin& skin)
{
    for (const auto& window : { ui::layout::padWindow, ui::layout::kitWindow, ui::layout::padsWindow })
        for (const auto dark : { false, true })
        {
            juce::Rectangle<int> content;
            pictures::paint (ui::layout::canvasWidth, ui::layout::canvasHeight, [&] (juce::Graphics& g)
                             { content = skin.drawWindow (g, window, "PAD 01   KICK   C1", dark); });
            EXPECT_FALSE (content.isEmpty()) << window.toString();
            EXPECT_TRUE (window.contains (content)) << content.toString() << " outside " << window.toString();
        }
}

// The other-bank light, for either bank shown, as the canvas paints it over
// the background and the dark pads window and under the decorations: on or
// off, it changes only pixels inside the window's content, and lit its middle
// stands out from what lies under it.
inline void expectActivityLightInsideThePadsWindow (ui::Skin& skin)
{
    constexpr int scale = 2;

    for (const auto bank : { 0, 1 })
    {
        const auto light = ui::layout::activityLight (bank);
        SCOPED_TRACE ("bank " + juce::String (bank) + ", light " + light.toString());
        juce::Rectangle<int> content;

        const auto canvas = [&] (std::optional<bool> on)
        {
            return pictures::paint (
                ui::layout::canvasWidth,
                ui::layout::canvasHeight,
                [&] (juce::Graphics& g)
                {
                    skin.drawBackground (g, ui::layout::canvasArea);
                    content = skin.drawWindow (g, ui::layout::padsWindow, "PADS", true);

                    if (on.has_value())
                        skin.drawActivityLight (g, light, *on);

                    skin.drawDecorations (g, ui::layout::canvasArea);
                },
                scale);
        };

        const auto none = canvas (std::nullopt);
        const auto off = canvas (false);
        const auto on = canvas (true);
        const auto inside = content * scale;

        for (const auto* picture : { &off, &on })
        {
            const auto changed = pictures::differences (none, *picture);
            EXPECT_FALSE (changed.empty() && picture == &on) << "the lit light shows";
            int outside = 0;

            for (const auto& p : changed)
                if (! inside.contains (p) && outside++ < 3)
                    ADD_FAILURE() << (picture == &on ? "lit" : "dark") << " light changed (" << p.x << ", " << p.y << "), outside the content " << inside.toString();
        }

        const auto middle = light.toFloat().getCentre();
        const auto under = at (none, middle.x, middle.y, scale);
        const auto lit = at (on, middle.x, middle.y, scale);
        EXPECT_GE (channelDistance (lit, under), 64) << "lit " << lit.toDisplayString (true) << " on " << under.toDisplayString (true);
    }
}

// A button inside an alert window, directly or deeper down, is drawn by the
// framework exactly as its own look-and-feel would draw it; the alert window
// takes the look-and-feel's colours. Creating the window needs a display.
inline void expectAlertButtonsLeftToTheFramework (juce::LookAndFeel& lookAndFeel)
{
    juce::AlertWindow alert ("Pack not found", "The Vol. 8 folder was not found.", juce::MessageBoxIconType::NoIcon);
    alert.setLookAndFeel (&lookAndFeel);
    alert.addButton ("OK", 1);

    juce::TextButton* ok = nullptr;

    for (auto* child : alert.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            ok = button;

    ASSERT_NE (ok, nullptr);
    ok->setSize (80, 24);
    ok->getProperties().set ("dropdown", true);

    juce::Component holder;
    alert.addAndMakeVisible (holder);
    juce::TextButton nested ("OK");
    nested.setSize (80, 24);
    holder.addAndMakeVisible (nested);

    juce::LookAndFeel_V4 framework;

    for (auto* button : { ok, &nested })
    {
        const auto colour = button->findColour (juce::TextButton::buttonColourId);
        const auto ours = pictures::paint (84, 28, [&] (juce::Graphics& g)
                                           {
                                               lookAndFeel.drawButtonBackground (g, *button, colour, false, false);
                                               lookAndFeel.drawButtonText (g, *button, false, false); });
        const auto theirs = pictures::paint (84, 28, [&] (juce::Graphics& g)
                                             {
                                                 framework.juce::LookAndFeel_V4::drawButtonBackground (g, *button, colour, false, false);
                                                 framework.juce::LookAndFeel_V2::drawButtonText (g, *button, false, false); });
        EXPECT_TRUE (pictures::same (ours, theirs)) << button->getButtonText();
    }

    alert.setSize (300, 150);
    const auto snapshot = alert.createComponentSnapshot (alert.getLocalBounds());
    EXPECT_EQ (snapshot.getPixelAt (4, 75).withAlpha ((juce::uint8) 0xff), lookAndFeel.findColour (juce::AlertWindow::backgroundColourId));
    EXPECT_GT (pixelsNear (snapshot, snapshot.getBounds(), 1, lookAndFeel.findColour (juce::AlertWindow::textColourId), 20), 30) << "the message";
    alert.setLookAndFeel (nullptr);
}

// Rectangles no editor passes but nothing must fail on: empty ones, single
// art pixels and ones far larger than the picture.
inline const juce::Rectangle<int> awkwardRectangles[] = {
    { 0, 0, 0, 0 },
    { 7, 5, 0, 0 },
    { 3, 3, 0, 20 },
    { 3, 3, 20, 0 },
    { 2, 2, 1, 1 },
    { 0, 0, 2, 3 },
    { -50000, -50000, 100000, 100000 },
    { 0, 0, 1000000, 1000000 },
};

// Every drawing operation, the look-and-feel's included, on each awkward
// rectangle: nothing fails, and no rectangle handed back has a negative size.
inline void expectEveryOperationSafe (ui::Skin& skin)
{
    auto& lookAndFeel = skin.getLookAndFeel();
    juce::TextButton button ("Preset name");
    juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    button.setLookAndFeel (&lookAndFeel);
    knob.setLookAndFeel (&lookAndFeel);

    ui::ScreenInfo message;
    message.lines = { "Pack not found", "Click to find it" };
    auto screens = screenStates();
    screens.push_back (message);

    auto looks = padStates();

    for (const auto number : { 0, -3, 17, 1000000 })
        looks.push_back (padLook (number));

    looks.back().locked = looks.back().muted = looks.back().soloed = true;

    ui::PackCardLook card;
    card.id = "vol2";
    card.title = "Vol. 2";
    card.soundCount = 12;
    card.installed = card.current = card.hovered = true;

    for (const auto scale : { 1, 2 })
        for (const auto& r : awkwardRectangles)
        {
            SCOPED_TRACE (r.toString() + " at scale " + juce::String (scale));

            pictures::paint (
                40,
                40,
                [&] (juce::Graphics& g)
                {
                    skin.drawBackground (g, r);
                    skin.drawLogo (g, r);
                    skin.drawName (g, r.getPosition(), "VOL. 1");

                    for (const auto dark : { false, true })
                    {
                        const auto content = skin.drawWindow (g, r, "PAD 01   KICK   C1", dark);
                        EXPECT_GE (content.getWidth(), 0);
                        EXPECT_GE (content.getHeight(), 0);
                    }

                    for (const auto& info : screens)
                        skin.drawScreen (g, r, info);

                    for (const auto& look : looks)
                        skin.drawPad (g, r, look);

                    for (const auto light : ui::allLights)
                        for (const auto& area : { skin.getPadLightArea (r, light), skin.getScreenLightArea (r, light) })
                        {
                            EXPECT_GE (area.getWidth(), 0);
                            EXPECT_GE (area.getHeight(), 0);
                        }

                    for (const auto dim : { false, true })
                        skin.drawLabel (g, "-INF DB", r, juce::Justification::centred, dim, ! dim);

                    for (const auto installed : { false, true })
                    {
                        card.installed = installed;
                        skin.drawPackCard (g, r, card);
                    }

                    skin.drawDecorations (g, r);
                    skin.drawActivityLight (g, r, true);
                    skin.drawActivityLight (g, r, false);
                    skin.drawAppIcon (g, r);

                    // The look-and-feel draws a component's whole bounds.
                    button.setSize (r.getWidth(), r.getHeight());
                    knob.setSize (r.getWidth(), r.getHeight());

                    for (const auto dropdown : { false, true })
                    {
                        button.getProperties().set ("dropdown", dropdown);

                        for (const auto on : { false, true })
                        {
                            button.setToggleState (on, juce::dontSendNotification);
                            lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, ! on, on);
                            lookAndFeel.drawButtonText (g, button, ! on, on);
                        }
                    }

                    for (const auto position : { 0.0f, 0.5f, 1.0f })
                        lookAndFeel.drawRotarySlider (g, 0, 0, r.getWidth(), r.getHeight(), position, 0.0f, 1.0f, knob);
                },
                scale);
        }

    button.setLookAndFeel (nullptr);
    knob.setLookAndFeel (nullptr);
}

} // namespace contract
