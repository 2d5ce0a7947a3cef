/*
 * Checks the "vol7" pack skin's look-and-feel by painting keys, key text and rotary knobs into
 * images and sampling pixels at known geometric points; it also reads the skin's colour table and
 * popup-menu font. The fixture builds the skin for each test and keeps a reference to its
 * LookAndFeel, which is valid only while the skin lives. The painting helpers wrap
 * pictures::paint, mostly at scale 4, and each sample passes that same scale to at so coordinates
 * stay in component units. Where a key face is grained, samples are compared with a tolerance
 * instead of exactly.
 */
#include "SkinContract.h"

namespace
{
namespace vol7lookandfeeltest
{
using contract::at;
using contract::near;
using contract::pixelsNear;

namespace
{
const juce::Colour deepOlive { 0xff3d4a28 };
const juce::Colour shadow { 0xffcabea5 };
const juce::Colour olive { 0xff56693a };
const juce::Colour sand { 0xffdbd1bb };
const juce::Colour darkSand { 0xffcdc6ad };
const juce::Colour cream { 0xffe9e1cf };
const juce::Colour knobTrack { 0xffd0c5ae };
const juce::Colour knobFace { 0xffeee7d8 };
const juce::Colour transparent;

struct Vol7LookAndFeelTest : ::testing::Test
{
    std::unique_ptr<ui::Skin> skin = contract::makePackSkin ("vol7");
    // Members initialise in declaration order, so this must stay after skin, which it
    // dereferences.
    juce::LookAndFeel& lookAndFeel = skin->getLookAndFeel();

    // A button as the framework paints it: background, then text.
    juce::Image paintButton (juce::TextButton& button, bool over, bool down, int scale = 4)
    {
        // The canvas is 2 units wider and taller than the key so marks at or just past its edges
        // are not clipped.
        return pictures::paint (
            button.getWidth() + 2,
            button.getHeight() + 2,
            [&] (juce::Graphics& g)
            {
                // Passes the button's own buttonColourId, as the framework would, so the skin's
                // colour table feeds the background.
                lookAndFeel.drawButtonBackground (g, button, button.findColour (juce::TextButton::buttonColourId), over, down);
                lookAndFeel.drawButtonText (g, button, over, down);
            },
            scale);
    }

    // Only the text pass, unhighlighted and unpressed; the default scale 1 makes inkBounds come
    // out in component units.
    juce::Image paintText (juce::TextButton& button, int scale = 1)
    {
        return pictures::paint (
            button.getWidth(),
            button.getHeight(),
            [&] (juce::Graphics& g)
            { lookAndFeel.drawButtonText (g, button, false, false); },
            scale);
    }

    // The expected angles in KnobArcsFaceAndPointer do not follow the 0.3 and 1.9 passed here, so
    // the test expects the skin to use its own sweep; the local slider only serves as the
    // component argument.
    juce::Image paintKnob (float position)
    {
        juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        return pictures::paint (
            40,
            40,
            [&] (juce::Graphics& g)
            { lookAndFeel.drawRotarySlider (g, 0, 0, 40, 40, position, 0.3f, 1.9f, knob); },
            4);
    }
};

// Every key is 60 x 20; the "dropdown" property is what the menu-key tests rely on to get an
// indicator and left-aligned text.
std::unique_ptr<juce::TextButton> makeButton (const juce::String& text, bool on = false, bool dropdown = false)
{
    auto button = std::make_unique<juce::TextButton> (text);
    button->setSize (60, 20);
    button->setToggleState (on, juce::dontSendNotification);
    button->getProperties().set ("dropdown", dropdown);
    return button;
}

// The point at a distance from the centre in the direction of a knob angle
// (clockwise from straight up).
juce::Point<float> along (juce::Point<float> centre, float distance, float angle)
{
    // Angle 0 points straight up because screen y grows downward: centre (20, 20), distance 6,
    // angle 0 gives (20, 14).
    return { centre.x + distance * std::sin (angle), centre.y - distance * std::cos (angle) };
}
} // namespace

TEST_F (Vol7LookAndFeelTest, SetsTheNineteenColours)
{
    // The leading byte of each value is alpha, so the highlight colour is the only one that is not
    // fully opaque.
    const std::pair<int, juce::uint32> colours[] = {
        { juce::PopupMenu::backgroundColourId, 0xffe8e0cf },
        { juce::PopupMenu::textColourId, 0xff3d4a28 },
        { juce::PopupMenu::headerTextColourId, 0xff7b8562 },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xff56693a },
        { juce::PopupMenu::highlightedTextColourId, 0xffe9e1cf },
        { juce::AlertWindow::backgroundColourId, 0xffe8e0cf },
        { juce::AlertWindow::textColourId, 0xff3d4a28 },
        { juce::AlertWindow::outlineColourId, 0xff56693a },
        { juce::TextButton::buttonColourId, 0xffdbd1bb },
        { juce::TextButton::textColourOffId, 0xff3d4a28 },
        { juce::TextEditor::backgroundColourId, 0xffffffff },
        { juce::TextEditor::textColourId, 0xff000000 },
        { juce::TextEditor::outlineColourId, 0xff56693a },
        { juce::TextEditor::focusedOutlineColourId, 0xff56693a },
        { juce::TextEditor::highlightColourId, 0x6673884b },
        { juce::CaretComponent::caretColourId, 0xff000000 },
        { juce::TooltipWindow::backgroundColourId, 0xffe8e0cf },
        { juce::TooltipWindow::textColourId, 0xff3d4a28 },
        { juce::TooltipWindow::outlineColourId, 0xff56693a },
    };

    // The id is streamed in hex so a failure names the colour id that differs.
    for (const auto& [id, colour] : colours)
        EXPECT_EQ (lookAndFeel.findColour (id).getARGB(), colour) << std::hex << id;

    EXPECT_NE (dynamic_cast<juce::LookAndFeel_V4*> (&lookAndFeel), nullptr);
}

TEST_F (Vol7LookAndFeelTest, KeysAreSandOrOliveAndSinkOntoAShadowThatStays)
{
    struct Case
    {
        bool on, over, down;
        juce::Colour face;
    };

    // Highlighted only matters to a key that is off.
    const Case cases[] = {
        { false, false, false, sand },
        { false, true, false, darkSand },
        { false, true, true, darkSand },
        { true, false, false, olive },
        { true, true, true, olive },
    };

    for (const auto& c : cases)
    {
        // Labels failures with on, over and down as digits, e.g. "110" for an on key that is
        // highlighted but not pressed.
        SCOPED_TRACE (juce::String ((int) c.on) + juce::String ((int) c.over) + juce::String ((int) c.down));
        auto button = makeButton ("", c.on);
        const auto picture = paintButton (*button, c.over, c.down);

        // The face (1, 1, 58, 16.5), or (1, 2, 58, 16.5) pressed; the shadow
        // (1, 2.5, 58, 16.5) either way.
        const auto grain = c.on ? 40 : 0;
        // An on key's face is grained, so samples may differ by up to 40; an off key's face must
        // match exactly.
        EXPECT_TRUE (near (at (picture, 30.0f, 10.0f, 4), c.face, grain));

        // Pressing moves the face down by 1, so y = 1.5 falls above it and stays empty.
        if (c.down)
            EXPECT_EQ (at (picture, 30.0f, 1.5f, 4), transparent);
        else
            EXPECT_TRUE (near (at (picture, 30.0f, 1.5f, 4), c.face, grain));

        // At y = 18.2 a pressed face, ending at 18.5, hides the shadow; an unpressed face ends at
        // 17.5 and leaves the shadow showing.
        EXPECT_TRUE (near (at (picture, 30.0f, 18.2f, 4), c.down ? c.face : shadow, grain));
        // Only the shadow reaches y = 18.8 (it ends at 19), so every case shows it there, and y =
        // 19.2 lies below everything.
        EXPECT_EQ (at (picture, 30.0f, 18.8f, 4), shadow);
        EXPECT_EQ (at (picture, 30.0f, 19.2f, 4), transparent);
    }

    // An olive key carries a cream grain: not one flat colour.
    auto on = makeButton ("", true);
    const auto grained = paintButton (*on, false, false);
    // The 50 x 10 region at scale 4 holds 50 * 10 * 16 pixels; the grain shows because fewer than
    // all of them are exactly olive.
    EXPECT_LT (pixelsNear (grained, { 5, 4, 50, 10 }, 4, olive, 0), 50 * 10 * 16);
}

TEST_F (Vol7LookAndFeelTest, MenuButtonsHaveAnIndicatorAndLeftAlignedShortenedText)
{
    // The indicator: (x0, y0) to (x0 + 6, y0) to (x0 + 3, y0 + 3.5) with
    // x0 = 48, y0 = 7.75 on a 60 x 20 key.
    for (const auto& [on, ink, face] : { std::tuple { false, deepOlive, sand }, std::tuple { true, cream, olive } })
    {
        auto plain = makeButton ("", on);
        auto menu = makeButton ("", on, true);
        const auto withIndicator = paintButton (*menu, false, false);
        // (51, 9) lies inside the indicator: x0 + 3 = 51, and y = 9 falls between 7.75 and 11.25.
        EXPECT_TRUE (near (at (withIndicator, 51.0f, 9.0f, 4), ink, 0)) << on;
        // The same point on a key without the property is bare face, with grain tolerance on an on
        // key.
        EXPECT_TRUE (near (at (paintButton (*plain, false, false), 51.0f, 9.0f, 4), face, on ? 40 : 0)) << on;
    }

    // Short text: centred on a plain key, from x = 9 on a menu key.
    auto plain = makeButton ("KIT");
    auto menu = makeButton ("KIT", false, true);
    const auto centred = pictures::inkBounds (paintText (*plain));
    const auto left = pictures::inkBounds (paintText (*menu));
    EXPECT_NEAR (centred.getCentreX(), 30, 1);
    EXPECT_NEAR (left.getX(), 9, 1);

    // Long text: shortened before the indicator on a menu key; across the
    // whole face on a plain one.
    auto longMenu = makeButton ("A PRESET NAME FAR TOO LONG", false, true);
    auto longPlain = makeButton ("A PRESET NAME FAR TOO LONG");
    // The text starts at 9, and 36 more plus 1 of slack gives 46, which stays clear of the
    // indicator at x = 48.
    EXPECT_LE (pictures::inkBounds (paintText (*longMenu)).getRight(), 9 + 36 + 1);
    // Plain-key text runs past x = 50, into the area a menu key keeps for its indicator.
    EXPECT_GT (pictures::inkBounds (paintText (*longPlain)).getRight(), 50);
}

TEST_F (Vol7LookAndFeelTest, DisabledKeysDrawTheirTextAtAlpha0x59)
{
    for (const auto on : { false, true })
    {
        auto button = makeButton ("UNDO", on);
        const auto enabled = paintText (*button, 4);
        button->setEnabled (false);
        const auto disabled = paintText (*button, 4);

        // Peak alpha over every pixel: enabled text must reach 0xff, and disabled text must peak
        // at 0x59 give or take 1.
        juce::uint8 strongest = 0, strongestEnabled = 0;

        for (int y = 0; y < disabled.getHeight(); ++y)
            for (int x = 0; x < disabled.getWidth(); ++x)
            {
                strongest = juce::jmax (strongest, disabled.getPixelAt (x, y).getAlpha());
                strongestEnabled = juce::jmax (strongestEnabled, enabled.getPixelAt (x, y).getAlpha());
            }

        EXPECT_EQ (strongestEnabled, 0xff) << on;
        EXPECT_NEAR (strongest, 0x59, 1) << on;
        // Equal ink bounds show that disabling changes only opacity, not layout or font.
        EXPECT_EQ (pictures::inkBounds (disabled), pictures::inkBounds (enabled)) << on;
    }
}

TEST_F (Vol7LookAndFeelTest, KnobArcsFaceAndPointer)
{
    // 40 x 40: centre (20, 20), arcs of radius 18, a face of diameter 24.12.
    const juce::Point<float> centre (20, 20);

    struct Case
    {
        float position, angle;
    };

    // Positions 0, 0.5 and 1 map to -2.4, 0 and 2.4 radians, a sweep symmetric about straight up
    // that leaves a gap at the bottom.
    for (const auto& c : { Case { 0.0f, -2.4f }, Case { 0.5f, 0.0f }, Case { 1.0f, 2.4f } })
    {
        SCOPED_TRACE (c.position);
        const auto knob = paintKnob (c.position);
        const auto sample = [&] (float distance, float angle)
        {
            const auto p = along (centre, distance, angle);
            return at (knob, p.x, p.y, 4);
        };

        // The pointer from 2.5 to 0.38 x 24.12 = 9.2 from the centre.
        EXPECT_EQ (sample (6.0f, c.angle), deepOlive);
        // One radian off the pointer at the same distance lands on bare face.
        EXPECT_EQ (sample (6.0f, c.angle + 1.0f), knobFace);
        EXPECT_EQ (sample (1.0f, c.angle), knobFace) << "the pointer starts 2.5 out";

        // The value arc (1.8 wide) up to the pointer, the track (1.2 wide) after it.
        EXPECT_EQ (sample (18.0f, -2.3f), c.position > 0.0f ? olive : knobTrack);
        EXPECT_EQ (sample (18.0f, 2.3f), c.position < 1.0f ? knobTrack : olive);
        EXPECT_EQ (sample (18.0f, 2.7f), transparent) << "the gap at the bottom";
    }

    // The face's shadow shows 1.5 below it.
    EXPECT_EQ (at (paintKnob (0.0f), 20.0f, 33.2f, 4), shadow);
    // The same distance above the centre is empty because the shadow only falls below the face.
    EXPECT_EQ (at (paintKnob (0.0f), 20.0f, 6.8f, 4), transparent);
}

TEST_F (Vol7LookAndFeelTest, PopupMenusUseAvenirNextMedium14)
{
    // The expected font comes from skinkit::font, so name and style are compared as the skin kit
    // resolves them, and the height is checked on its own.
    const auto expected = ui::skinkit::font ("Avenir Next", 14.0f, "Medium");
    const auto font = lookAndFeel.getPopupMenuFont();
    EXPECT_EQ (font.getTypefaceName(), expected.getTypefaceName());
    EXPECT_EQ (font.getTypefaceStyle(), expected.getTypefaceStyle());
    EXPECT_FLOAT_EQ (font.getHeight(), 14.0f);
}
} // namespace vol7lookandfeeltest
} // namespace
