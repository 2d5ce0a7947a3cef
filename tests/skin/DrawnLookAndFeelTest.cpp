/*
 * Checks the juce look and feel that a drawn skin hands out, using recording::Skin, which keeps a
 * record of each paint hook it is asked to run. Colour lookups are compared against the skin's
 * test style, and any id the style does not set must match a plain LookAndFeel_V4. Button and
 * rotary-slider drawing calls are expected to reach the skin's key and knob hooks, with areas
 * derived from the component size. The drawn pixels come from pictures::paint and are measured
 * with pictures::inkBounds. Popup menus get a fixed 14-point label font whatever sizes the style
 * asks for.
 */
#include "Pictures.h"
#include "RecordingDrawnSkin.h"

#include <ui/skin/SkinKit.h>

#include <gtest/gtest.h>
#include <support/Printers.h>

namespace
{
namespace drawnlookandfeeltest
{
namespace
{
struct DrawnLookAndFeelTest : ::testing::Test
{
    // Declared before the two members below, so it is built first and lookAndFeel can bind to an
    // object that already exists.
    recording::Skin skin;
    const ui::DrawnSkin::Style style = recording::testStyle();
    juce::LookAndFeel& lookAndFeel = skin.getLookAndFeel();
};
} // namespace

TEST_F (DrawnLookAndFeelTest, ColoursComeFromTheStyle)
{
    // The same object must come back on each call, since the fixture took the reference only once,
    // at construction.
    EXPECT_EQ (&lookAndFeel, &skin.getLookAndFeel());
    EXPECT_NE (dynamic_cast<juce::LookAndFeel_V4*> (&lookAndFeel), nullptr);

    // Header text is textInk at alpha 0x99 and the editor highlight is the accent at 0x66. The
    // text-editor background is plain white rather than a style colour.
    const std::pair<int, juce::Colour> rows[] = {
        { juce::PopupMenu::backgroundColourId, style.menuBackground },
        { juce::PopupMenu::textColourId, style.textInk },
        { juce::PopupMenu::headerTextColourId, style.textInk.withAlpha ((juce::uint8) 0x99) },
        { juce::PopupMenu::highlightedBackgroundColourId, style.accent },
        { juce::PopupMenu::highlightedTextColourId, style.menuHighlightText },
        { juce::AlertWindow::backgroundColourId, style.menuBackground },
        { juce::AlertWindow::textColourId, style.textInk },
        { juce::AlertWindow::outlineColourId, style.textInk },
        { juce::TextButton::buttonColourId, style.menuBackground },
        { juce::TextButton::textColourOffId, style.textInk },
        { juce::TextEditor::backgroundColourId, juce::Colours::white },
        { juce::TextEditor::textColourId, style.textInk },
        { juce::TextEditor::outlineColourId, style.textInk },
        { juce::TextEditor::focusedOutlineColourId, style.accent },
        { juce::TextEditor::highlightColourId, style.accent.withAlpha ((juce::uint8) 0x66) },
        { juce::CaretComponent::caretColourId, style.textInk },
        { juce::TooltipWindow::backgroundColourId, style.menuBackground },
        { juce::TooltipWindow::textColourId, style.textInk },
        { juce::TooltipWindow::outlineColourId, style.textInk },
    };

    // The hex id in the failure message tells which colour id failed.
    for (const auto& [id, colour] : rows)
        EXPECT_EQ (lookAndFeel.findColour (id), colour) << std::hex << id;

    // Everything else keeps the framework's default scheme.
    juce::LookAndFeel_V4 framework;
    // This id is left out of the table above, so it shows that unlisted ids keep the framework
    // value.
    EXPECT_EQ (lookAndFeel.findColour (juce::Slider::thumbColourId), framework.findColour (juce::Slider::thumbColourId));
}

TEST_F (DrawnLookAndFeelTest, ButtonBackgroundGoesToThePaintKeyHook)
{
    juce::TextButton button ("Shuffle");
    button.setSize (60, 20);
    button.setToggleState (true, juce::dontSendNotification);

    // The red colour passed in should have no effect. Only the recorded key counts.
    const auto drawn = pictures::paint (64, 24, [&] (juce::Graphics& g)
                                        { lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, true, false); });

    ASSERT_EQ (skin.keys.size(), 1u);
    // A 60 by 20 button becomes a key of (1, 1, 58, 18), one unit inset on every side.
    EXPECT_EQ (skin.keys[0].area, juce::Rectangle<float> (1, 1, 58, 18));
    // on follows the toggle state set above, over follows the first flag passed (true) and down
    // the second (false).
    EXPECT_TRUE (skin.keys[0].on);
    EXPECT_TRUE (skin.keys[0].over);
    EXPECT_FALSE (skin.keys[0].down);
    EXPECT_TRUE (pictures::inkBounds (drawn).isEmpty()); // the background colour is not used
}

TEST_F (DrawnLookAndFeelTest, DropdownGetsAChevronAndLeftAlignedText)
{
    juce::TextButton button ("My preset name is long");
    button.setSize (80, 20);
    // This property switches the button to the dropdown layout. Without it no chevron is drawn.
    button.getProperties().set ("dropdown", true);

    const auto background = pictures::paint (84, 24, [&] (juce::Graphics& g)
                                             { lookAndFeel.drawButtonBackground (g, button, {}, false, false); });

    // A V 6 wide and 3 deep whose left end stands 12 left of the key's right edge (79).
    const auto chevron = pictures::inkBounds (background);
    EXPECT_NEAR (chevron.getX(), 67, 1);
    EXPECT_NEAR (chevron.getRight(), 73, 1);
    EXPECT_NEAR (chevron.getCentreY(), 10, 1);
    // The alpha is forced to full before comparing, so edge antialiasing does not matter. The ink
    // must be the recording skin's keyInkOff value.
    EXPECT_EQ (background.getPixelAt (70, 11).withAlpha ((juce::uint8) 0xff), juce::Colour (recording::Skin::keyInkOff));

    const auto text = pictures::paint (84, 24, [&] (juce::Graphics& g)
                                       { lookAndFeel.drawButtonText (g, button, false, false); });
    const auto ink = pictures::inkBounds (text);
    // An inset of at least 10 keeps the left-aligned text off the key's edge.
    EXPECT_GE (ink.getX(), 10);
    EXPECT_LE (ink.getRight(), 65); // clear of the chevron, with an ellipsis

    // 26 wide or less leaves the text no room; the chevron still stands.
    button.setSize (26, 20);
    EXPECT_TRUE (pictures::inkBounds (pictures::paint (30, 24, [&] (juce::Graphics& g)
                                                       { lookAndFeel.drawButtonText (g, button, false, false); }))
                     .isEmpty());
    // The key's right edge is 25 (26 less the one-unit inset), and 25 − 12 gives the expected 13.
    EXPECT_NEAR (pictures::inkBounds (pictures::paint (30, 24, [&] (juce::Graphics& g)
                                                       { lookAndFeel.drawButtonBackground (g, button, {}, false, false); }))
                     .getX(),
                 13,
                 1);
}

TEST_F (DrawnLookAndFeelTest, ButtonTextUsesKeyInkCaptionCaseAndParentsEnablement)
{
    juce::Component parent;
    juce::TextButton button ("undo");
    parent.addAndMakeVisible (button);
    button.setSize (60, 20);

    const auto draw = [&]
    {
        return pictures::paint (60, 20, [&] (juce::Graphics& g)
                                { lookAndFeel.drawButtonText (g, button, false, false); });
    };

    // Each drawButtonText call appends a pair to keyInks, and its second member follows
    // enablement.
    const auto enabled = draw();
    ASSERT_FALSE (skin.keyInks.empty());
    EXPECT_EQ (skin.keyInks.back(), std::make_pair (false, true));

    // The reference picture draws the lower-case caption "undo" as "UNDO" in the style's label
    // font at buttonSize. It is centred in the same one-unit-inset key area.
    const auto expected = pictures::paint (60, 20, [&] (juce::Graphics& g)
                                           {
                                               g.setColour (juce::Colour (recording::Skin::keyInkOff));
                                               g.setFont (ui::skinkit::font (style.labelFont, style.buttonSize, style.labelStyle));
                                               g.drawText ("UNDO", juce::Rectangle<int> (1, 1, 58, 18), juce::Justification::centred, false); });
    EXPECT_TRUE (pictures::same (enabled, expected));

    // Only the parent is disabled. The button must still report disabled, because
    // Component::isEnabled also checks its parents.
    parent.setEnabled (false);
    EXPECT_TRUE (button.isEnabled() == false);
    draw();
    // The returned picture is ignored here. Only the recorded pair's second member turning false
    // is checked.
    EXPECT_EQ (skin.keyInks.back(), std::make_pair (false, false));
}

TEST_F (DrawnLookAndFeelTest, KnobGoesToThePaintKnobHook)
{
    juce::Slider slider;
    // The rotary box is (5, 7, 40, 20), with the slider position at 0.25 between 0 and 1.
    pictures::paint (60, 40, [&] (juce::Graphics& g)
                     { lookAndFeel.drawRotarySlider (g, 5, 7, 40, 20, 0.25f, 0.0f, 1.0f, slider); });

    ASSERT_EQ (skin.knobs.size(), 1u);
    // The centre is the middle of the box: 5 + 40 / 2 = 25 and 7 + 20 / 2 = 17.
    EXPECT_EQ (skin.knobs[0].centre, juce::Point<float> (25, 17));
    // 7.5 for a box whose shorter side is 20, so the radius stays below half of that side.
    EXPECT_FLOAT_EQ (skin.knobs[0].radius, 7.5f);
    EXPECT_FLOAT_EQ (skin.knobs[0].position, 0.25f);
}

TEST_F (DrawnLookAndFeelTest, PopupMenusUseTheLabelFontAt14)
{
    // A second skin whose style sizes are far from 14 shows that the popup font ignores them.
    auto small = recording::testStyle();
    small.labelSize = 5.0f;
    small.buttonSize = 6.0f;
    recording::Skin other (small);

    for (auto* lf : { &lookAndFeel, &other.getLookAndFeel() })
    {
        // getPopupMenuFont is reached through LookAndFeel_V4, which the first test showed the
        // skin's look and feel to be.
        const auto f = dynamic_cast<juce::LookAndFeel_V4&> (*lf).getPopupMenuFont();
        EXPECT_FLOAT_EQ (f.getHeight(), 14.0f);
        // The typeface must come from the style's label font and label style. Only the height is
        // fixed.
        EXPECT_EQ (f.getTypefacePtr(), ui::skinkit::font (style.labelFont, 14, style.labelStyle).getTypefacePtr());
    }
}
} // namespace drawnlookandfeeltest
} // namespace
