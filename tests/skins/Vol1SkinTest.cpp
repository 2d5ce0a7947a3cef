/*
 * Checks the drawn "vol1" skin pack by painting with it into offscreen pictures and sampling the
 * result. Each test calls one skin method through pictures::paint, then reads single pixels with
 * at, averages patches with meanColour, counts near pixels or measures ink bounds. Some tests
 * instead compare against a reference picture drawn by hand with the same text and fill
 * primitives. The fixture builds the skin once per test from the pack name. Grainy fills are
 * compared within grainTolerance, while flat fills and shadows are compared exactly.
 */
#include "SkinContract.h"

namespace
{
namespace vol1skintest
{
using contract::at;
using contract::meanColour;
using contract::near;

namespace
{
// Palette the skin is expected to paint; exact checks use these directly, while grained areas are
// matched by mean within a tolerance.
const juce::Colour sage { 0xff5f7961 };
const juce::Colour cream { 0xfff3efe6 };
const juce::Colour ink { 0xff1d1d1b };
const juce::Colour paper { 0xffeee9e2 };
const juce::Colour darkGreen { 0xff4c604d };
const juce::Colour logoBack { 0xff48604a };
const juce::Colour cabinet { 0xfff6f3ee };
const juce::Colour litPad { 0xff4a4a45 };
const juce::Colour fadedPad { 0xff9f9c96 };
const juce::Colour restingPad { 0xff2a2a27 };
const juce::Colour face { 0xfffbfaf7 };
const juce::Colour hoveredFace { 0xffe8eae4 };
// Default-constructed colour, matched against pixels the skin leaves unpainted.
const juce::Colour transparent;

// Film grain moves the mean of a patch by a few steps at most.
constexpr int grainTolerance = 6;

// Rebuild the skin's fonts so hand-drawn reference pictures match pixel for pixel; a different
// family or style would break the same() checks.
juce::Font condensed (float size) { return ui::skinkit::font ("Avenir Next Condensed", size, "Demi Bold"); }
juce::Font condensedBold (float size) { return ui::skinkit::font ("Avenir Next Condensed", size, "Bold"); }

// Fixture that exposes the pack's skin object and pad painting from the contract base.
struct Vol1SkinTest : ::testing::Test
    , contract::DrawnPackSkin
{
    Vol1SkinTest()
        : DrawnPackSkin ("vol1")
    {
    }

    // Forwards to the base with a default scale of 2; sample coordinates stay in logical units and
    // are multiplied by the scale passed to at or meanColour.
    juce::Image pad (const ui::PadLook& look, int scale = 2) { return DrawnPackSkin::pad (look, scale); }

    // Paints a 120 x 80 picture holding one window with its last flag false, used as the left side
    // of the title comparisons.
    juce::Image window (const juce::String& title, juce::Rectangle<int> area = { 10, 10, 100, 60 })
    {
        return pictures::paint (120, 80, [&] (juce::Graphics& g)
                                { skin.drawWindow (g, area, title, false); });
    }
};
} // namespace

// The table encodes a priority: selected beats lit, and lit beats silenced or empty. For example,
// {true, false, true, true} still expects sage with cream. Only silenced or empty alone give the
// faded face with ink.
TEST_F (Vol1SkinTest, PadFaceAndInkFollowTheFirstStateThatHolds)
{
    struct Case
    {
        bool selected, lit, silenced, empty;
        juce::Colour face, ink;
    };

    const Case cases[] = {
        { false, false, false, false, restingPad, cream },
        { true, false, false, false, sage, cream },
        { true, true, false, false, sage, cream },
        { true, false, true, true, sage, cream },
        { false, true, false, false, litPad, cream },
        { false, true, true, true, litPad, cream },
        { false, false, true, false, fadedPad, ink },
        { false, false, false, true, fadedPad, ink },
    };

    for (const auto& c : cases)
    {
        // A fresh default look per case keeps flags from the previous case from leaking in.
        auto look = contract::padLook();
        look.selected = c.selected;
        look.lit = c.lit;
        look.silenced = c.silenced;
        look.emptyOrMissing = c.empty;
        // Prints the four flags as digits, e.g. "1011", so a failure names its case.
        SCOPED_TRACE (juce::String ((int) c.selected) + juce::String ((int) c.lit) + juce::String ((int) c.silenced) + juce::String ((int) c.empty));

        // Checks both the colour queries and the painted pixels, so the drawing cannot drift from
        // what padInk and padGround report.
        EXPECT_EQ (skin.padInk (look), c.ink);
        EXPECT_EQ (skin.padGround (look), c.face);
        // Right of the number, above the lights.
        EXPECT_TRUE (near (meanColour (pad (look), { 44, 8, 12, 18 }, 2), c.face, grainTolerance));
    }
}

TEST_F (Vol1SkinTest, HoverRingOnlyOnPadsThatAreNotSelected)
{
    auto selected = contract::padLook();
    selected.selected = true;
    auto hoveredSelected = selected;
    hoveredSelected.hovered = true;
    // Hovering a selected pad must change nothing at all.
    EXPECT_TRUE (pictures::same (pad (selected), pad (hoveredSelected)));

    auto hovered = contract::padLook();
    hovered.hovered = true;
    // Scale 4 gives enough device pixels to resolve a ring 0.8 wide.
    const auto ringed = pad (hovered, 4);
    const auto plain = pad (contract::padLook(), 4);
    // The ring runs 2.5 inside the face, 0.8 wide: at x = 3.5 to 4.3.
    EXPECT_FALSE (pictures::same (ringed, plain));
    // At x = 3.9 the ring must be brighter by more than 0.2. At x = 6, just past the ring, the two
    // pads must match with zero tolerance.
    EXPECT_GT (at (ringed, 3.9f, 30.0f, 4).getBrightness(), at (plain, 3.9f, 30.0f, 4).getBrightness() + 0.2f);
    EXPECT_TRUE (near (at (ringed, 6.0f, 30.0f, 4), at (plain, 6.0f, 30.0f, 4), 0));
}

TEST_F (Vol1SkinTest, LightAreasStandOnTheScreenPanelAndThePadsCorner)
{
    struct Case
    {
        juce::Rectangle<int> screen, firstScreenLight;
    };

    // The panel is the screen less 7 at the sides, 16 at the top, 6 below.
    const Case screens[] = {
        { { 0, 0, 214, 104 }, { 17, 83, 10, 10 } },
        { { 19, 84, 214, 104 }, { 36, 167, 10, 10 } },
        { { 5, 5, 100, 50 }, { 22, 34, 10, 10 } },
        { { 0, 0, 10, 10 }, { 17, 1, 10, 10 } },
    };

    for (const auto& c : screens)
        for (const auto light : ui::allLights)
            EXPECT_EQ (skin.getScreenLightArea (c.screen, light), c.firstScreenLight.translated (12 * (int) light, 0)) << c.screen.toString();

    // 214 less 7 + 7 gives 200 and 104 less 16 + 6 gives 82. A screen too small collapses the
    // panel to zero size rather than negative, and its origin stays at (7, 16).
    EXPECT_EQ (skin.screenPanel ({ 0, 0, 214, 104 }), juce::Rectangle<float> (7, 16, 200, 82));
    EXPECT_EQ (skin.screenPanel ({ 0, 0, 10, 10 }), juce::Rectangle<float> (7, 16, 0, 0));

    for (const auto light : ui::allLights)
        EXPECT_EQ (skin.getPadLightArea (contract::padArea(), light), juce::Rectangle<int> (28 + 10 * (int) light, 47, 9, 9));
}

TEST_F (Vol1SkinTest, LitLightsAreSquaresWithALetterOfTheGround)
{
    // On the screen: a cream square, the letter in ink.
    ui::ScreenInfo info;
    info.name = "Kick";
    // With locked set, the first screen light must show a cream square, while the light 12 to its
    // right stays on the ink panel.
    info.locked = true;
    const auto screen = pictures::paint (
        214,
        104,
        [&] (juce::Graphics& g)
        { skin.drawScreen (g, { 0, 0, 214, 104 }, info); },
        4);
    EXPECT_EQ (at (screen, 18.0f, 84.0f, 4), cream);
    // More than 10 pixels near ink inside the square's middle show that a letter was drawn,
    // without testing its shape.
    EXPECT_GT (contract::pixelsNear (screen, { 19, 85, 6, 6 }, 4, ink, 30), 10) << "the letter";
    EXPECT_EQ (at (screen, 30.0f, 84.0f, 4), ink) << "mute is off: no square";

    // On a pad at rest: a square in the pad's cream ink, the letter in its face.
    auto look = contract::padLook();
    // The sample at 38.7 falls on the second pad light (28 + 10); 48.7 on the third must still
    // show the resting face.
    look.muted = true;
    const auto lit = pad (look, 4);
    EXPECT_EQ (at (lit, 38.7f, 47.7f, 4), cream);
    EXPECT_TRUE (near (at (lit, 48.7f, 47.7f, 4), restingPad, grainTolerance)) << "solo is off";

    EXPECT_GT (contract::pixelsNear (lit, { 40, 49, 5, 5 }, 4, restingPad, 30), 10) << "the letter";
}

TEST_F (Vol1SkinTest, WindowContentRectangles)
{
    // Each pair is a window area and its content area, inset 1 at the sides and bottom and 18 at
    // the top. For {18, 72, 216, 176} that gives {19, 90, 214, 157}, since 176 - 19 = 157. Windows
    // shorter than 19 or narrower than 2 clamp that size to 0 and keep the origin at (x + 1, y +
    // 18).
    contract::expectWindowContents (skin,
                                    {
                                        { { 18, 72, 216, 176 }, { 19, 90, 214, 157 } },
                                        { { 252, 14, 310, 332 }, { 253, 32, 308, 313 } },
                                        { { 0, 0, 10, 19 }, { 1, 18, 8, 0 } },
                                        { { 0, 0, 10, 18 }, { 1, 18, 8, 0 } },
                                        { { 0, 0, 1, 30 }, { 1, 18, 0, 11 } },
                                        { { 0, 0, 0, 0 }, { 1, 18, 0, 0 } },
                                    });
}

TEST_F (Vol1SkinTest, WindowTitlesKeepTheirCaseAndSpreadTheirParts)
{
    // Reference drawing: a window with an empty title, then the expected title text drawn by hand
    // in the title row.
    const auto titled = [&] (const juce::String& shown)
    {
        return pictures::paint (120, 80, [&] (juce::Graphics& g)
                                {
                                    skin.drawWindow (g, { 10, 10, 100, 60 }, "", false);
                                    ui::skinkit::drawText (g, shown, condensed (8), ink, { 17, 15.5f, 86, 10 }, juce::Justification::centredLeft); });
    };

    // Runs of three spaces in the title are drawn as six. One-word titles and mixed case are drawn
    // as given, and a double space is kept.
    EXPECT_TRUE (pictures::same (window ("PAD 03   KICK   D1"), titled ("PAD 03      KICK      D1")));
    EXPECT_TRUE (pictures::same (window ("KIT"), titled ("KIT")));
    EXPECT_TRUE (pictures::same (window ("Kit  pads"), titled ("Kit  pads")));

    // Paper body, green shadow to the right and below, two ink rules.
    const auto picture = pictures::paint (
        120,
        80,
        [&] (juce::Graphics& g)
        { skin.drawWindow (g, { 10, 10, 100, 60 }, "", false); },
        4);
    // Body samples are averaged because of grain. The shadow is checked just past the right edge
    // (110.5) and just below the bottom (70.5), and the rules at y = 15 and 25.5.
    EXPECT_TRUE (near (meanColour (picture, { 20, 30, 80, 30 }, 4), paper, grainTolerance));
    EXPECT_EQ (at (picture, 110.5f, 40.0f, 4), darkGreen);
    EXPECT_EQ (at (picture, 50.0f, 70.5f, 4), darkGreen);
    EXPECT_EQ (at (picture, 50.0f, 15.0f, 4), ink);
    EXPECT_EQ (at (picture, 50.0f, 25.5f, 4), ink);
    EXPECT_EQ (at (picture, 16.0f, 15.0f, 4).getAlpha(), 255);
    // x = 16 lies in the opaque body but left of where the rules begin at 10 + 7.
    EXPECT_NE (at (picture, 16.0f, 15.0f, 4), ink) << "the rules start 7 in";
}

TEST_F (Vol1SkinTest, LabelsInCapitals)
{
    const auto inkDim = juce::Colour (0x731d1d1b);

    // Each case gives the text in, two flags, the text expected out and its colour. A unit written
    // "DB" or "db" comes out as "dB", and "level" comes out upper-cased.
    contract::expectLabels (skin, condensed (8), {
                                                     { "-INF DB", false, false, "-INF dB", ink },
                                                     { "-12.3 db", true, false, "-12.3 dB", inkDim },
                                                     { "level", false, true, "LEVEL", ink },
                                                     { "C1-D#2", true, true, "C1-D#2", ink.withAlpha ((juce::uint8) 0x99) },
                                                 });
}

TEST_F (Vol1SkinTest, NameBetweenTwoRules)
{
    // The skin's name block must equal the hand-drawn version exactly. The rules are 50 wide at x
    // 73 and y 11 and 53, relative to the origin (74, 20). Under the upper rule comes a small
    // cream line, then the name in the 29-point bold face.
    const auto drawn = pictures::paint (220, 70, [&] (juce::Graphics& g)
                                        { skin.drawName (g, { 74, 20 }, "VOL"); });
    const auto expected = pictures::paint (220, 70, [&] (juce::Graphics& g)
                                           {
                                               g.setColour (ink);
                                               g.fillRect (juce::Rectangle<float> (73, 11, 50, 1.2f));
                                               g.fillRect (juce::Rectangle<float> (73, 53, 50, 1.2f));
                                               ui::skinkit::drawText (g, "ZVR-1", condensed (8), cream, { 74, 13, 80, 9 }, juce::Justification::centredLeft);
                                               ui::skinkit::drawText (g, "VOL", condensedBold (29), cream, { 73, 23, 120, 29 }, juce::Justification::centredLeft); });
    EXPECT_TRUE (pictures::same (drawn, expected));
}

TEST_F (Vol1SkinTest, ANameTooWideForTheRulesIsNarrowedToThem)
{
    // The rules end at 123; the photo starts at 127.
    const juce::Rectangle<int> nameRows (60, 23, 160, 30);
    // Measures ink only inside nameRows, which excludes the rules, and shifts the bounds back into
    // device coordinates of the whole picture.
    const auto inkOf = [&] (const juce::String& name)
    {
        const auto picture = pictures::paint (
            220,
            70,
            [&] (juce::Graphics& g)
            { skin.drawName (g, { 74, 20 }, name); },
            4);
        // Multiplying the rectangle by 4 converts logical rows to device pixels at this scale.
        return pictures::inkBounds (picture.getClippedImage (nameRows * 4)).translated (nameRows.getX() * 4, nameRows.getY() * 4);
    };
    // Draws the name with plain drawText in the same box, showing its natural, unnarrowed extent
    // for comparison.
    const auto unfitted = [&] (const juce::String& name)
    {
        const auto picture = pictures::paint (
            220,
            70,
            [&] (juce::Graphics& g)
            { ui::skinkit::drawText (g, name, condensedBold (29), cream, { 73, 23, 120, 29 }, juce::Justification::centredLeft); },
            4);
        return pictures::inkBounds (picture);
    };

    // Short and very long names alike must ink between 73 and 123 and be at least 36 wide.
    for (const auto* name : { "VOL.1", "VOL.10", "STARTER KIT", "A PACK WITH A VERY LONG NAME INDEED" })
    {
        const auto ink = inkOf (name);
        SCOPED_TRACE (juce::String (name) + " inked " + (ink / 4).toString());
        EXPECT_LE (ink.getRight(), 123 * 4);
        EXPECT_GE (ink.getX(), 73 * 4);
        EXPECT_GE (ink.getWidth(), 36 * 4) << "as wide as the rules allow";
    }

    // Narrowed, not lowered: "VOL.1" keeps the height of its letters.
    const auto fitted = inkOf ("VOL.1");
    const auto wide = unfitted ("VOL.1");
    EXPECT_GT (wide.getRight(), 123 * 4) << "too wide unfitted";
    // Top and bottom agree within 2 device pixels, so fitting squeezes the width only.
    EXPECT_NEAR (fitted.getY(), wide.getY(), 2);
    EXPECT_NEAR (fitted.getBottom(), wide.getBottom(), 2);
}

TEST_F (Vol1SkinTest, BackgroundIsSageUnderCreamGrain)
{
    const auto picture = pictures::paint (
        100,
        100,
        [&] (juce::Graphics& g)
        { skin.drawBackground (g, { 0, 0, 100, 100 }); },
        2);
    // The mean must sit within 3 of sage, yet the picture must differ from a plain sage picture,
    // so grain is present but balanced.
    EXPECT_TRUE (near (meanColour (picture, { 0, 0, 100, 100 }, 2), sage, 3));
    EXPECT_FALSE (pictures::same (picture, pictures::paint (
                                               100,
                                               100,
                                               [] (juce::Graphics&) {},
                                               2,
                                               sage)))
        << "no grain";
}

TEST_F (Vol1SkinTest, LogoIsALoudspeakerCabinetInTheLogoArea)
{
    // Painted at scale 4 in an 80 x 70 picture so the logo's fixed layout area fits.
    const auto logo = pictures::paint (
        80,
        70,
        [&] (juce::Graphics& g)
        { skin.drawLogo (g, ui::layout::logoArea); },
        4);

    // The 54 x 48 box of the editor's logo area starts at (12, 9).
    EXPECT_EQ (at (logo, 29.5f, 15.5f, 4), cabinet);
    EXPECT_EQ (at (logo, 55.0f, 39.0f, 4), logoBack);
    EXPECT_EQ (at (logo, 40.0f, 39.0f, 4), ink) << "large driver's centre";
    EXPECT_EQ (at (logo, 40.0f, 22.0f, 4), ink) << "small driver's centre";
    EXPECT_EQ (at (logo, 25.0f, 30.0f, 4), transparent);
    // In device pixels this spans 105 to 224 across and 45 to 224 down, i.e. logical 26 to 56 and
    // 11 to 56, with one device pixel trimmed at the left and top.
    EXPECT_EQ (pictures::inkBounds (logo), juce::Rectangle<int> (26 * 4 + 1, 11 * 4 + 1, 30 * 4 - 1, 45 * 4 - 1));
}

TEST_F (Vol1SkinTest, PhotoAndArrowAtTheirPlaceWhateverTheArea)
{
    const auto draw = [&] (juce::Rectangle<int> area)
    {
        return pictures::paint (
            200,
            80,
            [&] (juce::Graphics& g)
            { skin.drawDecorations (g, area); },
            4);
    };
    const auto picture = draw (ui::layout::canvasArea);
    // The drawing ignores the area given: the full canvas and a 10 x 10 area give identical
    // pictures.
    EXPECT_TRUE (pictures::same (picture, draw ({ 0, 0, 10, 10 })));

    EXPECT_EQ (at (picture, 182.0f, 30.0f, 4), darkGreen) << "shadow right of the photo";
    EXPECT_EQ (at (picture, 140.0f, 52.0f, 4), darkGreen) << "shadow below the photo";
    EXPECT_EQ (at (picture, 128.0f, 6.0f, 4).getAlpha(), 255) << "photo";
    EXPECT_NE (at (picture, 154.0f, 28.0f, 4), darkGreen) << "photo";
    // Just left of the photo nothing is painted, so the photo starts between 126.5 and 128.
    EXPECT_EQ (at (picture, 126.5f, 28.0f, 4), transparent);
    EXPECT_EQ (at (picture, 148.6f, 62.5f, 4), ink) << "shaft";
    EXPECT_EQ (at (picture, 142.8f, 67.8f, 4), ink) << "arrow head";
    // The tip is at (140, 69); the head's corners reach 69.23.
    EXPECT_GT (pictures::inkBounds (picture).getBottom(), 69 * 4);
    // The bottom of the ink must fall in (276, 280] device pixels, confirming the head's corners
    // pass row 69 but not 70.
    EXPECT_LE (pictures::inkBounds (picture).getBottom(), 70 * 4);
}

TEST_F (Vol1SkinTest, KeysCardsAndKnob)
{
    struct KeyCase
    {
        bool on, over, down;
        juce::Colour face;
    };

    // On or down gives the ink face whatever the hover; hover alone gives the hovered face.
    const KeyCase keys[] = {
        { false, false, false, face },
        { false, true, false, hoveredFace },
        { true, false, false, ink },
        { false, false, true, ink },
        { true, true, true, ink },
    };

    for (const auto& k : keys)
    {
        const auto picture = pictures::paint (
            60,
            20,
            [&] (juce::Graphics& g)
            { skin.paintKey (g, { 1, 1, 58, 18 }, k.on, k.over, k.down); },
            2);
        EXPECT_TRUE (near (meanColour (picture, { 5, 4, 40, 10 }, 2), k.face, grainTolerance)) << k.on << k.over << k.down;
    }

    // With the first flag set the ink is cream; otherwise the second flag chooses full ink over a
    // dimmer one.
    EXPECT_EQ (skin.keyInk (true, true), cream);
    EXPECT_EQ (skin.keyInk (true, false), cream);
    EXPECT_EQ (skin.keyInk (false, true), ink);
    EXPECT_EQ (skin.keyInk (false, false), juce::Colour (0x591d1d1b));
    EXPECT_EQ (skin.cardInk (true), cream);
    EXPECT_EQ (skin.cardInk (false), ink);

    // A current card is ink even when hovered; a hovered card uses the hovered face, and every
    // card keeps its shadow at x = 91, right of its 90 width.
    for (const auto& [current, hovered, colour] : { std::tuple { true, true, ink }, std::tuple { false, true, hoveredFace }, std::tuple { false, false, face } })
    {
        const auto card = pictures::paint (
            100,
            60,
            [&] (juce::Graphics& g)
            { skin.paintCard (g, { 0, 0, 90, 50 }, current, hovered); },
            2);
        EXPECT_TRUE (near (meanColour (card, { 10, 10, 60, 30 }, 2), colour, grainTolerance));
        EXPECT_EQ (at (card, 91.0f, 25.0f, 2), darkGreen);
    }

    // Position 0 points 2.4 radians anticlockwise from straight up, 1 as far clockwise.
    const juce::Point<float> centre (20, 20);
    // Point 8 from the centre; getPointOnCircumference measures angles clockwise from straight up,
    // so -2.4 is the anticlockwise end.
    const auto tipAt = [&] (float angle)
    { return centre.getPointOnCircumference (8.0f, angle); };

    for (const auto& [position, angle] : { std::pair { 0.0f, -2.4f }, std::pair { 1.0f, 2.4f } })
    {
        const auto knob = pictures::paint (
            40,
            40,
            [&] (juce::Graphics& g)
            { skin.paintKnob (g, centre, 12, position); },
            4);
        EXPECT_EQ (at (knob, tipAt (angle).x, tipAt (angle).y, 4), ink) << position;
        // The mirrored point must show the knob face, proving the pointer marks one side only.
        EXPECT_EQ (at (knob, tipAt (-angle).x, tipAt (-angle).y, 4), face) << position;
    }

    // A radius of 0.5 must leave no ink at all.
    EXPECT_TRUE (pictures::inkBounds (pictures::paint (40, 40, [&] (juce::Graphics& g)
                                                       { skin.paintKnob (g, centre, 0.5f, 0.3f); }))
                     .isEmpty());
}

TEST_F (Vol1SkinTest, APressedKeyWritesItsLabelAndChevronInCreamOnItsInkFace)
{
    juce::TextButton button ("SOUND...");
    button.setSize (110, 17);
    auto& lookAndFeel = skin.getLookAndFeel();

    for (const auto dropdown : { false, true })
    {
        // The property is overwritten on the same button each pass; with dropdown set, the label
        // moves from x 35 to 10 and a chevron is expected near the right edge.
        button.getProperties().set ("dropdown", dropdown);
        const auto pressed = pictures::paint (
            110,
            17,
            [&] (juce::Graphics& g)
            {
                // Both trailing flags are true, painting the button as highlighted and pressed.
                lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, true, true);
                lookAndFeel.drawButtonText (g, button, true, true);
            },
            4);

        SCOPED_TRACE (dropdown ? "dropdown" : "plain");
        const juce::Rectangle<int> label = dropdown ? juce::Rectangle<int> (10, 3, 40, 11) : juce::Rectangle<int> (35, 3, 40, 11);
        EXPECT_GT (contract::pixelsNear (pressed, label, 4, cream, 40), 60) << "the label";

        if (dropdown)
        {
            EXPECT_GT (contract::pixelsNear (pressed, { 95, 5, 8, 6 }, 4, cream, 60), 10) << "the chevron";
        }
    }
}

TEST_F (Vol1SkinTest, ScreenPanelIsNearBlack)
{
    const auto screen = pictures::paint (
        214,
        104,
        [&] (juce::Graphics& g)
        { skin.drawScreen (g, { 0, 0, 214, 104 }, {}); },
        2);
    // Panel edges: x = 6 is left of the panel's 7 and y = 15 above its 16, both unpainted. y =
    // 97.5 is inside the bottom at 98 and 98.5 outside.
    EXPECT_EQ (at (screen, 8.0f, 40.0f, 2), ink);
    EXPECT_EQ (at (screen, 6.0f, 40.0f, 2), transparent);
    EXPECT_EQ (at (screen, 100.0f, 15.0f, 2), transparent);
    EXPECT_EQ (at (screen, 100.0f, 97.5f, 2), ink);
    EXPECT_EQ (at (screen, 100.0f, 98.5f, 2), transparent);
}
} // namespace vol1skintest
} // namespace
