/*
 * Pins down the drawn look of the "vol2" skin pack by painting each element into a picture and
 * sampling pixels at chosen points: pad faces by row and state, pad shadow and outline, lights,
 * window bodies and title pill, labels, name and logo, keys, knob and cards. The fixture joins
 * gtest with contract::DrawnPackSkin, so every test reaches the pack through `skin`. Each test
 * paints through pictures::paint at a scale, then checks with at, near, meanColour or
 * whole-picture sameness. The colour constants below are the palette that every expectation
 * compares against.
 */
#include "SkinContract.h"

namespace
{
namespace vol2skintest
{
using contract::at;
using contract::meanColour;
using contract::near;

namespace
{
const juce::Colour pink { 0xffee8a80 };
const juce::Colour yellow { 0xfffff27a };
const juce::Colour black { 0xff0b0b0b };
const juce::Colour cream { 0xfffaf8f2 };
const juce::Colour teal { 0xff10cdbf };
const juce::Colour nearBlack { 0xff1c1c1c };
const juce::Colour grey { 0xffa3a3a3 };
const juce::Colour hoveredKey { 0xfff0eee8 };
const juce::Colour disabledText { 0xff8a8a8a };
const juce::Colour domeRed { 0xfff07f7f };
const juce::Colour bandRed { 0xffe0646a };
// A default juce::Colour is fully transparent; it is expected wherever nothing is painted, such as
// a rounded corner or the area beyond the pill.
const juce::Colour transparent;

// Rebuilds the font the skin uses so tests can draw the expected text themselves; the name, style
// and sizes here must track the skin's own.
juce::Font roundedBold (float size) { return ui::skinkit::font ("Arial Rounded MT Bold", size, "Regular"); }

// Blends a face halfway toward nearBlack; emptied (grey) is the face expected for an empty pad 9,
// and emptied (yellow) for an empty pad that is lit.
juce::Colour emptied (juce::Colour face) { return face.interpolatedWith (nearBlack, 0.5f); }

struct Vol2SkinTest : ::testing::Test
    , contract::DrawnPackSkin
{
    Vol2SkinTest()
        : DrawnPackSkin ("vol2")
    {
    }

    // Vol2 pads default to scale 2; callers that sample fractional points pass 4.
    juce::Image pad (const ui::PadLook& look, int scale = 2) { return DrawnPackSkin::pad (look, scale); }

    // Paints a 120 x 80 picture with the window at (10, 10, 100, 60), leaving room on every side
    // for the shadow and the title pill above it.
    juce::Image window (const juce::String& title, bool dark = false, int scale = 1)
    {
        return pictures::paint (
            120,
            80,
            [&] (juce::Graphics& g)
            { skin.drawWindow (g, { 10, 10, 100, 60 }, title, dark); },
            scale);
    }
};
} // namespace

// Unselected, unlit pads take their face from their row of four: 1 to 4 teal, 5 to 8 cream, 9 to
// 12 grey, 13 to 16 teal. Lit turns the face yellow, empty darkens it through emptied, silenced
// changes nothing, and selected gives pink over every other flag. Ink and ground stay black and
// cream in every case.
TEST_F (Vol2SkinTest, PadFacesGoByRowUnlessSelectedOrLit)
{
    struct Case
    {
        int number;
        bool selected, lit, silenced, empty;
        juce::Colour face;
    };

    // The last row sets all four flags and still expects pink, so selection outranks lit, silenced
    // and empty.
    const Case cases[] = {
        { 1, false, false, false, false, teal },
        { 4, false, false, false, false, teal },
        { 5, false, false, false, false, cream },
        { 8, false, false, false, false, cream },
        { 9, false, false, false, false, grey },
        { 12, false, false, false, false, grey },
        { 13, false, false, false, false, teal },
        { 16, false, false, false, false, teal },
        { 5, false, false, true, false, cream },
        { 9, false, false, false, true, emptied (grey) },
        { 5, false, true, false, false, yellow },
        { 5, false, true, false, true, emptied (yellow) },
        { 9, true, false, false, false, pink },
        { 9, true, true, true, true, pink },
    };

    for (const auto& c : cases)
    {
        auto look = contract::padLook (c.number);
        look.selected = c.selected;
        look.lit = c.lit;
        look.silenced = c.silenced;
        look.emptyOrMissing = c.empty;
        // The trace reads, for example, "pad 5 0100": the number, then selected, lit, silenced and
        // empty as digits.
        SCOPED_TRACE ("pad " + juce::String (c.number) + " " + juce::String ((int) c.selected) + juce::String ((int) c.lit) + juce::String ((int) c.silenced) + juce::String ((int) c.empty));

        EXPECT_EQ (skin.padInk (look), black);
        EXPECT_EQ (skin.padGround (look), cream);
        // The mean over the patch (44, 10, 12, 14) at scale 2, within 1 per channel, tests the
        // face colour without depending on a single pixel.
        EXPECT_TRUE (near (meanColour (pad (look), { 44, 10, 12, 14 }, 2), c.face, 1));
    }
}

TEST_F (Vol2SkinTest, PadsCastABlackShadowAndHoveredPadsAThickerOutline)
{
    // The body spans 1 to 64 across and 1 to 60 down, so with the shadow 3 further, x 66 and y
    // 62.5 lie only in the shadow.
    const auto atRest = pad (contract::padLook(), 4);
    // Body (1, 1, 63, 59); the shadow is the body moved by 3.
    EXPECT_EQ (at (atRest, 66.0f, 30.0f, 4), black);
    EXPECT_EQ (at (atRest, 30.0f, 62.5f, 4), black);
    EXPECT_EQ (at (atRest, 1.5f, 1.5f, 4), transparent) << "rounded corner";

    auto hovered = contract::padLook();
    hovered.hovered = true;
    // The outline is 2.4 wide, 3.2 when hovered: it reaches 1.2 or 1.6 inside.
    EXPECT_NE (at (atRest, 2.4f, 30.0f, 4), black);
    // Body edge at 1 plus 1.2 reaches 2.2, short of 2.4; plus 1.6 reaches 2.6, so only the hovered
    // outline covers x 2.4.
    EXPECT_EQ (at (pad (hovered, 4), 2.4f, 30.0f, 4), black);

    // A selected pad that is also hovered paints the same as one that is only selected, so hover
    // adds nothing once a pad is selected.
    hovered.selected = true;
    auto selected = contract::padLook();
    selected.selected = true;
    EXPECT_TRUE (pictures::same (pad (hovered), pad (selected)));
}

TEST_F (Vol2SkinTest, LightsArePinkOrCreamCirclesWithBlackLetters)
{
    for (const auto light : ui::allLights)
    {
        // Each light steps 12 across from 16 past the area's left and does not depend on the
        // area's width; moving the area by (19, 84) moves the light by the same amount.
        EXPECT_EQ (skin.getScreenLightArea ({ 0, 0, 214, 104 }, light), juce::Rectangle<int> (16 + 12 * (int) light, 82, 10, 10));
        EXPECT_EQ (skin.getScreenLightArea ({ 19, 84, 214, 104 }, light), juce::Rectangle<int> (35 + 12 * (int) light, 166, 10, 10));
        // A 10 x 10 area puts the lights at y -2, outside the area; the result is not clamped to
        // it.
        EXPECT_EQ (skin.getScreenLightArea ({ 0, 0, 10, 10 }, light), juce::Rectangle<int> (16 + 12 * (int) light, -2, 10, 10));
        EXPECT_EQ (skin.getPadLightArea (contract::padArea(), light), juce::Rectangle<int> (28 + 10 * (int) light, 47, 9, 9));
    }

    EXPECT_EQ (skin.screenPanel ({ 0, 0, 214, 104 }), juce::Rectangle<float> (6, 13, 202, 84));

    ui::ScreenInfo info;
    info.name = "Kick";
    info.muted = true;
    const auto screen = pictures::paint (
        214,
        104,
        [&] (juce::Graphics& g)
        { skin.drawScreen (g, { 0, 0, 214, 104 }, info); },
        4);

    // Left of each letter, inside the circle.
    EXPECT_EQ (at (screen, 18.0f, 87.0f, 4), cream);
    // With info.muted set, only the second circle (28 to 38 across) turns pink; the first and
    // third stay cream.
    EXPECT_EQ (at (screen, 30.0f, 87.0f, 4), pink);
    EXPECT_EQ (at (screen, 42.0f, 87.0f, 4), cream);
    // More than 10 pixels within 20 of black inside (31, 84, 6, 6) show a letter drawn over the
    // pink circle.
    EXPECT_GT (contract::pixelsNear (screen, { 31, 84, 6, 6 }, 4, black, 20), 10) << "the letter";

    // The same on a selected pad: the pad's colours do not reach its lights.
    auto look = contract::padLook();
    // Soloed on a selected pad: the first light keeps cream and only the light at 48 to 57 turns
    // pink, with its black letter.
    look.selected = look.soloed = true;
    const auto lit = pad (look, 4);
    EXPECT_EQ (at (lit, 29.8f, 51.5f, 4), cream);
    EXPECT_EQ (at (lit, 49.8f, 51.5f, 4), pink);
    EXPECT_GT (contract::pixelsNear (lit, { 50, 48, 6, 6 }, 4, black, 20), 10) << "the letter";
}

TEST_F (Vol2SkinTest, WindowContentRectangles)
{
    // Each pair maps a window to its content: 2 in from each side, 12 from the top and 2 from the
    // bottom, e.g. (18, 72, 216, 176) gives (20, 84, 212, 162). Too small a window clamps to zero,
    // as (0, 0, 3, 20) gives width 0 and height 20 - 14 = 6.
    contract::expectWindowContents (skin,
                                    {
                                        { { 18, 72, 216, 176 }, { 20, 84, 212, 162 } },
                                        { { 252, 14, 310, 332 }, { 254, 26, 306, 318 } },
                                        { { 0, 0, 4, 14 }, { 2, 12, 0, 0 } },
                                        { { 0, 0, 3, 20 }, { 2, 12, 0, 6 } },
                                        { { 0, 0, 10, 13 }, { 2, 12, 6, 0 } },
                                        { { 0, 0, 0, 0 }, { 2, 12, 0, 0 } },
                                    });
}

TEST_F (Vol2SkinTest, TitlePillGrowsWithTheTitleOnTheTopEdge)
{
    // Runs of three spaces are drawn as two, while case is kept: "Kit" and "KIT" paint
    // differently.
    EXPECT_TRUE (pictures::same (window ("PAD 03   KICK   D1"), window ("PAD 03  KICK  D1")));
    EXPECT_FALSE (pictures::same (window ("Kit"), window ("KIT")));

    // The pill is (18, 4, width + 14, 13): pink just inside its right end,
    // not just beyond it.
    for (const auto* title : { "", "KIT", "PAD 03   KICK   D1" })
    {
        // The pill starts at x 18 and is the title's 8 point width plus 14; for "" it is 14 wide,
        // which relies on textWidth of an empty string being 0.
        const auto width = ui::skinkit::textWidth (roundedBold (8), juce::String (title).replace ("   ", "  ")) + 14.0f;
        const auto picture = window (title, false, 4);
        // 3 inside the pill's right end is pink, 1.5 beyond it is transparent, and x 20 near its
        // left end is pink for every title.
        EXPECT_EQ (at (picture, 18.0f + width - 3.0f, 10.5f, 4), pink) << title;
        EXPECT_EQ (at (picture, 20.0f, 10.5f, 4), pink) << title;
        EXPECT_EQ (at (picture, 18.0f + width + 1.5f, 7.0f, 4), transparent) << title;
    }

    EXPECT_EQ (ui::skinkit::textWidth (roundedBold (8), ""), 0.0f);
}

TEST_F (Vol2SkinTest, WindowsAreCreamOrDarkWithATealShadow)
{
    const auto light = window ("KIT", false, 2);
    const auto dark = window ("PADS", true, 2);
    // The window spans 10 to 110 across and 10 to 70 down: x 112 and y 72 fall in the teal shadow
    // past its right and bottom edges, and x 10.2 on its black left outline.
    EXPECT_EQ (at (light, 60.0f, 40.0f, 2), cream);
    EXPECT_EQ (at (dark, 60.0f, 40.0f, 2), nearBlack);
    EXPECT_EQ (at (light, 112.0f, 40.0f, 2), teal);
    EXPECT_EQ (at (light, 60.0f, 72.0f, 2), teal);
    EXPECT_EQ (at (light, 10.2f, 40.0f, 2), black);
}

TEST_F (Vol2SkinTest, TheOtherBankLightIsTealWhenLitAndFaintBlackWhenDark)
{
    const auto light = [&] (bool on)
    {
        return pictures::paint (
            10,
            10,
            [&] (juce::Graphics& g)
            { skin.drawActivityLight (g, { 1, 1, 7, 7 }, on); },
            4);
    };

    EXPECT_EQ (at (light (true), 4.5f, 4.5f, 4), teal);
    // Unlit, the light is black at alpha 0x26 within 2, read against the transparent picture.
    EXPECT_TRUE (near (at (light (false), 4.5f, 4.5f, 4), black.withAlpha ((juce::uint8) 0x26), 2));
    // The corner of the 7 x 7 box is transparent, so the light is round rather than square.
    EXPECT_EQ (at (light (true), 1.2f, 1.2f, 4), transparent) << "a round light";
}

TEST_F (Vol2SkinTest, LabelsInCapitals)
{
    // Each row gives the raw text, two flags, the text expected on screen and its colour. A
    // lower-case word such as "drive" comes out in capitals, while "DB" and "db" both come out as
    // "dB". The flags choose the colour: neither gives black, the first alone gives disabledText,
    // the second alone gives cream, and both give cream at alpha 0x99.
    contract::expectLabels (skin, roundedBold (7.5f), {
                                                          { "-INF DB", false, false, "-INF dB", black },
                                                          { "0.0 db", true, false, "0.0 dB", disabledText },
                                                          { "drive", false, true, "DRIVE", cream },
                                                          { "E2-G3", true, true, "E2-G3", cream.withAlpha ((juce::uint8) 0x99) },
                                                      });
}

TEST_F (Vol2SkinTest, NameAndLogo)
{
    const auto drawn = pictures::paint (220, 70, [&] (juce::Graphics& g)
                                        { skin.drawName (g, { 74, 20 }, "VOL. 2"); });
    const auto expected = pictures::paint (220, 70, [&] (juce::Graphics& g)
                                           {
                                               ui::skinkit::drawText (g, "ZVR-1", roundedBold (8), teal, { 74, 16, 80, 9 }, juce::Justification::centredLeft);
                                               ui::skinkit::drawText (g, "VOL. 2", roundedBold (25), cream, { 73, 25, 120, 26 }, juce::Justification::centredLeft); });
    EXPECT_TRUE (pictures::same (drawn, expected));

    // The 54 x 48 box of the editor's logo area starts at (12, 9).
    const auto logo = pictures::paint (
        80,
        70,
        [&] (juce::Graphics& g)
        { skin.drawLogo (g, ui::layout::logoArea); },
        4);
    // Points in the logo area at scale 4 pick out the dome, the band, a label patch, the rim, the
    // band's teal shadow and, at y 8 above the box, nothing.
    EXPECT_EQ (at (logo, 40.0f, 24.0f, 4), domeRed);
    EXPECT_EQ (at (logo, 22.0f, 42.0f, 4), bandRed);
    EXPECT_EQ (at (logo, 27.5f, 44.5f, 4), cream) << "label patch";
    EXPECT_EQ (at (logo, 40.0f, 11.2f, 4), cream) << "rim over the dome";
    EXPECT_EQ (at (logo, 39.0f, 53.2f, 4), teal) << "shadow under the band";
    EXPECT_EQ (at (logo, 40.0f, 8.0f, 4), transparent);

    // Vol2 draws no decorations at all: the ink bounds over the canvas are empty.
    EXPECT_TRUE (pictures::inkBounds (pictures::paint (200, 100, [&] (juce::Graphics& g)
                                                       { skin.drawDecorations (g, ui::layout::canvasArea); }))
                     .isEmpty());

    const auto background = pictures::paint (50, 50, [&] (juce::Graphics& g)
                                             { skin.drawBackground (g, { 0, 0, 50, 50 }); });
    // The background is a plain black fill, the same as an empty picture painted with black behind
    // it at scale 1.
    EXPECT_TRUE (pictures::same (background, pictures::paint (
                                                 50,
                                                 50,
                                                 [] (juce::Graphics&) {},
                                                 1,
                                                 black)));
}

TEST_F (Vol2SkinTest, KeysSinkOntoTheirShadowWhenPressed)
{
    const auto key = [&] (bool on, bool over, bool down)
    {
        return pictures::paint (
            64,
            24,
            [&] (juce::Graphics& g)
            { skin.paintKey (g, { 0, 0, 60, 20 }, on, over, down); },
            4);
    };

    struct Case
    {
        bool on, over, down;
        juce::Colour face;
    };

    const Case cases[] = {
        { false, false, false, cream },
        { false, true, false, hoveredKey },
        { true, false, false, teal },
        { false, false, true, cream },
        { true, true, true, teal },
    };

    for (const auto& c : cases)
    {
        const auto picture = key (c.on, c.over, c.down);
        // The face is sampled at (30, 6), clear of outline and shadow, and depends only on on and
        // over: on gives teal whatever the hover or press, and a press alone keeps cream.
        EXPECT_EQ (at (picture, 30.0f, 6.0f, 4), c.face) << c.on << c.over << c.down;

        // Up: the key at (0, 0, 58, 18), its shadow 2 further. Down: the key
        // 1.5 further, the shadow only 0.5 beyond it.
        EXPECT_EQ (at (picture, 0.3f, 9.0f, 4), c.down ? transparent : black);
        // Up, x 0.3 is on the key's black outline and y 19.6 in its teal shadow (2 to 20). Down,
        // the key starts at 1.5, so x 0.3 is transparent, and its black outline reaches y 19.6.
        EXPECT_EQ (at (picture, 30.0f, 19.6f, 4), c.down ? black : teal);
    }

    // The key's ink depends only on the second argument: black when it is true, disabledText when
    // false.
    EXPECT_EQ (skin.keyInk (true, true), black);
    EXPECT_EQ (skin.keyInk (false, true), black);
    EXPECT_EQ (skin.keyInk (true, false), disabledText);
    EXPECT_EQ (skin.keyInk (false, false), disabledText);
}

TEST_F (Vol2SkinTest, KnobAndCards)
{
    const juce::Point<float> centre (20, 20);

    // Positions 0 and 1 put the pointer at -2.4 and 2.4 radians; the mirrored point on the other
    // side must show the pink face.
    for (const auto& [position, angle] : { std::pair { 0.0f, -2.4f }, std::pair { 1.0f, 2.4f } })
    {
        const auto knob = pictures::paint (
            40,
            40,
            [&] (juce::Graphics& g)
            { skin.paintKnob (g, centre, 12, position); },
            4);
        const auto pointer = centre.getPointOnCircumference (7.0f, angle);
        const auto mirrored = centre.getPointOnCircumference (7.0f, -angle);
        EXPECT_EQ (at (knob, pointer.x, pointer.y, 4), black) << position;
        EXPECT_EQ (at (knob, mirrored.x, mirrored.y, 4), pink) << position;
        // y 33.5 is 13.5 below the centre, past the radius of 12, so only the teal shadow is
        // there.
        EXPECT_EQ (at (knob, 20.0f, 33.5f, 4), teal) << "shadow";
    }

    // A radius of 0 paints nothing.
    EXPECT_TRUE (pictures::inkBounds (pictures::paint (40, 40, [&] (juce::Graphics& g)
                                                       { skin.paintKnob (g, centre, 0, 0.3f); }))
                     .isEmpty());

    const auto card = [&] (bool current, bool hovered)
    {
        return pictures::paint (
            100,
            60,
            [&] (juce::Graphics& g)
            { skin.paintCard (g, { 0, 0, 90, 50 }, current, hovered); },
            2);
    };

    // A current card is teal and any other cream; x 92, beyond its right edge at 90, is teal
    // shadow. The ink is black either way.
    EXPECT_EQ (at (card (true, false), 40.0f, 25.0f, 2), teal);
    EXPECT_EQ (at (card (false, false), 40.0f, 25.0f, 2), cream);
    EXPECT_EQ (at (card (false, false), 92.0f, 25.0f, 2), teal);
    EXPECT_EQ (at (card (false, true), 1.3f, 25.0f, 2), black) << "3 wide when hovered";
    EXPECT_NE (at (card (false, false), 1.3f, 25.0f, 2), black) << "2.2 wide otherwise";
    EXPECT_EQ (skin.cardInk (true), black);
    EXPECT_EQ (skin.cardInk (false), black);
}
} // namespace vol2skintest
} // namespace
