/*
 * Checks the vol4 pack skin's look-and-feel against pictures painted by hand with plain
 * juce::Graphics calls. The fixture builds the skin through contract::makePackSkin and keeps a
 * reference to its look-and-feel, which every test draws with. Each test steps a table of cases
 * through one reused button or slider. It paints the look-and-feel's output and a hand-drawn
 * expectation at the same size and scale with pictures::paint, then compares the two whole with
 * pictures::same or probes single pixels with at.
 */
#include "SkinContract.h"

namespace
{
namespace vol4lookandfeeltest
{
using contract::at;
using contract::near;

namespace
{
const juce::Colour brown { 0xff6b4128 };
const juce::Colour cream { 0xfff6ecd8 };
const juce::Colour mustard { 0xfff2b544 };
const juce::Colour terracotta { 0xffd9673f };
const juce::Colour pressed { 0xfff4c163 };
const juce::Colour creamHover { 0xfff8f1e3 };

// The popup-menu font check and the button text both compare against this face and weight, so a
// change in the skin's font must be mirrored here.
juce::Font soft (float size) { return ui::skinkit::font ("Avenir Next", size, "Demi Bold"); }

struct Vol4LookAndFeelTest : ::testing::Test
{
    std::unique_ptr<ui::Skin> skin = contract::makePackSkin ("vol4");
    // Members initialise in declaration order, so this reference must come after skin; swapping
    // the two lines would dereference an empty pointer.
    juce::LookAndFeel& lookAndFeel = skin->getLookAndFeel();
};
} // namespace

TEST_F (Vol4LookAndFeelTest, ColoursOfThePalette)
{
    // The colours are matched in order against the colour ids that expectLookAndFeelColours
    // checks, so this list follows that helper's order rather than the palette's.
    contract::expectLookAndFeelColours (lookAndFeel, { cream, brown, terracotta, mustard, brown, cream, brown, brown, cream, brown, juce::Colour (0xffffffff), brown, brown, terracotta, juce::Colour (0x66f2b544), brown, cream, brown, brown });

    const auto font = lookAndFeel.getPopupMenuFont();
    // Comparing typeface pointers checks that the same face and weight were resolved, separately
    // from the height checked next.
    EXPECT_EQ (font.getTypefacePtr(), soft (14.0f).getTypefacePtr());
    EXPECT_FLOAT_EQ (font.getHeight(), 14.0f);
}

TEST_F (Vol4LookAndFeelTest, PillsByStateWithAChevronOnMenuButtons)
{
    // One button state (toggle, mouse over, mouse down, dropdown property) with the fill and
    // outline width the pill should get for it.
    struct Case
    {
        bool on, over, down, dropdown;
        juce::Colour body;
        float outline;
    };

    // Down wins over on, on over highlighted.
    const Case cases[] = {
        { false, false, false, false, cream, 1.0f },
        { false, true, false, false, creamHover, 1.4f },
        { true, false, false, false, mustard, 1.0f },
        { true, true, false, false, mustard, 1.4f },
        { true, false, true, false, pressed, 1.0f },
        { false, true, true, true, pressed, 1.4f },
        { false, false, false, true, cream, 1.0f },
    };

    juce::TextButton button ("Preset");
    button.setSize (80, 20);

    for (const auto& c : cases)
    {
        // The trace reads as four digits in field order, e.g. 0111 for over, down and dropdown
        // without toggle.
        SCOPED_TRACE (juce::String ((int) c.on) + juce::String ((int) c.over) + juce::String ((int) c.down) + juce::String ((int) c.dropdown));
        button.setToggleState (c.on, juce::dontSendNotification);
        // Set on every pass because one button is reused; a value left over from the previous case
        // would add or drop the chevron.
        button.getProperties().set ("dropdown", c.dropdown);

        // Red is passed as the background colour but the expected picture never uses it, so the
        // pill must take its fill from the skin's own palette.
        const auto drawn = pictures::paint (
            82,
            22,
            [&] (juce::Graphics& g)
            { lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, c.over, c.down); },
            2);
        // The pill (1, 1, 78, 18); the chevron from (67, 8.5) through (70, 11.5) to (73, 8.5).
        const auto expected = pictures::paint (
            82,
            22,
            [&] (juce::Graphics& g)
            {
                g.setColour (c.body);
                // A radius of 9 is half the 18-high box, so both ends are full semicircles.
                g.fillRoundedRectangle ({ 1, 1, 78, 18 }, 9.0f);
                g.setColour (brown);
                g.drawRoundedRectangle ({ 1, 1, 78, 18 }, 9.0f, c.outline);

                if (c.dropdown)
                {
                    juce::Path chevron;
                    chevron.startNewSubPath (67.0f, 8.5f);
                    chevron.lineTo (70.0f, 11.5f);
                    chevron.lineTo (73.0f, 8.5f);
                    g.strokePath (chevron, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
                }
            },
            2);
        EXPECT_TRUE (pictures::same (drawn, expected));
        // (40, 10) is mid-pill, clear of the outline and the chevron, so it reads the body colour
        // exactly.
        EXPECT_EQ (at (drawn, 40.0f, 10.0f, 2), c.body);
    }
}

TEST_F (Vol4LookAndFeelTest, TextCentredOrLeftOfTheChevronAndFaintWhenDisabled)
{
    juce::Component parent;
    juce::TextButton button ("A preset with a long name");
    parent.addAndMakeVisible (button);
    button.setSize (80, 20);
    // The brown at a lower alpha, expected for a disabled button or one whose parent is disabled.
    const auto faint = juce::Colour (0x666b4128);

    struct Case
    {
        bool on, down, dropdown, enabled, parentEnabled;
        juce::Colour colour;
    };

    const Case cases[] = {
        { false, false, false, true, true, brown },
        { true, true, false, true, true, brown },
        { false, false, false, false, true, faint },
        { false, false, false, true, false, faint },
        { false, false, true, true, true, brown },
        { true, false, true, false, true, faint },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.on) + juce::String ((int) c.down) + juce::String ((int) c.dropdown) + juce::String ((int) c.enabled) + juce::String ((int) c.parentEnabled));
        button.setToggleState (c.on, juce::dontSendNotification);
        button.getProperties().set ("dropdown", c.dropdown);
        button.setEnabled (c.enabled);
        // A JUCE component counts as disabled when any parent is, so disabling only the parent
        // must also fade the text.
        parent.setEnabled (c.parentEnabled);

        const auto drawn = pictures::paint (82, 22, [&] (juce::Graphics& g)
                                            { lookAndFeel.drawButtonText (g, button, ! c.down, c.down); });
        const auto expected = pictures::paint (82, 22, [&] (juce::Graphics& g)
                                               {
                                                   g.setColour (c.colour);
                                                   g.setFont (soft (7.5f));

                                                   // With the chevron the text box runs from 10 to 64,
                                                   // left of the chevron at 67, left-aligned and
                                                   // shortened with an ellipsis; without it the text is
                                                   // centred in the pill's box and never shortened.
                                                   if (c.dropdown)
                                                       g.drawText (button.getButtonText(), juce::Rectangle<float> (10, 1, 54, 18), juce::Justification::centredLeft, true);
                                                   else
                                                       g.drawText (button.getButtonText(), juce::Rectangle<float> (1, 1, 78, 18), juce::Justification::centred, false); });
        EXPECT_TRUE (pictures::same (drawn, expected));
    }
}

TEST_F (Vol4LookAndFeelTest, AMustardKnobInTenTicksTurningThroughTheSameRange)
{
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    // Paints the knob at scale 4 for a slider position and a rotary start and end angle.
    const auto knob = [&] (float position, float start, float end)
    {
        return pictures::paint (
            60,
            60,
            [&] (juce::Graphics& g)
            { lookAndFeel.drawRotarySlider (g, 0, 0, 60, 60, position, start, end, slider); },
            4);
    };

    // In 60 x 60: centre (30, 30), r = 25, ticks from 26.5 to 29 out, every
    // 36 degrees from straight up, a pointer 22 long.
    const juce::Point<float> centre (30.0f, 30.0f);

    // Positions 0, 0.5 and 1 must point at -2.4, 0 and 2.4 radians from straight up, clockwise,
    // whatever start and end angles are passed.
    for (const auto& [position, angle] : { std::pair { 0.0f, -2.4f }, std::pair { 0.5f, 0.0f }, std::pair { 1.0f, 2.4f } })
    {
        SCOPED_TRACE (position);
        const auto picture = knob (position, 0.0f, 1.0f);
        // getPointOnCircumference takes the angle clockwise from straight up, the same convention
        // as the expected pointer angles.
        const auto on = [&] (float distance, float a)
        { const auto p = centre.getPointOnCircumference (distance, a); return at (picture, p.x, p.y, 4); };

        EXPECT_EQ (on (12.0f, angle), brown) << "the pointer";
        EXPECT_EQ (on (23.5f, angle), mustard) << "the pointer ends 22 out";
        // One radian past the pointer, still 12 out, lies on the disc rather than the pointer.
        EXPECT_EQ (on (12.0f, angle + 1.0f), mustard) << "the disc";

        for (int k = 0; k < 10; ++k)
        {
            // Ticks every pi/5 (36 degrees), probed at 27.75, the middle of the 26.5 to 29 band;
            // half a step further must be fully transparent.
            EXPECT_EQ (on (27.75f, (float) k * juce::MathConstants<float>::pi / 5.0f), terracotta) << "tick " << k;
            EXPECT_EQ (on (27.75f, ((float) k + 0.5f) * juce::MathConstants<float>::pi / 5.0f).getAlpha(), 0) << "between ticks " << k;
        }

        // The skin ignores the rotary range it is given: a symmetric range and an arbitrary one
        // both give the same picture as 0 to 1.
        EXPECT_TRUE (pictures::same (picture, knob (position, -2.4f, 2.4f)));
        EXPECT_TRUE (pictures::same (picture, knob (position, 1.0f, 5.0f)));
    }

    // At the middle the pointer ends at (30, 8).
    const auto middle = knob (0.5f, 0.0f, 1.0f);
    // With the pointer ending 22 above the centre at y = 8, y = 8.4 is on the pointer and y = 7.2
    // is past its tip but still on the disc, which reaches y = 5.
    EXPECT_EQ (at (middle, 30.0f, 8.4f, 4), brown);
    EXPECT_EQ (at (middle, 30.0f, 7.2f, 4), mustard);
}
} // namespace vol4lookandfeeltest
} // namespace
