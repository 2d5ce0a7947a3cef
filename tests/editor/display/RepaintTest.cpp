#include "../EditorRig.h"

#include "XQueue.h"

#include <support/XErrors.h>

namespace
{
namespace repainttest
{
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
        // As the standalone's window: the server keeps no copy of an opaque
        // window's covered parts but tells it to draw them again.
        rig.editor->setOpaque (true);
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
// app that the window did not open. This one covers all of the window, and
// the server keeps no copy of what it covered: it tells the window to draw.
TEST_F (WindowOnScreen, DrawsAllOfItselfAgainOnceAnotherWindowOfTheAppHasGone)
{
    juce::Component other;
    other.setBounds (rig.editor->getScreenBounds());
    other.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    other.setVisible (true);
    paintedDuring (200);
    paintedDuring (200);
    ASSERT_FALSE (paintedWhole()) << "a window that stays changes nothing";
    spy.painted = {};

    other.removeFromDesktop();
    EXPECT_TRUE (repaintsWholeWithin (2000));
}

// Xlib reads events into its own queue while the framework waits for a reply
// (focus checks, window removal, painting); the framework's event loop wakes
// only for data on the connection, and there may be none for a long time.
TEST_F (WindowOnScreen, HandlesAnEventThatXlibReadBeforeTheEventLoopDid)
{
    ASSERT_TRUE (shown) << "the window never showed";
    paintedDuring (200);
    ASSERT_FALSE (paintedWhole()) << "at rest only small parts are painted again";
    spy.painted = {};

    ASSERT_TRUE (display::strandExposeOf (*rig.editor)) << "the expose did not wait in Xlib's queue";
    EXPECT_TRUE (repaintsWholeWithin (2000));
}
} // namespace
} // namespace repainttest
} // namespace
