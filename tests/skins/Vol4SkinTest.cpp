/*
 * Checks the vol4 pack skin's drawing of pads, lights, the screen, windows, labels, logo, name,
 * pack cards, the activity light and the background against pictures painted by hand. The fixture
 * inherits contract::PackSkinPictures for the vol4 pack, which provides the skin, the owned
 * pointer and the pad and screen painters; SetUp stops each test when owned is null. Expected
 * pictures are built from the same skinkit helpers and the pack's embedded SkinArt images, then
 * compared whole with pictures::same or probed at single pixels, mostly at scale 4. Shared
 * contract checks cover light areas, window contents, labels and cards, given this skin's expected
 * values.
 */
#include "SkinContract.h"

#include <ui/skin/SkinArt.h>

namespace
{
namespace vol4skintest
{
using contract::at;
using contract::near;

namespace
{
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
const juce::Colour softShadow { 0x2e6b4128 };
const juce::Colour outlineInk { 0xd96b4128 };

// The skin's two faces: soft for small text, labels and captions, rounded for pad numbers, names
// and the logo line.
juce::Font soft (float size) { return ui::skinkit::font ("Avenir Next", size, "Demi Bold"); }
juce::Font rounded (float size) { return ui::skinkit::font ("Arial Rounded MT Bold", size, "Regular"); }

// Decodes one of the embedded SkinArt images so expected pictures draw the very same art the skin
// uses.
ui::skinkit::Picture picture (const char* data, int size) { return ui::skinkit::Picture::fromMemory (data, size); }

// The box of a picture at a place and a width, as high as its proportions make it.
juce::Rectangle<float> widthBox (const ui::skinkit::Picture& p, float x, float y, float width)
{
    // Example: an image 140 by 70 given a width of 70 gets a box 70 by 35.
    const auto image = p.getImage();
    return { x, y, width, width * (float) image.getHeight() / (float) image.getWidth() };
}

struct Vol4SkinTest : ::testing::Test
    , contract::PackSkinPictures
{
    Vol4SkinTest()
        : PackSkinPictures ("vol4")
    {
    }

    // Pads default to a 67 by 64 area painted at scale 4, which the pixel probes below assume.
    juce::Image pad (const ui::PadLook& look, int scale = 4, juce::Rectangle<int> area = { 0, 0, 67, 64 })
    {
        return PackSkinPictures::pad (look, scale, area);
    }

    // An ASSERT in SetUp ends the test before its body can reach a null skin.
    void SetUp() override { ASSERT_NE (owned, nullptr); }
};

// A light as the Part draws it: a disc and its letter when on, a ring of the
// colour at 0xcc and a letter of the colour when off, the ring inside the area.
void drawLight (juce::Graphics& g, juce::Rectangle<float> area, char letter, bool on, juce::Colour colour, juce::Colour litInk)
{
    // When lit, the disc is filled first so the ring and the letter sit on top of it.
    if (on)
    {
        g.setColour (colour);
        g.fillEllipse (area);
    }

    // The ring is drawn 0.45 inside the area with width 0.9, so its outer edge lands exactly on
    // the area's edge; it is full colour when on and alpha 0xcc when off.
    g.setColour (colour.withAlpha ((juce::uint8) (on ? 0xff : 0xcc)));
    g.drawEllipse (area.reduced (0.45f), 0.9f);
    // On a lit disc the letter takes litInk so it shows against the fill; off, it takes the ring's
    // colour.
    ui::skinkit::drawText (g, juce::String::charToString ((juce::juce_wchar) letter), soft (5.5f), on ? litInk : colour, area, juce::Justification::centred);
}
} // namespace

TEST_F (Vol4SkinTest, PadFaceNumberAndOutlineByState)
{
    // A pad state, the face and number colours it should produce, and whether the outline should
    // be the thick one.
    struct Case
    {
        bool selected, lit, hovered, quiet;
        juce::Colour face, number;
        bool thickOutline;
    };

    const auto dimNumber = juce::Colour (0x596b4128);

    // Selected beats lit (mustard over butter); hover thickens the outline only when not selected;
    // quiet dims the number only when the pad is neither selected nor lit.
    const Case cases[] = {
        { false, false, false, false, cream, brown, false },
        { true, false, false, false, mustard, brown, false },
        { true, true, true, true, mustard, brown, false },
        { false, true, false, false, butter, brown, false },
        { false, true, false, true, butter, brown, false },
        { false, false, true, false, cream, brown, true },
        { false, false, false, true, cream, dimNumber, false },
        { false, false, true, true, cream, dimNumber, true },
    };

    for (const auto& c : cases)
    {
        auto look = contract::padLook (7);
        look.selected = c.selected;
        look.lit = c.lit;
        look.hovered = c.hovered;
        // The case field quiet drives the look's silenced flag.
        look.silenced = c.quiet;
        SCOPED_TRACE (juce::String ((int) c.selected) + juce::String ((int) c.lit) + juce::String ((int) c.hovered) + juce::String ((int) c.quiet));

        const auto picture = pad (look);
        // (30, 35) is mid-face, away from the number, the lights and the note name.
        EXPECT_EQ (at (picture, 30.0f, 35.0f, 4), c.face);
        // The face does not move when hit: it starts at 1, under the outline.
        EXPECT_EQ (at (picture, 30.0f, 2.3f, 4), c.face);
        // Counts pixels within 24 of the number colour blended over the face; more than 40 inside
        // the number's box means the number was drawn in that colour.
        EXPECT_GT (contract::pixelsNear (picture, { 9, 7, 20, 16 }, 4, c.face.overlaidWith (c.number), 24), 40) << "the number";
        EXPECT_GT (contract::pixelsNear (picture, { 9, 49, 12, 6 }, 4, c.face.overlaidWith (juce::Colour (0x996b4128)), 24), 4) << "the note name";
        // The outline is 1 or 1.6 on the face's edge at x = 1.
        EXPECT_EQ (at (picture, 1.65f, 35.0f, 4) == c.face, ! c.thickOutline);
    }

    // "07": two digits.
    const auto seven = pad (contract::padLook (7));
    // Pad 7 at rest: the shadow 2 lower, the cream face at (1, 1, 65, 61) in a 71 by 68 picture,
    // the outline, the number padded to two digits, the note name E1 that padLook(7) carries, and
    // all three lights off.
    const auto expected = pictures::paint (
        71,
        68,
        [&] (juce::Graphics& g)
        {
            g.setColour (softShadow);
            g.fillRoundedRectangle ({ 1, 3, 65, 61 }, 10.0f);
            g.setColour (cream);
            g.fillRoundedRectangle ({ 1, 1, 65, 61 }, 10.0f);
            g.setColour (outlineInk);
            g.drawRoundedRectangle ({ 1, 1, 65, 61 }, 10.0f, 1.0f);
            ui::skinkit::drawText (g, "07", rounded (16), brown, { 9, 6, 40, 19 }, juce::Justification::centredLeft);
            ui::skinkit::drawText (g, "E1", soft (6.5f), juce::Colour (0x996b4128), { 9, 48, 30, 9 }, juce::Justification::centredLeft);

            // Lights L, M and S sit 10 apart from x = 30, each 9 across, matching the pad light
            // areas checked in LightRectanglesAndLooks.
            for (int k = 0; k < 3; ++k)
                drawLight (g, { 30.0f + 10.0f * (float) k, 49, 9, 9 }, "LMS"[k], false, brown, cream);
        },
        4);
    EXPECT_TRUE (pictures::same (seven, expected));
}

TEST_F (Vol4SkinTest, TheSelectedPadWearsTheBee)
{
    // The selected pad's badge is the bee art, fitted into (42, 6, 18, 18).
    const auto bee = picture (SkinArt::vol4beec_png, SkinArt::vol4beec_pngSize);
    // darkBounds gives the box of pixels darker than 0.35 within (37, 4, 24, 22), so the check
    // compares where the bee lands, allowing 2 of drift, rather than every pixel.
    const auto wanted = contract::darkBounds (pictures::paint (
                                                  71,
                                                  68,
                                                  [&] (juce::Graphics& g)
                                                  { bee.drawFitted (g, { 42, 6, 18, 18 }); },
                                                  4),
                                              { 37, 4, 24, 22 },
                                              4,
                                              0.35f);
    ASSERT_FALSE (wanted.isEmpty());

    for (const auto lit : { false, true })
    {
        auto look = contract::padLook (3);
        look.selected = true;
        look.lit = lit;
        const auto drawn = contract::darkBounds (pad (look), { 37, 4, 24, 22 }, 4, 0.35f);
        EXPECT_TRUE (contract::nearlyAt (drawn, wanted, 2)) << "lit " << lit;

        look.selected = false;
        // An unselected pad has nothing dark in that corner, lit or not.
        EXPECT_TRUE (contract::darkBounds (pad (look), { 37, 4, 24, 22 }, 4, 0.35f).isEmpty()) << lit;
    }

    auto selected = contract::padLook (3);
    selected.selected = true;
    auto hovered = selected;
    hovered.hovered = true;
    // Hovering a selected pad must change nothing, unlike an unselected pad, whose outline
    // thickens.
    EXPECT_TRUE (pictures::same (pad (selected), pad (hovered))) << "the thin outline stays";
}

TEST_F (Vol4SkinTest, LightRectanglesAndLooks)
{
    // Each pair is a screen or pad area with the box of its first light; 12 and 10 are the same
    // steps between screen and pad lights used by the drawLight calls in this file.
    contract::expectLightAreas (skin,
                                {
                                    { { 0, 0, 214, 104 }, { 17, 83, 10, 10 } },
                                    { { 100, 50, 200, 60 }, { 117, 89, 10, 10 } },
                                    { { 0, 0, 10, 10 }, { 17, 1, 10, 10 } },
                                },
                                {
                                    { { 0, 0, 67, 64 }, { 30, 49, 9, 9 } },
                                    { { 0, 0, 60, 50 }, { 23, 35, 9, 9 } },
                                    { contract::padArea(), { 28, 47, 9, 9 } },
                                },
                                12,
                                10);

    // A lit light on a pad: a brown disc, the letter in the face colour; off:
    // a ring with a brown letter.
    auto look = contract::padLook();
    // Lit and locked: the face is butter, the first light at x = 30 is a brown disc with a butter
    // letter, and the mute light stays off.
    look.lit = look.locked = true;
    const auto lit = pad (look);
    // (31.6, 53.5) lies inside the first light (30 to 39, 49 to 58), left of its letter, so it
    // reads the disc.
    EXPECT_EQ (at (lit, 31.6f, 53.5f, 4), brown);
    EXPECT_GT (contract::pixelsNear (lit, { 32, 51, 5, 5 }, 4, butter, 30), 6) << "the letter";
    // The second light is off, so only its ring is drawn and its inside shows the butter face.
    EXPECT_EQ (at (lit, 41.6f, 53.5f, 4), butter) << "mute is off: no disc";

    // On the screen: a cream disc with a dark green letter.
    ui::ScreenInfo info;
    info.name = "Kick";
    info.muted = true;
    const auto onScreen = pictures::paint (
        214,
        104,
        [&] (juce::Graphics& g)
        { skin.drawScreen (g, { 0, 0, 214, 104 }, info); },
        4);
    // The mute light is the second one at (29, 83, 10, 10), and (30, 88) falls inside its cream
    // disc.
    EXPECT_EQ (at (onScreen, 30.0f, 88.0f, 4), cream);
    EXPECT_GT (contract::pixelsNear (onScreen, { 31, 85, 6, 6 }, 4, darkGreen, 30), 6) << "the letter";
    // The lock ring runs from 17 to 17.9, so x = 18.6 is inside the unlit ring and shows the dark
    // green panel.
    EXPECT_EQ (at (onScreen, 18.6f, 88.0f, 4), darkGreen) << "lock is off";
}

TEST_F (Vol4SkinTest, ScreenShowsLinesAloneOrTheSoundItsLightsAndCaption)
{
    // The panel (7, 16, 200, 82), the inner area (17, 22, 180, 70), the
    // waveform (17, 43, 180, 35), the lights (17 + 12 k, 83), the caption
    // (17, 83, 180, 9).
    const juce::Rectangle<float> inner (17, 22, 180, 70);
    // Every screen picture starts with the dark green panel; contents draws the rest on top.
    const auto expected = [&] (const std::function<void (juce::Graphics&)>& contents)
    {
        return pictures::paint (214, 104, [&] (juce::Graphics& g)
                                {
                                    g.setColour (darkGreen);
                                    g.fillRoundedRectangle ({ 7, 16, 200, 82 }, 9.0f);
                                    contents (g); });
    };
    // Screen lights are 12 apart from x = 17, cream, with dark green letters when lit.
    const auto lights = [] (juce::Graphics& g, bool locked, bool muted, bool soloed)
    {
        const bool on[] = { locked, muted, soloed };

        for (int k = 0; k < 3; ++k)
            drawLight (g, { 17.0f + 12.0f * (float) k, 83, 10, 10 }, "LMS"[k], on[k], cream, darkGreen);
    };
    const auto caption = [] (juce::Graphics& g, const juce::String& text)
    { ui::skinkit::drawText (g, text, soft (6.5f), juce::Colour (0xbff6ecd8), { 17, 83, 180, 9 }, juce::Justification::centredRight); };
    const auto faint = juce::Colour (0x99f6ecd8);

    // The lights passed decide what each case turns on: missing shows S lit and playing shows L
    // lit.
    const contract::ScreenCases cases (ui::Light::solo, ui::Light::lock);
    // The message case shows two lines of text on the panel and nothing else: no name, lights or
    // caption.
    EXPECT_TRUE (pictures::same (screen (cases.message), expected ([] (juce::Graphics& g)
                                                                   {
                                                                 ui::skinkit::drawText (g, "Pack not found", soft (7.5f), cream, { 17, 22, 180, 10 }, juce::Justification::centredLeft);
                                                                 ui::skinkit::drawText (g, "Click to find it", soft (7.5f), juce::Colour (0xb2f6ecd8), { 17, 33, 180, 10 }, juce::Justification::centredLeft); })));

    EXPECT_TRUE (pictures::same (screen (cases.none), expected ([&] (juce::Graphics& g)
                                                                {
                                                              // With no sound the name is faint and all lights are
                                                              // off, with no caption or waveform.
                                                              ui::skinkit::drawName (g, "No sound", inner, "Arial Rounded MT Bold", "Regular", 14, 14, faint);
                                                              lights (g, false, false, false); })));

    EXPECT_TRUE (pictures::same (screen (cases.missing), expected ([&] (juce::Graphics& g)
                                                                   {
                                                                 ui::skinkit::drawName (g, "File missing", inner, "Arial Rounded MT Bold", "Regular", 14, 14, faint);
                                                                 lights (g, false, false, true);
                                                                 caption (g, "FILE MISSING"); })));

    EXPECT_TRUE (pictures::same (screen (cases.playing), expected ([&] (juce::Graphics& g)
                                                                   {
                                                                 ui::skinkit::drawName (g, "Kick Hard", inner, "Arial Rounded MT Bold", "Regular", 14, 9, cream);
                                                                 // The waveform fills (17, 43, 180, 35) between the
                                                                 // name and the lights row.
                                                                 ui::skinkit::drawWaveform (g, cases.playing.overview, { 17, 43, 180, 35 }, 0.4f, cream, juce::Colour (0x59f6ecd8));
                                                                 lights (g, true, false, false);
                                                                 caption (g, "PREVIEW 05 E1"); })));
}

TEST_F (Vol4SkinTest, WindowsOnAShadowWithTheTitleInAPill)
{
    // A title as passed, the text the pill should show, and whether the window is the dark kind.
    struct Case
    {
        const char* title;
        const char* shown; // "|" stands for the middle dot
        bool dark;
    };

    // Each run of three spaces becomes two spaces, a dot and two spaces, so six spaces in "A
    // B" give two dots; short titles pass unchanged.
    const Case cases[] = {
        { "PAD 01   KICK   C1", "PAD 01  |  KICK  |  C1", false },
        { "PADS", "PADS", true },
        { "A      B", "A  |    |  B", true },
        { "KIT", "KIT", false },
    };

    const juce::Rectangle<int> area (20, 20, 200, 100);

    for (const auto& c : cases)
        for (const auto scale : { 1, 2 })
        {
            SCOPED_TRACE (juce::String (c.title) + " at scale " + juce::String (scale));
            // The cases write the dot as "|" for readability; it is swapped here for the
            // middle-dot character the skin draws.
            const auto shown = juce::String (c.shown).replace ("|", juce::String::charToString ((juce::juce_wchar) 0xb7));
            const auto drawn = pictures::paint (
                240,
                140,
                [&] (juce::Graphics& g)
                { skin.drawWindow (g, area, c.title, c.dark); },
                scale);
            const auto expected = pictures::paint (
                240,
                140,
                [&] (juce::Graphics& g)
                {
                    juce::Path outline;
                    outline.addRoundedRectangle (area.toFloat(), 12.0f);
                    // The shadow comes from the same rounded outline and is drawn before the body,
                    // so the body covers its inner part.
                    juce::DropShadow (juce::Colour (0x596b4128), 8, { 0, 3 }).drawForPath (g, outline);
                    g.setColour (c.dark ? green : cream);
                    g.fillPath (outline);
                    g.setColour (outlineInk);
                    g.strokePath (outline, juce::PathStrokeType (1.1f));

                    // The pill is the text width plus 18, centred on x = 120 (the middle of 20 to
                    // 220) and 4 below the window's top at y = 24.
                    const auto width = ui::skinkit::textWidth (soft (7.5f), shown) + 18.0f;
                    const juce::Rectangle<float> pill (120.0f - width / 2.0f, 24.0f, width, 11.0f);
                    g.setColour (c.dark ? cream : brown);
                    g.drawRoundedRectangle (pill, 5.5f, 0.9f);
                    ui::skinkit::drawText (g, shown, soft (7.5f), c.dark ? cream : brown, pill, juce::Justification::centred);
                },
                scale);
            EXPECT_TRUE (pictures::same (drawn, expected));
        }

    // Content is 1 in at each side, from 18 below the top to 1 above the bottom: (10, 20, 100, 50)
    // gives (11, 38, 98, 31); windows 19 or less high get zero height.
    contract::expectWindowContents (skin,
                                    {
                                        { { 10, 20, 100, 50 }, { 11, 38, 98, 31 } },
                                        { { 252, 14, 310, 332 }, { 253, 32, 308, 313 } },
                                        { { 0, 0, 10, 19 }, { 1, 18, 8, 0 } },
                                        { { 0, 0, 0, 0 }, { 1, 18, 0, 0 } },
                                    });
}

TEST_F (Vol4SkinTest, LabelsInBrownOrCreamOnTheGreenBody)
{
    // A trailing "DB" becomes "dB" while "db" and other text are kept; in these rows the first
    // flag gives the fainter colour and the second switches brown to cream.
    contract::expectLabels (skin, soft (7.5f), {
                                                   { "-6.0 DB", false, false, "-6.0 dB", brown },
                                                   { "-INF DB", true, false, "-INF dB", juce::Colour (0x8c6b4128) },
                                                   { "C1-D#2", true, true, "C1-D#2", juce::Colour (0xbff6ecd8) },
                                                   { "PADS", false, true, "PADS", cream },
                                                   { "0.0 db", false, false, "0.0 db", brown },
                                               });
}

TEST_F (Vol4SkinTest, LogoNameCardsAndActivityLight)
{
    // The 420 x 390 logo fills the height of the box (12, 9, 54, 48).
    const auto logo = picture (SkinArt::vol4logo_png, SkinArt::vol4logo_pngSize);
    const auto drawnLogo = pictures::paint (
        80,
        70,
        [&] (juce::Graphics& g)
        { skin.drawLogo (g, ui::layout::logoArea); },
        2);
    // The logo must be exactly the pack art fitted into its box, with nothing else drawn.
    EXPECT_TRUE (pictures::same (drawnLogo, pictures::paint (
                                                80,
                                                70,
                                                [&] (juce::Graphics& g)
                                                { logo.drawFitted (g, { 12, 9, 54, 48 }); },
                                                2)));
    // Fitted by height, the 420 by 390 logo is about 51.7 by 48, centred from x = 13.15; at scale
    // 2 that is about 26.3 to 129.7 by 18 to 114, inside (26, 18, 104, 96).
    EXPECT_TRUE (juce::Rectangle<int> (26, 18, 104, 96).contains (pictures::inkBounds (drawnLogo)));

    const auto name = pictures::paint (220, 70, [&] (juce::Graphics& g)
                                       { skin.drawName (g, { 74, 20 }, "VOL. 4"); });
    // From the origin (74, 20), the small ZVR-1 line sits at (76, 14) and the pack name at (75,
    // 23).
    EXPECT_TRUE (pictures::same (name, pictures::paint (220, 70, [&] (juce::Graphics& g)
                                                        {
                                                            ui::skinkit::drawText (g, "ZVR-1", soft (7.5f), cream, { 76, 14, 80, 9 }, juce::Justification::centredLeft);
                                                            ui::skinkit::drawText (g, "VOL. 4", rounded (24), cream, { 75, 23, 110, 28 }, juce::Justification::centredLeft); })));

    // Cards: the current card is mustard, and hover thickens the outline only on a card that isn't
    // current; the cover is drawn with its last flag set when the pack is not installed, and the
    // text lines sit 6 in from the rest of the area it returns.
    contract::expectPackCards (skin, "vol4", "Vol. 4", [] (juce::Graphics& g, juce::Rectangle<float> area, const contract::CardCase& c)
                               {
                                   g.setColour (softShadow);
                                   g.fillRoundedRectangle (area.translated (0, 2), 10.0f);
                                   g.setColour (c.current ? mustard : cream);
                                   g.fillRoundedRectangle (area, 10.0f);
                                   g.setColour (outlineInk);
                                   g.drawRoundedRectangle (area, 10.0f, c.hovered && ! c.current ? 1.6f : 1.0f);

                                   const auto rest = ui::skinkit::drawCardCover (g, "vol4", area, 6.0f, juce::Colour (0x996b4128), ! c.installed);
                                   const auto line = [&] (float dy, float height)
                                   { return juce::Rectangle<float> (rest.getX() + 6, rest.getY() + dy, rest.getWidth() - 12, height); };
                                   const auto small = juce::Colour (0xb26b4128);
                                   ui::skinkit::drawText (g, "Vol. 4", rounded (14), brown, line (7, 17), juce::Justification::centredLeft);
                                   ui::skinkit::drawText (g, c.line, soft (7), small, line (26, 10), juce::Justification::centredLeft);

                                   if (c.current)
                                       ui::skinkit::drawText (g, "PLAYING", soft (7), small, line (36, 10), juce::Justification::centredLeft); });

    // On, the activity light is mustard; off, a dark green distinct from the screen green.
    for (const auto& [on, colour] : { std::pair { true, mustard }, std::pair { false, lightOff } })
    {
        const auto light = pictures::paint (
            10,
            10,
            [&] (juce::Graphics& g)
            { skin.drawActivityLight (g, { 1, 1, 8, 8 }, on); },
            4);
        EXPECT_EQ (at (light, 5, 5, 4), colour);
        // Near the top edge the rim is the cream at alpha 0xcc; it is matched as an opaque colour
        // within 60 to allow for blending with what lies under it.
        EXPECT_TRUE (near (at (light, 5, 1.1f, 4), juce::Colour (0xccf6ecd8).withAlpha ((juce::uint8) 0xff), 60));
    }
}

TEST_F (Vol4SkinTest, BackgroundSkyHillAndPicturesAtTheirCanvasPlaces)
{
    const auto clouds = std::array { picture (SkinArt::vol4clouda_png, SkinArt::vol4clouda_pngSize),
                                     picture (SkinArt::vol4cloudb_png, SkinArt::vol4cloudb_pngSize),
                                     picture (SkinArt::vol4cloudc_png, SkinArt::vol4cloudc_pngSize) };
    const auto beeA = picture (SkinArt::vol4beea_png, SkinArt::vol4beea_pngSize);
    const auto beeB = picture (SkinArt::vol4beeb_png, SkinArt::vol4beeb_pngSize);
    const auto flowerRed = picture (SkinArt::vol4flowerred_png, SkinArt::vol4flowerred_pngSize);
    const auto flowerBlue = picture (SkinArt::vol4flowerblue_png, SkinArt::vol4flowerblue_pngSize);
    const auto mpc = picture (SkinArt::vol4mpc_png, SkinArt::vol4mpc_pngSize);

    // Drawn straight onto the canvas, clipped to the area.
    const auto expected = [&] (juce::Rectangle<int> area, int scale)
    {
        return pictures::paint (
            600,
            380,
            [&] (juce::Graphics& g)
            {
                // Clipping one canvas-wide drawing to the area means every sub-area must show the
                // pictures at the same canvas places.
                g.reduceClipRegion (area);
                const auto w = (float) area.getWidth();
                const auto h = (float) area.getHeight();
                // The gradient spans 0 to the area's height, not the canvas's, with the middle
                // colour at 0.55 of the way.
                juce::ColourGradient sky (skyTop, 0, 0, skyBottom, 0, h, false);
                sky.addColour (0.55, skyMiddle);
                g.setGradientFill (sky);
                g.fillRect (area);

                clouds[0].drawFitted (g, widthBox (clouds[0], 150, 0, 70));
                clouds[1].drawFitted (g, widthBox (clouds[1], 230, 50, 30));
                clouds[2].drawFitted (g, widthBox (clouds[2], 516, -10, 70));
                clouds[1].drawFitted (g, widthBox (clouds[1], 234, 240, 26));
                clouds[2].drawFitted (g, widthBox (clouds[2], -16, 52, 40));
                clouds[0].drawFitted (g, widthBox (clouds[0], 554, 140, 40));
                beeA.drawFitted (g, { 168, 38, 12, 11 });
                beeB.drawFitted (g, { 237, 150, 11, 10 });

                juce::Path hill;
                hill.startNewSubPath (0, h);
                hill.lineTo (0, 340);
                // The quadratic's middle is a quarter of each end plus half the control: (340 + 2
                // × 318 + 338) / 4 = 328.5.
                hill.quadraticTo (w / 2, 318, w, 338);
                hill.lineTo (w, h);
                hill.closeSubPath();
                g.setColour (darkGreen);
                g.fillPath (hill);

                flowerRed.drawFitted (g, { -6, 318, 36, 38 });
                flowerBlue.drawFitted (g, { 546, 320, 36, 36 });
                mpc.drawFitted (g, { 205, 306, 76, 54 });
            },
            scale);
    };
    const auto drawn = [&] (juce::Rectangle<int> area, int scale)
    {
        return pictures::paint (
            600,
            380,
            [&] (juce::Graphics& g)
            { skin.drawBackground (g, area); },
            scale);
    };

    // canvasArea is listed twice, so painting the same area again must give the same picture.
    for (const auto scale : { 1, 2 })
        for (const auto& area : { ui::layout::canvasArea, juce::Rectangle<int> (0, 0, 400, 300), juce::Rectangle<int> (50, 40, 200, 100), ui::layout::canvasArea })
        {
            SCOPED_TRACE (area.toString() + " at scale " + juce::String (scale));
            EXPECT_TRUE (pictures::same (drawn (area, scale), expected (area, scale)));
        }

    // The hill's top runs from 340 at the left to 328.5 in the middle.
    const auto canvas = drawn (ui::layout::canvasArea, 1);
    // At x = 290, near the middle, the hill top is close to 328.5, so y = 330 is hill and y = 326
    // is sky.
    EXPECT_EQ (canvas.getPixelAt (290, 330), darkGreen);
    EXPECT_NE (canvas.getPixelAt (290, 326), darkGreen);
    EXPECT_EQ (canvas.getPixelAt (120, 345), darkGreen);
    // The top row must be the first sky colour, within 2.
    EXPECT_TRUE (near (canvas.getPixelAt (100, 0), skyTop, 2));
    EXPECT_TRUE (near (canvas.getPixelAt (100, 198), skyMiddle, 2));
}
} // namespace vol4skintest
} // namespace
