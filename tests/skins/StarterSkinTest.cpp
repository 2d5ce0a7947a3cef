/*
 * Checks the starter pack's skin as it draws pads with their pictures and grain, lights, the
 * screen, window frames and titles, labels, the logo and name, pack cards, the background and the
 * activity light. The fixture takes its skin and its painters, such as pad and screen, from
 * PackSkinPictures for the starter pack, and SetUp stops a test if the member owned is null. Most
 * tests paint an expected picture from the shared palette and skinkit helpers. They compare it
 * with the skin's output either exactly or by sampled colours within a tolerance, because grain
 * shifts colours slightly. Sizes are given in art pixels and multiplied by each picture's scale.
 */
#include "SkinContract.h"

#include <ui/skin/SkinArt.h>

namespace
{
namespace starterskintest
{
using contract::at;
using contract::meanColour;
using contract::near;

namespace
{
// Palette for the expected drawings; these values must match the skin's own.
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
const juce::Colour yellow { 0xfff6d54d };
const juce::Colour green { 0xff768c47 };
const juce::Colour padCream { 0xfff2e2c0 };

// Film grain moves the mean of a patch by a few steps at most.
constexpr int grainTolerance = 8;

// Bold face, used for pad numbers, label values, pack names and the tag.
juce::Font bold (float size) { return ui::skinkit::font ("Futura", size, "Bold"); }
juce::Font caps (float size) { return ui::skinkit::font ("Futura", size, "Medium").withExtraKerningFactor (0.16f); }

// Darkens a colour toward ink: 0 leaves it unchanged and 1 gives ink. Quiet pads use 0.6, and
// resting faces use 0.2 or less.
juce::Colour mixed (juce::Colour base, float amount) { return base.interpolatedWith (ink, amount); }

// Moves each channel toward white by dividing its distance from 255 by 1.15, so 0 becomes 255 -
// 221.7, which truncates to 33, and 255 stays 255. The result is always opaque.
juce::Colour brightened (juce::Colour c)
{
    const auto channel = [] (juce::uint8 v)
    { return (juce::uint8) (255.0f - (float) (255 - v) / 1.15f); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()));
}

juce::Path rounded (juce::Rectangle<float> area, float corner)
{
    juce::Path path;
    path.addRoundedRectangle (area, corner);
    return path;
}

struct StarterSkinTest : ::testing::Test
    , contract::PackSkinPictures
{
    // Binds the painters to the starter pack.
    StarterSkinTest()
        : PackSkinPictures ("starter")
    {
    }

    // Defaults to scale 4 and the contract's pad area, so most calls pass only the look.
    juce::Image pad (const ui::PadLook& look, int scale = 4, juce::Rectangle<int> area = contract::padArea())
    {
        return PackSkinPictures::pad (look, scale, area);
    }

    // Stops each test before its body runs if owned is null.
    void SetUp() override { ASSERT_NE (owned, nullptr); }
};
} // namespace

TEST_F (StarterSkinTest, PadGroupsColourTheFacesAndQuietPadsTakeCreamText)
{
    struct Case
    {
        int number;
        bool lit, silenced, empty;
        juce::Colour face, numberInk, noteInk;
    };

    // A quiet pad's number is cream at half alpha.
    const auto halfCream = cream.withAlpha ((juce::uint8) 0x80);
    // Note names are drawn at this alpha over the face in every row.
    const auto noteAlpha = (juce::uint8) 0xb2;

    // The rows cover each group colour (pink 1, yellow 7, green 9, cream 16), each darkened by its
    // own amount. Silenced and empty pads darken to 0.6 and take cream text.
    const Case cases[] = {
        { 1, false, false, false, mixed (pink, 0.06f), ink, ink },
        { 7, false, false, false, mixed (yellow, 0.2f), ink, ink },
        { 9, false, false, false, mixed (green, 0.2f), cream, cream },
        { 16, false, false, false, mixed (padCream, 0.04f), ink, ink },
        { 3, false, true, false, mixed (pink, 0.6f), halfCream, cream },
        { 14, false, false, true, mixed (padCream, 0.6f), halfCream, cream },
        // Lit wins over quiet: brightened, with the group's own ink.
        { 5, true, true, false, brightened (yellow), ink, ink },
        { 12, true, false, true, brightened (green), cream, cream },
        { 2, true, false, false, brightened (pink), ink, ink },
    };

    for (const auto& c : cases)
    {
        auto look = contract::padLook (c.number);
        look.lit = c.lit;
        look.silenced = c.silenced;
        look.emptyOrMissing = c.empty;
        SCOPED_TRACE ("pad " + juce::String (c.number) + " lit " + juce::String ((int) c.lit) + " silenced " + juce::String ((int) c.silenced) + " empty " + juce::String ((int) c.empty));

        const auto picture = pad (look);
        // A hit pad sinks 1.5, so the text sample boxes move down with it.
        const auto dy = c.lit ? 1.5f : 0.0f;
        // Below the sparkle, above the lights, right of the texts.
        EXPECT_TRUE (near (meanColour (picture, { 44, 30, 14, 12 }, 4), c.face, grainTolerance));
        // Counts pixels within 24 of the number's ink blended over the face. More than 40 in the
        // 24 by 12 box shows the number was drawn in that ink.
        EXPECT_GT (contract::pixelsNear (picture, { 10, juce::roundToInt (9 + dy), 24, 12 }, 4, c.face.overlaidWith (c.numberInk), 24), 40) << "the number";
        // The same test for the note name, at its fixed alpha, over a smaller box and with a lower
        // count.
        EXPECT_GT (contract::pixelsNear (picture, { 10, juce::roundToInt (47 + dy), 12, 6 }, 4, c.face.overlaidWith (c.noteInk.withAlpha (noteAlpha)), 24), 4) << "the note name";
    }
}

TEST_F (StarterSkinTest, AHitPadSinksOntoItsShadow)
{
    const auto rest = pad (contract::padLook (1));
    auto look = contract::padLook (1);
    look.lit = true;
    const auto lit = pad (look);

    // The face runs from 1.5 to 58.5 at rest, 3 to 60 when hit; its shadow
    // from 3.5 to 60.5 either way.
    EXPECT_EQ (at (rest, 32.0f, 2.2f, 4).getAlpha(), 255);
    // At y 2.2 the resting face covers the pixel, but the hit face starts at 3 and leaves it
    // transparent.
    EXPECT_EQ (at (lit, 32.0f, 2.2f, 4).getAlpha(), 0);
    // At 59.5, below the resting face's end at 58.5, only the shadow shows.
    EXPECT_EQ (at (rest, 32.0f, 59.5f, 4), dropShadow);
    // The hit face reaches 60 and covers that row; the tolerance of 40 allows for grain.
    EXPECT_TRUE (near (at (lit, 32.0f, 59.5f, 4), brightened (pink), 40));
    // At 60.3 the shadow still shows under the hit face, so the shadow does not move when the pad
    // is hit.
    EXPECT_EQ (at (lit, 32.0f, 60.3f, 4), dropShadow);
}

TEST_F (StarterSkinTest, FlowerOnTheSelectedPadAndSparkleOnAHitOne)
{
    // A wide pad keeps the number well away from the pictures: its face is
    // (1.5, 1.5, 117, 75), 1.5 lower when hit.
    const juce::Rectangle<int> area (0, 0, 120, 80);
    // The expected pictures draw the skin's own flower and sparkle art.
    const auto flower = ui::skinkit::Picture::fromMemory (SkinArt::starterflower_png, SkinArt::starterflower_pngSize);
    const auto sparkle = ui::skinkit::Picture::fromMemory (SkinArt::startersparkle_png, SkinArt::startersparkle_pngSize);

    struct Case
    {
        bool selected, lit;
        juce::Point<float> flowerCentre, sparkleCentre; // (0, 0): not shown
    };

    // Selected alone puts the flower in the top-right corner. Hit alone puts the sparkle there.
    // With both, the flower drops 1.5 with the face and the sparkle moves 14 left of it.
    const Case cases[] = {
        { true, false, { 106.5f, 13.5f }, {} },
        { false, true, {}, { 105.5f, 16.0f } },
        { true, true, { 106.5f, 15.0f }, { 91.5f, 16.0f } },
    };

    for (const auto& c : cases)
    {
        auto look = contract::padLook (1);
        look.selected = c.selected;
        look.lit = c.lit;
        SCOPED_TRACE ("selected " + juce::String ((int) c.selected) + " lit " + juce::String ((int) c.lit));

        const auto expected = pictures::paint (
            124,
            84,
            [&] (juce::Graphics& g)
            {
                // A centre at the origin means the picture is not drawn.
                if (! c.flowerCentre.isOrigin())
                    flower.drawFitted (g, juce::Rectangle<float> (17.0f, 17.0f).withCentre (c.flowerCentre));
                if (! c.sparkleCentre.isOrigin())
                    sparkle.drawFitted (g, juce::Rectangle<float> (20.0f, 20.0f).withCentre (c.sparkleCentre));
            },
            4);
        // Only the top-right quarter is compared, away from the number.
        const juce::Rectangle<int> corner (60, 0, 60, 35);
        // darkBounds reduces each picture to the box around its dark pixels at a 0.3 threshold, so
        // the test compares placement rather than exact pixels.
        const auto drawn = contract::darkBounds (pad (look, 4, area), corner, 4, 0.3f);
        const auto wanted = contract::darkBounds (expected, corner, 4, 0.3f);
        // An empty expected box would make the placement check prove nothing.
        EXPECT_FALSE (wanted.isEmpty());
        // The two boxes must agree within 2.
        EXPECT_TRUE (contract::nearlyAt (drawn, wanted, 2));
    }
}

TEST_F (StarterSkinTest, OnASelectedHitPadTheSparkleKeepsClearOfTheNumber)
{
    // The editor's pad: its face is (1.5, 1.5, 62, 57), 1.5 lower when hit.
    // The number and the sparkle's left point share the rows 6 to 24; ink is
    // whatever stands out from the face there.
    constexpr int scale = 4;
    // Art columns 8 to 44 and rows 6 to 24.
    const juce::Rectangle<int> rows (8, 6, 36, 18);

    // Marks each device column that has any pixel more than 60 from the ground colour. The vector
    // starts at column 0, so its indices are absolute device columns.
    const auto inkedColumns = [&] (const juce::Image& picture, juce::Colour ground)
    {
        std::vector<bool> inked ((size_t) (rows.getRight() * scale), false);

        for (int y = rows.getY() * scale; y < rows.getBottom() * scale; ++y)
            for (int x = rows.getX() * scale; x < rows.getRight() * scale; ++x)
                if (contract::channelDistance (picture.getPixelAt (x, y), ground) > 60)
                    inked[(size_t) x] = true;

        return inked;
    };

    // Runs every pad number, since each number has its own width.
    for (int number = 1; number <= 16; ++number)
    {
        SCOPED_TRACE ("pad " + juce::String (number));
        auto look = contract::padLook (number);
        look.selected = true;
        const auto selected = pad (look);
        look.lit = true;
        const auto hit = pad (look);

        // The number stands where it stood before the pad was hit, give or
        // take an edge pixel: ink running on from it is the sparkle touching
        // it; else the next ink is the sparkle's.
        const auto numberColumns = inkedColumns (selected, meanColour (selected, { 20, 30, 20, 10 }, scale));
        // The ground sample starts 2 lower on the hit pad, following the face's drop of 1.5.
        const auto hitColumns = inkedColumns (hit, meanColour (hit, { 20, 32, 20, 10 }, scale));
        // One past the selected pad's last inked column, which is where the number ends.
        const auto numberEnd = std::find (numberColumns.rbegin(), numberColumns.rend(), true).base() - numberColumns.begin();
        // The number must reach past art column 16, or the search below would start in the wrong
        // place.
        ASSERT_GT (numberEnd, 16 * scale) << "the number";
        // Starting from the number's last column, finds the first blank column in the hit picture;
        // ink that runs on from the number here means the sparkle touches it.
        const auto inkEnd = std::find (hitColumns.begin() + numberEnd - 1, hitColumns.end(), false) - hitColumns.begin();
        // The next inked column after that gap is where the sparkle begins.
        const auto sparkleStart = std::find (hitColumns.begin() + inkEnd, hitColumns.end(), true) - hitColumns.begin();
        // Converts a device column to art pixels for the failure messages.
        const auto artPixels = [] (std::ptrdiff_t column)
        { return juce::String ((float) column / scale); };

        // The number may run on by at most 2 device columns, which is half an art pixel at scale
        // 4.
        EXPECT_LE (inkEnd, numberEnd + 2) << "the number runs on to " << artPixels (inkEnd);
        EXPECT_LT (sparkleStart, rows.getRight() * scale) << "the sparkle";
        // The blank gap must be at least scale device columns wide, which is one art pixel.
        EXPECT_GE (sparkleStart - inkEnd, scale) << "the number ends at " << artPixels (inkEnd) << ", the sparkle starts at " << artPixels (sparkleStart);
    }
}

TEST_F (StarterSkinTest, GrainOffsetsFollowThePadNumber)
{
    struct Case
    {
        int number;
        bool silenced;
        juce::Point<float> offset;
        juce::Colour face;
        float grain; // half as much on a dark face
    };

    // Each row pins one pad's grain offset. Silenced rows use the darker face and half the grain.
    const Case cases[] = {
        { 1, false, { 23, 37 }, mixed (pink, 0.06f), 0.12f },
        { 3, true, { 5, 47 }, mixed (pink, 0.6f), 0.06f },
        { 16, false, { 48, 16 }, mixed (padCream, 0.04f), 0.12f },
        { 9, false, { 15, 13 }, mixed (green, 0.2f), 0.12f },
        { 10, true, { 38, 50 }, mixed (green, 0.6f), 0.06f },
    };

    // The resting face within the contract's pad area, with corner 8.
    const juce::Rectangle<float> face (1.5f, 1.5f, 62.0f, 57.0f);
    // The compared patch in art pixels, multiplied by each run's scale.
    const juce::Rectangle<int> patch (44, 28, 16, 16);

    // The same art-pixel offset must match at both scales.
    for (const auto scale : { 2, 3 })
        for (const auto& c : cases)
        {
            SCOPED_TRACE ("pad " + juce::String (c.number) + " at scale " + juce::String (scale));
            const auto expectedWith = [&] (juce::Point<float> offset)
            {
                return pictures::paint (
                    69,
                    66,
                    [&] (juce::Graphics& g)
                    {
                        g.setColour (c.face);
                        g.fillRoundedRectangle (face, 8.0f);
                        ui::skinkit::fillGrain (g, rounded (face, 8.0f), cream, c.grain, offset);
                    },
                    scale);
            };

            auto look = contract::padLook (c.number);
            look.silenced = c.silenced;
            const auto drawn = pad (look, scale);
            // The row's offset reproduces the patch exactly.
            EXPECT_EQ (pictures::differencesIn (drawn, expectedWith (c.offset), patch * scale), 0);
            // A zero offset does not reproduce it, so the offset really moves the grain.
            EXPECT_GT (pictures::differencesIn (drawn, expectedWith ({}), patch * scale), 0);
        }
}

TEST_F (StarterSkinTest, LightsAreLettersWithATabWhenOn)
{
    // Each pair maps a screen area or a pad area to the box of the first light, and the box moves
    // with the area's position, as in 117 = 100 + 17.
    contract::expectLightAreas (skin,
                                {
                                    { { 100, 50, 200, 60 }, { 117, 91, 9, 9 } },
                                    { { 0, 0, 214, 104 }, { 17, 85, 9, 9 } },
                                    { { 0, 0, 10, 10 }, { 17, 1, 9, 9 } },
                                },
                                {
                                    { { 0, 0, 60, 50 }, { 24, 35, 8, 9 } },
                                    { contract::padArea(), { 29, 47, 8, 9 } },
                                    { { 10, 10, 3, 3 }, { -23, -2, 8, 9 } },
                                },
                                11,
                                9);

    // On a pink pad the lock's tab is dark ink with a pink letter; mute is off.
    auto look = contract::padLook (1);
    // Lock is the first light, and mute is left off.
    look.locked = true;
    const auto picture = pad (look);
    // At 30.2, 51.5 the lock's tab is solid ink.
    EXPECT_EQ (at (picture, 30.2f, 51.5f, 4), ink);
    // The letter inside the tab takes the pad's face colour.
    EXPECT_GT (contract::pixelsNear (picture, { 31, 49, 5, 6 }, 4, mixed (pink, 0.06f), 20), 6) << "the letter";
    // Nine pixels along, where mute sits, the face shows through, so no tab is drawn for an unlit
    // light.
    EXPECT_TRUE (near (at (picture, 39.2f, 51.5f, 4), mixed (pink, 0.06f), grainTolerance + 20)) << "no tab";
}

TEST_F (StarterSkinTest, ScreenShowsLinesAloneOrTheSoundItsLightsAndCaption)
{
    // The panel (9, 14, 196, 84), the inner area (17, 19, 180, 74), the name
    // area 64 high, the lights (17 + 11 k, 85).
    const juce::Rectangle<float> panel (9, 14, 196, 84);
    const juce::Rectangle<float> nameArea (17, 19, 180, 64);
    // An expected screen is the panel with corner 5, with the contents drawn over it.
    const auto expected = [&] (const std::function<void (juce::Graphics&)>& contents)
    {
        return pictures::paint (214, 104, [&] (juce::Graphics& g)
                                {
                                    g.setColour (screenPanel);
                                    g.fillRoundedRectangle (panel, 5.0f);
                                    contents (g); });
    };
    // Draws the three letters, stepping 11 to the right from x 17 at y 85: pink when on and faint
    // cream when off.
    const auto lights = [] (juce::Graphics& g, bool locked, bool muted, bool soloed)
    {
        const bool on[] = { locked, muted, soloed };

        for (int k = 0; k < 3; ++k)
            ui::skinkit::drawText (g, juce::String::charToString ("LMS"[k]), caps (5.5f), on[k] ? pink : cream.withAlpha ((juce::uint8) 0x66), { 17.0f + 11.0f * (float) k, 85.0f, 9.0f, 9.0f }, juce::Justification::centred);
    };
    // The caption is right-aligned on the row from y 74 to 83, just above the lights.
    const auto caption = [] (juce::Graphics& g, const juce::String& text)
    { ui::skinkit::drawText (g, text, caps (5.5f), juce::Colour (0xccf3a7a5), { 17, 74, 180, 9 }, juce::Justification::centredRight); };

    // Built with mute and solo, which appear as the lit lights in the missing and playing cases.
    const contract::ScreenCases cases (ui::Light::mute, ui::Light::solo);
    // The message case shows two lines of text only, with no lights or caption.
    EXPECT_TRUE (pictures::same (screen (cases.message), expected ([] (juce::Graphics& g)
                                                                   {
                                                                 ui::skinkit::drawText (g, "Pack not found", caps (6.5f), pink, { 17, 19, 180, 10 }, juce::Justification::centredLeft);
                                                                 ui::skinkit::drawText (g, "Click to find it", caps (6.5f), cream.withAlpha ((juce::uint8) 0x99), { 17, 30, 180, 10 }, juce::Justification::centredLeft); })));

    EXPECT_TRUE (pictures::same (screen (cases.none), expected ([&] (juce::Graphics& g)
                                                                {
                                                              // Faint names pass 13 for both drawName sizes; the
                                                              // playing name passes 13 and 8.
                                                              ui::skinkit::drawName (g, "No sound", nameArea, "Futura", "Bold", 13, 13, cream.withAlpha ((juce::uint8) 0x66));
                                                              lights (g, false, false, false); })));

    EXPECT_TRUE (pictures::same (screen (cases.missing), expected ([&] (juce::Graphics& g)
                                                                   {
                                                                 ui::skinkit::drawName (g, "File missing", nameArea, "Futura", "Bold", 13, 13, cream.withAlpha ((juce::uint8) 0x66));
                                                                 lights (g, false, true, false);
                                                                 caption (g, "FILE MISSING"); })));

    EXPECT_TRUE (pictures::same (screen (cases.playing), expected ([&] (juce::Graphics& g)
                                                                   {
                                                                 ui::skinkit::drawName (g, "Kick Hard", nameArea, "Futura", "Bold", 13, 8, cream);
                                                                 // The waveform fills the band from y 39 to 70, under
                                                                 // the name.
                                                                 ui::skinkit::drawWaveform (g, cases.playing.overview, { 17, 39, 180, 31 }, 0.4f, pink, pink.withAlpha ((juce::uint8) 0x4c));
                                                                 lights (g, false, false, true);
                                                                 caption (g, "PREVIEW 05 E1"); })));
}

TEST_F (StarterSkinTest, WindowTitlesGetMiddleDotsWhateverTheBody)
{
    struct Case
    {
        const char* title;
        const char* shown; // "|" stands for the middle dot
    };

    // Each run of three spaces becomes two spaces, a dot and two spaces, so six spaces give two
    // dots with four spaces between them. A run of two spaces stays as it is.
    const Case cases[] = {
        { "PAD 01   KICK   C1", "PAD 01  |  KICK  |  C1" },
        { "A      B", "A  |    |  B" },
        { "Kit  pads", "Kit  pads" },
        { "KIT", "KIT" },
    };

    // Paints the skin's frame for the title, in light or dark.
    const auto window = [&] (const juce::String& title, bool dark)
    {
        return pictures::paint (120, 80, [&] (juce::Graphics& g)
                                { skin.drawWindow (g, { 10, 10, 100, 60 }, title, dark); });
    };

    for (const auto& c : cases)
    {
        // Replaces each bar with U+00B7, the middle dot.
        const auto shown = juce::String (c.shown).replace ("|", juce::String::charToString ((juce::juce_wchar) 0xb7));
        const auto expected = pictures::paint (120, 80, [&] (juce::Graphics& g)
                                               {
                                                   // The expected picture is the untitled frame with
                                                   // the title drawn subdued at 20, 15, which is 10 in
                                                   // and 5 down from the frame.
                                                   skin.drawWindow (g, { 10, 10, 100, 60 }, "", false);
                                                   ui::skinkit::drawText (g, shown, caps (6.0f), subdued, { 20, 15, 80, 9 }, juce::Justification::centredLeft); });
        EXPECT_TRUE (pictures::same (window (c.title, false), expected)) << c.title;
        // Dark and light bodies give the same picture.
        EXPECT_TRUE (pictures::same (window (c.title, true), expected)) << c.title;
    }

    const auto plain = pictures::paint (
        120,
        80,
        [&] (juce::Graphics& g)
        { skin.drawWindow (g, { 10, 10, 100, 60 }, "", false); },
        2);
    // Grain leaves the body's mean within tolerance of windowBody.
    EXPECT_TRUE (near (meanColour (plain, { 20, 30, 80, 30 }, 2), windowBody, grainTolerance));
    // Just inside the frame's top edge, the pixel is the outline colour.
    EXPECT_TRUE (near (at (plain, 60.0f, 10.1f, 2), outline, 12));
    // Above the frame, nothing is painted.
    EXPECT_EQ (at (plain, 60.0f, 9.0f, 2).getAlpha(), 0);

    // Each frame maps to a content area 4 in on each side, 18 down from the top and 22 short in
    // height. For example, 10, 20, 100, 50 gives 14, 38, 92, 28, and frames too small for this
    // give zero sizes.
    contract::expectWindowContents (skin,
                                    {
                                        { { 10, 20, 100, 50 }, { 14, 38, 92, 28 } },
                                        { { 18, 72, 216, 176 }, { 22, 90, 208, 154 } },
                                        { { 0, 0, 10, 22 }, { 4, 18, 2, 0 } },
                                        { { 0, 0, 0, 0 }, { 4, 18, 0, 0 } },
                                    });
}

TEST_F (StarterSkinTest, LabelsTellValuesFromCaptions)
{
    const auto captionDim = juce::Colour (0x99958a84);
    const auto valueDim = cream.withAlpha ((juce::uint8) 0x80);
    const auto off = cream.withAlpha ((juce::uint8) 0x99);

    // Captions keep their text and colours in the caps face at 5.5.
    contract::expectLabels (skin, caps (5.5f), {
                                                   { "DRIVE", false, false, "DRIVE", subdued },
                                                   { "LEVEL", true, true, "LEVEL", captionDim },
                                                   { "Off", false, false, "Off", subdued },
                                               });
    // Values use bold 8. OFF becomes off and DB becomes dB, while an already lowercase db stays as
    // written.
    contract::expectLabels (skin, bold (8.0f), {
                                                   { "OFF", false, false, "off", off },
                                                   { "OFF", true, true, "off", valueDim },
                                                   { "-6.0 DB", false, true, "-6.0 dB", cream },
                                                   { "-INF DB", false, false, "-INF dB", cream },
                                                   { "0.0 db", false, false, "0.0 db", cream },
                                                   { "C1-D#2", true, true, "C1-D#2", valueDim },
                                               });
}

TEST_F (StarterSkinTest, LogoAndProductTagWhateverTheirArguments)
{
    // Paints the logo into whatever area is given, at scale 2.
    const auto logo = [&] (juce::Rectangle<int> area)
    {
        return pictures::paint (
            80,
            80,
            [&] (juce::Graphics& g)
            { skin.drawLogo (g, area); },
            2);
    };
    // The expected logo is the character art as a cream sticker.
    const ui::skinkit::Picture sticker (ui::skinkit::sticker (juce::ImageCache::getFromMemory (SkinArt::startercharacter_png, SkinArt::startercharacter_pngSize), cream));
    const auto expected = pictures::paint (
        80,
        80,
        [&] (juce::Graphics& g)
        { sticker.drawFitted (g, { 13, 7, 52, 60 }); },
        2);
    // The area argument is ignored: the layout's logo area and a tiny area far off the picture
    // give the same result.
    EXPECT_TRUE (pictures::same (logo (ui::layout::logoArea), expected));
    EXPECT_TRUE (pictures::same (logo ({ 300, 300, 5, 5 }), expected));
    // Ink bounds are in device pixels at scale 2, so 26, 14, 104, 120 is the 13, 7, 52, 60 box
    // doubled.
    EXPECT_TRUE (juce::Rectangle<int> (26, 14, 104, 120).contains (pictures::inkBounds (expected)));

    // Paints the name for any text at the same point.
    const auto name = [&] (const juce::String& text)
    {
        return pictures::paint (220, 70, [&] (juce::Graphics& g)
                                { skin.drawName (g, { 74, 20 }, text); });
    };
    // The expected tag is fixed text, in bold cream above pink caps.
    const auto tag = pictures::paint (220, 70, [&] (juce::Graphics& g)
                                      {
                                          ui::skinkit::drawText (g, "ZVR-1", bold (24), cream, { 74, 12, 110, 28 }, juce::Justification::centredLeft);
                                          ui::skinkit::drawText (g, "Q.ZAN KIT PLAYER-1", caps (7), pink, { 75, 40, 110, 10 }, juce::Justification::centredLeft); });
    EXPECT_TRUE (pictures::same (name ("STARTER KIT"), tag));
    // Whatever name is passed, even an empty one, the same tag is drawn.
    EXPECT_TRUE (pictures::same (name (""), tag));
}

TEST_F (StarterSkinTest, PackCardsTellTheirState)
{
    contract::expectPackCards (skin, "starter", "Starter Kit", [] (juce::Graphics& g, juce::Rectangle<float> area, const contract::CardCase& c)
                               {
                                   g.setColour (dropShadow);
                                   // The card's shadow sits 1.5 below it.
                                   g.fillRoundedRectangle (area.translated (0, 1.5f), 4.0f);
                                   // Hover lightens only a card that is not current; the current
                                   // card is also outlined in pink with a thicker line.
                                   g.setColour (c.hovered && ! c.current ? raisedHover : raised);
                                   g.fillRoundedRectangle (area, 4.0f);
                                   g.setColour (c.current ? pink : outline);
                                   g.drawRoundedRectangle (area, 4.0f, c.current ? 1.2f : 0.7f);

                                   // The cover is drawn faded for an uninstalled pack, and the
                                   // area it returns holds the text lines.
                                   const auto rest = ui::skinkit::drawCardCover (g, "starter", area, 3.0f, outline, ! c.installed);
                                   const auto line = [&] (float dy, float height)
                                   { return juce::Rectangle<float> (rest.getX() + 6, rest.getY() + dy, rest.getWidth() - 12, height); };
                                   // An uninstalled pack's name fades to cream at reduced alpha.
                                   ui::skinkit::drawText (g, "Starter Kit", bold (13), c.installed ? cream : cream.withAlpha ((juce::uint8) 0x99), line (7, 16), juce::Justification::centredLeft);
                                   ui::skinkit::drawText (g, c.line, caps (5.5f), subdued, line (26, 9), juce::Justification::centredLeft);

                                   if (c.current)
                                       ui::skinkit::drawText (g, "PLAYING", caps (5.5f), pink, line (36, 9), juce::Justification::centredLeft); });
}

TEST_F (StarterSkinTest, BackgroundAndActivityLight)
{
    const auto background = pictures::paint (
        100,
        100,
        [&] (juce::Graphics& g)
        { skin.drawBackground (g, { 0, 0, 100, 100 }); },
        2);
    // The background's mean stays within 3 of ink.
    EXPECT_TRUE (near (meanColour (background, { 0, 0, 100, 100 }, 2), ink, 3));
    // It still differs from a plain ink fill, which shows grain is drawn.
    EXPECT_FALSE (pictures::same (background, pictures::paint (
                                                  100,
                                                  100,
                                                  [] (juce::Graphics&) {},
                                                  2,
                                                  ink)))
        << "no grain";

    // Lit is pink, and unlit is the raised grey.
    for (const auto& [on, colour] : { std::pair { true, pink }, std::pair { false, raised } })
    {
        const auto light = pictures::paint (
            10,
            10,
            [&] (juce::Graphics& g)
            { skin.drawActivityLight (g, { 1, 1, 8, 8 }, on); },
            4);
        // The centre pixel is exactly the fill colour.
        EXPECT_EQ (at (light, 5, 5, 4), colour);
        // The top edge carries the outline colour.
        EXPECT_TRUE (near (at (light, 5, 1.1f, 4), outline, 30));
    }
}
} // namespace starterskintest
} // namespace
