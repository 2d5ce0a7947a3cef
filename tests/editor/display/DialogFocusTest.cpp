#include "DesktopRig.h"
#include "HostWindows.h"
#include "SwitchAtALook.h"

#include <support/XErrors.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace dialogfocustest
{
namespace
{
using namespace display;

// The window that has the keyboard, as the X tools name it.
juce::int64 keyboardWindow()
{
    return outputOf ({ "xdotool", "getwindowfocus" }).trim().getLargeIntValue();
}

// A real click in the middle of `component`: the musician's action that
// opens a dialog. Waits until the component has heard it.
void clickOn (juce::Component& component)
{
    struct Clicks final : juce::MouseListener
    {
        void mouseUp (const juce::MouseEvent&) override { ++count; }
        int count = 0;
    } clicks;

    component.addMouseListener (&clicks, true);

    // Placed in its desktop window, which may sit inside another program's
    // window (a host's): the X tools find it there.
    auto& window = component.getPeer()->getComponent();
    const auto centre = window.getLocalPoint (&component, component.getLocalBounds().getCentre());
    outputOf ({ "xdotool", "mousemove", "--window", windowIdOf (window), juce::String (centre.x), juce::String (centre.y), "click", "1" });
    pumpWindowEventsUntil ([&]
                           { return clicks.count > 0; },
                           fixtures::patientWaitMs);
    component.removeMouseListener (&clicks);
}

// The musician turns to a window: it is activated and on top of the others
// (icewm activates a window without raising it when a pager asks).
void turnTo (juce::int64 window)
{
    activate (window);
    outputOf ({ "xdotool", "windowraise", juce::String (window) });
    pumpWindowEventsUntil ([&]
                           { return stackingOrder().getLast() == window; },
                           5000);
}

// True when `prompt` is not drawn over `window`: off the screen, or under it.
bool notDrawnOver (juce::int64 window, const juce::Component& prompt)
{
    const auto promptWindow = prompt.getPeer() != nullptr ? idOf (prompt) : 0;
    return promptWindow == 0 || ! stackingOrder().contains (promptWindow) || stackedAbove (window, promptWindow);
}

// How many of `samples` looks, 50 ms apart, found the keyboard away from
// `window`.
int looksWithoutTheKeyboard (juce::int64 window, int samples = 20)
{
    int away = 0;

    for (int i = 0; i < samples; ++i)
    {
        pumpWindowEventsUntil ([]
                               { return false; },
                               50);
        away += keyboardWindow() == window ? 0 : 1;
    }

    return away;
}

// A desktop under a window manager that started before the framework opened
// the display, as for a program started on a musician's desktop.
struct DialogFocus : testing::Test
{
    void SetUp() override
    {
        windowManager = std::make_unique<WindowManager> (kind);
        ignoreXErrors();
        desktop = ui::makeSystemDesktop();
    }

    juce::AlertWindow* openPrompt (const juce::Component& owner)
    {
        desktop->showAlert (namePrompt ({}), owner, lookAndFeel, [] (int, const juce::String&) {});
        return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    }

    void aPromptFromAnEditorInAHostsWindowTakesTheKeysWhileTheHostsMainWindowIsActive();
    void aPromptWaitsOffTheScreenWhileTheMusicianIsInAnotherApplication();
    void theMusiciansLastMoveDecidesWhereTheKeysGo();
    void theKeyboardStaysWithAnotherApplicationWhicheverRequestTheSwitchComesBefore();

    WindowManager::Kind kind = WindowManager::Kind::openbox;
    std::unique_ptr<WindowManager> windowManager;
    juce::LookAndFeel_V4 lookAndFeel;
    std::unique_ptr<ui::Desktop> desktop;
};

struct DialogFocusUnderIcewm : DialogFocus
{
    DialogFocusUnderIcewm() { kind = WindowManager::Kind::icewm; }
};

// In a host, every window of the process is the program's, though the
// framework knows none of the host's own: under openbox, choosing an item of
// the plug-in's menu leaves the host's main window active, and the prompt
// the item opens must still take the name typed at once.
TEST_F (DialogFocus, APromptFromAnEditorInAHostsWindowTakesTheKeysWhileTheHostsMainWindowIsActive)
{
    aPromptFromAnEditorInAHostsWindowTakesTheKeysWhileTheHostsMainWindowIsActive();
}

TEST_F (DialogFocusUnderIcewm, APromptFromAnEditorInAHostsWindowTakesTheKeysWhileTheHostsMainWindowIsActive)
{
    aPromptFromAnEditorInAHostsWindowTakesTheKeysWhileTheHostsMainWindowIsActive();
}

void DialogFocus::aPromptFromAnEditorInAHostsWindowTakesTheKeysWhileTheHostsMainWindowIsActive()
{
    ASSERT_TRUE (windowManager->managing()) << "the window manager did not start (scripts/setup.sh installs it)";
    const OtherApplication other;
    ASSERT_TRUE (other.showing()) << "xlogo opened no window (scripts/setup.sh installs it)";

    struct Case
    {
        const char* what;
        bool pluginWindowIsADialog; // of the host's main window, as some hosts make it
    };

    for (const auto c : { Case { "the plug-in's window on its own", false }, Case { "the plug-in's window a dialog of the main window", true } })
    {
        SCOPED_TRACE (c.what);
        const HostWindow mainWindow ("Host", { 60, 40, 700, 500 });
        const HostWindow pluginWindow ("Host: Plug-in", { 300, 200, 400, 300 }, c.pluginWindowIsADialog ? mainWindow.id() : 0);
        ASSERT_TRUE (mainWindow.showing() && pluginWindow.showing()) << "the window manager did not show the host's windows";

        juce::Component editor;
        editor.setBounds (0, 0, 300, 200);
        editor.addToDesktop (0, pluginWindow.nativeHandle());
        editor.setVisible (true);

        activate (mainWindow.id());
        ASSERT_EQ (keyboardWindow(), mainWindow.id()) << "the host's main window never got the keyboard: " << stacking();

        auto* prompt = openPrompt (editor);
        ASSERT_NE (prompt, nullptr);
        auto* field = prompt->getTextEditor ("text");
        pumpWindowEventsUntil ([&]
                               { return field->hasKeyboardFocus (false); },
                               fixtures::patientWaitMs);
        ASSERT_TRUE (field->hasKeyboardFocus (false)) << "the prompt never took the keyboard from the host's main window: " << stacking();

        outputOf ({ "xdotool", "type", "--delay", "1", "abc" });
        pumpWindowEventsUntil ([&]
                               { return field->getText() == "abc"; },
                               fixtures::patientWaitMs);
        EXPECT_EQ (field->getText(), "abc");
        desktop->dismissAll();
        fixtures::pumpMessagesFor (50);
    }
}

// A prompt that comes up after the musician went to another application
// waits off the screen, never drawn over that application, and every window
// keeps its place; coming back to the app's window brings the prompt, which
// takes the name typed.
TEST_F (DialogFocus, APromptWaitsOffTheScreenWhileTheMusicianIsInAnotherApplication)
{
    aPromptWaitsOffTheScreenWhileTheMusicianIsInAnotherApplication();
}

TEST_F (DialogFocusUnderIcewm, APromptWaitsOffTheScreenWhileTheMusicianIsInAnotherApplication)
{
    aPromptWaitsOffTheScreenWhileTheMusicianIsInAnotherApplication();
}

void DialogFocus::aPromptWaitsOffTheScreenWhileTheMusicianIsInAnotherApplication()
{
    ASSERT_TRUE (windowManager->managing()) << "the window manager did not start (scripts/setup.sh installs it)";
    const OtherApplication below ("Below", { 40, 40 });
    const OtherApplication inUse ("In use", { 700, 500 });
    ASSERT_TRUE (below.showing() && inUse.showing()) << "xlogo opened no window (scripts/setup.sh installs it)";

    AppWindow app ({ 200, 100, 500, 400 });
    const auto appWindow = idOf (app);
    turnTo (below.windowId());
    turnTo (appWindow);
    clickOn (app.button);
    turnTo (inUse.windowId());
    ASSERT_TRUE (stackedAbove (appWindow, below.windowId()) && stackedAbove (inUse.windowId(), appWindow)) << stacking();

    auto* prompt = openPrompt (app.button);
    ASSERT_NE (prompt, nullptr);
    auto* field = prompt->getTextEditor ("text");
    fixtures::pumpMessagesFor (500);

    EXPECT_TRUE (notDrawnOver (inUse.windowId(), *prompt)) << "the prompt is drawn over the application in use: " << stacking();
    EXPECT_TRUE (stackedAbove (appWindow, below.windowId())) << "the app's window went under a window it was above: " << stacking();
    EXPECT_TRUE (stackedAbove (inUse.windowId(), appWindow)) << stacking();
    EXPECT_EQ (keyboardWindow(), inUse.windowId()) << "the keyboard left the application in use: " << stacking();

    activate (appWindow);
    pumpWindowEventsUntil ([&]
                           { return field->hasKeyboardFocus (false); },
                           fixtures::patientWaitMs);
    ASSERT_TRUE (field->hasKeyboardFocus (false)) << "the prompt did not come back with the app's window: " << stacking();
    EXPECT_TRUE (stackedAbove (idOf (*prompt), appWindow)) << stacking();
    outputOf ({ "xdotool", "type", "--delay", "1", "ab" });
    pumpWindowEventsUntil ([&]
                           { return field->getText() == "ab"; },
                           fixtures::patientWaitMs);
    EXPECT_EQ (field->getText(), "ab");
    desktop->dismissAll();
}

// Whether the musician left for another application before the prompt came
// up, as it came up, or after, decides where the keys go, whatever order the
// window manager handles the switch and the prompt's arrival in; a musician
// who stays types into the prompt, and one who comes back finds it.
TEST_F (DialogFocus, TheMusiciansLastMoveDecidesWhereTheKeysGo)
{
    theMusiciansLastMoveDecidesWhereTheKeysGo();
}

TEST_F (DialogFocusUnderIcewm, TheMusiciansLastMoveDecidesWhereTheKeysGo)
{
    theMusiciansLastMoveDecidesWhereTheKeysGo();
}

void DialogFocus::theMusiciansLastMoveDecidesWhereTheKeysGo()
{
    ASSERT_TRUE (windowManager->managing()) << "the window manager did not start (scripts/setup.sh installs it)";
    const OtherApplication other ("Other", { 700, 500 });
    ASSERT_TRUE (other.showing()) << "xlogo opened no window (scripts/setup.sh installs it)";
    AppWindow app ({ 200, 100, 500, 400 });
    const auto appWindow = idOf (app);

    enum class Leaves
    {
        never,
        before, // the switch is done before the prompt is shown
        as, // the switch is asked for as the prompt is shown
        after // once the prompt has the keyboard
    };

    struct Case
    {
        const char* what;
        Leaves leaves;
        bool comesBack;
    };

    const Case cases[] = {
        { "stays", Leaves::never, false },
        { "leaves before the prompt shows", Leaves::before, false },
        { "leaves as the prompt shows", Leaves::as, false },
        { "leaves once the prompt has the keyboard", Leaves::after, false },
        { "leaves before the prompt shows and comes back", Leaves::before, true },
        { "leaves as the prompt shows and comes back", Leaves::as, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        activate (appWindow);
        clickOn (app.button);

        if (c.leaves == Leaves::before)
            activate (other.windowId());

        auto* prompt = openPrompt (app.button);
        ASSERT_NE (prompt, nullptr);
        auto* field = prompt->getTextEditor ("text");

        if (c.leaves == Leaves::as)
            outputOf ({ "xdotool", "windowactivate", juce::String (other.windowId()) });

        if (c.leaves == Leaves::after)
        {
            pumpWindowEventsUntil ([&]
                                   { return field->hasKeyboardFocus (false); },
                                   fixtures::patientWaitMs);
            ASSERT_TRUE (field->hasKeyboardFocus (false)) << stacking();
            outputOf ({ "xdotool", "windowactivate", juce::String (other.windowId()) });
        }

        if (c.leaves == Leaves::never)
        {
            pumpWindowEventsUntil ([&]
                                   { return field->hasKeyboardFocus (false); },
                                   fixtures::patientWaitMs);
            ASSERT_TRUE (field->hasKeyboardFocus (false)) << "the prompt never took the keyboard: " << stacking();
        }
        else
        {
            pumpWindowEventsUntil ([&]
                                   { return keyboardWindow() == other.windowId(); },
                                   fixtures::patientWaitMs);
            EXPECT_EQ (looksWithoutTheKeyboard (other.windowId()), 0) << "the keyboard was taken from the other application: " << stacking();

            // icewm leaves an application it activates under the windows it
            // was under, the app's window among them. A prompt that had the
            // keyboard stays with the app's window there, unless its timer
            // had not yet seen it have the keyboard when the musician left:
            // which of the two comes first is not the test's to decide.
            if (! (c.leaves == Leaves::after && kind == WindowManager::Kind::icewm))
            {
                EXPECT_TRUE (notDrawnOver (other.windowId(), *prompt)) << "the prompt is drawn over the other application: " << stacking();
            }

            if (c.comesBack)
                activate (appWindow);
        }

        if (c.leaves == Leaves::never || c.comesBack)
        {
            outputOf ({ "xdotool", "type", "--delay", "1", "ab" });
            pumpWindowEventsUntil ([&]
                                   { return field->getText() == "ab"; },
                                   fixtures::patientWaitMs);
            EXPECT_EQ (field->getText(), "ab") << "the keyboard is on " << keyboardWindow() << ": " << stacking();
        }

        desktop->dismissAll();
        fixtures::pumpMessagesFor (50);
    }
}

// The window manager carries out the musician's switch to another
// application between any two of the program's requests: as the menu closes
// and its button gets the keyboard back, as the prompt the chosen item opens
// comes up, and as it takes the keyboard. Wherever the switch comes, the
// other application keeps the keyboard, and the prompt is there when the
// musician comes back.
TEST_F (DialogFocus, TheKeyboardStaysWithAnotherApplicationWhicheverRequestTheSwitchComesBefore)
{
    theKeyboardStaysWithAnotherApplicationWhicheverRequestTheSwitchComesBefore();
}

TEST_F (DialogFocusUnderIcewm, TheKeyboardStaysWithAnotherApplicationWhicheverRequestTheSwitchComesBefore)
{
    theKeyboardStaysWithAnotherApplicationWhicheverRequestTheSwitchComesBefore();
}

void DialogFocus::theKeyboardStaysWithAnotherApplicationWhicheverRequestTheSwitchComesBefore()
{
    ASSERT_TRUE (windowManager->managing()) << "the window manager did not start (scripts/setup.sh installs it)";
    const OtherApplication other ("Other", { 700, 500 });
    ASSERT_TRUE (other.showing()) << "xlogo opened no window (scripts/setup.sh installs it)";
    AppWindow app ({ 200, 100, 500, 400 });
    const auto appWindow = idOf (app);

    // The musician opens the menu and it closes, its callback opening the
    // prompt as the chosen item does (the menu is closed from here, with no
    // key or click); the switch comes before the framework's look number
    // `look`. Gives how many looks the framework took in all, and the
    // prompt once open.
    const auto chooseTheItem = [&] (int look, juce::AlertWindow*& prompt)
    {
        prompt = nullptr;
        activate (appWindow);
        clickOn (app.button);

        juce::PopupMenu menu;
        menu.addItem (1, "Save Preset...");
        desktop->showMenu (menu, juce::PopupMenu::Options().withTargetComponent (&app.button), [&] (int)
                           { prompt = openPrompt (app.button); });
        pumpWindowEventsUntil ([]
                               { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; },
                               fixtures::patientWaitMs);

        SwitchAtALook switchToOther (other.windowId(), look);
        juce::PopupMenu::dismissAllActiveMenus();
        pumpWindowEventsUntil ([&]
                               { return prompt != nullptr; },
                               fixtures::patientWaitMs);

        // The prompt's own tries at the keyboard.
        pumpWindowEventsUntil ([]
                               { return false; },
                               500);
        const auto looksTaken = switchToOther.looks();
        switchToOther.switchIfNotYet();
        return looksTaken;
    };

    juce::AlertWindow* prompt = nullptr;
    const auto looks = chooseTheItem (-1, prompt);
    ASSERT_NE (prompt, nullptr);
    ASSERT_TRUE (prompt->getTextEditor ("text")->hasKeyboardFocus (false)) << "the prompt never took the keyboard: " << stacking();
    desktop->dismissAll();
    ASSERT_GT (looks, 0);

    for (int look = 0; look < looks; ++look)
    {
        SCOPED_TRACE ("the switch before look " + std::to_string (look) + " of " + std::to_string (looks));
        chooseTheItem (look, prompt);
        ASSERT_NE (prompt, nullptr);
        auto* field = prompt->getTextEditor ("text");

        EXPECT_EQ (looksWithoutTheKeyboard (other.windowId(), 4), 0) << "the keyboard was taken from the other application: " << stacking();
        EXPECT_TRUE (notDrawnOver (other.windowId(), *prompt)) << "the prompt is drawn over the other application: " << stacking();

        activate (appWindow);
        pumpWindowEventsUntil ([&]
                               { return field->hasKeyboardFocus (false); },
                               fixtures::patientWaitMs);
        EXPECT_TRUE (field->hasKeyboardFocus (false)) << "the prompt did not come back with the app's window: " << stacking();
        desktop->dismissAll();
        fixtures::pumpMessagesFor (50);
    }
}
} // namespace
} // namespace dialogfocustest
} // namespace
