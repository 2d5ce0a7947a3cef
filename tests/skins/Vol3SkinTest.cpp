/*
 * Pins the look of the "vol3" skin pack with the same paint-and-sample approach as the other pack
 * tests. It checks pad states resolved by the first flag that holds, the hover ring, square
 * lights, title-case text, logo and drum-machine placement, pill keys, cards and a knob with a dot
 * outside the disc. The last two tests go through skin.getLookAndFeel() and call the JUCE drawing
 * methods directly. Those check that a held button paints like a toggled one, and that the
 * slider's dot stays within a 28 x 28 knob.
 */
#include "SkinContract.h"

namespace
{
namespace vol3skintest
{
using contract::at;
using contract::near;

namespace
{
const juce::Colour white { 0xfff7f7f2 };
const juce::Colour ink { 0xff2f362f };
const juce::Colour deepBlue { 0xff3f5f7a };
const juce::Colour warmGrey { 0xffe8e8e1 };
const juce::Colour blue { 0xff77a3bf };
const juce::Colour padOutline { 0xff5f8aa6 };
const juce::Colour coral { 0xffe27b70 };
const juce::Colour green { 0xff8cb57a };
const juce::Colour paleBlue { 0xffb4c8d1 };
const juce::Colour leafGreen { 0xff4f7d4f };
const juce::Colour hoverFace { 0xffe4eaea };
// A default juce::Colour, fully transparent: what sampling returns where nothing was painted.
const juce::Colour transparent;

juce::Font roundedBold (float size) { return ui::skinkit::font ("Arial Rounded MT Bold", size, "Regular"); }

struct Vol3SkinTest : ::testing::Test
    , contract::DrawnPackSkin
{
    Vol3SkinTest()
        : DrawnPackSkin ("vol3")
    {
    }

    // Vol3 pads default to scale 4, so every pad sample here can use fractional points.
    juce::Image pad (const ui::PadLook& look, int scale = 4) { return DrawnPackSkin::pad (look, scale); }

    // Always paints the dark window at (10, 10, 100, 60) in a 120 x 80 picture at scale 1.
    juce::Image window (const juce::String& title)
    {
        return pictures::paint (120, 80, [&] (juce::Graphics& g)
                                { skin.drawWindow (g, { 10, 10, 100, 60 }, title, true); });
    }

    // The window with no title, and `shown` written where its title goes.
    juce::Image titled (const juce::String& shown)
    {
        // Painting with an empty title and then drawing `shown` at (22, 15, 76, 11) in 8.5 point
        // deepBlue reproduces the title area, so sameness with window (title) proves how the title
        // is rewritten.
        return pictures::paint (120, 80, [&] (juce::Graphics& g)
                                {
                                    skin.drawWindow (g, { 10, 10, 100, 60 }, "", true);
                                    ui::skinkit::drawText (g, shown, roundedBold (8.5f), deepBlue, { 22, 15, 76, 11 }, juce::Justification::centredLeft); });
    }
};
} // namespace

// States are tried in order: selected gives coral with white ink; otherwise lit gives green with
// dark ink and the leaf; otherwise silenced or empty gives paleBlue with deepBlue ink; otherwise
// blue with white ink. Only the last two keep the outline.
TEST_F (Vol3SkinTest, PadFaceInkOutlineAndLeafFollowTheFirstStateThatHolds)
{
    struct Case
    {
        bool selected, lit, silenced, empty;
        juce::Colour face, ink;
        bool outlined, leaf;
    };

    // The third and fifth rows set extra flags and still get the first match: selected beats lit
    // and empty, and lit beats silenced and empty.
    const Case cases[] = {
        { false, false, false, false, blue, white, true, false },
        { true, false, false, false, coral, white, false, false },
        { true, true, false, true, coral, white, false, false },
        { false, true, false, false, green, ink, false, true },
        { false, true, true, true, green, ink, false, true },
        { false, false, true, false, paleBlue, deepBlue, true, false },
        { false, false, false, true, paleBlue, deepBlue, true, false },
    };

    for (const auto& c : cases)
    {
        auto look = contract::padLook();
        look.selected = c.selected;
        look.lit = c.lit;
        look.silenced = c.silenced;
        look.emptyOrMissing = c.empty;
        SCOPED_TRACE (juce::String ((int) c.selected) + juce::String ((int) c.lit) + juce::String ((int) c.silenced) + juce::String ((int) c.empty));

        EXPECT_EQ (skin.padInk (look), c.ink);
        EXPECT_EQ (skin.padGround (look), c.face);

        const auto picture = pad (look);
        EXPECT_EQ (at (picture, 42.0f, 30.0f, 4), c.face);
        // The outline lies 1 to 2.6 inside the pad's body (1, 1, 63, 59).
        EXPECT_EQ (at (picture, 1.8f, 30.0f, 4), c.outlined ? padOutline : c.face);
        // The leaf's centre, near the top right.
        EXPECT_EQ (at (picture, 53.5f, 14.2f, 4), c.leaf ? leafGreen : c.face);
    }
}

TEST_F (Vol3SkinTest, HoverRingTakesTheInkOfThePad)
{
    struct Case
    {
        bool selected, lit, silenced;
        juce::Colour face, ring;
    };

    const Case cases[] = {
        { false, false, false, blue, juce::Colour (0x80f7f7f2) },
        { false, true, false, green, juce::Colour (0x802f362f) },
        { false, false, true, paleBlue, juce::Colour (0x803f5f7a) },
    };

    for (const auto& c : cases)
    {
        auto look = contract::padLook();
        look.hovered = true;
        look.lit = c.lit;
        look.silenced = c.silenced;
        // The ring is 0.9 wide on (4, 4, 57, 53).
        EXPECT_TRUE (near (at (pad (look), 4.0f, 30.0f, 4), c.face.overlaidWith (c.ring), 2)) << c.lit << c.silenced;
    }

    auto selected = contract::padLook();
    selected.selected = true;
    auto hovered = selected;
    hovered.hovered = true;
    // A selected pad draws no hover ring: hovered and plain selected pads paint the same.
    EXPECT_TRUE (pictures::same (pad (selected), pad (hovered)));
}

TEST_F (Vol3SkinTest, LightsAreRoundedSquaresOnTheDefaultPanel)
{
    for (const auto light : ui::allLights)
    {
        // Lights step 12 across from 18 past the area's left at y 83, both moving with the area's
        // origin; pad lights match the vol2 pack.
        EXPECT_EQ (skin.getScreenLightArea ({ 0, 0, 214, 104 }, light), juce::Rectangle<int> (18 + 12 * (int) light, 83, 10, 10));
        EXPECT_EQ (skin.getScreenLightArea ({ 19, 84, 214, 104 }, light), juce::Rectangle<int> (37 + 12 * (int) light, 167, 10, 10));
        EXPECT_EQ (skin.getPadLightArea (contract::padArea(), light), juce::Rectangle<int> (28 + 10 * (int) light, 47, 9, 9));
    }

    ui::ScreenInfo info;
    info.name = "Kick";
    info.locked = true;
    const auto screen = pictures::paint (
        214,
        104,
        [&] (juce::Graphics& g)
        { skin.drawScreen (g, { 0, 0, 214, 104 }, info); },
        4);
    // With info.locked, the first square (18 to 28) is white with a deepBlue letter; the second,
    // for mute, is a deepBlue square.
    EXPECT_EQ (at (screen, 19.5f, 84.5f, 4), white);
    EXPECT_EQ (at (screen, 31.5f, 84.5f, 4), deepBlue) << "mute is off";
    EXPECT_GT (contract::pixelsNear (screen, { 20, 85, 6, 6 }, 4, deepBlue, 20), 10) << "the letter";

    // At rest: a white square with a blue letter; hit: a dark one with a green letter.
    struct Case
    {
        bool lit;
        juce::Colour square, letter;
    };

    // Each case samples the first pad light at (29.5, 48.5) on a locked pad, then counts pixels of
    // the letter colour in the 5 x 5 patch.
    for (const auto& c : { Case { false, white, blue }, Case { true, ink, green } })
    {
        auto look = contract::padLook();
        look.lit = c.lit;
        look.locked = true;
        const auto picture = pad (look);
        EXPECT_EQ (at (picture, 29.5f, 48.5f, 4), c.square);
        EXPECT_GT (contract::pixelsNear (picture, { 30, 49, 5, 5 }, 4, c.letter, 20), 10) << "the letter";
    }
}

TEST_F (Vol3SkinTest, WindowContentRectangles)
{
    // Content sits 3 in from each side, 19 from the top and 3 from the bottom: (18, 72, 216, 176)
    // gives (21, 91, 210, 154), and (0, 0, 10, 30) gives (3, 19, 4, 8). Smaller windows clamp to
    // zero.
    contract::expectWindowContents (skin,
                                    {
                                        { { 18, 72, 216, 176 }, { 21, 91, 210, 154 } },
                                        { { 252, 14, 310, 332 }, { 255, 33, 304, 310 } },
                                        { { 0, 0, 10, 30 }, { 3, 19, 4, 8 } },
                                        { { 0, 0, 6, 22 }, { 3, 19, 0, 0 } },
                                        { { 0, 0, 5, 21 }, { 3, 19, 0, 0 } },
                                        { { 0, 0, 0, 0 }, { 3, 19, 0, 0 } },
                                    });
}

TEST_F (Vol3SkinTest, WindowTitlesInTitleCaseWithHyphensBetweenTheirParts)
{
    struct Case
    {
        const char* title;
        const char* shown;
    };

    // Each three-space break becomes "  -  ", and each word keeps its first letter in capitals
    // while its other letters go lower case; "DB" becomes "dB". Parts such as "D1" and "D#2" stay
    // unchanged, "-INF" becomes "-inf", and an empty title stays empty.
    const Case cases[] = {
        { "PAD 03   KICK   D1", "Pad 03  -  Kick  -  D1" },
        { "PAD 16   HAT   D#2", "Pad 16  -  Hat  -  D#2" },
        { "KIT", "Kit" },
        { "pads", "Pads" },
        { "LEVEL -INF DB", "Level -inf dB" },
        { "", "" },
    };

    for (const auto& c : cases)
        EXPECT_TRUE (pictures::same (window (c.title), titled (c.shown))) << c.title;
}

TEST_F (Vol3SkinTest, LabelsMessagesAndNoSoundInTitleCaseTheSoundNameUnchanged)
{
    // deepBlue at alpha 0x73, the colour expected for the third row.
    const auto dimBlue = juce::Colour (0x733f5f7a);

    contract::expectLabels (skin, roundedBold (7.5f), {
                                                          { "LEVEL", false, false, "Level", deepBlue },
                                                          { "-INF DB", false, false, "-inf dB", deepBlue },
                                                          { "-12.3 DB", true, false, "-12.3 dB", dimBlue },
                                                          { "C1-D#2", true, true, "C1-D#2", deepBlue.withAlpha ((juce::uint8) 0x99) },
                                                          { "DRIVE", false, true, "Drive", deepBlue },
                                                      });

    const auto screen = [&] (const ui::ScreenInfo& info)
    {
        return pictures::paint (214, 104, [&] (juce::Graphics& g)
                                { skin.drawScreen (g, { 0, 0, 214, 104 }, info); });
    };

    ui::ScreenInfo shouted, titledLines;
    shouted.lines = { "PACK NOT FOUND", "CLICK TO FIND IT" };
    titledLines.lines = { "Pack Not Found", "Click To Find It" };
    // Screen message lines are title-cased before drawing, so capitals and title case paint the
    // same.
    EXPECT_TRUE (pictures::same (screen (shouted), screen (titledLines)));

    ui::ScreenInfo raw, capitalised;
    raw.name = "kick HARD";
    capitalised.name = "Kick Hard";
    // The sound name is drawn as given: "kick HARD" and "Kick Hard" must differ.
    EXPECT_FALSE (pictures::same (screen (raw), screen (capitalised)));
}

TEST_F (Vol3SkinTest, NameLogoAndDrumMachine)
{
    const auto drawn = pictures::paint (220, 70, [&] (juce::Graphics& g)
                                        { skin.drawName (g, { 74, 20 }, "VOL. 3"); });
    const auto expected = pictures::paint (220, 70, [&] (juce::Graphics& g)
                                           {
                                               // Unlike vol2, the coral line starts at x 76 and the
                                               // blue name at 75 for the same point (74, 20).
                                               ui::skinkit::drawText (g, "ZVR-1", roundedBold (8), coral, { 76, 16, 80, 9 }, juce::Justification::centredLeft);
                                               ui::skinkit::drawText (g, "VOL. 3", roundedBold (25), blue, { 75, 25, 120, 26 }, juce::Justification::centredLeft); });
    EXPECT_TRUE (pictures::same (drawn, expected));

    // The logo fills the height of the 54 x 48 box at (12, 9), centred across.
    const auto logo = pictures::inkBounds (pictures::paint (80, 70, [&] (juce::Graphics& g)
                                                            { skin.drawLogo (g, ui::layout::logoArea); }));
    // The ink must fit the 54 x 48 box, fill at least 46 of its height and centre within 1 of x
    // 39, the box's middle.
    EXPECT_TRUE (juce::Rectangle<int> (12, 9, 54, 48).contains (logo)) << logo.toString();
    EXPECT_GE (logo.getHeight(), 46);
    EXPECT_NEAR (logo.getCentreX(), 39, 1);

    // The drum machine fills the width of (168, 252, 56, 10) under the pad window.
    const auto decorations = [&] (juce::Rectangle<int> area)
    {
        return pictures::paint (240, 270, [&] (juce::Graphics& g)
                                { skin.drawDecorations (g, area); });
    };
    const auto machine = pictures::inkBounds (decorations (ui::layout::canvasArea));
    EXPECT_TRUE (juce::Rectangle<int> (168, 252, 56, 10).contains (machine)) << machine.toString();
    EXPECT_GE (machine.getWidth(), 54);
    // Drawing the decorations into an empty area gives the same picture as into the canvas, so
    // their place does not follow the area passed in.
    EXPECT_TRUE (pictures::same (decorations (ui::layout::canvasArea), decorations ({})));

    const auto background = pictures::paint (50, 50, [&] (juce::Graphics& g)
                                             { skin.drawBackground (g, { 0, 0, 50, 50 }); });
    // The background is a plain warmGrey fill.
    EXPECT_TRUE (pictures::same (background, pictures::paint (
                                                 50,
                                                 50,
                                                 [] (juce::Graphics&) {},
                                                 1,
                                                 warmGrey)));
}

TEST_F (Vol3SkinTest, PillKeysCardsAndAKnobWithADotOutside)
{
    struct KeyCase
    {
        bool on, over, down;
        juce::Colour face;
        bool outlined;
    };

    // Keys that are on or held down share the blue face and lose the outline; only keys that are
    // off show the blue outline at y 1.5, with hoverFace when over.
    const KeyCase keys[] = {
        { false, false, false, white, true },
        { false, true, false, hoverFace, true },
        { true, false, false, blue, false },
        { false, false, true, blue, false },
        { true, true, true, blue, false },
    };

    for (const auto& k : keys)
    {
        const auto picture = pictures::paint (
            60,
            20,
            [&] (juce::Graphics& g)
            { skin.paintKey (g, { 1, 1, 58, 18 }, k.on, k.over, k.down); },
            4);
        EXPECT_EQ (at (picture, 30.0f, 5.0f, 4), k.face);
        EXPECT_EQ (at (picture, 30.0f, 1.5f, 4), k.outlined ? blue : k.face);
    }

    // The first argument picks white or deepBlue; a false second argument drops either to alpha
    // 0x66.
    EXPECT_EQ (skin.keyInk (true, true), white);
    EXPECT_EQ (skin.keyInk (false, true), deepBlue);
    EXPECT_EQ (skin.keyInk (true, false), white.withAlpha ((juce::uint8) 0x66));
    EXPECT_EQ (skin.keyInk (false, false), deepBlue.withAlpha ((juce::uint8) 0x66));

    // Current cards are coral even when hovered; otherwise hover gives hoverFace and rest white.
    // At y 0.7 the edge is coral for current cards and blue for the rest.
    for (const auto& [current, hovered, colour] : { std::tuple { true, true, coral }, std::tuple { false, true, hoverFace }, std::tuple { false, false, white } })
    {
        const auto card = pictures::paint (
            100,
            60,
            [&] (juce::Graphics& g)
            { skin.paintCard (g, { 0, 0, 90, 50 }, current, hovered); },
            4);
        EXPECT_EQ (at (card, 40.0f, 25.0f, 4), colour);
        EXPECT_EQ (at (card, 40.0f, 0.7f, 4), current ? coral : blue);
    }

    EXPECT_EQ (skin.cardInk (true), white);
    EXPECT_EQ (skin.cardInk (false), deepBlue);

    // Radius 12: a disc of radius 10, the pointer 7 long, the dot at 13.5.
    const juce::Point<float> centre (20, 20);

    for (const auto& [position, angle] : { std::pair { 0.0f, -2.4f }, std::pair { 1.0f, 2.4f } })
    {
        const auto knob = pictures::paint (
            40,
            40,
            [&] (juce::Graphics& g)
            { skin.paintKnob (g, centre, 12, position); },
            4);
        const auto sample = [&] (float radius, float a)
        { return at (knob, centre.getPointOnCircumference (radius, a).x, centre.getPointOnCircumference (radius, a).y, 4); };

        // At radius 5 the pointer side is white and the far side blue disc; at 13.5 the coral dot
        // lies only on the pointer side.
        EXPECT_EQ (sample (5.0f, angle), white) << position;
        EXPECT_EQ (sample (5.0f, -angle), blue) << position;
        EXPECT_EQ (sample (13.5f, angle), coral) << position;
        EXPECT_EQ (sample (13.5f, -angle), transparent) << position;
    }

    // With a radius of 2 the disc is empty: only the dot is left.
    const auto dotOnly = pictures::inkBounds (pictures::paint (
        40,
        40,
        [&] (juce::Graphics& g)
        { skin.paintKnob (g, centre, 2, 0.5f); },
        4));
    // Position 0.5 points straight up: at scale 4 the ink spans x 72 to 88 and y 62 to 78, a dot 4
    // across centred at (20, 17.5), 2.5 above the centre.
    EXPECT_EQ (dotOnly, juce::Rectangle<int> (18 * 4, 15 * 4 + 2, 16, 16));
}

// The editor's 28 x 28 knobs: the coral dot keeps wholly inside the knob at
// every position, and still rides outside the disc.
// A key held down takes the face of a key that is on, and its ink: white on
// blue, not deep blue.
TEST_F (Vol3SkinTest, AHeldKeyLooksLikeAKeyThatIsOn)
{
    // Both tests below drive the skin's LookAndFeel directly, as JUCE components would.
    auto& lookAndFeel = skin.getLookAndFeel();

    for (const auto dropdown : { false, true })
    {
        juce::TextButton button ("SOUND...");
        button.setSize (110, 17);
        // The loop runs with the button's "dropdown" property false and true, covering both ways
        // of drawing it.
        button.getProperties().set ("dropdown", dropdown);

        const auto key = [&] (bool on, bool down)
        {
            button.setToggleState (on, juce::dontSendNotification);
            return pictures::paint (
                110,
                17,
                [&] (juce::Graphics& g)
                {
                    // The red colour argument is the same in both pictures, so the comparison
                    // turns only on toggle state and press.
                    lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, false, down);
                    lookAndFeel.drawButtonText (g, button, false, down);
                },
                4);
        };

        // A pressed key that is off must paint exactly like an unpressed key that is on,
        // background and text together.
        EXPECT_TRUE (pictures::same (key (false, true), key (true, false))) << (dropdown ? "dropdown" : "plain");
    }
}

TEST_F (Vol3SkinTest, KnobDotStaysInsideTheKnob)
{
    const juce::Rectangle<int> knob (6, 6, 28, 28);
    juce::Slider slider;

    // 17 positions from 0 to 1 in steps of 1/16; the slider's range is passed as 0 to 1, so
    // position is the proportion.
    for (int step = 0; step <= 16; ++step)
    {
        const auto position = (float) step / 16.0f;
        const auto picture = pictures::paint (
            40,
            40,
            [&] (juce::Graphics& g)
            { skin.getLookAndFeel().drawRotarySlider (g, knob.getX(), knob.getY(), knob.getWidth(), knob.getHeight(), position, 0.0f, 1.0f, slider); },
            4);

        // knob * 4 is the knob's rectangle in the scale-4 picture's pixels; no pixel of ink may
        // fall outside it at any position.
        EXPECT_EQ (contract::inkOutside (picture, knob * 4).size(), 0u) << "position " << position;

        // The knob is centred at (20, 20) with half-width 14, so the dot at radius 12 stays
        // inside; the angle runs from -2.4 at position 0 to 2.4 at 1, e.g. 0 at step 8, giving
        // (20, 8).
        const auto dot = juce::Point<float> (20, 20).getPointOnCircumference (12.0f, position * 4.8f - 2.4f);
        EXPECT_EQ (at (picture, dot.x, dot.y, 4), coral) << "position " << position;
    }
}
} // namespace vol3skintest
} // namespace
