/*
 * Tests the drawn skin's own painting of the screen, pads, labels, pack cards, lights, activity
 * light, app icon and decorations. Each drawing is painted into an image and compared with
 * pictures::same against a reference image. The reference is built with juce Graphics and skinkit
 * helpers at the coordinates the skin should arrive at. recording::Skin also logs the screen, pad
 * and card rectangles and each light it paints, so geometry is checked apart from pixels. The
 * text-casing rules of cased are checked on their own from a table of inputs.
 */
#include "Pictures.h"
#include "RecordingDrawnSkin.h"

#include <ui/skin/PixelSkin.h>
#include <ui/skin/SkinKit.h>

#include <gtest/gtest.h>
#include <support/Printers.h>

namespace
{
namespace drawnskintest
{
using Case = ui::DrawnSkin::Case;
namespace skinkit = ui::skinkit;

namespace
{
// This screen size is shared by most screen tests. Its default panel leaves 8 units at the left
// and right, 14 at the top and 6 at the bottom.
const juce::Rectangle<int> screenBounds { 0, 0, 214, 104 };
// The panel reduced by 10 across and 6 down: 8 + 10 = 18, 14 + 6 = 20, 198 − 20 = 178 and 84 − 12
// = 72.
const juce::Rectangle<float> textArea { 18, 20, 178, 72 }; // inside the default panel (8, 14, 198, 84)
// For this pad the expected body is (4, 5, 63, 59). Its lights stand 37 left of the right edge 68
// and 15 up from the bottom 66.
const juce::Rectangle<int> padBounds { 3, 4, 65, 62 };

struct DrawnSkinTest : ::testing::Test
{
    recording::Skin skin;
    const ui::DrawnSkin::Style style = recording::testStyle();

    // Builds the label font at any size from the style's label font and label style, as the
    // reference drawings need.
    juce::Font labelFont (float size) const { return skinkit::font (style.labelFont, size, style.labelStyle); }

    // The default 220 by 110 picture is larger than screenBounds, so ink drawn outside the screen
    // would still be caught.
    static juce::Image paint (const std::function<void (juce::Graphics&)>& draw, int width = 220, int height = 110)
    {
        return pictures::paint (width, height, draw);
    }
};

// This helper draws the reference text. The final false means juce draws it without shortening it
// to an ellipsis.
void text (juce::Graphics& g, const juce::String& s, const juce::Font& f, juce::Colour c, juce::Rectangle<float> box, juce::Justification j)
{
    g.setColour (c);
    g.setFont (f);
    g.drawText (s, box, j, false);
}

juce::Colour alpha (juce::Colour c, int byte)
{
    return c.withAlpha ((juce::uint8) byte);
}

// Lock and solo are set and the overview has four points, with the playhead at 0.3. Later tests
// build on this info.
ui::ScreenInfo screenWith (const juce::String& name, bool missing, const juce::String& caption)
{
    ui::ScreenInfo info;
    info.name = name;
    info.missing = missing;
    info.caption = caption;
    info.locked = true;
    info.soloed = true;
    info.overview = { 0.2f, 0.9f, 0.4f, 0.1f };
    info.playhead = 0.3f;
    return info;
}
} // namespace

TEST (DrawnSkinCase, CasesTexts)
{
    const recording::Skin skin;

    struct Row
    {
        const char* text;
        Case textCase;
        const char* expected;
    };

    // "db" or "DB" at a word's start becomes "dB" under these three cases, even inside "DBX".
    // titleWords capitalises a word's first letter, keeps words that begin with other characters,
    // and keeps double spaces. A value outside the enum returns the text as given.
    const Row rows[] = {
        { "-12.3 db", Case::allCaps, "-12.3 dB" },
        { "-inf dB", Case::allCaps, "-INF dB" },
        { "Level DBX", Case::allCaps, "LEVEL dBX" },
        { "LEVEL -12.3 DB", Case::lowerWords, "level -12.3 dB" },
        { "-INF DB", Case::lowerWords, "-inf dB" },
        { "A  B", Case::lowerWords, "a  b" },
        { "NO SOUND", Case::titleWords, "No Sound" },
        { "PREVIEW 03 D#1", Case::titleWords, "Preview 03 D#1" },
        { "-12.3 DB  kick", Case::titleWords, "-12.3 dB  Kick" },
        { "MiXeD", Case::asIs, "MiXeD" },
        { "MiXeD", static_cast<Case> (7), "MiXeD" },
    };

    // The case number in the message tells which rule failed for this input.
    for (const auto& row : rows)
        EXPECT_EQ (skin.cased (row.text, row.textCase), juce::String (row.expected)) << row.text << " case " << (int) row.textCase;
}

TEST_F (DrawnSkinTest, MessageLinesAloneFillTheScreen)
{
    // Name and caption are both set, yet only the message lines are expected to show.
    auto info = screenWith ("Kick", true, "PREVIEW 03 D#1");
    info.lines = { "Pack not found", "Click to find it", "or add a folder" };

    const auto drawn = paint ([&] (juce::Graphics& g)
                              { skin.drawScreen (g, screenBounds, info); });
    const auto expected = paint ([&] (juce::Graphics& g)
                                 {
                                     // The lines are upper-cased at 7.5 units, each 10 high and 11
                                     // apart from y 20. Only the first line is full ink; the
                                     // others are at alpha 0xb2.
                                     for (int i = 0; i < 3; ++i)
                                         text (g, info.lines[i].toUpperCase(), labelFont (7.5f), i == 0 ? style.screenInk : alpha (style.screenInk, 0xb2),
                                               { 18.0f, 20.0f + 11.0f * (float) i, 178.0f, 10.0f }, juce::Justification::centredLeft); });

    EXPECT_TRUE (pictures::same (drawn, expected));
    ASSERT_EQ (skin.screens.size(), 1u);
    // The recorded panel is the default (8, 14, 198, 84) for a 214 by 104 screen.
    EXPECT_EQ (skin.screens[0], juce::Rectangle<float> (8, 14, 198, 84));
    // With message lines showing, no lights are painted at all.
    EXPECT_TRUE (skin.lights.empty());
}

TEST_F (DrawnSkinTest, MissingFileShowsFileMissingAsNameAndCaption)
{
    // An empty name with missing set shows FILE MISSING in place of both the name and the caption.
    const auto info = screenWith ("", true, "PREVIEW 03 D#1");
    const auto drawn = paint ([&] (juce::Graphics& g)
                              { skin.drawScreen (g, screenBounds, info); });
    const auto expected = paint ([&] (juce::Graphics& g)
                                 {
                                     // The name is dimmed to alpha 0x8c. The caption line sits at
                                     // the panel bottom (y 83, 9 high), right-aligned at 6.5 units
                                     // and alpha 0xbf.
                                     skinkit::drawName (g, "FILE MISSING", textArea, style.labelFont, style.labelStyle, 14, 14, alpha (style.screenInk, 0x8c));
                                     text (g, "FILE MISSING", labelFont (6.5f), alpha (style.screenInk, 0xbf), { 18, 83, 178, 9 }, juce::Justification::centredRight); });

    EXPECT_TRUE (pictures::same (drawn, expected));

    // Without message lines the three lights are painted, in the order of ui::allLights.
    ASSERT_EQ (skin.lights.size(), 3u);
    const char letters[] = { 'L', 'M', 'S' };
    // screenWith sets locked and soloed, so L and S are lit and M is not.
    const bool on[] = { true, false, true };

    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (skin.lights[i].letter, letters[i]);
        EXPECT_EQ (skin.lights[i].on, on[i]);
        EXPECT_EQ (skin.lights[i].ink, style.screenInk);
        // A fully transparent ground: screen lights are given no fill colour of their own.
        EXPECT_EQ (skin.lights[i].ground, juce::Colour (0x00000000));
        // Each painted area must equal what getScreenLightArea reports for the same light,
        // converted to float.
        EXPECT_EQ (skin.lights[i].area, skin.getScreenLightArea (screenBounds, ui::allLights[i]).toFloat());
    }
}

TEST_F (DrawnSkinTest, NoSoundIsCasedByTheNameCaseAndTheCaptionByTheLabelCase)
{
    // Name case and label case are set to different rules, so each piece of text shows which rule
    // it went through.
    auto titled = recording::testStyle();
    titled.nameCase = Case::titleWords;
    titled.labelCase = Case::lowerWords;
    recording::Skin titledSkin (titled);

    const auto info = screenWith ("", false, "PREVIEW 03 D#1");
    const auto drawn = paint ([&] (juce::Graphics& g)
                              { titledSkin.drawScreen (g, screenBounds, info); });
    const auto expected = paint ([&] (juce::Graphics& g)
                                 {
                                     // "No Sound" follows nameCase. The caption follows labelCase,
                                     // whose lowerWords rule still keeps D#1. Fonts and ink come
                                     // from the test style, since only the cases differ.
                                     skinkit::drawName (g, "No Sound", textArea, style.labelFont, style.labelStyle, 14, 14, alpha (style.screenInk, 0x8c));
                                     text (g, "preview 03 D#1", labelFont (6.5f), alpha (style.screenInk, 0xbf), { 18, 83, 178, 9 }, juce::Justification::centredRight); });

    EXPECT_TRUE (pictures::same (drawn, expected));
}

TEST_F (DrawnSkinTest, SoundNameKeepsItsWordsAndShowsTheWaveform)
{
    struct Row
    {
        Case nameCase;
        const char* shown;
    };

    // No case applies the dB rule to a sound name. titleWords and asIs both leave this name
    // exactly as given.
    const Row rows[] = {
        { Case::allCaps, "KICK HARD 808 DB" },
        { Case::lowerWords, "kick hard 808 db" },
        { Case::titleWords, "kick HARD 808 db" },
        { Case::asIs, "kick HARD 808 db" },
    };

    for (const auto& row : rows)
    {
        // A fresh style for each row, so only nameCase differs between runs.
        auto s = recording::testStyle();
        s.nameCase = row.nameCase;
        recording::Skin cased (s);

        const auto info = screenWith ("kick HARD 808 db", false, "");
        const auto drawn = paint ([&] (juce::Graphics& g)
                                  { cased.drawScreen (g, screenBounds, info); });
        const auto expected = paint ([&] (juce::Graphics& g)
                                     {
                                         // The name is in full ink here, unlike the 0x8c dim used
                                         // when no sound name is shown.
                                         skinkit::drawName (g, row.shown, textArea, style.labelFont, style.labelStyle, 14, 9, style.screenInk);
                                         // The waveform box runs from y 41 to 78 below the name,
                                         // with the unplayed part at alpha 0x59. The caption is
                                         // empty, so no caption line is drawn.
                                         skinkit::drawWaveform (g, info.overview, { 18, 41, 178, 37 }, 0.3f, style.screenInk, alpha (style.screenInk, 0x59)); });

        EXPECT_TRUE (pictures::same (drawn, expected)) << row.shown;
        // The lights are still painted alongside a name and waveform.
        EXPECT_EQ (cased.lights.size(), 3u);
    }
}

TEST_F (DrawnSkinTest, ScreenLightAreasFollowThePanel)
{
    // Lights are 10 square and 12 apart, starting 10 inside the panel's left edge (8 + 10 = 18)
    // and standing 15 above its bottom edge (98 − 15 = 83).
    for (const auto light : ui::allLights)
        EXPECT_EQ (skin.getScreenLightArea (screenBounds, light), juce::Rectangle<int> (18 + 12 * (int) light, 83, 10, 10));

    // Editor-sized screens keep every light inside.
    for (const auto& screen : { screenBounds, juce::Rectangle<int> (0, 0, 160, 80) })
        for (const auto light : ui::allLights)
            EXPECT_TRUE (screen.contains (skin.getScreenLightArea (screen, light)));

    // A panel of the derived skin's own, rounded to whole units.
    skin.panel = juce::Rectangle<float> (10.4f, 20.6f, 100.0f, 50.3f);

    // The panel's edges round to x 10 and bottom 71, giving 10 + 10 = 20 and 71 − 15 = 56.
    for (const auto light : ui::allLights)
        EXPECT_EQ (skin.getScreenLightArea (screenBounds, light), juce::Rectangle<int> (20 + 12 * (int) light, 56, 10, 10));

    // Drawing must use the same panel, so the third light lands at 20 + 2 × 12 = 44.
    paint ([&] (juce::Graphics& g)
           { skin.drawScreen (g, screenBounds, screenWith ("Kick", false, "")); });
    ASSERT_EQ (skin.lights.size(), 3u);
    EXPECT_EQ (skin.lights[2].area, juce::Rectangle<float> (44, 56, 10, 10));
}

TEST_F (DrawnSkinTest, TinyScreenDrawsNothingOfNegativeSize)
{
    // Both screens are smaller than the panel margins, so the inset panel has no room left.
    for (const auto& screen : { juce::Rectangle<int> (0, 0, 30, 25), juce::Rectangle<int> (0, 0, 10, 10) })
    {
        const auto drawn = paint ([&] (juce::Graphics& g)
                                  { skin.drawScreen (g, screen, screenWith ("A long sound name", false, "PREVIEW")); });
        // The recorded panel is clamped to zero width and height rather than going negative.
        EXPECT_GE (skin.screens.back().getWidth(), 0.0f);
        EXPECT_GE (skin.screens.back().getHeight(), 0.0f);
        // Any ink must stay within the 220-wide picture.
        EXPECT_TRUE (pictures::inkBounds (drawn).isEmpty() || pictures::inkBounds (drawn).getRight() <= 220);
    }
}

TEST_F (DrawnSkinTest, PadDrawsNumberNoteNameAndLights)
{
    struct Row
    {
        // faded says whether the pad number is expected dimmed for that row's conditions.
        bool silenced, emptyOrMissing, selected, lit;
        bool faded;
    };

    // The number fades for silenced alone or emptyOrMissing alone. It does not fade when silenced
    // comes with selected, or emptyOrMissing with lit.
    const Row rows[] = {
        { false, false, false, false, false },
        { true, false, false, false, true },
        { false, true, false, false, true },
        { true, false, true, false, false },
        { false, true, false, true, false },
    };

    for (const auto& row : rows)
    {
        recording::Skin padSkin;
        ui::PadLook look;
        look.number = 7;
        look.noteName = "F#1";
        look.silenced = row.silenced;
        look.emptyOrMissing = row.emptyOrMissing;
        look.selected = row.selected;
        look.lit = row.lit;
        // Muted is set on every row, so only the middle light is ever lit.
        look.muted = true;

        // The ink and ground are the recording skin's fixed pad colours.
        const auto ink = juce::Colour (recording::Skin::padInkValue);
        const auto drawn = paint ([&] (juce::Graphics& g)
                                  { padSkin.drawPad (g, padBounds, look); });
        const auto expected = paint ([&] (juce::Graphics& g)
                                     {
                                         // The number is zero-padded to two digits in bold 16-unit
                                         // Futura, at alpha 0x59 when faded. The note name sits
                                         // below it at 6.5 units and alpha 0xa6.
                                         text (g, "07", skinkit::font ("Futura", 16, "Bold"), row.faded ? alpha (ink, 0x59) : ink, { 12, 10, 44, 19 }, juce::Justification::centredLeft);
                                         text (g, "F#1", labelFont (6.5f), alpha (ink, 0xa6), { 12, 50, 30, 9 }, juce::Justification::centredLeft); });

        EXPECT_TRUE (pictures::same (drawn, expected)) << "faded " << row.faded;
        ASSERT_EQ (padSkin.pads.size(), 1u);
        // The body is padBounds moved one unit in at the left and top, and made 2 narrower and 3
        // shorter.
        EXPECT_EQ (padSkin.pads[0], juce::Rectangle<float> (4, 5, 63, 59));

        ASSERT_EQ (padSkin.lights.size(), 3u);

        for (size_t i = 0; i < 3; ++i)
        {
            // From padBounds' right edge 68, 68 − 37 = 31, then 10 apart. From its bottom 66, 66 −
            // 15 = 51.
            EXPECT_EQ (padSkin.lights[i].area, juce::Rectangle<float> (31.0f + 10.0f * (float) i, 51, 9, 9));
            EXPECT_EQ (padSkin.lights[i].on, i == 1);
            EXPECT_EQ (padSkin.lights[i].ink, ink);
            EXPECT_EQ (padSkin.lights[i].ground, juce::Colour (recording::Skin::padGroundValue));
        }
    }
}

TEST_F (DrawnSkinTest, PadLightAreasStandLeftOfTheRightEdge)
{
    // For (0, 0, 63, 60) this gives 63 − 37 = 26 and 60 − 15 = 45.
    for (const auto light : ui::allLights)
        EXPECT_EQ (skin.getPadLightArea ({ 0, 0, 63, 60 }, light), juce::Rectangle<int> (26 + 10 * (int) light, 45, 9, 9));

    // The 40 by 38 pad puts the lights between x 3 and 32 and between y 23 and 32, so they stay
    // inside.
    for (const auto& pad : { juce::Rectangle<int> (0, 0, 63, 60), juce::Rectangle<int> (0, 0, 40, 38) })
        for (const auto light : ui::allLights)
            EXPECT_TRUE (pad.contains (skin.getPadLightArea (pad, light)));

    // An empty pad body is clamped, not negative.
    paint ([&] (juce::Graphics& g)
           { skin.drawPad (g, { 0, 0, 2, 1 }, {}); });
    // A 2 by 1 pad gives a body at (1, 1) with zero width and height.
    EXPECT_EQ (skin.pads.back(), juce::Rectangle<float> (1, 1, 0, 0));
}

TEST_F (DrawnSkinTest, DefaultLightsWriteTheirLetterForContrast)
{
    // Needed for paintLight to produce the pixels measured below.
    skin.drawLights = true;
    const juce::Rectangle<float> area (0, 0, 9, 9);

    const auto lettersOf = [&] (bool on, juce::Colour ink, juce::Colour ground)
    {
        // The picture is 72 pixels square for the 9-unit area, eight pixels to a unit.
        const auto image = pictures::paint (
            9,
            9,
            [&] (juce::Graphics& g)
            { skin.paintLight (g, area, 'M', on, ink, ground); },
            8);
        // Pixels near the centre that are clearly not the ink.
        int lighter = 0, darker = 0, red = 0;

        // Pixels 24 to 47 cover the middle third of the picture, where the letter stands.
        for (int y = 24; y < 48; ++y)
            for (int x = 24; x < 48; ++x)
            {
                const auto c = image.getPixelAt (x, y);
                lighter += c.getBrightness() > 0.8f && c.getAlpha() > 200;
                darker += c.getBrightness() < 0.2f && c.getAlpha() > 200;
                red += c.getRed() > 200 && c.getGreen() < 60 && c.getAlpha() > 200;
            }

        return std::array<int, 3> { lighter, darker, red };
    };

    // With a transparent ground the lit light takes the ink, so the letter must take the
    // contrasting colour.
    const auto onWhite = lettersOf (true, juce::Colours::white, juce::Colour (0x00000000));
    EXPECT_GT (onWhite[1], 20); // black letter on a white light

    const auto onBlack = lettersOf (true, juce::Colours::black, juce::Colour (0x00000000));
    EXPECT_GT (onBlack[0], 20); // white letter on a black light

    const auto grounded = lettersOf (true, juce::Colours::white, juce::Colour (0xffff0000));
    EXPECT_GT (grounded[2], 20); // the ground colour when it has one

    // Off: only an outline and the letter, both in the ink.
    const auto off = pictures::paint (
        9,
        9,
        [&] (juce::Graphics& g)
        { skin.paintLight (g, area, 'M', false, juce::Colour (0xff00ff00), {}); },
        8);
    // x 8 lies inside the outline, where an off light is left empty.
    EXPECT_EQ (off.getPixelAt (8, 36).getAlpha(), 0);
    // x 1 lies on the outline, which is drawn in green ink at about alpha 0xcc.
    EXPECT_GT (off.getPixelAt (1, 36).getGreen(), 240);
    EXPECT_NEAR (off.getPixelAt (1, 36).getAlpha(), 0xcc, 3);
}

TEST_F (DrawnSkinTest, LabelColoursFollowDimAndDarkBody)
{
    struct Row
    {
        bool dim, onDarkBody;
        juce::Colour colour;
    };

    // On a dark body the lit colour is used, and dim lowers its alpha to 0x99 instead of switching
    // to labelDim.
    const Row rows[] = {
        { false, false, style.labelInk },
        { true, false, style.labelDim },
        { false, true, style.labelLit },
        { true, true, alpha (style.labelLit, 0x99) },
    };

    for (const auto& row : rows)
    {
        const auto drawn = paint ([&] (juce::Graphics& g)
                                  { skin.drawLabel (g, "level -12.3 db", { 10, 10, 100, 10 }, juce::Justification::centredRight, row.dim, row.onDarkBody); });
        // The text is upper-cased with the dB rule and drawn in a box that extends 2 units above
        // and below the one given.
        const auto expected = paint ([&] (juce::Graphics& g)
                                     { text (g, "LEVEL -12.3 dB", labelFont (7.5f), row.colour, { 10, 8, 100, 14 }, juce::Justification::centredRight); });
        EXPECT_TRUE (pictures::same (drawn, expected)) << row.dim << row.onDarkBody;
    }
}

TEST_F (DrawnSkinTest, PackCardsShowCountNotFoundGetAndPlaying)
{
    struct Row
    {
        int count;
        bool installed, current;
        const char* second;
    };

    // The second line shows the sound count when installed with sounds, a not-found prompt when
    // installed with 0, and an offer when not installed. PLAYING is added only for the current
    // pack.
    const Row rows[] = {
        { 212, true, true, "212 SOUNDS" },
        { 0, true, false, "NOT FOUND: CLICK" },
        { 40, false, false, "GET THIS PACK" },
    };

    for (const auto& row : rows)
    {
        ui::PackCardLook look;
        look.id = "vol1";
        look.title = "Vol. 1";
        look.soundCount = row.count;
        look.installed = row.installed;
        look.current = row.current;

        // The ink depends only on whether the card is the current pack.
        const auto ink = skin.cardInk (row.current);
        const auto drawn = paint ([&] (juce::Graphics& g)
                                  { skin.drawPackCard (g, { 0, 0, 200, 50 }, look); },
                                  200,
                                  50);
        const auto expected = paint ([&] (juce::Graphics& g)
                                     {
                                         // The cover stands at the left with the pack id and
                                         // half-alpha ink. Its last flag is set when the pack is
                                         // not installed, and the text column starts at x 54.
                                         skinkit::drawCardCover (g, "vol1", { 0, 0, 200, 50 }, 5, alpha (ink, 0x80), ! row.installed);
                                         text (g, "VOL. 1", skinkit::font ("Futura", 14, "Bold"), ink, { 54, 7, 140, 17 }, juce::Justification::centredLeft);
                                         text (g, row.second, labelFont (7), alpha (ink, 0xb2), { 54, 26, 140, 10 }, juce::Justification::centredLeft);
                                         if (row.current)
                                             text (g, "PLAYING", labelFont (7), alpha (ink, 0xb2), { 54, 36, 140, 10 }, juce::Justification::centredLeft); },
                                     200,
                                     50);

        EXPECT_TRUE (pictures::same (drawn, expected)) << row.second;
        // Each card drawn records its rectangle.
        EXPECT_EQ (skin.cards.back(), juce::Rectangle<float> (0, 0, 200, 50));
    }
}

TEST_F (DrawnSkinTest, ActivityLightAndAppIcon)
{
    for (const auto on : { true, false })
    {
        const auto drawn = paint ([&] (juce::Graphics& g)
                                  { skin.drawActivityLight (g, { 5, 5, 6, 6 }, on); },
                                  20,
                                  20);
        const auto expected = paint ([&] (juce::Graphics& g)
                                     {
                                         // On uses full label ink; off uses the same ink at alpha
                                         // 0x26.
                                         g.setColour (on ? style.labelInk : alpha (style.labelInk, 0x26));
                                         g.fillEllipse (5, 5, 6, 6); },
                                     20,
                                     20);
        EXPECT_TRUE (pictures::same (drawn, expected));
    }

    const auto icon = paint ([&] (juce::Graphics& g)
                             { skin.drawAppIcon (g, { 0, 0, 64, 64 }); },
                             64,
                             64);
    const auto pixelIcon = paint ([&] (juce::Graphics& g)
                                  { ui::makePixelSkin()->drawAppIcon (g, { 0, 0, 64, 64 }); },
                                  64,
                                  64);
    // The drawn skin's app icon must equal the pixel skin's, pixel for pixel.
    EXPECT_TRUE (pictures::same (icon, pixelIcon));
    // Rules out both icons being blank.
    EXPECT_FALSE (pictures::inkBounds (icon).isEmpty());
}

TEST_F (DrawnSkinTest, DecorationsDefaultToNothing)
{
    // The default decorations leave the whole picture without ink.
    EXPECT_TRUE (pictures::inkBounds (paint ([&] (juce::Graphics& g)
                                             { skin.drawDecorations (g, { 0, 0, 220, 110 }); }))
                     .isEmpty());
}
} // namespace drawnskintest
} // namespace
