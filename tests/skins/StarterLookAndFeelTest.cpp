/*
 * Checks that the starter pack's look and feel paints button backgrounds, button text and rotary
 * knobs exactly like reference pictures painted here from the same palette. The fixture builds the
 * pack skin for each test and holds a reference to its look and feel. Its helpers paint a button
 * into an image two pixels larger than the button, so nothing at the edges is clipped. Each test
 * walks a table of states and sets them on a real JUCE component. It then compares the skin's
 * picture with the expected one, either exactly with pictures::same or by sampled colours.
 */
#include "SkinContract.h"

namespace
{
namespace starterlookandfeeltest
{
using contract::at;
using contract::meanColour;
using contract::near;

namespace
{
// Palette for the expected drawings; the same values appear again in the look-and-feel colour
// check, so a change to the skin's palette must be made here as well.
const juce::Colour ink { 0xff161414 };
const juce::Colour windowBody { 0xff1f1c1c };
const juce::Colour dropShadow { 0xff0a0909 };
const juce::Colour raised { 0xff2a2626 };
const juce::Colour raisedHover { 0xff403d3d };
const juce::Colour outline { 0xff3d3737 };
const juce::Colour cream { 0xfff2ead8 };
const juce::Colour pink { 0xfff3a7a5 };
const juce::Colour subdued { 0xff958a84 };
const juce::Colour knobRim { 0xff9d958c };

// Caps text: the medium weight with an extra kerning factor of 0.16, the face used for button
// labels.
juce::Font caps (float size) { return ui::skinkit::font ("Futura", size, "Medium").withExtraKerningFactor (0.16f); }

// Gives the rounded-rectangle path that fillGrain takes as the shape to grain.
juce::Path rounded (juce::Rectangle<float> area, float corner)
{
    juce::Path path;
    path.addRoundedRectangle (area, corner);
    return path;
}

struct StarterLookAndFeelTest : ::testing::Test
{
    // Created again for every test, so states left on components in one test cannot affect
    // another.
    std::unique_ptr<ui::Skin> skin = contract::makePackSkin ("starter");
    // Refers into skin, which is declared first and so is initialised first; the reference is
    // valid only while skin lives.
    juce::LookAndFeel& lookAndFeel = skin->getLookAndFeel();

    // Passes red as the button colour, and no expected picture contains red, so a comparison can
    // pass only if the skin paints from its own palette. The scale defaults to 2 to match the
    // expected key pictures.
    juce::Image key (juce::TextButton& button, bool over, bool down, int scale = 2)
    {
        return pictures::paint (
            button.getWidth() + 2,
            button.getHeight() + 2,
            [&] (juce::Graphics& g)
            { lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, over, down); },
            scale);
    }

    // Only the down flag varies, and highlighting is always off; the scale is left to paint's
    // default.
    juce::Image text (juce::TextButton& button, bool down)
    {
        return pictures::paint (button.getWidth() + 2, button.getHeight() + 2, [&] (juce::Graphics& g)
                                { lookAndFeel.drawButtonText (g, button, false, down); });
    }
};
} // namespace

TEST_F (StarterLookAndFeelTest, ColoursOfThePalette)
{
    // The colours are listed in the order that expectLookAndFeelColours checks them, so an entry
    // cannot be moved without changing that order.
    contract::expectLookAndFeelColours (lookAndFeel, { windowBody, cream, subdued, pink, ink, windowBody, cream, outline, raised, cream, ink, cream, outline, pink, juce::Colour (0x66f3a7a5), cream, windowBody, cream, outline });

    // Popup menus use the plain medium face at 14 with no extra kerning, unlike the kerned caps
    // used on buttons.
    const auto font = lookAndFeel.getPopupMenuFont();
    const auto futura = ui::skinkit::font ("Futura", 14.0f, "Medium");
    EXPECT_EQ (font.getTypefacePtr(), futura.getTypefacePtr());
    EXPECT_FLOAT_EQ (font.getHeight(), 14.0f);
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.0f);
}

TEST_F (StarterLookAndFeelTest, KeysSinkOntoAShadowThatStaysAndTurnPinkWhenOn)
{
    struct Case
    {
        bool on, over, down, dropdown;
    };

    // Rows cover rest, hover, press, on, and on with both hover and press, then a dropdown both
    // off and on. The fifth row shows that on outranks hover in the choice of fill.
    const Case cases[] = {
        { false, false, false, false },
        { false, true, false, false },
        { false, false, true, false },
        { true, false, false, false },
        { true, true, true, false },
        { false, false, false, true },
        { true, false, false, true },
    };

    juce::TextButton button ("Shuffle kit");
    button.setSize (60, 20);

    for (const auto& c : cases)
    {
        // Labels each row by its flags, for example 1110, so a failure names its case.
        SCOPED_TRACE (juce::String ((int) c.on) + juce::String ((int) c.over) + juce::String ((int) c.down) + juce::String ((int) c.dropdown));
        button.setToggleState (c.on, juce::dontSendNotification);
        // The dropdown property is what makes the skin add the menu triangle.
        button.getProperties().set ("dropdown", c.dropdown);

        // The face (1, 1, 58, 16.5), 1 lower while held down; the shadow at 2.5.
        const juce::Rectangle<float> face (1.0f, c.down ? 2.0f : 1.0f, 58.0f, 16.5f);
        // The expected key is 62 by 22 at scale 2: the 60 by 20 button plus the margin that key
        // adds.
        const auto expected = pictures::paint (
            62,
            22,
            [&] (juce::Graphics& g)
            {
                // The shadow stays at y 2.5 in every state, so a held face (ending at 18.5 instead
                // of 17.5) covers more of it, and only 1 of the shadow's 2.5 below the face still
                // shows.
                g.setColour (dropShadow);
                g.fillRoundedRectangle (face.withY (2.5f), 3.0f);
                // On outranks hover, and hover outranks plain raised.
                g.setColour (c.on ? pink : c.over ? raisedHover
                                                  : raised);
                g.fillRoundedRectangle (face, 3.0f);
                // Grain is stronger on the pink face (0.12) than on the dark one (0.042), with no
                // offset.
                ui::skinkit::fillGrain (g, rounded (face, 3.0f), cream, c.on ? 0.12f : 0.042f, {});

                // Keys that are on lose their outline.
                if (! c.on)
                {
                    g.setColour (outline);
                    g.drawRoundedRectangle (face, 3.0f, 0.7f);
                }

                if (c.dropdown)
                {
                    // The triangle spans x 48 to 54 with its point at 51, 3.5 below its top. The
                    // top sits 1.5 above the face's centre: for a resting face the centre is 1 +
                    // 16.5 / 2 = 9.25, so the top is at 7.75.
                    const auto middle = face.getCentreY() - 1.5f;
                    juce::Path triangle;
                    triangle.addTriangle (48.0f, middle, 54.0f, middle, 51.0f, middle + 3.5f);
                    g.setColour (c.on ? ink : cream);
                    g.fillPath (triangle);
                }
            },
            2);
        // key's default scale of 2 matches the expected picture's scale.
        const auto drawn = key (button, c.over, c.down);
        EXPECT_TRUE (pictures::same (drawn, expected));
        // Averages the face left of the triangle (x 10 to 40, y 7 to 13) and checks the fill
        // within 8 steps, which allows for the grain.
        EXPECT_TRUE (near (meanColour (drawn, { 10, 7, 30, 6 }, 2), c.on ? pink : c.over ? raisedHover
                                                                                         : raised,
                           8));
    }
}

TEST_F (StarterLookAndFeelTest, TextIsCentredOrBesideTheMenuTriangle)
{
    // The button sits in a parent so the test can disable it through the parent as well; the
    // expected colours show the text fades in either case.
    juce::Component parent;
    juce::TextButton button ("A preset with a long name");
    parent.addAndMakeVisible (button);
    button.setSize (80, 20);

    struct Case
    {
        bool on, down, dropdown, enabled, parentEnabled;
        juce::Colour colour;
    };

    // Disabled text keeps its hue and drops to a fixed alpha.
    const auto faint = [] (juce::Colour c)
    { return c.withAlpha ((juce::uint8) 0x4c); };

    const Case cases[] = {
        { false, false, false, true, true, cream },
        { true, false, false, true, true, ink },
        { false, true, false, true, true, cream },
        { false, false, false, false, true, faint (cream) },
        { true, false, false, true, false, faint (ink) },
        { false, false, true, true, true, cream },
        { true, true, true, true, true, ink },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.on) + juce::String ((int) c.down) + juce::String ((int) c.dropdown) + juce::String ((int) c.enabled) + juce::String ((int) c.parentEnabled));
        button.setToggleState (c.on, juce::dontSendNotification);
        button.getProperties().set ("dropdown", c.dropdown);
        button.setEnabled (c.enabled);
        parent.setEnabled (c.parentEnabled);

        // The text moves down 1 with the face while the key is held.
        const auto y = c.down ? 2.0f : 1.0f;
        const auto expected = pictures::paint (82, 22, [&] (juce::Graphics& g)
                                               {
                                                   g.setColour (c.colour);
                                                   g.setFont (caps (6.0f));

                                                   // Beside the triangle, the text is left-aligned in a
                                                   // 56-wide box from x 9 to 65 and may be cut with an
                                                   // ellipsis. Otherwise it is centred across 78 from x
                                                   // 1.5 and is never cut.
                                                   if (c.dropdown)
                                                       g.drawText (button.getButtonText(), juce::Rectangle<float> (9.0f, y, 56.0f, 16.5f), juce::Justification::centredLeft, true);
                                                   else
                                                       g.drawText (button.getButtonText(), juce::Rectangle<float> (1.5f, y, 78.0f, 16.5f), juce::Justification::centred, false); });
        EXPECT_TRUE (pictures::same (text (button, c.down), expected));
    }

    // A menu button's text ends with an ellipsis clear of the triangle.
    button.getProperties().set ("dropdown", true);
    // The long name's ink must stop at x 65, the right edge of the left-aligned text box.
    EXPECT_LE (pictures::inkBounds (text (button, false)).getRight(), 65);
}

TEST_F (StarterLookAndFeelTest, KnobsTurnThroughTheSameRangeWhateverTheirAngles)
{
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    // Paints the knob into 40 by 30 at scale 4. Start and end default to 0 and 1 radians, far from
    // the skin's own -2.4 to 2.4, so the test can show that the skin ignores them.
    const auto knob = [&] (float position, float start = 0.0f, float end = 1.0f)
    {
        return pictures::paint (
            40,
            30,
            [&] (juce::Graphics& g)
            { lookAndFeel.drawRotarySlider (g, 0, 0, 40, 30, position, start, end, slider); },
            4);
    };

    // In 40 x 30: centre (20, 15), arcs of radius 13, a knob of diameter
    // 17.42 and a pointer from 2.5 to 6.62 out.
    const juce::Point<float> centre (20.0f, 15.0f);

    // Positions 0, 0.5 and 1 must give pointer angles of -2.4, 0 and 2.4, even though the start
    // and end passed in are 0 and 1.
    for (const auto& [position, angle] : { std::pair { 0.0f, -2.4f }, std::pair { 0.5f, 0.0f }, std::pair { 1.0f, 2.4f } })
    {
        SCOPED_TRACE (position);
        const auto picture = knob (position);
        // Samples the pixel at a distance from the centre along an angle; getPointOnCircumference
        // measures angles clockwise from straight up.
        const auto on = [&] (float distance, float a)
        { const auto p = centre.getPointOnCircumference (distance, a); return at (picture, p.x, p.y, 4); };

        EXPECT_EQ (on (5.0f, angle), ink) << "the pointer";
        // A distance of 1.2 lies inside the pointer's start at 2.5 and 7.6 lies past its end at
        // 6.62, which pins both ends of the pointer.
        EXPECT_NE (on (1.2f, angle), ink) << "the pointer starts 2.5 out";
        EXPECT_NE (on (7.6f, angle), ink) << "the pointer ends at 6.62";
        // At the same distance but 1.5 radians away from the pointer, the pixel is the cream face.
        EXPECT_TRUE (near (on (5.0f, angle + 1.5f), cream, 24)) << "the face";
        // Passing the skin's own range gives the same picture as passing 0 to 1.
        EXPECT_TRUE (pictures::same (picture, knob (position, -2.4f, 2.4f)));
    }

    // The value arc runs from -2.4 to the pointer over the track.
    const auto low = knob (0.0f);
    const auto high = knob (1.0f);
    // Samples on radius 13, where the track and value arcs lie.
    const auto arcAt = [&] (const juce::Image& picture, float a)
    { const auto p = centre.getPointOnCircumference (13.0f, a); return at (picture, p.x, p.y, 4); };
    // At the top (angle 0), the knob at 0 shows only the outline-coloured track, and the knob at 1
    // shows the pink value arc.
    EXPECT_TRUE (near (arcAt (low, 0.0f), outline, 16));
    EXPECT_TRUE (near (arcAt (high, 0.0f), pink, 16));
    // At -2.0, just past the arc's start at -2.4, the knob at 0 still shows only track.
    EXPECT_TRUE (near (arcAt (low, -2.0f), outline, 16)) << "no value at 0";

    // The rim shows 1.5 below the face.
    EXPECT_TRUE (near (at (low, 20.0f, 15.0f + 8.71f + 0.9f, 4), knobRim, 24));
}
} // namespace starterlookandfeeltest
} // namespace
