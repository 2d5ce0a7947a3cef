#include "../EditorRig.h"

#include <support/XErrors.h>

namespace
{
using editortest::EditorRig;

// Draws nothing; gathers the areas it was asked to paint.
struct PaintSpy final : juce::Component
{
    PaintSpy() { setInterceptsMouseClicks (false, false); }
    void paint (juce::Graphics& g) override { painted = painted.getUnion (g.getClipBounds()); }

    juce::Rectangle<int> painted;
};

// The window on the X display, with a spy over all of it.
struct WindowOnScreen : testing::Test
{
    WindowOnScreen()
    {
        display::ignoreXErrors();
        rig.editor->addAndMakeVisible (spy);
        spy.setBounds (rig.editor->getLocalBounds());
        rig.editor->addToDesktop (0);
        rig.editor->setVisible (true);
        fixtures::pumpMessagesUntil ([this]
                                     { return paintedWhole(); },
                                     2000);
        shown = paintedWhole();

        // The server's first exposes may come later.
        for (int round = 0; round < 10 && paintedWhole(); ++round)
            paintedDuring (200);
    }

    void paintedDuring (int ms)
    {
        spy.painted = {};
        fixtures::pumpMessagesFor (ms);
    }

    ~WindowOnScreen() override { rig.editor->removeChildComponent (&spy); }

    bool paintedWhole() const { return spy.painted.contains (spy.getLocalBounds()); }

    // Whether all of the window is painted again within the time.
    bool repaintsWholeWithin (int ms)
    {
        fixtures::pumpMessagesUntil ([this]
                                     { return paintedWhole(); },
                                     ms);
        return paintedWhole();
    }

    EditorRig rig;
    PaintSpy spy;
    bool shown = false;
};

TEST_F (WindowOnScreen, DrawsAllOfItselfAgainOnceAMenuAlertOrChooserHasClosed)
{
    ASSERT_TRUE (shown) << "the window never showed";
    ASSERT_FALSE (paintedWhole()) << "at rest only small parts are painted again";
    spy.painted = {};

    rig.log->windowClosed();
    EXPECT_TRUE (repaintsWholeWithin (2000));
}

// The standalone wrapper's settings dialog and tooltips are windows of the
// app that the window did not open.
TEST_F (WindowOnScreen, DrawsAllOfItselfAgainOnceAnotherWindowOfTheAppHasGone)
{
    juce::Component other;
    other.setBounds (rig.editor->getScreenBounds().withSize (120, 80));
    other.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    other.setVisible (true);
    paintedDuring (200);
    paintedDuring (200);
    ASSERT_FALSE (paintedWhole()) << "a window that stays changes nothing";
    spy.painted = {};

    other.removeFromDesktop();
    EXPECT_TRUE (repaintsWholeWithin (2000));
}
} // namespace
