/*
 * Tests for the pixel skin's look-and-feel: its colour scheme, how buttons are drawn in each
 * toggle, press and enable state, dropdown buttons, the rotary knob and the popup menu font. The
 * fixture makes a fresh skin for each test and keeps a reference to its look-and-feel. paintButton
 * draws a button the way the framework does, background first and then text, into a picture a
 * little larger than the button. showsText then compares a region of that picture with a reference
 * painted by pixel::text on a flat ground.
 */
#include "Pictures.h"

#include <ui/skin/PixelFont.h>
#include <ui/skin/PixelSkin.h>

#include <gtest/gtest.h>
#include <support/Printers.h>

#include <cmath>

namespace
{
namespace pixellookandfeeltest
{
using pictures::argb;
using pixel::cream;
using pixel::navy;
using pixel::steel;

namespace
{
struct PixelLookAndFeelTest : ::testing::Test
{
    // Declared before lookAndFeel so it is built first. The reference below points into this skin
    // and is only valid while the skin is alive.
    std::unique_ptr<ui::Skin> skin = ui::makePixelSkin();
    juce::LookAndFeel& lookAndFeel = skin->getLookAndFeel();

    // A button as the editor's are drawn: the framework's paint calls the
    // look-and-feel's background then text.
    juce::Image paintButton (juce::TextButton& button, bool over = false, bool down = false)
    {
        // The picture is 4 pixels wider and taller than the button so the shadow, offset by (2,
        // 2), falls inside it. A 62 x 17 button gives a 66 x 21 picture.
        return pictures::paint (button.getWidth() + 4, button.getHeight() + 4, [&] (juce::Graphics& g)
                                {
                                    // The button's own buttonColourId is passed, just as the
                                    // framework's paint passes it.
                                    lookAndFeel.drawButtonBackground (g, button, button.findColour (juce::TextButton::buttonColourId), over, down);
                                    lookAndFeel.drawButtonText (g, button, over, down); });
    }

    // Static because it needs no fixture state. The default size is 110 x 17.
    static std::unique_ptr<juce::TextButton> makeButton (const juce::String& text, int width = 110, int height = 17)
    {
        auto button = std::make_unique<juce::TextButton> (text);
        button->setSize (width, height);
        return button;
    }
};

::testing::AssertionResult showsText (const juce::Image& actual, juce::Colour ground, const juce::String& text, int x, int y, juce::Colour ink)
{
    // Covers the text plus one pixel on every side: 6 pixels per character plus 1 wide, and 7
    // glyph rows plus 2 high. For "UNDO" at (19, 4) this is (18, 3, 25, 9).
    const juce::Rectangle<int> region (x - 1, y - 1, 6 * text.length() + 1, 9);
    const auto expected = pictures::paint (actual.getWidth(), actual.getHeight(), [&] (juce::Graphics& g)
                                           {
                                               g.setColour (ground);
                                               g.fillRect (region);
                                               pixel::text (g, text, x, y, ink, 1); });
    // Only pixels inside the region are counted, so the button's border and shadow outside it
    // never affect the result.
    const auto wrong = pictures::differencesIn (actual, expected, region);

    if (wrong == 0)
        return ::testing::AssertionSuccess();

    // The failure reports how many pixels were wrong, so a near miss can be told apart from
    // missing text.
    return ::testing::AssertionFailure() << wrong << " pixels differ from \"" << text << "\"";
}
} // namespace

TEST_F (PixelLookAndFeelTest, SetsTheNineteenColours)
{
    const std::pair<int, juce::uint32> colours[] = {
        { juce::PopupMenu::backgroundColourId, 0xfff2ecd9 },
        { juce::PopupMenu::textColourId, 0xff1f2a4d },
        { juce::PopupMenu::headerTextColourId, 0xff66748e },
        { juce::PopupMenu::highlightedBackgroundColourId, 0xff1f2a4d },
        { juce::PopupMenu::highlightedTextColourId, 0xfff2ecd9 },
        { juce::AlertWindow::backgroundColourId, 0xfff2ecd9 },
        { juce::AlertWindow::textColourId, 0xff1f2a4d },
        { juce::AlertWindow::outlineColourId, 0xff1f2a4d },
        { juce::TextButton::buttonColourId, 0xfff2ecd9 },
        { juce::TextButton::textColourOffId, 0xff1f2a4d },
        { juce::TextEditor::backgroundColourId, 0xffffffff },
        { juce::TextEditor::textColourId, 0xff1f2a4d },
        { juce::TextEditor::outlineColourId, 0xff1f2a4d },
        { juce::TextEditor::focusedOutlineColourId, 0xff1f2a4d },
        { juce::TextEditor::highlightColourId, 0xff8fa3c8 },
        { juce::CaretComponent::caretColourId, 0xff1f2a4d },
        { juce::TooltipWindow::backgroundColourId, 0xfff2ecd9 },
        { juce::TooltipWindow::textColourId, 0xff1f2a4d },
        { juce::TooltipWindow::outlineColourId, 0xff1f2a4d },
    };

    // Here argb is the expected value and hides the pictures::argb helper inside this loop.
    for (const auto& [id, argb] : colours)
        EXPECT_EQ (lookAndFeel.findColour (id).getARGB(), argb) << std::hex << id;

    // Everything else keeps the framework's default scheme.
    juce::LookAndFeel_V4 plain;
    // Two ids the skin does not set stand in for the rest of the scheme.
    EXPECT_EQ (lookAndFeel.findColour (juce::Slider::thumbColourId), plain.findColour (juce::Slider::thumbColourId));
    EXPECT_EQ (lookAndFeel.findColour (juce::ComboBox::backgroundColourId), plain.findColour (juce::ComboBox::backgroundColourId));

    // The same object for the skin's whole life.
    EXPECT_EQ (&skin->getLookAndFeel(), &lookAndFeel);
}

TEST_F (PixelLookAndFeelTest, ButtonFaceFollowsToggleAndPress)
{
    struct Case
    {
        bool on, down, enabled;
        juce::Colour face, border, text;
    };

    // Toggling on swaps the face with the border and text colours. Pressing turns the face steel
    // and keeps the other two. A disabled off button keeps its face but greys the text. A disabled
    // on button looks the same as an enabled one.
    const Case cases[] = {
        { false, false, true, cream, navy, navy },
        { false, true, true, steel, navy, navy },
        { true, false, true, navy, cream, cream },
        { true, true, true, steel, cream, cream },
        { false, false, false, cream, navy, steel },
        { true, false, false, navy, cream, cream },
    };

    for (const auto& c : cases)
    {
        auto button = makeButton ("UNDO", 62, 17);
        button->setToggleState (c.on, juce::dontSendNotification);
        button->setEnabled (c.enabled);

        // The expected colours do not depend on over, so hovering must not change the drawing.
        for (const bool over : { false, true })
        {
            const auto picture = paintButton (*button, over, c.down);
            const auto where = ::testing::Message() << "on " << c.on << " down " << c.down << " enabled " << c.enabled << " over " << over;

            // Face (0, 0, 60, 15), shadow (2, 2, 60, 15).
            EXPECT_EQ (argb (picture, 3, 3), c.face.getARGB()) << where;
            // The border is checked at the middle of the face's left edge and at its bottom-right
            // corner.
            EXPECT_EQ (argb (picture, 0, 7), c.border.getARGB()) << where;
            EXPECT_EQ (argb (picture, 59, 14), c.border.getARGB()) << where;
            // (61, 16) is the shadow's bottom-right corner. (1, 15) lies below the face but left
            // of the shadow, and (62, 16) is just past the shadow, so both stay transparent.
            EXPECT_EQ (argb (picture, 61, 16), steel.getARGB()) << where;
            EXPECT_EQ (argb (picture, 1, 15), 0u) << where;
            EXPECT_EQ (argb (picture, 62, 16), 0u) << where;

            // Centred: (60 / 2 - 23 / 2, 15 / 2 - 3) = (19, 4).
            EXPECT_TRUE (showsText (picture, c.face, "UNDO", 19, 4, c.text)) << where;
        }
    }
}

// The button itself stays enabled; only its parent is disabled. Its text must still turn steel, as
// in the disabled case above.
TEST_F (PixelLookAndFeelTest, DisabledParentGreysTheText)
{
    juce::Component parent;
    auto button = makeButton ("REDO", 62, 17);
    parent.addAndMakeVisible (*button);
    parent.setEnabled (false);

    EXPECT_TRUE (showsText (paintButton (*button), cream, "REDO", 19, 4, steel));
}

TEST_F (PixelLookAndFeelTest, DropdownIsTheSameInEveryStateWithTextAtTheLeft)
{
    auto button = makeButton ("my kit", 128, 17);
    // The look-and-feel reads this property from the button's properties to choose the dropdown
    // drawing.
    button->getProperties().set ("dropdown", true);
    const auto rest = paintButton (*button);

    // Face (0, 0, 126, 15); text at (4, 15 / 2 - 3) = (4, 4).
    EXPECT_EQ (argb (rest, 3, 3), cream.getARGB());
    EXPECT_EQ (argb (rest, 0, 0), navy.getARGB());
    EXPECT_EQ (argb (rest, 127, 16), steel.getARGB());
    // The lower-case name is drawn as upper-case glyphs.
    EXPECT_TRUE (showsText (rest, cream, "MY KIT", 4, 4, navy));

    // The triangle: 5, 3 and 1 pixels wide in rows 5, 6 and 7, from x 116.
    for (int x = 110; x < 124; ++x)
        for (int y = 4; y < 9; ++y)
        {
            // The triangle's rows, each centred on x 118.
            const auto inTriangle = (y == 5 && x >= 116 && x < 121) || (y == 6 && x >= 117 && x < 120) || (y == 7 && x == 118);
            EXPECT_EQ (argb (rest, x, y), (inTriangle ? navy : cream).getARGB()) << x << ", " << y;
        }

    // All eight combinations of on, over and down must match the resting picture pixel for pixel.
    for (const bool on : { false, true })
        for (const bool over : { false, true })
            for (const bool down : { false, true })
            {
                button->setToggleState (on, juce::dontSendNotification);
                EXPECT_TRUE (pictures::same (paintButton (*button, over, down), rest)) << on << over << down;
            }

    // A false property is an ordinary button.
    button->getProperties().set ("dropdown", false);
    button->setToggleState (false, juce::dontSendNotification);
    // With the property false, the button draws as an ordinary one and differs from the dropdown
    // picture.
    EXPECT_FALSE (pictures::same (paintButton (*button), rest));
}

TEST_F (PixelLookAndFeelTest, KnobPointerAndScale)
{
    juce::Slider slider;

    // The knob is drawn in a 28 x 28 box at (6, 6), so its centre is (20, 20). The slider's range
    // is 0 to 1.
    const auto knob = [&] (float position)
    {
        return pictures::paint (40, 40, [&] (juce::Graphics& g)
                                { lookAndFeel.drawRotarySlider (g, 6, 6, 28, 28, position, 0.0f, 1.0f, slider); });
    };

    // Centre (20, 20).
    const std::pair<int, int> dots[] = { { -9, 10 }, { -13, 3 }, { -12, -5 }, { -7, -11 }, { 0, -13 }, { 7, -11 }, { 12, -5 }, { 13, 3 }, { 9, 10 } };

    struct Case
    {
        float position;
        std::pair<int, int> tip; // the last block's top-left, from the centre
        std::pair<int, int> elsewhere; // a cream pixel the pointer does not cross
    };

    const Case cases[] = {
        { 0.0f, { -5, 5 }, { 4, 5 } },
        { 0.5f, { 0, -7 }, { 4, 5 } },
        { 1.0f, { 5, 5 }, { -4, 5 } },
    };

    for (const auto& c : cases)
    {
        const auto picture = knob (c.position);

        for (const auto& [dx, dy] : dots)
            EXPECT_EQ (argb (picture, 20 + dx, 20 + dy), navy.getARGB()) << dx << ", " << dy;

        for (int k = 0; k < 8; ++k)
        {
            // The pointer angle in radians runs from -2.4 at 0 to 2.4 at 1, and 0.5 points
            // straight up. Each block k is 2 x 2 pixels at (k sin a, -k cos a) from the centre. At
            // 0, block 7 lands at (20 - 5, 20 + 5), which is the tip (-5, 5) in the cases.
            const auto a = c.position * 4.8 - 2.4;
            const auto x = 20 + juce::roundToInt (k * std::sin (a));
            const auto y = 20 - juce::roundToInt (k * std::cos (a));

            for (const auto& [ox, oy] : { std::pair { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } })
                EXPECT_EQ (argb (picture, x + ox, y + oy), navy.getARGB()) << c.position << " block " << k;
        }

        EXPECT_EQ (argb (picture, 20 + c.tip.first, 20 + c.tip.second), navy.getARGB()) << c.position;
        EXPECT_EQ (argb (picture, 20 + c.elsewhere.first, 20 + c.elsewhere.second), cream.getARGB()) << c.position;
        // (33, 17) lies between the dots at (13, 3) and (12, -5), outside the face, so nothing is
        // drawn there.
        EXPECT_EQ (argb (picture, 20 + 13, 20 - 3), 0u); // between the dots
    }
}

TEST_F (PixelLookAndFeelTest, PopupMenuFontIsTheDefaultMonospacedBold)
{
    const auto font = lookAndFeel.getPopupMenuFont();
    EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultMonospacedFontName());
    // The font's height is 13 and the face must be bold.
    EXPECT_FLOAT_EQ (font.getHeight(), 13.0f);
    EXPECT_TRUE (font.isBold());

    // The face that serves the default monospaced name must be installed.
    EXPECT_EQ (font.getTypefacePtr()->getName(), "DejaVu Sans Mono");
}
} // namespace pixellookandfeeltest
} // namespace
