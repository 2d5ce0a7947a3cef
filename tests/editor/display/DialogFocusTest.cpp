#include "DesktopRig.h"
#include "HostWindows.h"
#include "SwitchAtALook.h"

#include <platform/DialogFocus.h>
#include <support/XErrors.h>

#include <gtest/gtest.h>

#include <functional>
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

// The window that has the keyboard itself, though it lies inside another
// (an editor in a host's window).
juce::int64 windowWithTheKeyboard()
{
    return outputOf ({ "xdotool", "getwindowfocus", "-f" }).trim().getLargeIntValue();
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

// A real click in the middle of an X window of another client, as the
// musician's.
void clickWindow (juce::int64 window)
{
    const auto geometry = outputOf ({ "xdotool", "getwindowgeometry", "--shell", juce::String (window) });
    const auto value = [&] (const char* name)
    { return geometry.fromFirstOccurrenceOf (juce::String (name) + "=", false, false).upToFirstOccurrenceOf ("\n", false, false).getIntValue(); };
    outputOf ({ "xdotool", "mousemove", "--window", juce::String (window), juce::String (value ("WIDTH") / 2), juce::String (value ("HEIGHT") / 2), "click", "1" });
}

// The popup menu's window, once it is on the screen.
juce::Component* openMenuWindow()
{
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        if (auto& window = juce::ComponentPeer::getPeer (i)->getComponent(); window.getName() == "menu" && onScreen (window))
            return &window;

    return nullptr;
}

// A plug-in's editor in a host's window: a background the musician clicks
// on, and a button that opens a menu.
struct Editor final : juce::Component
{
    explicit Editor (const HostWindow& hostWindow)
    {
        addAndMakeVisible (background);
        addAndMakeVisible (button);
        setBounds (0, 0, 400, 300);
        background.setBounds (0, 150, 400, 150);
        button.setBounds (20, 20, 120, 40);
        addToDesktop (0, hostWindow.nativeHandle());
        setVisible (true);
    }

    juce::Component background;
    juce::TextButton button { "PRESET" };
};

// A host's main window and its window around the plug-in's editor, a
// utility window as Ardour makes it, beside another program.
struct HostScene
{
    const OtherApplication other { "Other", { 760, 560 } };
    const HostWindow mainWindow { "Host", { 40, 40, 680, 480 } };
    const HostWindow pluginWindow { "Host: Plug-in", { 300, 200, 400, 300 }, 0, HostWindow::States::processAndMachine, true };
    Editor editor { pluginWindow };
};

ui::Alert replaceQuestion()
{
    return { "Replace Preset?", "It exists.", { { "Replace", 1, juce::KeyPress (juce::KeyPress::returnKey), {} }, { "Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey), {} } } };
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

struct DialogFocusOnEachManager : DialogFocus
    , testing::WithParamInterface<WindowManager::Kind>
{
    DialogFocusOnEachManager() { kind = GetParam(); }

    void showScene()
    {
        ASSERT_TRUE (windowManager->managing()) << "the window manager did not start (scripts/setup.sh installs it)";
        scene = std::make_unique<HostScene>();
        ASSERT_TRUE (scene->other.showing()) << "xlogo opened no window (scripts/setup.sh installs it)";
        ASSERT_TRUE (scene->mainWindow.showing() && scene->pluginWindow.showing()) << "the window manager did not show the host's windows";
        pumpWindowEventsUntil ([this]
                               { return onScreen (scene->editor); },
                               fixtures::patientWaitMs);
        ASSERT_TRUE (onScreen (scene->editor)) << "the editor's window never came onto the screen";
    }

    // A click into the other program, which takes the keyboard.
    void useTheOtherProgram()
    {
        const auto other = scene->other.windowId();
        clickWindow (other);
        pumpWindowEventsUntil ([&]
                               { return keyboardWindow() == other; },
                               fixtures::patientWaitMs);
        ASSERT_EQ (keyboardWindow(), other) << "the other program never got the keyboard: " << stacking();
    }

    std::unique_ptr<HostScene> scene;
};

INSTANTIATE_TEST_SUITE_P (Managers, DialogFocusOnEachManager, testing::Values (WindowManager::Kind::openbox, WindowManager::Kind::icewm, WindowManager::Kind::xfwm4), [] (const auto& test)
                          { return std::string (test.param == WindowManager::Kind::openbox ? "openbox" : test.param == WindowManager::Kind::icewm ? "icewm"
                                                                                                                                                  : "xfwm4"); });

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

        EXPECT_EQ (typeInto (*field, "abc"), "abc");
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
    EXPECT_EQ (typeInto (*field, "ab"), "ab");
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
            EXPECT_EQ (typeInto (*field, "ab"), "ab") << "the keyboard is on " << keyboardWindow() << ": " << stacking();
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

// The musician has used another program, then clicks the plug-in's editor in
// the host's window and chooses a menu item that opens a prompt. The menu
// held the keyboard; as it goes, the keyboard goes back to the editor's
// window rather than to a window of the manager's choice (openbox picks the
// other program): the prompt shows and takes the name typed at once, and so
// does the question its answer opens.
TEST_P (DialogFocusOnEachManager, AMenuItemChosenAfterAnotherProgramWasUsedOpensABoxThatTakesTheKeys)
{
    ASSERT_NO_FATAL_FAILURE (showScene());
    auto& editor = scene->editor;

    struct Case
    {
        const char* what;
        bool answerAsksAgain; // the prompt's answer opens a question
        int boxAfterMs; // a box opens this long after the choice that asks for it
    };

    const Case cases[] = {
        { "a prompt", false, 0 },
        { "a prompt that a busy host opens a moment after the choice", false, 200 },
        { "a prompt whose answer opens a question", true, 0 },
        { "a prompt whose answer opens a question a moment later", true, 200 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_NO_FATAL_FAILURE (useTheOtherProgram());
        clickOn (editor.background);
        clickOn (editor.button);

        juce::AlertWindow* prompt = nullptr;
        juce::AlertWindow* question = nullptr;
        int answer = -1;
        const auto inAMoment = [&] (std::function<void()> open)
        {
            if (c.boxAfterMs == 0)
                open();
            else
                juce::Timer::callAfterDelay (c.boxAfterMs, open);
        };

        const auto askAgain = [&]
        {
            desktop->showAlert (replaceQuestion(), editor, lookAndFeel, [&] (int replace, const juce::String&)
                                { answer = replace; });
            question = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
        };

        const auto ask = [&]
        {
            desktop->showAlert (namePrompt ({}), editor, lookAndFeel, [&] (int named, const juce::String&)
                                {
                                    if (named == 1 && c.answerAsksAgain)
                                        inAMoment (askAgain); });
            prompt = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
        };

        juce::PopupMenu menu;
        menu.addItem (1, "Save Preset...");
        desktop->showMenu (menu, juce::PopupMenu::Options().withTargetComponent (&editor.button), [&] (int result)
                           {
                               if (result == 1)
                                   inAMoment (ask); });

        juce::Component* menuWindow = nullptr;
        pumpWindowEventsUntil ([&]
                               { return (menuWindow = openMenuWindow()) != nullptr; },
                               fixtures::patientWaitMs);
        ASSERT_NE (menuWindow, nullptr) << "the menu never showed";

        // The menu takes a release as a choice once the pointer has been
        // over the item a moment, as a musician's reaching for it is.
        const auto item = menuWindow->getLocalBounds().getCentre();
        outputOf ({ "xdotool", "mousemove", "--window", windowIdOf (*menuWindow), juce::String (item.x), juce::String (item.y) });
        fixtures::pumpMessagesFor (250);
        outputOf ({ "xdotool", "click", "1" });
        pumpWindowEventsUntil ([&]
                               { return prompt != nullptr; },
                               fixtures::patientWaitMs);
        ASSERT_NE (prompt, nullptr) << "choosing the item opened no prompt";
        auto* field = prompt->getTextEditor ("text");
        pumpWindowEventsUntil ([&]
                               { return field->hasKeyboardFocus (false) && onScreen (*prompt); },
                               fixtures::patientWaitMs);
        EXPECT_TRUE (onScreen (*prompt)) << "the prompt waits off the screen: " << stacking();
        ASSERT_TRUE (field->hasKeyboardFocus (false)) << "the prompt never took the keyboard: " << stacking();

        EXPECT_EQ (typeInto (*field, "abc"), "abc") << "the keyboard is on " << keyboardWindow() << ": " << stacking();

        if (c.answerAsksAgain)
        {
            outputOf ({ "xdotool", "key", "Return" });
            pumpWindowEventsUntil ([&]
                                   { return question != nullptr && onScreen (*question) && question->getPeer()->isFocused(); },
                                   fixtures::patientWaitMs);
            ASSERT_NE (question, nullptr) << "the answer opened no question";
            EXPECT_TRUE (onScreen (*question)) << "the question waits off the screen: " << stacking();
            outputOf ({ "xdotool", "key", "Return" });
            pumpWindowEventsUntil ([&]
                                   { return answer >= 0; },
                                   fixtures::patientWaitMs);
            EXPECT_EQ (answer, 1) << "the question never heard Return; the keyboard is on " << keyboardWindow() << ": " << stacking();
        }

        desktop->dismissAll();
        fixtures::pumpMessagesFor (100);
    }
}

// A host's toolkit may take the keyboard to its window around the editor
// for the very press on the editor's button (as GTK does in Ardour): before
// the framework reads the press, dated later than it, or dated with the
// press's time as the window manager hands it on, and again a moment after
// the framework's own request. The editor's window must keep the keyboard
// for that press: a menu that finds none of the program's windows with it
// takes itself for one of a program in the background and closes at once.
TEST_P (DialogFocusOnEachManager, AMenuOpenedByAPressTheHostsToolkitAlsoTookTheKeyboardForStaysOpen)
{
    ASSERT_NO_FATAL_FAILURE (showScene());
    auto& editor = scene->editor;
    const auto frame = scene->pluginWindow.id();
    const auto button = editor.getLocalPoint (&editor.button, editor.button.getLocalBounds().getCentre());

    int result = -1;
    editor.button.onClick = [&]
    {
        juce::PopupMenu menu;
        menu.addItem (1, "Save Preset...");
        desktop->showMenu (menu, juce::PopupMenu::Options().withTargetComponent (&editor.button), [&] (int chosen)
                           { result = chosen; });
    };

    struct Case
    {
        const char* what;
        bool toolkitFirst;
    };

    for (const auto c : { Case { "the toolkit's request comes first, dated later than the press", true },
                          Case { "the toolkit's requests come before and after the framework's, dated with the press", false } })
    {
        SCOPED_TRACE (c.what);
        clickOn (editor.background);
        pumpWindowEventsUntil ([&]
                               { return windowWithTheKeyboard() == idOf (editor); },
                               fixtures::patientWaitMs);
        ASSERT_EQ (windowWithTheKeyboard(), idOf (editor)) << "a click never gave the editor the keyboard: " << stacking();
        result = -1;

        // The framework reads the press only when the messages are next
        // pumped.
        const auto pressedAt = serverTimeNow();

        if (c.toolkitFirst)
        {
            outputOf ({ "xdotool", "mousemove", "--window", windowIdOf (editor), juce::String (button.x), juce::String (button.y), "mousedown", "1" });
            giveKeyboardAt (frame, serverTimeNow());
            outputOf ({ "xdotool", "mouseup", "1" });
        }
        else
        {
            clickAt (idOf (editor), button, pressedAt);
            giveKeyboardAt (frame, pressedAt);
        }

        juce::Component* menuWindow = nullptr;
        pumpWindowEventsUntil ([&]
                               { return (menuWindow = openMenuWindow()) != nullptr || result >= 0; },
                               fixtures::patientWaitMs);
        ASSERT_NE (menuWindow, nullptr) << "the menu never showed";

        if (! c.toolkitFirst)
            giveKeyboardAt (frame, pressedAt);

        fixtures::pumpMessagesFor (300);
        EXPECT_EQ (result, -1) << "the menu closed by itself";
        EXPECT_NE (openMenuWindow(), nullptr) << "the menu is gone: " << stacking();
        EXPECT_EQ (windowWithTheKeyboard(), idOf (editor)) << "the keys go to the host's window, not the menu's editor: " << stacking();

        desktop->dismissAll();
        fixtures::pumpMessagesFor (100);
    }

    editor.button.onClick = nullptr;
}

// A prompt waits off the screen while the musician is in another program;
// the musician comes back through the host's main window, not the editor's:
// the keys stay where the musician clicked, the prompt comes onto the screen,
// and it takes the keys once the musician turns to the editor's window.
TEST_P (DialogFocusOnEachManager, ComingBackThroughAnotherHostWindowLeavesTheKeysThere)
{
    ASSERT_NO_FATAL_FAILURE (showScene());
    const auto& mainWindow = scene->mainWindow;
    auto& editor = scene->editor;

    clickOn (editor.background);
    ASSERT_NO_FATAL_FAILURE (useTheOtherProgram());

    auto* prompt = openPrompt (editor);
    ASSERT_NE (prompt, nullptr);
    auto* field = prompt->getTextEditor ("text");
    fixtures::pumpMessagesFor (300);
    ASSERT_FALSE (onScreen (*prompt)) << "the prompt is on the screen while the musician is elsewhere: " << stacking();

    // A click on the main window's lower left, away from the plug-in's.
    outputOf ({ "xdotool", "mousemove", "--window", juce::String (mainWindow.id()), "40", "440", "click", "1" });
    pumpWindowEventsUntil ([&]
                           { return onScreen (*prompt); },
                           fixtures::patientWaitMs);
    EXPECT_TRUE (onScreen (*prompt)) << "the prompt did not come back with the host's window: " << stacking();
    EXPECT_EQ (looksWithoutTheKeyboard (mainWindow.id(), 10), 0) << "the keyboard left the window the musician clicked: " << stacking();

    clickOn (editor.background);
    pumpWindowEventsUntil ([&]
                           { return field->hasKeyboardFocus (false) && prompt->getPeer()->isFocused(); },
                           fixtures::patientWaitMs);
    ASSERT_TRUE (field->hasKeyboardFocus (false) && prompt->getPeer()->isFocused()) << "the prompt never took the keyboard from the editor's window: " << stacking();
    EXPECT_EQ (typeInto (*field, "ab"), "ab");
    desktop->dismissAll();
}

// A host built on the framework states only its process on its windows, as
// the framework writes them; a toolkit states its machine too. Either way
// the host's window is the program's, unless it names another machine.
TEST_F (DialogFocus, AHostsWindowIsTheProgramsUnlessItNamesAnotherMachine)
{
    ASSERT_TRUE (windowManager->managing()) << "the window manager did not start (scripts/setup.sh installs it)";
    AppWindow app ({ 200, 100, 400, 300 });

    struct Case
    {
        const char* what;
        HostWindow::States states;
        bool elsewhere;
    };

    for (const auto c : { Case { "process and machine", HostWindow::States::processAndMachine, false },
                          Case { "process only", HostWindow::States::processOnly, false },
                          Case { "another machine", HostWindow::States::anotherMachine, true } })
    {
        SCOPED_TRACE (c.what);
        const HostWindow hostWindow ("Host", { 660, 100, 300, 200 }, 0, c.states);
        ASSERT_TRUE (hostWindow.showing());
        clickOn (app.button);
        activate (hostWindow.id());
        EXPECT_EQ (platform::musicianIsElsewhere(), c.elsewhere) << stacking();
    }
}

// A window manager that ends while a prompt waits off the screen: the prompt
// comes back, as the only way back to the program, and no look at the
// manager's windows, gone with it, raises an X error.
TEST_F (DialogFocus, APromptWaitingOffTheScreenComesBackWhenTheWindowManagerEnds)
{
    ASSERT_TRUE (windowManager->managing()) << "the window manager did not start (scripts/setup.sh installs it)";
    const OtherApplication other ("Other", { 700, 500 });
    ASSERT_TRUE (other.showing()) << "xlogo opened no window (scripts/setup.sh installs it)";
    AppWindow app ({ 200, 100, 400, 300 });

    clickOn (app.button);
    activate (other.windowId());
    auto* prompt = openPrompt (app.button);
    ASSERT_NE (prompt, nullptr);
    fixtures::pumpMessagesFor (300);
    ASSERT_FALSE (onScreen (*prompt)) << stacking();

    auto& errors = countBadWindowErrors();
    errors = 0;
    windowManager.reset();
    pumpWindowEventsUntil ([&]
                           { return onScreen (*prompt); },
                           fixtures::patientWaitMs);
    EXPECT_TRUE (onScreen (*prompt)) << "the prompt stayed off the screen";
    fixtures::pumpMessagesFor (300);
    EXPECT_EQ (errors, 0) << "BadWindow errors reached the process's handler";
    desktop->dismissAll();
}
} // namespace
} // namespace dialogfocustest
} // namespace
