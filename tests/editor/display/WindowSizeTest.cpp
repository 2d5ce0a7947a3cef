#include "../EditorRig.h"

#include <support/WindowManager.h>
#include <support/XErrors.h>

namespace
{
namespace windowsizetest
{
namespace
{
using editortest::EditorRig;

// "W by H" from the line of xprop's or xwininfo's text that holds `label`.
juce::String sizeAfter (const juce::String& text, const juce::String& label)
{
    return text.fromFirstOccurrenceOf (label, false, false).upToFirstOccurrenceOf ("\n", false, false).trim();
}

// The window's size on the X server, as the window manager left it.
juce::String sizeOnScreen (const juce::Component& window)
{
    const auto text = display::outputOf ({ "xwininfo", "-id", display::windowIdOf (window) });
    return sizeAfter (text, "Width:") + " by " + sizeAfter (text, "Height:");
}

// The smallest and largest sizes the window manager is told the window takes.
std::pair<juce::String, juce::String> sizeHintsOf (const juce::Component& window)
{
    const auto text = display::outputOf ({ "xprop", "-id", display::windowIdOf (window), "WM_NORMAL_HINTS" });
    return { sizeAfter (text, "minimum size:"), sizeAfter (text, "maximum size:") };
}

juce::String allowedActionsOf (const juce::Component& window)
{
    return display::outputOf ({ "xprop", "-id", display::windowIdOf (window), "_NET_WM_ALLOWED_ACTIONS" });
}

// As the standalone app holds the window: the editor is the content of a
// window with a title bar of the framework's own, not resizable.
struct StandaloneWindow : juce::DocumentWindow
{
    explicit StandaloneWindow (juce::Component& editor)
        : juce::DocumentWindow ("ZVR-1", juce::Colours::black, juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton)
    {
        setContentNonOwned (&editor, true);
        setTopLeftPosition (40, 40);
        setVisible (true);
    }

    void closeButtonPressed() override {}
};
} // namespace

// The window's size is the size menu's: the window manager can neither resize
// nor maximise it, and the menu still sets the size.
TEST (WindowUnderAWindowManager, KeepsTheSizeTheSizeMenuGivesIt)
{
    display::ignoreXErrors();
    display::WindowManager windowManager;
    ASSERT_TRUE (windowManager.managing()) << "openbox did not start (scripts/setup.sh installs it)";
    ASSERT_TRUE (display::outputOf ({ "wmctrl", "--version" }).isNotEmpty()) << "no wmctrl (scripts/setup.sh installs it)";

    EditorRig rig;
    StandaloneWindow window (*rig.editor);
    fixtures::pumpMessagesUntil ([&]
                                 { return allowedActionsOf (window).contains ("_NET_WM_ACTION"); },
                                 fixtures::patientWaitMs);
    ASSERT_TRUE (allowedActionsOf (window).contains ("_NET_WM_ACTION")) << "the window manager never took the window";

    const auto small = sizeOnScreen (window);
    EXPECT_EQ (sizeHintsOf (window), std::make_pair (small, small));
    EXPECT_FALSE (allowedActionsOf (window).contains ("MAXIMIZE")) << allowedActionsOf (window);
    EXPECT_FALSE (allowedActionsOf (window).contains ("RESIZE")) << allowedActionsOf (window);
    EXPECT_TRUE (allowedActionsOf (window).contains ("_NET_WM_ACTION_MOVE")) << "the window manager still moves it: " << allowedActionsOf (window);

    // What a maximise action or a taskbar's menu asks. What the window
    // manager allows it does at once: a second without a change is a refusal.
    display::outputOf ({ "wmctrl", "-i", "-r", display::windowIdOf (window), "-b", "add,maximized_vert,maximized_horz" });
    fixtures::pumpMessagesUntil ([&]
                                 { return sizeOnScreen (window) != small; },
                                 1000);
    EXPECT_EQ (sizeOnScreen (window), small) << "maximised";

    // The framework writes the hints anew whenever it moves the window, as
    // its own title bar does when dragged.
    window.setTopLeftPosition (60, 50);
    fixtures::pumpMessagesFor (100);
    EXPECT_EQ (sizeHintsOf (window), std::make_pair (small, small)) << "after a move";

    rig.editor->sizeMenuChosen (2);
    fixtures::pumpMessagesUntil ([&]
                                 { return sizeOnScreen (window) != small; },
                                 fixtures::patientWaitMs);
    const auto medium = sizeOnScreen (window);
    EXPECT_NE (medium, small) << "the size menu changed nothing";
    EXPECT_EQ (medium, juce::String (window.getWidth()) + " by " + juce::String (window.getHeight()));
    EXPECT_EQ (sizeHintsOf (window), std::make_pair (medium, medium));

    window.clearContentComponent();
}
// A plug-in's editor sits in its wrapper's component in a host's window:
// the host and its window manager decide about that window.
TEST (WindowUnderAWindowManager, LeavesAPlugInWrappersWindowAlone)
{
    display::ignoreXErrors();
    EditorRig rig;
    juce::Component wrapper;
    wrapper.setSize (rig.editor->getWidth(), rig.editor->getHeight());
    wrapper.addAndMakeVisible (*rig.editor);
    wrapper.addToDesktop (0);
    wrapper.setVisible (true);
    fixtures::pumpMessagesFor (100);

    const auto hints = display::outputOf ({ "xprop", "-id", display::windowIdOf (wrapper), "WM_NORMAL_HINTS" });
    EXPECT_TRUE (hints.contains ("WM_NORMAL_HINTS")) << hints;
    EXPECT_FALSE (hints.contains ("minimum size")) << hints;
    EXPECT_FALSE (hints.contains ("maximum size")) << hints;
    wrapper.removeChildComponent (rig.editor.get());
}
} // namespace windowsizetest
} // namespace
