/*
 * Checks that a DrawnSkin's look-and-feel leaves text buttons in an alert window to the
 * framework's own drawing, while the window body still takes the skin's colours. The alert's own
 * button and a button nested one level deeper are each painted twice, once through the skin and
 * once through a plain LookAndFeel_V4, and the two images must match. Afterwards the recording
 * skin's key vectors must be empty, showing that no key hook ran.
 */
#include <skin/Pictures.h>
#include <skin/RecordingDrawnSkin.h>

#include <gtest/gtest.h>

#include <support/XErrors.h>

namespace
{
namespace drawnalerttest
{
TEST (DrawnAlert, ButtonsInsideAnAlertWindowAreLeftToTheFramework)
{
    // Stops refused window properties from ending the process when no window manager is running.
    display::ignoreXErrors();
    recording::Skin skin;
    auto& lookAndFeel = skin.getLookAndFeel();

    juce::AlertWindow alert ("Pack not found", "Message", juce::MessageBoxIconType::NoIcon);
    alert.setLookAndFeel (&lookAndFeel);
    alert.addButton ("OK", 1);

    auto* ok = display::lastTextButtonOf (alert);

    ASSERT_NE (ok, nullptr);
    ok->setSize (80, 24);
    // The button must still be drawn as the framework draws it even with the dropdown property
    // set.
    ok->getProperties().set ("dropdown", true);

    juce::Component holder;
    alert.addAndMakeVisible (holder);
    juce::TextButton nested ("ok");
    nested.setSize (80, 24);
    holder.addAndMakeVisible (nested);

    juce::LookAndFeel_V4 framework;

    for (auto* button : { ok, &nested })
    {
        const auto ours = pictures::paint (84, 28, [&] (juce::Graphics& g)
                                           {
                                               lookAndFeel.drawButtonBackground (g, *button, button->findColour (juce::TextButton::buttonColourId), false, false);
                                               lookAndFeel.drawButtonText (g, *button, false, false); });
        const auto theirs = pictures::paint (84, 28, [&] (juce::Graphics& g)
                                             {
                                                 // The qualified calls pick the framework's
                                                 // background from V4 and its text drawing from V2,
                                                 // bypassing virtual dispatch to any override.
                                                 framework.juce::LookAndFeel_V4::drawButtonBackground (g, *button, button->findColour (juce::TextButton::buttonColourId), false, false);
                                                 framework.juce::LookAndFeel_V2::drawButtonText (g, *button, false, false); });

        EXPECT_TRUE (pictures::same (ours, theirs));
    }

    EXPECT_TRUE (skin.keys.empty());
    EXPECT_TRUE (skin.keyInks.empty());

    // The whole window paints with the skin's alert colours.
    alert.setSize (300, 150);
    // Pixel (4, 75) sits at the left edge, halfway down the 300 by 150 window. Its alpha is forced
    // to opaque before it is compared with the style's menuBackground.
    const auto snapshot = alert.createComponentSnapshot (alert.getLocalBounds());
    EXPECT_EQ (snapshot.getPixelAt (4, 75).withAlpha ((juce::uint8) 0xff), recording::testStyle().menuBackground);
    // Clears the window's look-and-feel pointer before the test's locals are destroyed.
    alert.setLookAndFeel (nullptr);
}
} // namespace drawnalerttest
} // namespace
