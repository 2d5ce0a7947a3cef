/*
 * Tests the pixel skin by painting its drawing calls into images. Each test then compares chosen
 * pixels, text regions or whole pictures against pictures drawn with pixel::text and plain fills.
 * The fixture builds a skin for every test from a cover provider that returns a flat red square
 * for known pack ids, so card tests can tell a drawn cover apart from the no-cover fallback.
 * showsText repaints the expected text on its ground colour and counts mismatches in a box one
 * pixel larger than the text. The light helpers flip one lock, mute or solo flag at a time and
 * check that only that light's grown area changes.
 */
#include "Pictures.h"

#include <ui/editor/Layout.h>
#include <ui/skin/PixelFont.h>
#include <ui/skin/PixelSkin.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>
#include <support/Printers.h>

namespace
{
namespace pixelskintest
{
using pictures::argb;
using pixel::cream;
using pixel::navy;
using pixel::steel;

namespace
{
// Pure red appears nowhere else in the skin's palette, so a pixel of exactly this value proves the
// cover image was drawn unchanged.
const juce::Colour placeholderRed { 0xffff0000 };

// Stands in for the built-in covers: a flat square picture for every known
// pack, nothing for any other id.
juce::Image placeholderCover (const juce::String& packId)
{
    // Ids beginning with "vol", and the exact id "starter", get a picture. "unknown", "other" and
    // "x" get an empty image, and the card tests then expect a checkerboard in the cover square.
    if (! packId.startsWith ("vol") && packId != "starter")
        return {};

    // 160 x 160 is bigger than any cover square used below (40 or 46). Because the picture is one
    // flat colour, any downscaling still yields only placeholderRed.
    juce::Image image (juce::Image::ARGB, 160, 160, true);
    image.clear (image.getBounds(), placeholderRed);
    return image;
}

// GoogleTest constructs the fixture anew for each TEST_F, so every test starts from a skin with no
// state left over from another test.
struct PixelSkinTest : ::testing::Test
{
    std::unique_ptr<ui::Skin> skin = ui::makePixelSkin (placeholderCover);

    // Thin forwarder so tests can write paint (...). The scale test is the only caller that passes
    // 2.
    juce::Image paint (int width, int height, const std::function<void (juce::Graphics&)>& draw, int scale = 1)
    {
        return pictures::paint (width, height, draw, scale);
    }
};

// The region shows exactly `text` drawn at (x, y) on `ground`, with one
// pixel of ground around it, so text that is misplaced by one pixel fails.
::testing::AssertionResult showsText (const juce::Image& actual, juce::Colour ground, const juce::String& text, int x, int y, juce::Colour ink, int scale)
{
    // The box starts one pixel left of and above the text and covers 6 * scale columns per
    // character and 7 * scale rows plus margins. For example, "KIT" at (14, 32) with scale 1 gives
    // (13, 31, 19, 9).
    const juce::Rectangle<int> region (x - 1, y - 1, 6 * scale * text.length() + 1, 7 * scale + 2);
    // Only pixels inside region matter: outside it the expected picture is blank, and
    // differencesIn below counts only within region.
    const auto expected = pictures::paint (actual.getWidth(), actual.getHeight(), [&] (juce::Graphics& g)
                                           {
                                               g.setColour (ground);
                                               g.fillRect (region);
                                               pixel::text (g, text, x, y, ink, scale); });

    // Returns a count of differing pixels, not a list, so a failure reports how many pixels differ
    // but not where.
    const auto wrong = pictures::differencesIn (actual, expected, region);

    if (wrong == 0)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << wrong << " pixels differ from \"" << text << "\" at (" << x << ", " << y << ")";
}

// Only the name is set. Overview, playhead, lights, caption, lines and the missing flag keep their
// defaults, and each test fills in what it needs.
ui::ScreenInfo namedScreen (const juce::String& name)
{
    ui::ScreenInfo info;
    info.name = name;
    return info;
}

// Matches the editor screen. The text area starts at x 9 and is 214 - 9 - 9 = 196 columns wide,
// which the screen tests below rely on.
const juce::Rectangle<int> screenBounds { 0, 0, 214, 104 };
// The 72 x 70 canvases used with this pad leave room right of and below it for the shadow, which
// the colour test reads at (69, 67).
const juce::Rectangle<int> padBounds { 3, 4, 65, 62 };
} // namespace

// Samples single pixels of the fixed hat sprite. The dither cases follow the parity of x + y: at
// row 25, x 5 is steel and x 6 is navy.
TEST_F (PixelSkinTest, SpriteHasOutlineSeamStarAndDither)
{
    const auto sprite = pixel::hatSprite();
    // Stop at once if the size is wrong, since every coordinate below assumes 46 x 40.
    ASSERT_EQ (sprite.getBounds(), juce::Rectangle<int> (0, 0, 46, 40));

    struct Case
    {
        int x, y;
        juce::Colour colour;
        const char* why;
    };

    const Case cases[] = {
        { 0, 0, juce::Colours::transparentBlack, "far outside" },
        { 1, 25, juce::Colours::transparentBlack, "three pixels left of the band" },
        { 2, 25, cream, "outer outline, two pixels out" },
        { 3, 25, cream, "outer outline, one pixel out" },
        { 4, 25, navy, "navy edge of the band" },
        { 5, 25, steel, "crown dither, x + y even" },
        { 6, 25, navy, "crown dither, x + y odd" },
        { 22, 12, navy, "seam where the dither would be steel" },
        { 22, 14, steel, "below the seam the dither resumes" },
        { 22, 8, cream, "the gap between the lobes is outside" },
        { 31, 13, cream, "tip of the star" },
        { 30, 13, navy, "beside the star" },
        { 27, 15, cream, "star's widest row" },
        { 26, 15, navy, "left of the star's widest row" },
        { 25, 15, steel, "crown dither beyond the star's border" },
        { 20, 27, navy, "top row of the brim" },
        { 20, 29, cream, "brim dither, x + y odd" },
        { 21, 29, steel, "brim dither, x + y even" },
        { 20, 35, navy, "bottom edge of the brim" },
        { 20, 36, cream, "outline below the brim" },
        { 20, 38, juce::Colours::transparentBlack, "three below the brim" },
    };

    // Compares packed ARGB values, so transparentBlack must match exactly 0 and not merely some
    // transparent colour.
    for (const auto& c : cases)
        EXPECT_EQ (argb (sprite, c.x, c.y), c.colour.getARGB()) << c.why << " (" << c.x << ", " << c.y << ")";
}

// A box the size of the sprite draws it one pixel per pixel, so the picture can be checked against
// the sprite pixel by pixel.
TEST_F (PixelSkinTest, LogoIsTheSpriteAtItsOwnSize)
{
    const auto picture = paint (70, 60, [&] (juce::Graphics& g)
                                { skin->drawLogo (g, { 18, 12, 46, 40 }); });
    const auto sprite = pixel::hatSprite();

    // Equal ink bounds show nothing is painted outside the sprite's own footprint, which the loop
    // below cannot see.
    EXPECT_EQ (pictures::inkBounds (picture), pictures::inkBounds (sprite).translated (18, 12));

    // ASSERT stops at the first bad pixel instead of reporting up to 1840 failures.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 46; ++x)
            ASSERT_EQ (argb (picture, 18 + x, 12 + y), argb (sprite, x, y)) << x << ' ' << y;
}

TEST_F (PixelSkinTest, BackgroundNameAndWindow)
{
    const auto picture = paint (160, 90, [&] (juce::Graphics& g)
                                {
                                    // One call draws two texts: the fixed "ZVR-1" at the given
                                    // point at scale 1, and the pack name uppercased at scale 2,
                                    // 12 rows lower.
                                    skin->drawName (g, { 4, 2 }, "vol.8");
                                    const auto content = skin->drawWindow (g, { 10, 30, 100, 50 }, "KIT", false);
                                    // The content is inset 1 column on each side, 12 rows from the
                                    // top and 1 row from the bottom: (10, 30, 100, 50) gives (11,
                                    // 42, 98, 37).
                                    EXPECT_EQ (content, juce::Rectangle<int> (11, 42, 98, 37));
                                    const auto dark = skin->drawWindow (g, { 120, 30, 30, 5 }, "X", true);
                                    // A window shorter than its header gives a content area of
                                    // height 0 rather than a negative one.
                                    EXPECT_EQ (dark, juce::Rectangle<int> (121, 36, 28, 0)); });

    EXPECT_TRUE (showsText (picture, juce::Colours::transparentBlack, "ZVR-1", 4, 2, steel, 1));
    EXPECT_TRUE (showsText (picture, juce::Colours::transparentBlack, "VOL.8", 4, 14, cream, 2));

    // The shadow sits 4 pixels right of and below the window, whose last column is 109 and last
    // row 79.
    EXPECT_EQ (argb (picture, 113, 83), steel.getARGB()); // shadow corner
    EXPECT_EQ (argb (picture, 113, 33), 0u); // shadow starts 4 down
    EXPECT_EQ (argb (picture, 10, 60), navy.getARGB()); // outline
    EXPECT_EQ (argb (picture, 60, 40), navy.getARGB()); // line under the title bar
    EXPECT_EQ (argb (picture, 60, 41), cream.getARGB()); // body
    EXPECT_EQ (argb (picture, 60, 60), cream.getARGB()); // light body
    // The title starts 4 columns in from the outline and 2 rows below the top edge.
    EXPECT_TRUE (showsText (picture, cream, "KIT", 14, 32, navy, 1));

    const auto darkPicture = paint (120, 90, [&] (juce::Graphics& g)
                                    { skin->drawWindow (g, { 10, 30, 100, 50 }, "PADS", true); });
    // In a dark window the row just under the title line stays cream, while the content area from
    // (11, 42) to (108, 78) is filled navy.
    EXPECT_EQ (argb (darkPicture, 60, 41), cream.getARGB());
    EXPECT_EQ (argb (darkPicture, 11, 42), navy.getARGB());
    EXPECT_EQ (argb (darkPicture, 108, 78), navy.getARGB());
    EXPECT_EQ (argb (darkPicture, 60, 60), navy.getARGB());

    const auto decorations = paint (580, 360, [&] (juce::Graphics& g)
                                    { skin->drawDecorations (g, { 0, 0, 580, 360 }); });
    // drawDecorations paints nothing in this skin.
    EXPECT_TRUE (pictures::inkBounds (decorations).isEmpty());

    const auto background = paint (20, 20, [&] (juce::Graphics& g)
                                   { skin->drawBackground (g, { 2, 3, 10, 10 }); });
    // The background is filled exactly to the given rectangle, with nothing beyond it.
    EXPECT_EQ (pictures::inkBounds (background), juce::Rectangle<int> (2, 3, 10, 10));
    EXPECT_EQ (argb (background, 5, 5), navy.getARGB());
}

// Rule traced by the cases: a name up to 16 characters uses scale 2 (16 x 12 = 192 of 196
// columns). Longer names use scale 1, with up to 32 characters (192 columns) per line, words
// broken at spaces when possible, and two lines at most.
TEST_F (PixelSkinTest, ScreenNameIsFittedToTheTextArea)
{
    struct Case
    {
        juce::String name;
        juce::StringArray lines;
        int scale;
    };

    // Forty characters with no spaces, so breaking can only happen mid-word, at column 32.
    const juce::String forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD";
    const juce::String eighty = forty + forty;

    // The leading-space case takes 32 characters, space included, for the first line but does not
    // draw the space, leaving 31 letters. An overlong second line keeps 30 characters plus "..",
    // so it still fits 32 cells.
    const Case cases[] = {
        { "Kick Dusty 04", { "KICK DUSTY 04" }, 2 },
        { "ABCDEFGHIJKLMNOP", { "ABCDEFGHIJKLMNOP" }, 2 },
        { "ABCDEFGHIJKLMNOPQ", { "ABCDEFGHIJKLMNOPQ" }, 1 },
        { forty.substring (0, 32), { forty.substring (0, 32) }, 1 },
        { forty, { forty.substring (0, 32), forty.substring (32) }, 1 },
        { "Snare Crunchy Vinyl Room Tight 128", { "SNARE CRUNCHY VINYL ROOM TIGHT", "128" }, 1 },
        { "Snare Crunchy Vinyl Room Tighter 1", { "SNARE CRUNCHY VINYL ROOM TIGHTER", "1" }, 1 },
        { " " + forty.substring (0, 38), { forty.substring (0, 31), forty.substring (31, 38) }, 1 },
        { eighty, { eighty.substring (0, 32), eighty.substring (32, 62) + ".." }, 1 },
        { "Hat " + eighty, { "HAT", eighty.substring (0, 30) + ".." }, 1 },
    };

    for (const auto& c : cases)
    {
        // The screen is drawn into 220 x 110 so that anything spilling past the 214 x 104 bounds
        // would also be compared.
        const auto actual = paint (220, 110, [&] (juce::Graphics& g)
                                   { skin->drawScreen (g, screenBounds, namedScreen (c.name)); });

        // The name occupies the rows above the waveform box.
        const juce::Rectangle<int> nameRows (0, 0, 214, 32);
        // The expected picture draws the lines at x 9, starting at y 9, with one line pitch of 9 *
        // scale rows.
        const auto expected = paint (220, 110, [&] (juce::Graphics& g)
                                     {
                                         g.setColour (navy);
                                         g.fillRect (screenBounds);
                                         for (int i = 0; i < c.lines.size(); ++i)
                                             pixel::text (g, c.lines[i], 9, 9 + 9 * c.scale * i, cream, c.scale); });

        // Only the 32 name rows are compared, so the waveform, playhead and bottom row cannot
        // affect this test.
        EXPECT_EQ (pictures::differencesIn (actual, expected, nameRows), 0) << c.name;
    }
}

TEST_F (PixelSkinTest, WaveformColumnsAroundThePlayhead)
{
    // 214 x 104: text width 196, waveform box 88, half 23, centre line y 55.
    auto info = namedScreen ("KICK");
    // Four peaks spread over 196 columns, so each peak covers 49 columns: 0, 0.5, 1 and 1.
    info.overview = { 0.0f, 0.5f, 1.0f, 1.0f };

    struct Case
    {
        float playhead;
        int playColumn; // -1: none
    };

    // The playhead column is playhead * 196 rounded. 0.75 gives exactly 147, 0.52 gives 101.92,
    // which becomes 102, and a negative playhead draws no line.
    for (const auto& c : { Case { -1.0f, -1 }, Case { 0.0f, 0 }, Case { 0.75f, 147 }, Case { 0.52f, 102 } })
    {
        info.playhead = c.playhead;
        const auto picture = paint (220, 110, [&] (juce::Graphics& g)
                                    { skin->drawScreen (g, screenBounds, info); });
        // Columns before the playhead are cream and columns from it onward are steel. With no
        // playhead every bar is cream.
        const auto columnColour = [&] (int column)
        { return c.playColumn < 0 || column < c.playColumn ? cream : steel; };

        // Peaks map to columns by c * 4 / 196: 0-48 silent, 49-97 half (11), 98-195 full (22).
        for (int column = 0; column < 196; column += 1)
        {
            // Waveform column 0 is at x 9, the left edge of the text area.
            const auto x = 9 + column;

            if (column == c.playColumn)
            {
                // The playhead is a cream line over rows 32 to 78, drawn in place of that column's
                // bar.
                for (int y = 32; y < 79; ++y)
                    ASSERT_EQ (argb (picture, x, y), cream.getARGB()) << "playhead line " << column << ' ' << y;

                continue;
            }

            // Bar half-heights for the three peak levels, taken from the existing comment above:
            // silent, 11 and 22.
            const auto a = column < 49 ? 0 : (column < 98 ? 11 : 22);

            if (a == 0)
            {
                // A silent column shows only the steel centre line at row 55, with navy directly
                // above it.
                EXPECT_EQ (argb (picture, x, 55), steel.getARGB()) << "centre line " << column;
                EXPECT_EQ (argb (picture, x, 54), navy.getARGB()) << column;
                continue;
            }

            // A bar of half-height a covers rows 55 - a to 55 + a - 1, that is 2a rows. The two
            // navy checks pin both ends to the exact row.
            EXPECT_EQ (argb (picture, x, 55 - a), columnColour (column).getARGB()) << column;
            EXPECT_EQ (argb (picture, x, 55 + a - 1), columnColour (column).getARGB()) << column;
            EXPECT_EQ (argb (picture, x, 55 - a - 1), navy.getARGB()) << column;
            EXPECT_EQ (argb (picture, x, 55 + a), navy.getARGB()) << column;
        }

        if (c.playColumn < 0)
        {
            // With no playhead, row 32, where the line would begin, stays navy across the whole
            // text area.
            for (int x = 9; x < 205; ++x)
                EXPECT_EQ (argb (picture, x, 32), navy.getARGB()) << "no playhead line at " << x;
        }
    }
}

// A screen that shows a message draws nothing else: each case starts from a busy screen with
// overview, playhead, all three lights and a caption, yet expects only navy and text.
TEST_F (PixelSkinTest, ScreenMessagesShowAlone)
{
    struct Case
    {
        ui::ScreenInfo info;
        std::function<void (juce::Graphics&)> expected;
    };

    auto busy = namedScreen ("KICK");
    busy.overview = { 1.0f, 0.5f };
    busy.playhead = 0.3f;
    busy.locked = busy.muted = busy.soloed = true;
    busy.caption = "PREVIEW 07 F#1";

    auto withLines = busy;
    // Message lines win over the name: "KICK" is still set but must not appear. The first line is
    // cream and the others steel, 11 rows apart from y 8.
    withLines.lines = { "Vol. 8 sounds not found", "Looking in your Music folder", "Drum Kits" };

    auto missing = busy;
    // With no name, the missing flag chooses between "FILE MISSING" in cream and "NO SOUND" in
    // steel, both at scale 2.
    missing.name = {};
    missing.missing = true;

    auto empty = missing;
    empty.missing = false;

    const Case cases[] = {
        { withLines, [] (juce::Graphics& g)
          {
              pixel::text (g, "VOL. 8 SOUNDS NOT FOUND", 9, 8, cream, 1);
              pixel::text (g, "LOOKING IN YOUR MUSIC FOLDER", 9, 19, steel, 1);
              pixel::text (g, "DRUM KITS", 9, 30, steel, 1);
          } },
        { missing, [] (juce::Graphics& g)
          { pixel::text (g, "FILE MISSING", 9, 9, cream, 2); } },
        { empty, [] (juce::Graphics& g)
          { pixel::text (g, "NO SOUND", 9, 9, steel, 2); } },
    };

    for (const auto& c : cases)
    {
        const auto actual = paint (220, 110, [&] (juce::Graphics& g)
                                   { skin->drawScreen (g, screenBounds, c.info); });
        const auto expected = paint (220, 110, [&] (juce::Graphics& g)
                                     {
                                         g.setColour (navy);
                                         g.fillRect (screenBounds);
                                         c.expected (g); });

        // Whole-picture equality also proves that the lights and caption of the busy record are
        // absent.
        EXPECT_TRUE (pictures::same (actual, expected)) << c.info.lines.joinIntoString ("|") << c.info.missing;
    }
}

// The bottom row holds the three lights at the left and a right-aligned caption.
TEST_F (PixelSkinTest, ScreenBottomRowLightsAndCaption)
{
    auto info = namedScreen ("KICK");
    info.caption = "PREVIEW 07 F#1";
    info.locked = true;

    auto picture = paint (220, 110, [&] (juce::Graphics& g)
                          { skin->drawScreen (g, screenBounds, info); });

    // Bottom row at 104 - 16 - 3 = 85; caption ends at the text area's right edge.
    EXPECT_TRUE (showsText (picture, navy, "PREVIEW 07 F#1", 9 + 196 - 84 + 1, 87, steel, 1));
    // A lit lock is filled cream with the padlock cut out in navy.
    EXPECT_EQ (argb (picture, 9, 85), cream.getARGB());
    EXPECT_EQ (argb (picture, 10, 86), cream.getARGB());
    // The lock light's padlock shackle pixel, drawn in navy on the cream fill.
    EXPECT_EQ (argb (picture, 13, 87), navy.getARGB()); // padlock shackle
    // Mute is off, so its box is only a steel outline around navy.
    EXPECT_EQ (argb (picture, 23, 85), steel.getARGB()); // mute off: steel on navy
    EXPECT_EQ (argb (picture, 24, 86), navy.getARGB());

    // With a name present, missing does not replace the screen. It only swaps the caption for
    // "FILE MISSING" in cream: 12 x 6 = 72, so x = 9 + 196 - 72 + 1 = 134.
    info.locked = false;
    info.missing = true;
    picture = paint (220, 110, [&] (juce::Graphics& g)
                     { skin->drawScreen (g, screenBounds, info); });
    EXPECT_TRUE (showsText (picture, navy, "FILE MISSING", 9 + 196 - 72 + 1, 87, cream, 1));
    // With lock off, the same pixels turn steel outline, navy inside and steel padlock.
    EXPECT_EQ (argb (picture, 9, 85), steel.getARGB());
    EXPECT_EQ (argb (picture, 10, 86), navy.getARGB());
    EXPECT_EQ (argb (picture, 13, 87), steel.getARGB());
}

// Pad lights are 11 x 11 at 12-column steps along row 48, ending at column 61 of a 65-wide pad.
// Screen lights are 11 x 11 at 14-column steps along row 85, the bottom-row offset the test above
// uses.
TEST_F (PixelSkinTest, LightAreasLieInsideTheEditorsPadAndScreen)
{
    const juce::Rectangle<int> pad (0, 0, 65, 62);
    const juce::Rectangle<int> expectedPad[] = { { 27, 48, 11, 11 }, { 39, 48, 11, 11 }, { 51, 48, 11, 11 } };
    const juce::Rectangle<int> expectedScreen[] = { { 9, 85, 11, 11 }, { 23, 85, 11, 11 }, { 37, 85, 11, 11 } };

    for (const auto light : ui::allLights)
    {
        // The light's enum value indexes the expected arrays, so allLights must list lock, mute
        // and solo in the order of their values.
        const auto i = static_cast<size_t> (light);
        EXPECT_EQ (skin->getPadLightArea (pad, light), expectedPad[i]);
        EXPECT_EQ (skin->getScreenLightArea (screenBounds, light), expectedScreen[i]);
        EXPECT_TRUE (pad.contains (skin->getPadLightArea (pad, light)));
        EXPECT_TRUE (screenBounds.contains (skin->getScreenLightArea (screenBounds, light)));
        // Light areas move with the pad, so they are relative to the pad's origin and not
        // absolute.
        EXPECT_EQ (skin->getPadLightArea (pad.translated (263, 277), light), expectedPad[i].translated (263, 277));
    }
}

namespace
{
// Maps lock to locked, mute to muted and every other light to soloed. It works for any record with
// those three bool members and returns a reference so the caller can flip it.
template <typename Record>
bool& flagOf (Record& record, ui::Light light)
{
    return light == ui::Light::lock ? record.locked : (light == ui::Light::mute ? record.muted : record.soloed);
}

// Flips each light of the record in turn: some pixels change, and all of
// them lie in that light's area grown by 1, where the editor hit-tests it.
template <typename Record, typename Draw, typename AreaOf>
void expectEachLightChangesOnlyItsArea (const Record& record, int width, int height, Draw draw, AreaOf areaOf)
{
    for (const auto light : ui::allLights)
    {
        // The copy leaves the caller's record unchanged, so each light is compared against the
        // same starting state.
        auto toggled = record;
        flagOf (toggled, light) = ! flagOf (toggled, light);

        const auto before = pictures::paint (width, height, [&] (juce::Graphics& g)
                                             { draw (g, record); });
        const auto after = pictures::paint (width, height, [&] (juce::Graphics& g)
                                            { draw (g, toggled); });
        // Growing by 1 allows a one-pixel border around the light area, matching the area the
        // editor hit-tests.
        const auto grown = areaOf (light).expanded (1);
        const auto changed = pictures::differences (before, after);
        // A flag that changes nothing fails here, because an empty difference would make the
        // containment loop pass without checking anything.
        EXPECT_FALSE (changed.empty()) << "light " << (int) light;

        for (const auto& p : changed)
            EXPECT_TRUE (grown.contains (p)) << "light " << (int) light << " changed (" << p.x << ", " << p.y << ")";
    }
}
} // namespace

TEST_F (PixelSkinTest, TogglingALightChangesOnlyItsGrownArea)
{
    // Six looks cover the default pad, selected, lit, hovered, silenced with mute, and selected
    // with solo and lock, so lights are checked over every face colour.
    std::vector<ui::PadLook> pads (6);
    pads[1].selected = true;
    pads[2].lit = true;
    pads[3].hovered = true;
    pads[4].silenced = pads[4].muted = true;
    pads[5].selected = pads[5].soloed = pads[5].locked = true;

    // Taken by value so that setting noteName does not touch the vector.
    for (auto look : pads)
    {
        look.noteName = "C#1";
        expectEachLightChangesOnlyItsArea (
            look,
            72,
            70,
            [&] (juce::Graphics& g, const ui::PadLook& l)
            { skin->drawPad (g, padBounds, l); },
            [&] (ui::Light light)
            { return skin->getPadLightArea (padBounds, light); });
    }

    // A one-line name and a two-line wrapped name, each with waveform, playhead and caption, show
    // that a light's redraw does not reach the name, waveform or caption.
    for (auto info : { namedScreen ("KICK"), namedScreen ("A NAME THAT IS LONG ENOUGH TO WRAP ONTO TWO LINES") })
    {
        info.overview = { 1.0f, 0.2f, 0.7f };
        info.playhead = 0.4f;
        info.caption = "PREVIEW 03 D1";
        expectEachLightChangesOnlyItsArea (
            info,
            220,
            110,
            [&] (juce::Graphics& g, const ui::ScreenInfo& i)
            { skin->drawScreen (g, screenBounds, i); },
            [&] (ui::Light light)
            { return skin->getScreenLightArea (screenBounds, light); });
    }
}

// Lit decides the face (steel) over selected (cream). Selected or lit turns the text navy. On a
// navy face, silenced or empty dims the number from cream to steel.
TEST_F (PixelSkinTest, PadColoursFollowSelectionLightAndSilence)
{
    struct Case
    {
        bool selected, lit, silenced, empty;
        juce::Colour face, border, number, note;
    };

    const Case cases[] = {
        { false, false, false, false, navy, steel, cream, steel },
        { true, false, false, false, cream, navy, navy, navy },
        { false, true, false, false, steel, steel, navy, navy },
        { true, true, false, false, steel, navy, navy, navy },
        { false, false, true, false, navy, steel, steel, steel },
        { false, false, false, true, navy, steel, steel, steel },
        { true, false, true, true, cream, navy, navy, navy },
        { false, true, true, false, steel, steel, navy, navy },
    };

    for (const auto& c : cases)
    {
        ui::PadLook look;
        look.number = 1;
        look.noteName = "C1";
        look.selected = c.selected;
        look.lit = c.lit;
        look.silenced = c.silenced;
        look.emptyOrMissing = c.empty;

        const auto picture = paint (72, 70, [&] (juce::Graphics& g)
                                    { skin->drawPad (g, padBounds, look); });
        const auto where = ::testing::Message() << "selected " << c.selected << " lit " << c.lit << " silenced " << c.silenced << " empty " << c.empty;

        // (43, 29) lies in the face clear of text. (3, 34) is on the pad's left outline.
        EXPECT_EQ (argb (picture, 43, 29), c.face.getARGB()) << where;
        EXPECT_EQ (argb (picture, 3, 34), c.border.getARGB()) << where;
        EXPECT_EQ (argb (picture, 69, 67), steel.getARGB()) << where; // shadow
        // The shadow is one pixel deep: (69, 67) is shadow and (70, 68) is empty.
        EXPECT_EQ (argb (picture, 70, 68), 0u) << where;
        // The number is zero-padded to two digits at scale 2, 5 pixels in from the pad's top-left
        // corner. The note name sits at row 55.
        EXPECT_TRUE (showsText (picture, c.face, "01", 8, 9, c.number, 2)) << where;
        EXPECT_TRUE (showsText (picture, c.face, "C1", 8, 55, c.note, 1)) << where;
    }
}

TEST_F (PixelSkinTest, HoverDotsOnlyOnUnselectedPads)
{
    ui::PadLook look;
    look.hovered = true;

    const auto hovered = paint (72, 70, [&] (juce::Graphics& g)
                                { skin->drawPad (g, padBounds, look); });

    // Frame one inside the outline: rows 5 and 64, columns 4 and 66.
    struct Case
    {
        int x, y;
        juce::Colour colour;
    };

    // Dots fall on alternate pixels of the frame, and all four corners are dotted: (4, 5) and (6,
    // 5) are cream while (5, 5) is navy.
    for (const auto& c : { Case { 4, 5, cream }, Case { 5, 5, navy }, Case { 6, 5, cream }, Case { 66, 5, cream }, Case { 66, 6, navy }, Case { 66, 63, cream }, Case { 66, 64, cream }, Case { 4, 64, cream }, Case { 5, 64, navy }, Case { 4, 63, cream }, Case { 4, 62, navy } })
        EXPECT_EQ (argb (hovered, c.x, c.y), c.colour.getARGB()) << c.x << ", " << c.y;

    look.hovered = false;
    // Hover changes only the dots. The top and bottom rows each hold 32 dots over columns 4 to 66,
    // each side column holds 30 dots over rows 5 to 63, and the two top corners are counted twice:
    // 64 + 60 - 2 = 122.
    EXPECT_EQ (pictures::differences (hovered, paint (72, 70, [&] (juce::Graphics& g)
                                                      { skin->drawPad (g, padBounds, look); }))
                   .size(),
               32u * 2 + 30u * 2 - 2u);

    look.selected = true;
    const auto selected = paint (72, 70, [&] (juce::Graphics& g)
                                 { skin->drawPad (g, padBounds, look); });
    look.hovered = true;
    // A selected pad ignores hover, so its picture is identical with hover on or off.
    EXPECT_TRUE (pictures::same (selected, paint (72, 70, [&] (juce::Graphics& g)
                                                  { skin->drawPad (g, padBounds, look); })));
}

// Dim text is steel, text on dark is cream and other text is navy, with dim winning over dark.
// Text is uppercased and centred vertically in every case, even for Justification::right.
TEST_F (PixelSkinTest, LabelsArePlacedByJustification)
{
    struct Case
    {
        const char* text;
        juce::Rectangle<int> box;
        juce::Justification justification;
        bool dim, onDark;
        int x, y;
        juce::Colour colour;
    };

    // Centring uses the ink width of 6n - 1 with the odd half rounded up: "level" is 29 wide, so
    // 134 + 16 = 150. Right alignment puts the last ink column at the box's edge: 190 + 60 - 35 =
    // 215. The 9-row box at y 37 puts the text at y 38.
    const Case cases[] = {
        { "level", { 134, 30, 60, 7 }, juce::Justification::centred, false, false, 150, 30, navy },
        { "0.0 dB", { 182, 11, 40, 7 }, juce::Justification::centredLeft, false, false, 182, 11, navy },
        { "C1-D#2", { 190, 37, 60, 7 }, juce::Justification::centredRight, true, true, 215, 37, steel },
        { "E2-G3", { 190, 37, 60, 9 }, juce::Justification::right, false, true, 221, 38, cream },
        { "OFF", { 167, 28, 60, 7 }, juce::Justification::horizontallyCentred, false, false, 189, 28, navy },
    };

    for (const auto& c : cases)
    {
        const auto picture = paint (260, 50, [&] (juce::Graphics& g)
                                    { skin->drawLabel (g, c.text, c.box, c.justification, c.dim, c.onDark); });
        EXPECT_TRUE (showsText (picture, juce::Colours::transparentBlack, juce::String (c.text).toUpperCase(), c.x, c.y, c.colour, 1)) << c.text;
    }
}

// The pack name keeps clear of the SIZE and PACKS buttons right of it: a
// name too wide at scale 2 drops to scale 1, and one too wide even then is
// cut short with "..".
TEST_F (PixelSkinTest, NameStaysLeftOfTheButtonsBesideIt)
{
    // Both positions come from the editor layout, so this test follows any change to the editor
    // layout.
    const auto at = ui::layout::namePoint;
    const auto buttons = ui::layout::sizeBounds.getX();

    const struct Case
    {
        const char* name;
        const char* shown;
        int scale;
    } cases[] = {
        { "VOL. 8", "VOL. 8", 2 },
        { "VOL. 123", "VOL. 123", 2 },
        { "STARTER KIT", "STARTER KIT", 1 },
        { "MY OWN DRUM PACK NUMBER TWO", "MY OWN DRUM PACK..", 1 },
    };

    for (const auto& c : cases)
    {
        const auto picture = paint (ui::layout::canvasWidth, 60, [&] (juce::Graphics& g)
                                    { skin->drawName (g, at, c.name); });
        // getRight is exclusive, so this leaves at least three empty columns before the buttons.
        EXPECT_TRUE (pictures::inkBounds (picture).getRight() < buttons - 2) << c.name << " reaches " << pictures::inkBounds (picture).getRight();
        // Scale 1 text is placed 3 rows lower than scale 2 text, below the "ZVR-1" line.
        EXPECT_TRUE (showsText (picture, juce::Colours::transparentBlack, c.shown, at.x, at.y + (c.scale == 2 ? 12 : 15), cream, c.scale)) << c.name;
    }
}

// A shelf card's texts end before its right outline: a state line too long
// for the room beside the cover goes on two lines, a title too long at scale
// 1 is cut short with "..".
TEST_F (PixelSkinTest, CardTextsFitBesideTheCover)
{
    // Cover side = card height - 10, and texts start 7 columns right of the cover: 9 + 40 + 7 =
    // 56.
    const juce::Rectangle<int> card (4, 4, 143, 50); // cover square (9, 9, 40, 40), texts at x 56
    // The state-line colour these cream-card cases expect.
    const auto dimSteel = juce::Colour (0xff6e7d99);

    ui::PackCardLook notFound { "unknown", "VOL. 8", 0, false, false, true };
    auto picture = paint (152, 60, [&] (juce::Graphics& g)
                          { skin->drawPackCard (g, card, notFound); });
    EXPECT_TRUE (showsText (picture, cream, "NOT FOUND:", 56, 31, dimSteel, 1));
    EXPECT_TRUE (showsText (picture, cream, "CLICK", 56, 42, dimSteel, 1));

    for (int y = 5; y < 53; ++y)
        EXPECT_EQ (argb (picture, 146, y), navy.getARGB()) << "right outline at " << y;

    ui::PackCardLook longTitle { "unknown", "MY OWN DRUM PACK NUMBER TWO", 7, false, false, true };
    picture = paint (152, 60, [&] (juce::Graphics& g)
                     { skin->drawPackCard (g, card, longTitle); });
    // The title is cut at a word boundary with "..", in navy at scale 1.
    EXPECT_TRUE (showsText (picture, cream, "MY OWN DRUM..", 56, 16, navy, 1));
    EXPECT_TRUE (showsText (picture, cream, "7 SOUNDS", 56, 31, dimSteel, 1));
}

TEST_F (PixelSkinTest, CardStates)
{
    // Here cover side = 56 - 10 = 46, and texts start at 9 + 46 + 7 = 62.
    const juce::Rectangle<int> card (4, 4, 143, 56); // cover square (9, 9, 46, 46), texts at x 62

    ui::PackCardLook playing { "unknown", "VOL.9", 1234, true, false, true };
    auto picture = paint (152, 64, [&] (juce::Graphics& g)
                          { skin->drawPackCard (g, card, playing); });
    // The playing card is navy inside with a navy outline, and its shadow is offset 2 pixels
    // beyond the card's last column and row.
    EXPECT_EQ (argb (picture, 144, 54), navy.getARGB());
    EXPECT_EQ (argb (picture, 4, 30), navy.getARGB());
    EXPECT_EQ (argb (picture, 148, 61), steel.getARGB());
    EXPECT_EQ (argb (picture, 9, 30), cream.getARGB()); // cover outline
    // The id "unknown" has no cover, so the cover square shows a two-colour checkerboard whose
    // colours alternate by column.
    EXPECT_EQ (argb (picture, 10, 10), steel.getARGB()); // checkerboard, even
    EXPECT_EQ (argb (picture, 11, 10), 0xff5f667fu); // checkerboard, odd
    EXPECT_TRUE (showsText (picture, navy, "VOL.9", 62, 12, cream, 2));
    EXPECT_TRUE (showsText (picture, navy, "1234 SOUNDS", 62, 31, steel, 1));
    EXPECT_TRUE (showsText (picture, navy, "PLAYING", 62, 42, cream, 1));

    playing.hovered = true;
    // Hovering a playing card draws no hover frame and changes nothing.
    EXPECT_TRUE (pictures::same (picture, paint (152, 64, [&] (juce::Graphics& g)
                                                 { skin->drawPackCard (g, card, playing); })));

    ui::PackCardLook noSounds { "unknown", "STARTER KIT", 0, false, true, true };
    picture = paint (152, 64, [&] (juce::Graphics& g)
                     { skin->drawPackCard (g, card, noSounds); });
    // A card that is not playing is cream, and its cover outline and checkerboard colours change
    // with it.
    EXPECT_EQ (argb (picture, 144, 54), cream.getARGB());
    EXPECT_EQ (argb (picture, 9, 30), navy.getARGB());
    EXPECT_EQ (argb (picture, 10, 10), 0xffa8b8d4u);
    EXPECT_EQ (argb (picture, 11, 10), cream.getARGB());
    EXPECT_TRUE (showsText (picture, cream, "STARTER KIT", 62, 16, navy, 1));
    EXPECT_TRUE (showsText (picture, cream, "NOT FOUND:", 62, 31, juce::Colour (0xff6e7d99), 1));
    EXPECT_TRUE (showsText (picture, cream, "CLICK  ", 62, 42, juce::Colour (0xff6e7d99), 1)); // no "PLAYING"

    // Dotted hover frame on the card's own outline.
    for (const auto& [x, y, dotted] : { std::tuple { 4, 4, true }, { 5, 4, false }, { 146, 4, true }, { 146, 58, true }, { 146, 59, true }, { 145, 59, false }, { 4, 58, true }, { 4, 57, false } })
        EXPECT_EQ (argb (picture, x, y), (dotted ? cream : navy).getARGB()) << x << ", " << y;

    // This line is wider than the text room of a shelf card and runs past
    // its right edge; a wider card shows all of it.
    noSounds.hovered = false;
    // A 170-wide card leaves 4 + 170 - 1 - 62 = 111 columns, enough for the 16 x 6 = 96 needed, so
    // the state stays on one line.
    const auto wide = paint (180, 64, [&] (juce::Graphics& g)
                             { skin->drawPackCard (g, card.withWidth (170), noSounds); });
    EXPECT_TRUE (showsText (wide, cream, "NOT FOUND: CLICK", 62, 31, juce::Colour (0xff6e7d99), 1));

    ui::PackCardLook notInstalled { "vol3", "VOL.3", 0, false, false, false };
    picture = paint (152, 64, [&] (juce::Graphics& g)
                     { skin->drawPackCard (g, card, notInstalled); });
    // A pack that is not installed still shows its cover, but the check below expects its red to
    // be changed rather than exact.
    EXPECT_TRUE (showsText (picture, cream, "GET THIS PACK", 62, 31, juce::Colour (0xff6e7d99), 1));

    const auto dimmed = picture.getPixelAt (32, 32);
    EXPECT_NEAR (dimmed.getRed(), 247, 2);
    EXPECT_NEAR (dimmed.getGreen(), 142, 2);
    EXPECT_NEAR (dimmed.getBlue(), 130, 2);

    notInstalled.installed = true;
    notInstalled.soundCount = 7;
    picture = paint (152, 64, [&] (juce::Graphics& g)
                     { skin->drawPackCard (g, card, notInstalled); });
    // Once installed, the cover is drawn unaltered and fills from (10, 10), inside the one-pixel
    // navy outline at (9, 9).
    EXPECT_EQ (argb (picture, 32, 32), placeholderRed.getARGB());
    EXPECT_EQ (argb (picture, 10, 10), placeholderRed.getARGB());
    EXPECT_EQ (argb (picture, 9, 9), navy.getARGB());
    EXPECT_TRUE (showsText (picture, cream, "7 SOUNDS", 62, 31, juce::Colour (0xff6e7d99), 1));
}

TEST_F (PixelSkinTest, ActivityLight)
{
    for (const bool on : { false, true })
    {
        // The light's ink fills exactly its 7 x 7 box. The steel outline is drawn in both states,
        // and the cream inside only when on.
        const auto picture = paint (12, 12, [&] (juce::Graphics& g)
                                    { skin->drawActivityLight (g, { 2, 3, 7, 7 }, on); });
        EXPECT_EQ (pictures::inkBounds (picture), juce::Rectangle<int> (2, 3, 7, 7));
        EXPECT_EQ (argb (picture, 2, 3), steel.getARGB());
        EXPECT_EQ (argb (picture, 8, 9), steel.getARGB());
        EXPECT_EQ (argb (picture, 3, 4), on ? cream.getARGB() : 0u);
        EXPECT_EQ (argb (picture, 7, 8), on ? cream.getARGB() : 0u);
    }
}

TEST_F (PixelSkinTest, AppIconGrid)
{
    // At 103 x 103 each grid cell is one pixel, so the cases below are cell coordinates.
    const auto icon = paint (103, 103, [&] (juce::Graphics& g)
                             { skin->drawAppIcon (g, { 0, 0, 103, 103 }); });

    struct Case
    {
        int c, r;
        juce::Colour colour;
    };

    // Corner cells stay empty while mid-edge cells are filled, with the outline cut back
    // diagonally: (6, 6) is empty and (7, 7) is filled.
    const Case cases[] = {
        { 0, 0, juce::Colours::transparentBlack },
        { 51, 0, cream },
        { 51, 2, cream },
        { 51, 3, navy },
        { 0, 51, cream },
        { 102, 51, cream },
        { 7, 7, cream },
        { 6, 6, juce::Colours::transparentBlack },
        { 8, 8, cream },
        { 9, 9, navy },
        { 95, 95, cream },
        { 96, 96, juce::Colours::transparentBlack },
        { 10, 51, navy },
    };

    for (const auto& c : cases)
        EXPECT_EQ (argb (icon, c.c, c.r), c.colour.getARGB()) << c.c << ", " << c.r;

    // The sprite at (28, 20) and the name at (22, 68), one cell per pixel.
    const auto sprite = pixel::hatSprite();

    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 46; ++x)
        {
            // Only opaque sprite pixels are compared, because transparent ones show the icon's own
            // background.
            if (sprite.getPixelAt (x, y).isOpaque())
            {
                ASSERT_EQ (argb (icon, 28 + x, 20 + y), argb (sprite, x, y)) << x << ' ' << y;
            }
        }

    // The name uses scale 2 and spans 22 to 81 (5 x 12 = 60 columns).
    EXPECT_TRUE (showsText (icon, navy, "ZVR-1", 22, 68, cream, 2));

    // Two pixels per cell in a 206 area; centred and overflowing when narrow.
    EXPECT_TRUE (pictures::same (paint (206, 206, [&] (juce::Graphics& g)
                                        { skin->drawAppIcon (g, { 0, 0, 206, 206 }); }),
                                 pictures::enlarged (icon, 2)));

    // In an 80-pixel box the cells cannot shrink below one pixel. The 103-cell icon is centred at
    // (80 - 103) / 2, which the expected picture truncates to -11, and clipped.
    const auto narrow = paint (100, 100, [&] (juce::Graphics& g)
                               { skin->drawAppIcon (g, { 10, 10, 80, 80 }); });
    const auto shifted = paint (100, 100, [&] (juce::Graphics& g)
                                { g.drawImageAt (icon, 10 - 11, 10 - 11); });
    EXPECT_TRUE (pictures::same (narrow, shifted));
}

// Because scale 2 must equal every scale 1 pixel doubled, no call may depend on anti-aliasing or
// sub-pixel placement.
TEST_F (PixelSkinTest, ScaleTwoIsScaleOneWithEveryPixelDoubled)
{
    const auto scene = [&] (juce::Graphics& g)
    {
        skin->drawBackground (g, { 0, 0, 580, 360 });
        skin->drawLogo (g, { 18, 12, 46, 40 });
        skin->drawName (g, { 74, 20 }, "VOL.8");
        skin->drawWindow (g, { 18, 72, 216, 176 }, "PAD 01   KICK   C1", false);
        skin->drawWindow (g, { 18, 262, 216, 84 }, "KIT", false);
        skin->drawWindow (g, { 252, 14, 310, 332 }, "PADS", true);
        skin->drawLabel (g, "LEVEL", { 134, 230, 60, 7 }, juce::Justification::centred, false, false);
        skin->drawLabel (g, "C1-D#2", { 490, 37, 60, 7 }, juce::Justification::right, true, true);
        skin->drawActivityLight (g, { 339, 37, 7, 7 }, true);

        auto info = namedScreen ("Snare Crunchy Vinyl Room Tight 128");
        info.overview = { 0.2f, 0.9f, 0.4f, 0.05f, 0.7f };
        info.playhead = 0.37f;
        info.muted = true;
        // A long name, a varied overview and a playhead exercise wrapping and waveform drawing at
        // both scales.
        skin->drawScreen (g, { 19, 84, 214, 104 }, info);

        for (int j = 0; j < 16; ++j)
        {
            ui::PadLook look;
            look.number = j + 1;
            // JUCE note names with sharps and an octave, with middle C in octave 3, so note 36 is
            // "C1".
            look.noteName = juce::MidiMessage::getMidiNoteName (36 + j, true, true, 3);
            look.selected = j == 0;
            look.lit = j == 5 || j == 0;
            look.hovered = j == 6;
            look.locked = j % 3 == 0;
            look.soloed = j == 9;
            look.silenced = j != 9;
            look.emptyOrMissing = j == 12;
            const auto c = j % 4, r = j / 4;
            // Pads 1 to 4 fill the bottom row and 13 to 16 the top row, since r counts up from the
            // bottom.
            skin->drawPad (g, { 263 + 74 * c, 64 + 71 * (3 - r), 65, 62 }, look);
        }

        skin->drawPackCard (g, { 260, 34, 143, 50 }, { "other", "VOL.12", 9, true, false, true });
        skin->drawPackCard (g, { 411, 34, 143, 50 }, { "x", "STARTER KIT", 0, false, true, true });
        skin->drawAppIcon (g, { 20, 250, 103, 103 });
    };

    const auto one = paint (580, 360, scene, 1);
    const auto two = paint (580, 360, scene, 2);
    // Each point in the returned list is a pixel where the scale 2 picture differs from the
    // enlarged scale 1 picture.
    const auto wrong = pictures::differences (two, pictures::enlarged (one, 2));
    EXPECT_TRUE (wrong.empty()) << wrong.size() << " pixels differ, first at (" << wrong.front().x << ", " << wrong.front().y << ")";
}
} // namespace pixelskintest
} // namespace
