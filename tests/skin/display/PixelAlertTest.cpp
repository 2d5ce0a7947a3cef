/*
 * Checks that the pixel skin's look-and-feel hands text buttons in an alert window to the
 * framework's drawing, whether a button sits directly in the window or one level deeper. It also
 * checks that a button drawn outside the window gets pixel art again. paintButton draws a button's
 * background and text into an image 4 units larger than the button. The framework's drawing, made
 * through qualified V4 and V2 calls, serves as the reference image. The steel colour at (79, 23)
 * marks the pixel-art shadow.
 */
#include <skin/Pictures.h>

#include <ui/skin/PixelFont.h>
#include <ui/skin/PixelSkin.h>

#include <gtest/gtest.h>

#include <support/XErrors.h>

namespace
{
namespace pixelalerttest
{
using pictures::argb;

namespace
{
// Adding 4 to each side gives 84 by 28 for the 80 by 24 buttons here, the same size as the
// framework reference, so pictures::same can compare the two.
juce::Image paintButton (juce::LookAndFeel& lookAndFeel, juce::TextButton& button)
{
    return pictures::paint (button.getWidth() + 4, button.getHeight() + 4, [&] (juce::Graphics& g)
                            {
                                lookAndFeel.drawButtonBackground (g, button, button.findColour (juce::TextButton::buttonColourId), false, false);
                                lookAndFeel.drawButtonText (g, button, false, false); });
}
} // namespace

TEST (PixelAlert, ButtonsInsideAnAlertWindowAreDrawnByTheFramework)
{
    display::ignoreXErrors();
    auto skin = ui::makePixelSkin();
    auto& lookAndFeel = skin->getLookAndFeel();

    juce::AlertWindow alert ("Pack not found", "Message", juce::MessageBoxIconType::NoIcon);
    alert.setLookAndFeel (&lookAndFeel);
    alert.addButton ("OK", 1);

    auto* ok = display::lastTextButtonOf (alert);

    ASSERT_NE (ok, nullptr);
    ok->setSize (80, 24);

    // One level deeper, the walk up the parents still finds the window.
    juce::Component holder;
    alert.addAndMakeVisible (holder);
    juce::TextButton nested ("OK");
    nested.setSize (80, 24);
    holder.addAndMakeVisible (nested);

    juce::LookAndFeel_V4 framework;

    for (auto* button : { ok, &nested })
    {
        // Drawn through the skin's look-and-feel, which must find the alert window among the
        // button's parents and defer to the framework.
        const auto ours = paintButton (lookAndFeel, *button);
        const auto theirs = pictures::paint (84, 28, [&] (juce::Graphics& g)
                                             {
                                                 framework.juce::LookAndFeel_V4::drawButtonBackground (g, *button, button->findColour (juce::TextButton::buttonColourId), false, false);
                                                 framework.juce::LookAndFeel_V2::drawButtonText (g, *button, false, false); });

        EXPECT_TRUE (pictures::same (ours, theirs));

        // No pixel-art shadow at the corner of (2, 2, 78, 22).
        EXPECT_NE (argb (ours, 79, 23), pixel::steel.getARGB());
    }

    // Outside the window the same button is pixel art again.
    holder.removeChildComponent (&nested);
    // Once the nested button is detached, its parent chain no longer reaches the alert, and the
    // steel shadow pixel returns at the same corner.
    EXPECT_EQ (argb (paintButton (lookAndFeel, nested), 79, 23), pixel::steel.getARGB());

    // Resets the look-and-feel before the window goes out of scope.
    alert.setLookAndFeel (nullptr);
}
} // namespace pixelalerttest
} // namespace
