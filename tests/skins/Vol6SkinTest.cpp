/*
 * Tests for the "vol6" pack skin. Each test builds the skin afresh, paints one element into an
 * image through the skin or its LookAndFeel, and checks chosen pixels against exact colours or
 * against a picture drawn directly from the same art and fonts. The elements covered are pads,
 * windows, the screen, labels, the wall, decorations, the logo, the name, the activity light, pack
 * cards, the colour table, keys, dropdowns and knobs. The painting and comparison helpers come
 * from the shared skin contract, so a test reads as a list of places and the colours expected
 * there.
 */
#include "SkinContract.h"

#include <ui/skin/SkinArt.h>

namespace
{
namespace vol6skintest
{
using contract::at;
using contract::near;

namespace
{
// The skin's palette as the tests expect it. Most checks compare with EXPECT_EQ and no tolerance,
// so any change to the skin's colours must be made here too.
const juce::Colour terracotta { 0xffcf8763 };
const juce::Colour mustard { 0xffd9b04a };
const juce::Colour wall { 0xffd9c7b3 };
const juce::Colour lightShaft { 0xffe0d2c2 };
const juce::Colour wood { 0xffc0915f };
const juce::Colour charcoal { 0xff3b3a3d };
const juce::Colour darkGrey { 0xff4b4a4d };
const juce::Colour cream { 0xffe6dccb };
const juce::Colour paleCream { 0xffefe9df };
const juce::Colour lcd { 0xff2c302d };
const juce::Colour sage { 0xffaec49c };
const juce::Colour slateBlue { 0xff6a7394 };
const juce::Colour olive { 0xff7e8b6f };
const juce::Colour rust { 0xff5e2b17 };
const juce::Colour lamp { 0xfffff0b8 };

// The fonts the skin is expected to ask for. Tests compare them by typeface pointer or by painting
// the same text, so both family and style have to match.
juce::Font futura (float size) { return ui::skinkit::font ("Futura", size, "Medium"); }
juce::Font mono (float size) { return ui::skinkit::font ("Menlo", size, "Bold"); }

// Holds the skin and its LookAndFeel for one test, with helpers that paint one element each into a
// fresh image.
struct Vol6SkinTest : ::testing::Test
{
    std::unique_ptr<ui::Skin> skin = contract::makePackSkin ("vol6");
    juce::LookAndFeel& lookAndFeel = skin->getLookAndFeel();

    // Stops the test at once when no skin was made for "vol6".
    void SetUp() override { ASSERT_NE (skin, nullptr); }

    // The editor's pad (65 x 62): its face is (1.5, 1.5, 62, 57), 1.5 lower when lit.
    juce::Image pad (const ui::PadLook& look, int scale = 4)
    {
        // The image is a few units larger than the pad area, so ink that falls past the area still
        // shows up in the picture.
        return pictures::paint (
            68,
            66,
            [&] (juce::Graphics& g)
            { skin->drawPad (g, contract::padArea(), look); },
            scale);
    }

    // Paints into a 240 x 260 image whatever the area, so callers can place the window anywhere
    // inside it. The title is "KIT" unless another is given.
    juce::Image window (juce::Rectangle<int> area, const juce::String& title = "KIT", bool dark = false)
    {
        return pictures::paint (240, 260, [&] (juce::Graphics& g)
                                { skin->drawWindow (g, area, title, dark); });
    }

    juce::Image screen (const ui::ScreenInfo& info)
    {
        return pictures::paint (214, 110, [&] (juce::Graphics& g)
                                { skin->drawScreen (g, contract::screenArea(), info); });
    }

    // Draws the background and then, on request, the text, passing the same highlighted and down
    // flags to both. The red given as the button's colour never appears in the expected faces
    // below, which shows the skin picks its own.
    juce::Image button (juce::TextButton& b, bool highlighted, bool down, bool withText = false)
    {
        return pictures::paint (
            84,
            24,
            [&] (juce::Graphics& g)
            {
                lookAndFeel.drawButtonBackground (g, b, juce::Colours::red, highlighted, down);

                if (withText)
                    lookAndFeel.drawButtonText (g, b, highlighted, down);
            },
            4);
    }
};
} // namespace

// The face by state and row; the text and the lit lights by the face's
// brightness: above 0.55 dark, else cream.
TEST_F (Vol6SkinTest, FaceTextAndLightsByStateAndBrightness)
{
    // One pad state, with the colours expected for its face, its number and its lit lock light.
    struct Case
    {
        int number;
        bool lit, selected, empty;
        juce::Colour face, text, lightOn;
    };

    // An empty pad that is neither lit nor selected keeps its row's colour, mixed 55% of the way
    // towards dark grey.
    const auto emptySage = sage.interpolatedWith (darkGrey, 0.55f);

    // Each trailing number is the face's brightness. Olive at 0.526 falls below 0.55 and gets
    // cream, while terracotta at 0.602 gets charcoal. The empty cases show that lit beats selected
    // (pad 7 is mustard) and selected beats the dimmed row colour (pad 8 is terracotta).
    const Case cases[] = {
        { 1, false, false, false, slateBlue, cream, lamp }, // 0.453
        { 9, false, false, false, olive, cream, lamp }, // 0.526
        { 5, false, false, false, sage, charcoal, rust }, // 0.739
        { 13, false, false, false, cream, charcoal, rust }, // 0.868
        { 2, true, false, false, mustard, charcoal, rust }, // 0.714
        { 6, false, true, false, terracotta, charcoal, rust }, // 0.602
        { 7, true, true, true, mustard, charcoal, rust },
        { 8, false, true, true, terracotta, charcoal, rust },
        { 16, true, false, true, mustard, charcoal, rust },
        { 5, false, false, true, emptySage, cream, lamp },
    };

    for (const auto& c : cases)
    {
        auto look = contract::padLook (c.number);
        look.lit = c.lit;
        look.selected = c.selected;
        look.emptyOrMissing = c.empty;
        // Every case has its lock light on, so the letter at (31, 48) shows the case's lightOn
        // colour.
        look.locked = true;
        SCOPED_TRACE ("pad " + juce::String (c.number) + " lit " + juce::String ((int) c.lit) + " selected " + juce::String ((int) c.selected) + " empty " + juce::String ((int) c.empty));

        const auto drawn = pad (look);
        // Lit pads sink by 1.5, so every point sampled on the face moves down by the same amount.
        const auto dy = c.lit ? 1.5f : 0.0f;
        // (50, 30) lies well inside the face and clear of the number and the lights.
        EXPECT_EQ (at (drawn, 50.0f, 30.0f + dy, 4), c.face);

        // The number's strokes, at full strength unless an empty pad is not lit.
        const auto number = c.empty && ! c.lit ? c.face.overlaidWith (c.text.withAlpha ((juce::uint8) 0x73)) : c.text;
        // The (int) cast turns 1.5 into 1, so the box moves down a whole unit while the face moves
        // 1.5. The 20 by 15 box is large enough to hold the number either way.
        EXPECT_GT (contract::pixelsNear (drawn, juce::Rectangle<int> (8, 6, 20, 15).translated (0, (int) dy), 4, number, 8), 20);

        // The lock light's letter at (31, 48, 8, 9).
        EXPECT_GT (contract::pixelsNear (drawn, { 31, 48, 8, 9 }, 4, c.lightOn, 8), 8);
    }
}

TEST_F (Vol6SkinTest, PadsSinkWhenHitAndRingsShowHoverAndSelection)
{
    auto look = contract::padLook();
    look.overview.clear();
    const auto atRest = pad (look);

    // The face's top edge at 1.5, 3 when lit; the shadow stays at 3.5 to 60.5,
    // showing below the face's bottom at 58.5.
    EXPECT_EQ (at (atRest, 32.0f, 2.5f, 4), sage);
    // Below the face, the shadow shows as sage mixed 30% of the way towards charcoal.
    EXPECT_EQ (at (atRest, 32.0f, 59.5f, 4), sage.interpolatedWith (charcoal, 0.3f));
    look.lit = true;
    const auto lit = pad (look);
    // Once lit, the face's top has moved from 1.5 to 3, so nothing at all is drawn at 2.25.
    EXPECT_EQ (at (lit, 32.0f, 2.25f, 4).getAlpha(), 0);
    EXPECT_EQ (at (lit, 32.0f, 4.5f, 4), mustard);

    // Hovered: a 2-unit outline on the face's edge, unless selected.
    look.lit = false;
    look.hovered = true;
    // At x 2.25 the hover outline covers the face's left edge. The unhovered picture just below is
    // the control, showing sage there.
    EXPECT_EQ (at (pad (look), 2.25f, 30.0f, 4), charcoal);
    EXPECT_EQ (at (atRest, 2.25f, 30.0f, 4), sage);
    look.selected = true;
    // When the pad is both selected and hovered, the selection colour replaces the charcoal hover
    // outline.
    EXPECT_EQ (at (pad (look), 2.25f, 30.0f, 4), terracotta);

    // Selected and lit: a terracotta ring inside the mustard face.
    look.hovered = false;
    look.lit = true;
    // At 3.7 the point falls on the terracotta ring, and at 6 it is past the ring on the mustard
    // face.
    EXPECT_EQ (at (pad (look), 3.7f, 31.0f, 4), terracotta);
    EXPECT_EQ (at (pad (look), 6.0f, 31.0f, 4), mustard);

    // Silenced: the row's colour, only the number dimmed.
    auto silenced = contract::padLook();
    silenced.silenced = true;
    const auto quiet = pad (silenced);
    // Silencing keeps the row's sage face. Only the number changes, and not one pixel of it stays
    // charcoal.
    EXPECT_EQ (at (quiet, 50.0f, 30.0f, 4), sage);
    EXPECT_EQ (contract::pixelsNear (quiet, { 8, 6, 20, 15 }, 4, charcoal, 8), 0);
}

TEST_F (Vol6SkinTest, LightAreas)
{
    // Each pair gives an area and the light rectangle expected for it. On the screen the light
    // stays 18 in from the area's left, whether the area is 20 or 12 high.
    contract::expectLightAreas (*skin,
                                {
                                    { { 19, 84, 214, 104 }, { 37, 168, 9, 9 } },
                                    { { 0, 0, 80, 20 }, { 18, 0, 9, 9 } },
                                    { { 0, 0, 80, 12 }, { 18, 0, 9, 9 } },
                                },
                                {
                                    { { 263, 277, 67, 64 }, { 296, 327, 8, 9 } },
                                    { contract::padArea(), { 31, 48, 8, 9 } },
                                },
                                11,
                                9);
}

// The grain is seeded by 7 x + y of the window's corner: a window drawn
// again, or at another corner with the same seed, shows the same strokes;
// another seed shows others.
TEST_F (Vol6SkinTest, WindowGrainFollowsTheCorner)
{
    const juce::Rectangle<int> padWindow { 18, 72, 200, 150 };
    // Painting the same window twice must give identical pixels, so the grain cannot depend on
    // anything but the window's place.
    const auto first = window (padWindow);
    EXPECT_TRUE (pictures::same (first, window (padWindow)));

    // 7 x 10 + 128 = 198, as 7 x 18 + 72.
    const auto sameSeed = window (padWindow.withPosition (10, 128));
    // Clipping 56 from the top of one picture and 8 from the left of the other puts both windows
    // at (10, 72). The two 232 x 204 crops then cover the same part of each window.
    const auto shifted = sameSeed.getClippedImage ({ 0, 56, 232, 204 }).createCopy();
    const auto unshifted = first.getClippedImage ({ 8, 0, 232, 204 }).createCopy();

    // Edges drawn at other coordinates round a little differently; strokes
    // elsewhere would differ fully.
    EXPECT_TRUE (contract::nearlySame (shifted, unshifted, 16));

    // The editor's pad window gets seed 198: each stroke starts at a point
    // drawn from it, first across, then down.
    const juce::Rectangle<int> editorPadWindow { 18, 72, 216, 176 };
    // Painted at scale 4 so each stroke's colour can be read at a fractional point.
    const auto large = pictures::paint (
        240,
        100,
        [&] (juce::Graphics& g)
        { skin->drawWindow (g, editorPadWindow, "", false); },
        4);
    // Replays the seed the skin uses for this corner. The calls must come in the same order as the
    // skin's: one x and then one y for each stroke.
    juce::Random random (198);

    for (const auto along : { 0.35f, 0.5f, 0.65f, 0.8f })
    {
        // For the stroke at 0.5 the start lies between x 126 (18 + 108) and 134, since up to 8
        // more comes from the seed.
        const auto x = 18.0f + along * 216.0f + 8.0f * random.nextFloat();
        // The stroke starts between y 77 and 81, that is 5 to 9 below the window's top.
        const auto y = 72.0f + 5.0f + 4.0f * random.nextFloat();
        // The stroke colour is the same brown used for the menu header and the "ZVR-1" text. The
        // tolerance of 24 allows for antialiasing at the stroke's start.
        EXPECT_TRUE (near (at (large, x + 0.1f, y, 4), juce::Colour (0xff9a6c45), 24)) << along;
    }

    // A unit lower: the seed is 199 and the strokes move.
    const auto otherSeed = window (padWindow.translated (0, 1)).getClippedImage ({ 0, 1, 240, 259 }).createCopy();
    const juce::Rectangle<int> topRail { 18 + 60, 72, 150, 14 };
    // On the top rail the two seeds must give different strokes, while the middle region checked
    // below must be unchanged. That shows the grain touches only the frame.
    EXPECT_GT (pictures::differencesIn (first.getClippedImage ({ 0, 0, 240, 259 }).createCopy(), otherSeed, topRail), 0);
    EXPECT_EQ (pictures::differencesIn (first.getClippedImage ({ 0, 0, 240, 259 }).createCopy(), otherSeed, { 30, 100, 150, 100 }), 0);
}

TEST_F (Vol6SkinTest, WindowsAlikeWithTheirTitleInCapitals)
{
    // The content is inset 6 on the left and right, 16 at the top and 2 at the bottom. For the pad
    // window, 72 + 16 = 88 and 88 + 158 = 246, which is 2 above the window's bottom at 248. A
    // window too small for the frame gives an empty area at the same insets.
    contract::expectWindowContents (*skin,
                                    {
                                        { { 18, 72, 216, 176 }, { 24, 88, 204, 158 } },
                                        { { 252, 14, 310, 332 }, { 258, 30, 298, 314 } },
                                        { { 18, 262, 216, 84 }, { 24, 278, 204, 66 } },
                                        { { 0, 0, 10, 10 }, { 6, 16, 0, 0 } },
                                    });

    const juce::Rectangle<int> area { 20, 20, 200, 120 };
    // The dark flag changes nothing in this skin.
    EXPECT_TRUE (pictures::same (window (area, "PADS", true), window (area, "PADS", false)));
    // Titles are shown in capitals, so mixed case and upper case give the same pixels.
    EXPECT_TRUE (pictures::same (window (area, "Pad 01   kick"), window (area, "PAD 01   KICK")));

    // The tag at (29, 23, width + 14, 10), in a window wide enough that no
    // grain reaches it.
    for (const auto* title : { "PAD 01   KICK", "KIT", "" })
    {
        // The tag's right edge follows the title's width. For the empty title it lands at 29 + 14
        // = 43.
        const auto right = 29.0f + ui::skinkit::textWidth (futura (7.0f), title) + 14.0f;
        const auto drawn = pictures::paint (
            440,
            160,
            [&] (juce::Graphics& g)
            { skin->drawWindow (g, { 20, 20, 400, 120 }, title, false); },
            4);
        // Sampled across the right edge: cream just inside the tag, charcoal on its border, then
        // the wooden frame.
        EXPECT_EQ (at (drawn, right - 1.5f, 28.0f, 4), cream) << title;
        EXPECT_EQ (at (drawn, right, 28.0f, 4), charcoal) << title;
        EXPECT_EQ (at (drawn, right + 1.5f, 28.0f, 4), wood) << title;
    }
}

TEST_F (Vol6SkinTest, ScreenStates)
{
    // The LCD (9, 14, 196, 84): the status line's right end, clear of the
    // lights at the left, and the lights.
    const juce::Rectangle<int> statusBox { 100, 83, 96, 9 };
    // The lights' row on the LCD. It is compared with a blank screen to see whether any light is
    // drawn.
    const juce::Rectangle<int> lights { 18, 84, 31, 9 };

    ui::ScreenInfo named;
    named.name = "Kick Hard";
    named.overview = { 0.2f, 1.0f, 0.6f, 0.3f };
    named.caption = "PREVIEW";
    named.locked = true;

    auto message = named;
    message.lines = { "PACK NOT FOUND", "CLICK TO FIND IT" };
    auto unlocked = message;
    unlocked.locked = false;
    // When message lines are shown, the lock state makes no difference to the picture.
    EXPECT_TRUE (pictures::same (screen (message), screen (unlocked)));
    ui::ScreenInfo blank;
    blank.lines = { " " };
    // The message screen matches the blank one over the lights, while the named screen does not.
    // So lights are drawn only when no message lines are shown.
    EXPECT_EQ (pictures::differencesIn (screen (message), screen (blank), lights), 0);
    EXPECT_GT (pictures::differencesIn (screen (named), screen (blank), lights), 0);

    ui::ScreenInfo empty, emptyWithPeaks;
    emptyWithPeaks.overview = named.overview;
    // Without a name, the overview's peaks are never drawn.
    EXPECT_TRUE (pictures::same (screen (empty), screen (emptyWithPeaks)));
    // An empty, found sound leaves the status line as blank as a screen showing only a space.
    EXPECT_EQ (pictures::differencesIn (screen (empty), screen (blank), statusBox), 0);

    auto missing = empty;
    missing.missing = true;
    // A missing file writes the status line even when the sound has no name.
    EXPECT_GT (pictures::differencesIn (screen (missing), screen (blank), statusBox), 0);

    auto namedMissing = named;
    namedMissing.missing = true;
    EXPECT_GT (pictures::differencesIn (screen (named), screen (namedMissing), statusBox), 0);
    // The missing flag changes only the status line, not the region above it where the name and
    // overview are drawn.
    EXPECT_EQ (pictures::differencesIn (screen (named), screen (namedMissing), { 18, 20, 178, 50 }), 0);

    // A screen with no content shows the plain LCD colour in its middle.
    EXPECT_EQ (screen (blank).getPixelAt (100, 60), lcd);
}

TEST_F (Vol6SkinTest, LabelsValuesInMonospaceCaptionsInFutura)
{
    // The colours expected for rows whose first flag is set. Every such row below expects one of
    // these, and every other row expects the full colour.
    const auto dimSage = sage.withAlpha ((juce::uint8) 0x99);
    const auto dimCream = cream.withAlpha ((juce::uint8) 0x80);

    // An upper-case "DB" after a value is shown as "dB", while "0.0 db" keeps its lower case. Each
    // call checks that its rows are drawn in the font it passes.
    contract::expectLabels (*skin, mono (7.0f), {
                                                    { "OFF", false, false, "OFF", sage },
                                                    { "-12.3 DB", false, true, "-12.3 dB", sage },
                                                    { "C1-D#2", true, true, "C1-D#2", dimSage },
                                                    { "0.0 db", false, false, "0.0 db", sage },
                                                    { "-INF DB", false, false, "-INF dB", sage },
                                                    { "-INF DB", true, false, "-INF dB", dimSage },
                                                });
    contract::expectLabels (*skin, futura (7.0f), {
                                                      { "LEVEL", false, false, "LEVEL", cream },
                                                      { "Off", false, false, "Off", cream },
                                                      { "off", true, false, "off", dimCream },
                                                      { "DB", false, false, "DB", cream },
                                                      { "DRIVE", true, true, "DRIVE", dimCream },
                                                  });
}

TEST_F (Vol6SkinTest, WallShaftsLogoNameAndDecorationsAtTheirPlaces)
{
    const auto wallPicture = pictures::paint (580, 360, [&] (juce::Graphics& g)
                                              { skin->drawBackground (g, ui::layout::canvasArea); });
    // The wall's colour is sampled away from the shafts. The shaft colour shows near the left edge
    // at y 250 and 309, but not at 290, and at the top right corner.
    EXPECT_EQ (wallPicture.getPixelAt (100, 100), wall);
    EXPECT_EQ (wallPicture.getPixelAt (2, 250), lightShaft);
    EXPECT_EQ (wallPicture.getPixelAt (577, 2), lightShaft);
    EXPECT_EQ (wallPicture.getPixelAt (2, 290), wall);
    EXPECT_EQ (wallPicture.getPixelAt (2, 309), lightShaft);

    const auto art = [] (const char* data, int size)
    { return ui::skinkit::Picture::fromMemory (data, size); };

    const auto decorations = [&] (juce::Rectangle<int> area)
    {
        return pictures::paint (580, 360, [&] (juce::Graphics& g)
                                { skin->drawDecorations (g, area); });
    };
    // The expected decorations: each picture fitted into a fixed rectangle in canvas units.
    const auto expected = pictures::paint (580, 360, [&] (juce::Graphics& g)
                                           {
                                               art (SkinArt::vol6catportrait_png, SkinArt::vol6catportrait_pngSize).drawFitted (g, { 130, 1, 30, 40 });
                                               art (SkinArt::vol6vase_png, SkinArt::vol6vase_pngSize).drawFitted (g, { 150, 52, 15, 20 });
                                               art (SkinArt::vol6books_png, SkinArt::vol6books_pngSize).drawFitted (g, { 166, 51, 23, 21 });
                                               art (SkinArt::vol6turntable_png, SkinArt::vol6turntable_pngSize).drawFitted (g, { 440, 2, 39, 12 });
                                               art (SkinArt::vol6cat_png, SkinArt::vol6cat_pngSize).drawFitted (g, { 200, 246, 26, 28 });
                                               art (SkinArt::vol6snake_png, SkinArt::vol6snake_pngSize).drawFitted (g, { 233, 318, 20.4f, 38 });
                                               art (SkinArt::vol6monstera_png, SkinArt::vol6monstera_pngSize).drawFitted (g, { 549, 313, 30, 42 }); });
    EXPECT_TRUE (contract::nearlySame (decorations (ui::layout::canvasArea), expected, 3));
    // The decorations stay in the same place whatever area is passed in.
    EXPECT_TRUE (pictures::same (decorations ({ 3, 3, 10, 10 }), decorations (ui::layout::canvasArea)));

    const auto logo = pictures::paint (90, 70, [&] (juce::Graphics& g)
                                       { skin->drawLogo (g, ui::layout::logoArea); });
    // The logo is fitted into (12, 9, 54, 48), whatever logo area the layout gives.
    const auto fitted = pictures::paint (90, 70, [&] (juce::Graphics& g)
                                         { art (SkinArt::vol6logo_png, SkinArt::vol6logo_pngSize).drawFitted (g, { 12, 9, 54, 48 }); });
    EXPECT_TRUE (contract::nearlySame (logo, fitted, 3));

    const auto name = pictures::paint (200, 60, [&] (juce::Graphics& g)
                                       { skin->drawName (g, { 74, 20 }, "Vol. 6"); });
    // The name is drawn as two lines: a small brown model line above, then the given text in
    // condensed Futura in charcoal.
    const auto named = pictures::paint (200, 60, [&] (juce::Graphics& g)
                                        {
                                            ui::skinkit::drawText (g, "ZVR-1", futura (7.5f), juce::Colour (0xff9a6c45), { 75, 15, 80, 9 }, juce::Justification::centredLeft);
                                            ui::skinkit::drawText (g, "Vol. 6", ui::skinkit::font ("Futura", 23, "Condensed ExtraBold"), charcoal, { 74, 24, 110, 26 }, juce::Justification::centredLeft); });
    EXPECT_TRUE (pictures::same (name, named));

    const auto lamp = [&] (bool on)
    {
        return pictures::paint (
            10,
            10,
            [&] (juce::Graphics& g)
            { skin->drawActivityLight (g, { 1, 1, 7, 7 }, on); },
            4);
    };
    // At the lamp's middle the lit lamp is mustard and the unlit one dark grey.
    EXPECT_EQ (at (lamp (true), 4.5f, 4.5f, 4), mustard);
    EXPECT_EQ (at (lamp (false), 4.5f, 4.5f, 4), darkGrey);
}

TEST_F (Vol6SkinTest, PackCards)
{
    const auto card = [&] (int sounds, bool installed, bool current, bool hovered)
    {
        ui::PackCardLook look;
        look.id = "vol6";
        look.title = "Vol. 6";
        look.soundCount = sounds;
        look.installed = installed;
        look.current = current;
        look.hovered = hovered;
        return pictures::paint (
            210,
            70,
            [&] (juce::Graphics& g)
            { skin->drawPackCard (g, { 0, 0, 200, 60 }, look); },
            2);
    };

    // A 200 x 60 card: cream, wood when playing, with a terracotta outline
    // when hovered unless playing.
    EXPECT_EQ (at (card (3, true, false, false), 120.0f, 50.0f, 2), cream);
    EXPECT_EQ (at (card (3, true, true, false), 120.0f, 50.0f, 2), wood);
    // x 199.9 lies on the card's right edge at scale 2, where any outline would show. When the
    // card is hovered and also playing, charcoal shows there instead of terracotta.
    EXPECT_EQ (at (card (3, true, false, true), 199.9f, 30.0f, 2), terracotta);
    EXPECT_EQ (at (card (3, true, true, true), 199.9f, 30.0f, 2), charcoal);

    // "1 SOUNDS", "12 SOUNDS" and "NOT FOUND: CLICK" differ only in the status line.
    const juce::Rectangle<int> status = juce::Rectangle<int> (64, 26, 130, 10) * 2;
    const auto one = card (1, true, false, false);

    for (const auto& other : { card (12, true, false, false), card (0, true, false, false) })
    {
        EXPECT_GT (pictures::differencesIn (one, other, status), 0);
        // Every pixel that differs between the two cards lies inside the status line.
        EXPECT_EQ (pictures::differences (one, other).size(), (size_t) pictures::differencesIn (one, other, status));
    }

    // "PLAYING" in cream on the wooden card.
    EXPECT_GT (contract::pixelsNear (card (3, true, true, false), { 64, 36, 40, 10 }, 2, cream, 10), 10);
}

TEST_F (Vol6SkinTest, ColourTableInItsOrder)
{
    contract::expectLookAndFeelColours (lookAndFeel,
                                        {
                                            juce::Colour (0xffe6dccb), // menu background
                                            juce::Colour (0xff3b3a3d), // menu text
                                            juce::Colour (0xff9a6c45), // menu header
                                            juce::Colour (0xffaec49c), // menu highlight
                                            juce::Colour (0xff3b3a3d), // menu highlighted text
                                            juce::Colour (0xffe6dccb), // alert background
                                            juce::Colour (0xff3b3a3d), // alert text
                                            juce::Colour (0xff3b3a3d), // alert outline
                                            juce::Colour (0xffe6dccb), // button
                                            juce::Colour (0xff3b3a3d), // button text
                                            juce::Colour (0xffffffff), // editor background
                                            juce::Colour (0xff3b3a3d), // editor text
                                            juce::Colour (0xff3b3a3d), // editor outline
                                            juce::Colour (0xffcf8763), // editor focused outline
                                            juce::Colour (0x80aec49c), // editor highlight
                                            juce::Colour (0xff3b3a3d), // caret
                                            juce::Colour (0xffe6dccb), // tooltip background
                                            juce::Colour (0xff3b3a3d), // tooltip text
                                            juce::Colour (0xff3b3a3d), // tooltip outline
                                        });

    // The reference cast throws std::bad_cast if the skin's LookAndFeel is not a LookAndFeel_V4.
    const auto font = dynamic_cast<juce::LookAndFeel_V4&> (lookAndFeel).getPopupMenuFont();
    EXPECT_FLOAT_EQ (font.getHeight(), 14.0f);
    EXPECT_EQ (font.getTypefacePtr(), futura (14.0f).getTypefacePtr());
}

// Toggled on wins over the highlight; pressed, the face sinks 1 onto a
// shadow that stays put. Disabled keeps the face and fades the text.
TEST_F (Vol6SkinTest, KeysByToggleHighlightAndPress)
{
    struct Case
    {
        bool on, highlighted, down;
        juce::Colour face;
    };

    // The on state wins over highlight and press (sage), while press alone keeps the pale
    // highlight face.
    const Case cases[] = {
        { false, false, false, cream },
        { false, true, false, paleCream },
        { true, true, false, sage },
        { true, false, true, sage },
        { false, true, true, paleCream },
    };

    juce::TextButton key;
    key.setSize (80, 20);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.on) + juce::String ((int) c.highlighted) + juce::String ((int) c.down));
        key.setToggleState (c.on, juce::dontSendNotification);
        const auto drawn = button (key, c.highlighted, c.down);

        // The face (1, 1, 78, 16.5), 1 lower when pressed; the shadow at 2.5
        // reaches 19 either way.
        EXPECT_EQ (at (drawn, 40.0f, 10.0f, 4), c.face);
        EXPECT_EQ (at (drawn, 40.0f, 1.25f, 4), c.down ? juce::Colour() : charcoal);
        EXPECT_EQ (at (drawn, 40.0f, 18.75f, 4), charcoal);
        EXPECT_EQ (at (drawn, 40.0f, 19.5f, 4), juce::Colour());
    }

    // Disabled text is charcoal at alpha 0x59.
    contract::expectButtonText (lookAndFeel, futura (7.5f), charcoal, juce::Colour (0x593b3a3d));

    juce::Component parent;
    juce::TextButton undo ("Undo");
    parent.addAndMakeVisible (undo);
    undo.setSize (60, 20);
    // Only the parent is disabled, yet the face stays cream, so disabling never changes the
    // background.
    parent.setEnabled (false);
    EXPECT_EQ (at (button (undo, false, false), 30.0f, 10.0f, 4), cream);
}

TEST_F (Vol6SkinTest, DropdownArrowAndTextEndingThreeLeftOfIt)
{
    juce::TextButton preset ("A preset with a name far too long");
    preset.setSize (80, 20);
    const auto plain = button (preset, false, false);
    // Painted before the dropdown property is set, so this is the width of the full text with no
    // room left for the arrow.
    const auto plainText = pictures::inkBounds (pictures::paint (80, 20, [&] (juce::Graphics& g)
                                                                 { lookAndFeel.drawButtonText (g, preset, false, false); }));
    preset.getProperties().set ("dropdown", true);

    // The arrow from (68, 7.75) to (74, 7.75) down to (71, 11.25); 1 lower pressed.
    for (const auto down : { false, true })
    {
        SCOPED_TRACE (down ? "pressed" : "at rest");
        // The property is turned off and on again around each pair of paintings, so the only
        // change between them is the arrow.
        preset.getProperties().set ("dropdown", false);
        const auto without = button (preset, false, down);
        preset.getProperties().set ("dropdown", true);
        // The search is limited to 8 units about (71, 10) so that changes to the text do not
        // count. The bounds it returns are compared in button units.
        const auto arrow = contract::changesAround (button (preset, false, down), without, 4, { 71.0f, 10.0f }, 8.0f);
        // A pressed key draws its arrow 1 lower, along with the face.
        const auto dy = down ? 1.0f : 0.0f;
        EXPECT_NEAR (arrow.getX(), 68.0f, 0.3f);
        EXPECT_NEAR (arrow.getRight(), 74.0f, 0.3f);
        EXPECT_NEAR (arrow.getY(), 7.75f + dy, 0.3f);
        EXPECT_NEAR (arrow.getBottom(), 11.25f + dy, 0.3f);
    }

    // Setting the property changes the background as well as the text.
    EXPECT_FALSE (pictures::same (plain, button (preset, false, false)));

    // The text starts at 9 and ends by 65, cut with an ellipsis.
    const auto cut = pictures::inkBounds (pictures::paint (80, 20, [&] (juce::Graphics& g)
                                                           { lookAndFeel.drawButtonText (g, preset, false, false); }));
    EXPECT_GE (cut.getX(), 9);
    EXPECT_LE (cut.getRight(), 65);
    // The cut text is narrower than the plain text, which shows the ellipsis took effect.
    EXPECT_GT (plainText.getWidth(), cut.getWidth());
}

TEST_F (Vol6SkinTest, KnobPointerAndTicksWhateverTheSlidersAngles)
{
    // A 60 x 60 knob: radius 26 about (30, 30), the pointer 22.1 out.
    const auto knob = [&] (float position, float start = 0.0f, float end = 1.0f)
    {
        juce::Slider slider;
        return pictures::paint (
            60,
            62,
            [&] (juce::Graphics& g)
            { lookAndFeel.drawRotarySlider (g, 0, 0, 60, 60, position, start, end, slider); },
            4);
    };

    struct Case
    {
        float position;
        juce::Point<float> dot;
    };

    // The pointer sweeps from -2.4 to 2.4 radians, measured clockwise from straight up, as the
    // position goes from 0 to 1. Hence x uses sin and y uses minus cos. At 0.5 this gives (30, 30
    // - 22.1) = (30, 7.9).
    const Case cases[] = {
        { 0.0f, { 30.0f + 22.1f * std::sin (-2.4f), 30.0f - 22.1f * std::cos (-2.4f) } },
        { 0.5f, { 30.0f, 7.9f } },
        { 1.0f, { 30.0f + 22.1f * std::sin (2.4f), 30.0f - 22.1f * std::cos (2.4f) } },
    };

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        const auto& other = cases[(i + 1) % std::size (cases)];
        SCOPED_TRACE ("position " + juce::String (c.position));
        // Compares each position with the next one, wrapping to the first, so only the pointer dot
        // changes within 4 units of the expected centre.
        const auto dot = contract::changesAround (knob (c.position), knob (other.position), 4, c.dot, 4.0f);
        EXPECT_NEAR (dot.getCentreX(), c.dot.x, 0.3f);
        EXPECT_NEAR (dot.getCentreY(), c.dot.y, 0.3f);
        EXPECT_NEAR (dot.getWidth(), 3.0f, 0.6f);
        // The slider's own start and end angles are ignored: angles of 1 and 5 give the same
        // picture as 0 and 1.
        EXPECT_TRUE (pictures::same (knob (c.position), knob (c.position, 1.0f, 5.0f)));
    }

    // The first and last ticks stand at the ends of the pointer's sweep, 29 out.
    const auto picture = knob (0.5f);
    EXPECT_GT (at (picture, 30.0f + 29.0f * std::sin (-2.4f), 30.0f - 29.0f * std::cos (-2.4f), 4).getAlpha(), 150);
    EXPECT_GT (at (picture, 30.0f + 29.0f * std::sin (2.4f), 30.0f - 29.0f * std::cos (2.4f), 4).getAlpha(), 150);
    // The point 29 below the centre is at y 59, inside the 62-high image. It stays empty because
    // the sweep leaves a gap at the bottom.
    EXPECT_EQ (at (picture, 30.0f, 30.0f + 29.0f, 4).getAlpha(), 0) << "no tick straight down";
}
} // namespace vol6skintest
} // namespace
