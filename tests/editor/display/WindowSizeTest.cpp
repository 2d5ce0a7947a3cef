#include "../EditorRig.h"

#include <support/WindowManager.h>
#include <support/XErrors.h>

#include <functional>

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

// As the standalone app's wrapper holds the editor: a component that takes
// the editor's size whenever the editor changes it and lays the editor over
// its whole area whenever its window resizes it.
struct EditorHolder final : juce::Component
    , private juce::ComponentListener
{
    explicit EditorHolder (juce::Component& e)
        : editor (e)
    {
        addAndMakeVisible (editor);
        editor.addComponentListener (this);
        setSize (editor.getWidth(), editor.getHeight());
    }

    ~EditorHolder() override
    {
        editor.removeComponentListener (this);
        removeChildComponent (&editor);
    }

    void resized() override
    {
        if (! following)
            editor.setBounds (getLocalBounds());
    }

    void componentMovedOrResized (juce::Component&, bool, bool) override
    {
        const juce::ScopedValueSetter<bool> scope (following, true);
        setSize (editor.getWidth(), editor.getHeight());
    }

    juce::Component& editor;
    bool following = false;
};

struct WrappedStandaloneWindow : juce::DocumentWindow
{
    explicit WrappedStandaloneWindow (juce::Component& editor)
        : juce::DocumentWindow ("ZVR-1", juce::Colours::black, juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton)
    {
        setContentOwned (new EditorHolder (editor), true);
        setTopLeftPosition (40, 40);
        setVisible (true);
    }

    void closeButtonPressed() override {}
};

juce::String wmStateOf (const juce::Component& window)
{
    return display::outputOf ({ "xprop", "-id", display::windowIdOf (window), "_NET_WM_STATE" });
}

// The number after `label` in xwininfo's or xprop's text; 0 when missing.
int numberAfter (const juce::String& text, const juce::String& label)
{
    return text.fromFirstOccurrenceOf (label, false, false).trim().getIntValue();
}

// Where the top of the window's frame (the window manager's decoration, if
// any, else the window itself) lies on the screen.
juce::Rectangle<int> frameOf (const juce::Component& window)
{
    const auto id = display::windowIdOf (window);
    const auto info = display::outputOf ({ "xwininfo", "-id", id });
    const auto extents = display::outputOf ({ "xprop", "-id", id, "_NET_FRAME_EXTENTS" });
    juce::StringArray sides;

    if (extents.contains ("="))
        sides.addTokens (extents.fromFirstOccurrenceOf ("=", false, false), ",", "");

    const auto side = [&] (int i)
    { return i < sides.size() ? sides[i].trim().getIntValue() : 0; };

    return { numberAfter (info, "Absolute upper-left X:") - side (0),
             numberAfter (info, "Absolute upper-left Y:") - side (2),
             numberAfter (info, "Width:") + side (0) + side (1),
             numberAfter (info, "Height:") + side (2) + side (3) };
}

juce::Point<int> sizeOf (const juce::Component& component) { return { component.getWidth(), component.getHeight() }; }

// "W by H", as xwininfo and xprop give sizes.
juce::String text (juce::Point<int> size) { return juce::String (size.x) + " by " + juce::String (size.y); }

// What the musician or a desktop asks of the window manager for the window.
enum class Ask
{
    maximise,
    fullscreen,
    leaveFullscreen,
    toggleFullscreen,
    sizeMedium,
    // Long enough for the framework to let the window's picture go and place
    // the window anew when it next paints, as it does on its own.
    stayAWhile
};

juce::String wmctrlArgumentFor (Ask ask)
{
    switch (ask)
    {
        case Ask::maximise:
            return "add,maximized_vert,maximized_horz";
        case Ask::fullscreen:
            return "add,fullscreen";
        case Ask::leaveFullscreen:
            return "remove,fullscreen";
        case Ask::toggleFullscreen:
            return "toggle,fullscreen";
        case Ask::sizeMedium:
        case Ask::stayAWhile:
            break;
    }

    return {};
}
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

// Under icewm, which gives a window the whole screen when asked for
// fullscreen, and with wmctrl to ask it.
struct WindowUnderAFullscreenManager : testing::Test
{
    void SetUp() override
    {
        display::ignoreXErrors();
        ASSERT_TRUE (windowManager.managing()) << "icewm did not start (scripts/setup.sh installs it)";
        ASSERT_TRUE (display::outputOf ({ "wmctrl", "--version" }).isNotEmpty()) << "no wmctrl (scripts/setup.sh installs it)";
    }

    // Waits until the window manager has taken the window.
    static bool takenByTheManager (const juce::String& id)
    {
        const auto taken = [&]
        { return display::outputOf ({ "xprop", "-id", id, "WM_STATE" }).contains ("Normal"); };
        fixtures::pumpMessagesUntil (taken, fixtures::patientWaitMs);
        return taken();
    }

    // Does what `ask` says to the window `id` (the size menu and a while
    // without painting are the app's own) and waits until it is done:
    // fullscreen reached, a maximise made or refused, or `isBack` true once
    // the window has left fullscreen.
    void follow (Ask ask, juce::Component& window, const juce::String& id, EditorRig& rig, const std::function<bool()>& isBack) const
    {
        if (ask == Ask::sizeMedium)
        {
            rig.editor->sizeMenuChosen (2);
            fixtures::pumpMessagesFor (200);
            return;
        }

        if (ask == Ask::stayAWhile)
        {
            fixtures::pumpMessagesFor (3500);
            window.repaint();
            fixtures::pumpMessagesFor (300);
            return;
        }

        const auto wasFullscreen = wmStateOf (window).contains ("FULLSCREEN");
        display::outputOf ({ "wmctrl", "-i", "-r", id, "-b", wmctrlArgumentFor (ask) });

        if (ask == Ask::fullscreen || (ask == Ask::toggleFullscreen && ! wasFullscreen))
        {
            fixtures::pumpMessagesUntil ([&]
                                         { return wmStateOf (window).contains ("FULLSCREEN") && window.getWidth() == screen.getWidth(); },
                                         fixtures::patientWaitMs);
            ASSERT_TRUE (wmStateOf (window).contains ("FULLSCREEN")) << "the window manager never made it fullscreen";
            EXPECT_EQ (window.getBounds(), screen);
        }
        else if (ask == Ask::maximise)
        {
            // What the window manager allows it does at once: a second
            // without a change is a refusal.
            const auto before = window.getBounds();
            fixtures::pumpMessagesUntil ([&]
                                         { return window.getBounds() != before; },
                                         1000);
        }
        else
        {
            fixtures::pumpMessagesUntil (isBack, 10000);
        }
    }

    display::WindowManager windowManager { display::WindowManager::Kind::icewm };
    const juce::Rectangle<int> screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
};

// A window manager that honours fullscreen requests resizes the window
// whatever its size hints say. Once it lets go, the window is back at the
// size the app chose (the size menu's, also when chosen while fullscreen),
// its hints still hold that size, and its top is on the screen, whatever
// order the requests came in.
TEST_F (WindowUnderAFullscreenManager, ReturnsToTheAppsSizeOnceTheManagerLetsGo)
{
    struct Case
    {
        const char* order;
        std::vector<Ask> asks;
    };

    const Case cases[] = {
        { "maximise, fullscreen, leave", { Ask::maximise, Ask::fullscreen, Ask::stayAWhile, Ask::leaveFullscreen } },
        { "fullscreen, leave, maximise", { Ask::fullscreen, Ask::leaveFullscreen, Ask::maximise } },
        { "fullscreen, maximise, leave", { Ask::fullscreen, Ask::maximise, Ask::leaveFullscreen } },
        { "fullscreen twice, leave", { Ask::fullscreen, Ask::fullscreen, Ask::stayAWhile, Ask::leaveFullscreen } },
        { "toggle, toggle", { Ask::toggleFullscreen, Ask::toggleFullscreen } },
        { "maximise, toggle twice, twice", { Ask::maximise, Ask::toggleFullscreen, Ask::toggleFullscreen, Ask::toggleFullscreen, Ask::toggleFullscreen } },
        { "fullscreen, size menu, leave", { Ask::fullscreen, Ask::sizeMedium, Ask::leaveFullscreen } },
    };

    EditorRig rig;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.order);
        rig.editor->sizeMenuChosen (1);
        WrappedStandaloneWindow window (*rig.editor);
        const auto id = display::windowIdOf (window);
        ASSERT_TRUE (takenByTheManager (id)) << "the window manager never took the window";

        const auto small = sizeOf (window);
        const auto border = small - sizeOf (*rig.editor);
        auto expected = small;
        auto expectedEditor = sizeOf (*rig.editor);

        for (const auto ask : c.asks)
        {
            follow (ask, window, id, rig, [&]
                    { return ! wmStateOf (window).contains ("FULLSCREEN") && sizeOf (window) == expected && sizeOnScreen (window) == text (expected); });

            if (ask == Ask::sizeMedium)
            {
                expectedEditor = { 1160, 720 };
                expected = expectedEditor + border;
            }

            if (ask == Ask::stayAWhile)
            {
                EXPECT_EQ (window.getBounds(), screen) << "the window was taken from the manager while fullscreen";
            }
        }

        EXPECT_EQ (sizeOnScreen (window), text (expected)) << wmStateOf (window);
        EXPECT_EQ (text (sizeOf (window)), text (expected));
        EXPECT_EQ (text (sizeOf (*rig.editor)), text (expectedEditor)) << "the kit is drawn at another size than the window's";
        EXPECT_EQ (sizeHintsOf (window), std::make_pair (text (expected), text (expected)));

        const auto frame = frameOf (window);
        EXPECT_GE (frame.getY(), screen.getY()) << "the window's top is off the screen: " << frame.toString();
        EXPECT_LT (frame.getY(), screen.getBottom()) << frame.toString();
        EXPECT_TRUE (frame.getX() < screen.getRight() && frame.getRight() > screen.getX()) << frame.toString();

        window.clearContentComponent();
    }
}

// A window moved anywhere, by another program or by a drag of its title bar,
// is where it was once the manager lets go of it after fullscreen: the app
// names no place while the manager holds the window, also when the framework
// places the window anew on its own (after a while without painting).
TEST_F (WindowUnderAFullscreenManager, KeepsItsPlaceThroughFullscreen)
{
    struct Case
    {
        const char* order;
        bool drag; // by the app's own title bar, else moved by another program
        std::vector<Ask> asks;
    };

    const Case cases[] = {
        { "moved, fullscreen, leave", false, { Ask::fullscreen, Ask::leaveFullscreen } },
        { "moved, a while, toggle, toggle", false, { Ask::stayAWhile, Ask::toggleFullscreen, Ask::toggleFullscreen } },
        { "moved, fullscreen, a while, leave", false, { Ask::fullscreen, Ask::stayAWhile, Ask::leaveFullscreen } },
        { "dragged, a while, fullscreen, leave", true, { Ask::stayAWhile, Ask::fullscreen, Ask::leaveFullscreen } },
        { "dragged, fullscreen, size menu, a while, leave", true, { Ask::fullscreen, Ask::sizeMedium, Ask::stayAWhile, Ask::leaveFullscreen } },
    };

    EditorRig rig;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.order);
        rig.editor->sizeMenuChosen (1);
        WrappedStandaloneWindow window (*rig.editor);
        const auto id = display::windowIdOf (window);
        ASSERT_TRUE (takenByTheManager (id)) << "the window manager never took the window";

        // The framework places a new window once more when it first paints;
        // a musician moves it later than that.
        fixtures::pumpMessagesFor (500);

        const auto border = sizeOf (window) - sizeOf (*rig.editor);
        auto expected = sizeOf (window);
        const auto before = frameOf (window);

        if (c.drag)
        {
            // Pressed on the title bar, away from its buttons, as a musician
            // drags the window.
            const auto grip = window.getScreenPosition() + juce::Point<int> { 60, 8 };
            display::outputOf ({ "xdotool", "mousemove", juce::String (grip.x), juce::String (grip.y), "mousedown", "1" });
            fixtures::pumpMessagesFor (100);

            for (int step = 1; step <= 10; ++step)
            {
                display::outputOf ({ "xdotool", "mousemove", juce::String (grip.x + step * 5), juce::String (grip.y + step * 16) });
                fixtures::pumpMessagesFor (30);
            }

            display::outputOf ({ "xdotool", "mouseup", "1" });
        }
        else
        {
            display::outputOf ({ "xdotool", "windowmove", id, "337", "251" });
        }

        fixtures::pumpMessagesUntil ([&]
                                     { return frameOf (window).getPosition() != before.getPosition(); },
                                     fixtures::patientWaitMs);
        fixtures::pumpMessagesFor (300);
        const auto place = frameOf (window).getPosition();
        ASSERT_NE (place, before.getPosition()) << "the window never moved";

        for (const auto ask : c.asks)
        {
            follow (ask, window, id, rig, [&]
                    { return ! wmStateOf (window).contains ("FULLSCREEN") && sizeOnScreen (window) == text (expected) && frameOf (window).getPosition() == place; });

            if (ask == Ask::sizeMedium)
                expected = juce::Point<int> { 1160, 720 } + border;
        }

        EXPECT_EQ (frameOf (window).getPosition().toString(), place.toString()) << "the window lost its place";
        EXPECT_EQ (sizeOnScreen (window), text (expected)) << wmStateOf (window);
        EXPECT_EQ (sizeHintsOf (window), std::make_pair (text (expected), text (expected)));

        window.clearContentComponent();
    }
}

// Without a window manager another program can resize the window directly
// (as xdotool does here); the window returns to the app's size.
TEST (WindowOnABareDisplay, ReturnsToTheAppsSizeAfterAResizeFromOutside)
{
    display::ignoreXErrors();
    EditorRig rig;
    WrappedStandaloneWindow window (*rig.editor);
    fixtures::pumpMessagesUntil ([&]
                                 { return window.isShowing() && sizeOnScreen (window) == text (sizeOf (window)); },
                                 fixtures::patientWaitMs);
    const auto small = sizeOf (window);
    const auto editorSize = sizeOf (*rig.editor);

    struct Sizes final : juce::ComponentListener
    {
        void componentMovedOrResized (juce::Component& c, bool, bool wasResized) override
        {
            if (wasResized)
                seen.push_back (sizeOf (c));
        }

        std::vector<juce::Point<int>> seen;
    } sizes;

    window.addComponentListener (&sizes);
    display::outputOf ({ "xdotool", "windowsize", display::windowIdOf (window), "1000", "700" });
    fixtures::pumpMessagesUntil ([&]
                                 { return ! sizes.seen.empty() && sizeOf (window) == small && sizeOnScreen (window) == text (small); },
                                 fixtures::patientWaitMs);
    window.removeComponentListener (&sizes);

    ASSERT_FALSE (sizes.seen.empty()) << "the resize never reached the window";
    EXPECT_EQ (text (sizes.seen.front()), "1000 by 700");
    EXPECT_EQ (sizeOnScreen (window), text (small));
    EXPECT_EQ (text (sizeOf (*rig.editor)), text (editorSize));
    EXPECT_EQ (sizeHintsOf (window), std::make_pair (text (small), text (small)));
    window.clearContentComponent();
}
} // namespace windowsizetest
} // namespace
