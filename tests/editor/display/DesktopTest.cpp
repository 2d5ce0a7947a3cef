#include "DesktopRig.h"
#include "HostWindows.h"

#include <support/Fixtures.h>
#include <support/MessagePump.h>
#include <support/WindowManager.h>
#include <support/XErrors.h>

#include <platform/WindowEvents.h>
#include <ui/editor/Desktop.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace desktoptest
{
namespace
{
using namespace display;

// A zenity first on PATH for the whole program (the framework looks for it
// once): it notes the folder and WINDOWID it was started with, then waits
// for the test's answer and prints it, as the real one prints the choice.
struct FakeZenity
{
    FakeZenity()
    {
        const auto script = bin.root().getChildFile ("zenity");
        const juce::StringArray lines {
            "#!/bin/sh",
            "pwd > @/cwd.part && mv @/cwd.part @/cwd",
            "i=0",
            "while [ ! -f @/answer ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done",
            "cat @/answer 2>/dev/null",
        };
        script.replaceWithText (lines.joinIntoString ("\n").replace ("@", bin.root().getFullPathName().quoted ('\'')) + "\n", false, false, "\n");
        script.setExecutePermission (true);
        setenv ("PATH", (bin.root().getFullPathName() + ":" + juce::SystemStats::getEnvironmentVariable ("PATH", {})).toRawUTF8(), 1);
    }

    juce::File operator[] (const char* name) const { return bin[name]; }

    fixtures::TempFolder bin;
};

const FakeZenity& fakeZenity()
{
    static const FakeZenity zenity;
    return zenity;
}

struct SystemDesktop : testing::Test
{
    void SetUp() override
    {
        display::ignoreXErrors();
        fakeZenity();
    }

    static juce::AlertWindow* openAlert()
    {
        return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    }

    std::unique_ptr<ui::Desktop> desktop = ui::makeSystemDesktop();
    juce::LookAndFeel_V4 lookAndFeel;
    juce::Component owner; // on no window
};

// Under openbox started before the framework opens the display, as for an
// app started on a musician's desktop: the framework looks up the window
// manager's names once, and writes no window state without them.
struct SystemDesktopOnADesktop : SystemDesktop
{
    void SetUp() override
    {
        windowManager = std::make_unique<display::WindowManager> (kind);
        SystemDesktop::SetUp();
    }

    void keysTypedRightAfterComingBackGoIntoThePromptsField();

    display::WindowManager::Kind kind = display::WindowManager::Kind::openbox;
    std::unique_ptr<display::WindowManager> windowManager;
};

// The same under icewm, which stacks a dialog with its window and activates
// the dialog itself when its window is activated.
struct SystemDesktopOnAnIcewmDesktop : SystemDesktopOnADesktop
{
    SystemDesktopOnAnIcewmDesktop() { kind = display::WindowManager::Kind::icewm; }
};

ui::Alert replacePrompt()
{
    return { "Replace Preset?", "It exists.", { { "Replace", 1, juce::KeyPress (juce::KeyPress::returnKey), {} }, { "Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey), {} } } };
}

// With no window manager: the framework gives the app's window the keyboard
// itself as it brings it to the front; then its button takes it.
bool takeTheKeyboard (AppWindow& app)
{
    // A click, as the musician's: the program asks for the keyboard with the
    // time of the musician's last move, which a request of its own would not
    // outrank once another window has had the keyboard since.
    clickOn (app.button);
    pumpWindowEventsUntil ([&]
                           { return app.getPeer()->isFocused(); },
                           fixtures::patientWaitMs);
    app.button.grabKeyboardFocus();
    return app.button.hasKeyboardFocus (false);
}

// Shows an empty name prompt for `owner` and waits until its field has the
// keyboard in its focused window; the prompt, or null when none opened.
juce::AlertWindow* showPromptAndWaitForItsField (ui::Desktop& desktop, juce::Component& owner, juce::LookAndFeel& lookAndFeel)
{
    desktop.showAlert (namePrompt ({}), owner, lookAndFeel, [] (int, const juce::String&) {});
    auto* alert = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());

    if (alert == nullptr)
        return nullptr;

    auto* field = alert->getTextEditor ("text");
    pumpWindowEventsUntil ([&]
                           { return field->hasKeyboardFocus (false) && alert->getPeer()->isFocused(); },
                           fixtures::patientWaitMs);
    return alert;
}

// Opens the name prompt over the app's window, active with its button
// holding the keyboard, and waits for the prompt's field to take the
// keyboard; null when it never did.
juce::TextEditor* openPromptOver (ui::Desktop& desktop, AppWindow& app, juce::LookAndFeel& lookAndFeel, const juce::String& text)
{
    activate (idOf (app));
    pumpWindowEventsUntil ([&]
                           { return app.isActiveWindow(); },
                           fixtures::patientWaitMs);
    app.button.grabKeyboardFocus();

    desktop.showAlert (namePrompt (text), app.button, lookAndFeel, [] (int, const juce::String&) {});
    auto* alert = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    auto* field = alert != nullptr ? alert->getTextEditor ("text") : nullptr;

    if (field == nullptr)
        return nullptr;

    pumpWindowEventsUntil ([&]
                           { return field->hasKeyboardFocus (false); },
                           fixtures::patientWaitMs);
    return field->hasKeyboardFocus (false) ? field : nullptr;
}

} // namespace

// The field copies its text aside when it loses the keyboard and puts the
// copy back a message later: keys handled in between (the musician comes back
// and types at once while the message thread is busy) must stay.
TEST_F (SystemDesktop, KeysTypedJustAfterThePromptLostTheKeyboardStayInItsField)
{
    desktop->showAlert (namePrompt ("my kit"), owner, lookAndFeel, [] (int, const juce::String&) {});
    auto* alert = openAlert();
    ASSERT_NE (alert, nullptr);
    auto* field = alert->getTextEditor ("text");
    pumpWindowEventsUntil ([&]
                           { return field->hasKeyboardFocus (false); },
                           fixtures::patientWaitMs);
    ASSERT_TRUE (field->hasKeyboardFocus (false)) << "the prompt's field never had the keyboard";
    fixtures::pumpMessagesFor (300);

    field->insertTextAtCaret ("x");
    const auto before = field->getText();
    const auto typed = std::make_shared<juce::String>();

    // The keys wait in the queue behind the field's own message about the
    // keyboard it lost, as X events wait behind it on a busy message thread.
    alert->getPeer()->handleFocusLoss();
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<juce::AlertWindow> (alert), typed]
                                     {
                                         if (safe == nullptr)
                                             return;

                                         for (const auto c : { 'a', 'b' })
                                             safe->getPeer()->handleKeyPress (juce::KeyPress (c, {}, c));

                                         *typed = safe->getTextEditor ("text")->getText(); });
    fixtures::pumpMessagesUntil ([&]
                                 { return typed->isNotEmpty(); },
                                 fixtures::patientWaitMs);
    fixtures::pumpMessagesFor (300);

    EXPECT_TRUE (typed->endsWith ("ab")) << "the keys did not reach the field: it held " << before.quoted() << ", then " << typed->quoted();
    EXPECT_EQ (field->getText(), *typed) << "the field went back to an older text";
    desktop->dismissAll();
}

TEST_F (SystemDesktop, AlertShowsItsButtonsWithTheGivenLookAndAnswersWithTheResult)
{
    std::vector<int> results;
    desktop->showAlert (replacePrompt(), owner, lookAndFeel, [&] (int result, const juce::String&)
                        { results.push_back (result); });

    auto* alert = openAlert();
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getName(), "Replace Preset?");
    EXPECT_EQ (&alert->getLookAndFeel(), &lookAndFeel);
    EXPECT_EQ (alert->getNumButtons(), 2);

    // The first button is Replace.
    alert->triggerButtonClick ("Replace");
    fixtures::pumpMessagesUntil ([&]
                                 { return ! results.empty(); },
                                 fixtures::patientWaitMs);
    EXPECT_EQ (results, std::vector<int> { 1 });
    EXPECT_EQ (openAlert(), nullptr);
}

// A box opens centred over the component it belongs to, whichever window the
// framework takes for the active one: another window of the program, or none
// (the editor in a host is no window of the framework's kind).
TEST_F (SystemDesktop, ABoxOpensCentredOverItsOwner)
{
    AppWindow app ({ 60, 80, 500, 360 });
    AppWindow other ({ 800, 600, 300, 200 });
    juce::Component embedded;
    embedded.setBounds (120, 500, 400, 300);
    embedded.addToDesktop (0);
    embedded.setVisible (true);

    struct Case
    {
        const char* what;
        juce::Component& owner;
        AppWindow* active;
    };

    for (const auto& c : { Case { "another window active", app.button, &other },
                           Case { "an owner on a window that is no top-level window", embedded, nullptr } })
    {
        SCOPED_TRACE (c.what);

        if (c.active != nullptr)
        {
            c.active->toFront (true);
            pumpWindowEventsUntil ([&]
                                   { return c.active->isActiveWindow(); },
                                   fixtures::patientWaitMs);
            ASSERT_TRUE (c.active->isActiveWindow());
        }

        desktop->showAlert (replacePrompt(), c.owner, lookAndFeel, [] (int, const juce::String&) {});
        auto* alert = openAlert();
        ASSERT_NE (alert, nullptr);
        const auto centre = alert->getScreenBounds().getCentre();
        const auto ownerCentre = c.owner.getScreenBounds().getCentre();
        EXPECT_LE (centre.getDistanceFrom (ownerCentre), 1) << "the box is centred at " << centre.toString() << ", its owner at " << ownerCentre.toString();
        desktop->dismissAll();
        fixtures::pumpMessagesFor (100);
    }
}

TEST_F (SystemDesktop, PromptGivesBackItsText)
{
    juce::String typed;
    desktop->showAlert (namePrompt ("my kit"), owner, lookAndFeel, [&] (int, const juce::String& text)
                        { typed = text; });

    auto* alert = openAlert();
    ASSERT_NE (alert, nullptr);
    ASSERT_NE (alert->getTextEditor ("text"), nullptr);
    EXPECT_TRUE (alert->getTextEditor ("text")->hasKeyboardFocus (false)) << "typing goes into the field";
    alert->getTextEditor ("text")->setText ("late night");
    alert->triggerButtonClick ("Save");
    fixtures::pumpMessagesUntil ([&]
                                 { return typed.isNotEmpty(); },
                                 fixtures::patientWaitMs);
    EXPECT_EQ (typed, "late night");
}

// A window manager takes the prompt's window and gives it the keyboard some
// time after it was shown; the field must have the keyboard then.
TEST_F (SystemDesktop, PromptFieldTakesTheTypingUnderAWindowManager)
{
    display::WindowManager windowManager;
    ASSERT_TRUE (windowManager.managing()) << "openbox did not start (scripts/setup.sh installs it)";

    desktop->showAlert (namePrompt ("my kit"), owner, lookAndFeel, [] (int, const juce::String&) {});
    auto* alert = openAlert();
    ASSERT_NE (alert, nullptr);
    auto* field = alert->getTextEditor ("text");
    ASSERT_NE (field, nullptr);

    const auto windowActive = [&]
    { return alert->getPeer() != nullptr && alert->getPeer()->isFocused(); };
    fixtures::pumpMessagesUntil (windowActive, fixtures::patientWaitMs);
    ASSERT_TRUE (windowActive()) << "the window manager never gave the prompt the keyboard";

    // The framework hands the keyboard on inside its window after the focus
    // event; wait for the field, then see that it keeps it.
    fixtures::pumpMessagesUntil ([&]
                                 { return field->hasKeyboardFocus (false); },
                                 fixtures::patientWaitMs);
    fixtures::pumpMessagesFor (300);
    EXPECT_TRUE (field->hasKeyboardFocus (false)) << "typing goes to " << describe (juce::Component::getCurrentlyFocusedComponent());
}

// A musician who clicks the app's window to come back to the app while the
// prompt is open: the window manager activates the app's window, then the
// prompt above it, and the framework hears of both in that order. The app's
// window gives the keyboard back to what had it there (the button), and the
// prompt's window, whose field never heard it had lost the keyboard, hands
// it to its default component: the field, which takes the typed name.
TEST_F (SystemDesktop, ThePromptsFieldTakesTheKeyboardWhenTheAppsWindowBringsThePromptBack)
{
    AppWindow app ({ 100, 60, 400, 300 });
    ASSERT_TRUE (takeTheKeyboard (app)) << "the app's window never got the keyboard";

    // The app's window hears that it lost the keyboard (to the prompt, then
    // to another application) before the prompt takes it.
    app.getPeer()->handleFocusLoss();

    auto* alert = showPromptAndWaitForItsField (*desktop, app.button, lookAndFeel);
    ASSERT_NE (alert, nullptr);
    auto* field = alert->getTextEditor ("text");
    ASSERT_TRUE (field->hasKeyboardFocus (false)) << "the prompt's field never had the keyboard";

    // Long enough for the prompt to stop watching over its field.
    fixtures::pumpMessagesFor (500);

    // The window manager's focus events, as the framework handles them.
    app.getPeer()->handleFocusGain();
    alert->getPeer()->handleFocusGain();
    fixtures::pumpMessagesFor (100);
    EXPECT_TRUE (field->hasKeyboardFocus (false)) << "typing goes to " << describe (juce::Component::getCurrentlyFocusedComponent());

    EXPECT_EQ (typeInto (*field, "ab"), "ab") << "typing went to " << describe (juce::Component::getCurrentlyFocusedComponent());
    desktop->dismissAll();
}

// A musician who goes to another application as the prompt opens keeps the
// keyboard there: the prompt stops asking for it.
TEST_F (SystemDesktop, PromptLeavesTheKeyboardToAnotherApplication)
{
    display::WindowManager windowManager;
    ASSERT_TRUE (windowManager.managing()) << "openbox did not start (scripts/setup.sh installs it)";
    const display::OtherApplication other;
    ASSERT_TRUE (other.showing()) << "xlogo opened no window (scripts/setup.sh installs it)";

    desktop->showAlert (namePrompt ("my kit"), owner, lookAndFeel, [] (int, const juce::String&) {});
    other.activate();
    auto* alert = openAlert();
    ASSERT_NE (alert, nullptr);

    fixtures::pumpMessagesUntil ([&]
                                 { return alert->isShowing() && other.hasKeyboard(); },
                                 fixtures::patientWaitMs);
    ASSERT_TRUE (other.hasKeyboard()) << "the window manager never gave xlogo the keyboard";

    // Longer than the prompt would go on asking for it.
    int samples = 0, promptHadIt = 0;

    for (; samples < 40; ++samples)
    {
        fixtures::pumpMessagesFor (50);
        promptHadIt += other.hasKeyboard() ? 0 : 1;
    }

    EXPECT_EQ (promptHadIt, 0) << "of " << samples << " samples, the keyboard was taken from xlogo in";

    // Back at the prompt, the framework learns that it is its active window
    // again (as the window's timer no longer runs, the test has the
    // framework handle what Xlib holds, as the editor's timer does); it
    // tells its windows a message later.
    display::outputOf ({ "xdotool", "windowactivate", display::windowIdOf (*alert) });
    fixtures::pumpMessagesUntil ([&]
                                 {
                                     platform::dispatchStrandedWindowEvents();
                                     return juce::Process::isForegroundProcess() && alert->getTextEditor ("text")->hasKeyboardFocus (false) && alert->isActiveWindow(); },
                                 fixtures::patientWaitMs);
    ASSERT_TRUE (alert->getTextEditor ("text")->hasKeyboardFocus (false)) << "the prompt never got the keyboard back";
    EXPECT_TRUE (alert->isActiveWindow());
    desktop->dismissAll();
}

// The musician switches to another program just after the action that
// opened a prompt, or just after the Return that closes one; the window
// manager carries the switch out with the time of the musician's click only
// after the program's own request for the keyboard. The program dates its
// requests with the musician's own action, never with the current time,
// so the switch still wins.
TEST_F (SystemDesktop, ASwitchMadeAfterTheMusiciansActionOutranksThePrograms)
{
    const display::OtherApplication other ("Other", { 760, 560 });
    ASSERT_TRUE (other.showing()) << "xlogo opened no window (scripts/setup.sh installs it)";
    AppWindow app ({ 100, 60, 400, 300 });

    struct Case
    {
        const char* what;
        bool closesThePrompt;
    };

    for (const auto c : { Case { "the prompt takes the keyboard", false }, Case { "the prompt hands it back as it goes", true } })
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (takeTheKeyboard (app)) << "the app's window never got the keyboard";
        auto switchedAt = display::serverTimeNow();
        auto* alert = showPromptAndWaitForItsField (*desktop, app.button, lookAndFeel);
        ASSERT_NE (alert, nullptr);
        ASSERT_TRUE (alert->getTextEditor ("text")->hasKeyboardFocus (false)) << "the prompt never took the keyboard";

        if (c.closesThePrompt)
        {
            const juce::Component::SafePointer<juce::Component> prompt (alert);
            outputOf ({ "xdotool", "key", "Return" });
            switchedAt = display::serverTimeNow();
            pumpWindowEventsUntil ([&]
                                   { return prompt == nullptr; },
                                   fixtures::patientWaitMs);
            ASSERT_EQ (prompt, nullptr) << "Return did not close the prompt";
        }

        display::giveKeyboardAt (other.windowId(), switchedAt);
        pumpWindowEventsUntil ([]
                               { return false; },
                               300);
        EXPECT_TRUE (other.hasKeyboard()) << "the program's request outranked the switch";
        desktop->dismissAll();
        fixtures::pumpMessagesFor (50);
    }
}

// A window manager that has ended leaves the window it last named active on
// the root window: a prompt shown after that takes the keyboard as it does
// with no manager, rather than wait for the musician to come back through a
// manager that will not tell it.
TEST_F (SystemDesktop, APromptShownAfterTheWindowManagerEndedTakesTheKeyboard)
{
    auto windowManager = std::make_unique<display::WindowManager>();
    ASSERT_TRUE (windowManager->managing()) << "openbox did not start (scripts/setup.sh installs it)";
    const display::OtherApplication other;
    ASSERT_TRUE (other.showing()) << "xlogo opened no window (scripts/setup.sh installs it)";
    other.activate();
    pumpWindowEventsUntil ([&]
                           { return other.hasKeyboard(); },
                           fixtures::patientWaitMs);
    ASSERT_TRUE (other.hasKeyboard()) << "the window manager never gave xlogo the keyboard";
    windowManager.reset();

    AppWindow app ({ 300, 60, 400, 300 });
    ASSERT_TRUE (takeTheKeyboard (app)) << "the app's window never got the keyboard";

    auto* alert = showPromptAndWaitForItsField (*desktop, app.button, lookAndFeel);
    ASSERT_NE (alert, nullptr);
    auto* field = alert->getTextEditor ("text");
    EXPECT_TRUE (field->hasKeyboardFocus (false) && alert->isShowing()) << "the prompt never took the keyboard; it is " << (alert->isShowing() ? "shown" : "not shown");
    desktop->dismissAll();
}

// The prompt belongs to the app's window (or to the host's window that holds
// a plug-in's editor): it is above that window while the app is in use, and
// another application activated over the app covers it too.
TEST_F (SystemDesktopOnADesktop, PromptStaysWithTheWindowItBelongsToAmongOtherApplications)
{
    ASSERT_TRUE (windowManager->managing()) << "openbox did not start (scripts/setup.sh installs it)";
    const display::OtherApplication other;
    ASSERT_TRUE (other.showing()) << "xlogo opened no window (scripts/setup.sh installs it)";

    struct Case
    {
        const char* what;
        bool embedded; // the owner sits inside the app's window as a plug-in's editor in a host's
    };

    for (const auto c : { Case { "the app's own window", false }, Case { "a plug-in's editor in a host's window", true } })
    {
        SCOPED_TRACE (c.what);
        AppWindow app ({ 100, 60, 400, 300 });
        juce::Component editor;

        if (c.embedded)
        {
            editor.setBounds (10, 10, 200, 100);
            editor.addToDesktop (0, app.getPeer()->getNativeHandle());
            editor.setVisible (true);
        }

        const auto appWindow = idOf (app);
        activate (appWindow);

        desktop->showAlert (namePrompt ("my kit"), c.embedded ? editor : static_cast<juce::Component&> (app.button), lookAndFeel, [] (int, const juce::String&) {});
        auto* alert = openAlert();
        ASSERT_NE (alert, nullptr);
        const auto prompt = idOf (*alert);
        pumpWindowEventsUntil ([&]
                               { return alert->getTextEditor ("text")->hasKeyboardFocus (false) && stackedAbove (prompt, appWindow); },
                               fixtures::patientWaitMs);
        EXPECT_TRUE (stackedAbove (prompt, appWindow)) << "the prompt is under the window it belongs to";

        other.activate();
        pumpWindowEventsUntil ([&]
                               { return other.hasKeyboard() && stackedAbove (other.windowId(), prompt); },
                               2000);
        ASSERT_TRUE (other.hasKeyboard()) << "the window manager never gave xlogo the keyboard";
        EXPECT_TRUE (stackedAbove (other.windowId(), prompt)) << "the prompt is drawn over another application";

        activate (appWindow);
        pumpWindowEventsUntil ([&]
                               { return stackedAbove (prompt, appWindow) && stackedAbove (appWindow, other.windowId()); },
                               fixtures::patientWaitMs);
        EXPECT_TRUE (stackedAbove (appWindow, other.windowId())) << "the app's window did not come up";
        EXPECT_TRUE (stackedAbove (prompt, appWindow)) << "the prompt stayed under the window it belongs to";

        desktop->dismissAll();
        fixtures::pumpMessagesFor (50);
    }
}

// A musician who went to another application while the prompt was open comes
// back by activating the app's window (a task bar, Alt+Tab) and types at
// once: the keys reach the window manager's choice, the app's window, before
// the prompt can ask for them; they still go into the prompt's field.
TEST_F (SystemDesktopOnADesktop, KeysTypedRightAfterComingBackToTheAppsWindowGoIntoThePromptsField)
{
    keysTypedRightAfterComingBackGoIntoThePromptsField();
}

TEST_F (SystemDesktopOnAnIcewmDesktop, KeysTypedRightAfterComingBackToTheAppsWindowGoIntoThePromptsField)
{
    keysTypedRightAfterComingBackGoIntoThePromptsField();
}

void SystemDesktopOnADesktop::keysTypedRightAfterComingBackGoIntoThePromptsField()
{
    ASSERT_TRUE (windowManager->managing()) << "the window manager did not start (scripts/setup.sh installs it)";
    const display::OtherApplication other;
    ASSERT_TRUE (other.showing()) << "xlogo opened no window (scripts/setup.sh installs it)";

    AppWindow app ({ 100, 60, 400, 300 });
    const auto appWindow = idOf (app);
    auto* field = openPromptOver (*desktop, app, lookAndFeel, {});
    ASSERT_NE (field, nullptr) << "the prompt's field never had the keyboard";

    constexpr int tries = 20;
    int reached = 0;
    juce::StringArray typed;

    for (int i = 0; i < tries; ++i)
    {
        // Not clear(): it leaves the field's copy of its text as it was, and
        // the copy comes back.
        field->setText ({});

        // A busy window manager may drop a request: xlogo asks again.
        for (const auto waitMs : { 5000, fixtures::patientWaitMs })
        {
            other.activate();
            pumpWindowEventsUntil ([&]
                                   { return other.hasKeyboard(); },
                                   waitMs);

            if (other.hasKeyboard())
                break;
        }

        ASSERT_TRUE (other.hasKeyboard()) << "try " << i << ": the window manager never gave xlogo the keyboard; it is on "
                                          << display::outputOf ({ "xdotool", "getwindowfocus" }).trim() << ", the active window is "
                                          << display::outputOf ({ "xdotool", "getactivewindow" }).trim() << " (xlogo " << other.windowId()
                                          << ", the app " << appWindow << ", the prompt " << idOf (*field->getTopLevelComponent()) << ")";

        // The test's own events wait until the keys have been sent, as they
        // would on a busy machine.
        activate (appWindow);
        reached += typeInto (*field, "ab", 1000) == "ab" ? 1 : 0;
        typed.add (field->getText().quoted()
                   + (field->getText() == "ab" ? juce::String() : " (keyboard on " + display::outputOf ({ "xdotool", "getwindowfocus" }).trim() + ", typing to " + describe (juce::Component::getCurrentlyFocusedComponent()) + ")"));
    }

    EXPECT_EQ (reached, tries) << "the field holds, after each try: " << typed.joinIntoString (" ");
    desktop->dismissAll();
}

// A key that reaches the app's window while the window manager still holds
// the keyboard elsewhere (it is moving it to the prompt) goes into the field;
// the field keeps it when the keyboard arrives, rather than selecting the
// field's text for the next key to replace.
TEST_F (SystemDesktopOnADesktop, AKeyThePromptGotBeforeTheKeyboardStaysWhenTheKeyboardArrives)
{
    ASSERT_TRUE (windowManager->managing()) << "openbox did not start (scripts/setup.sh installs it)";
    const display::OtherApplication other;
    ASSERT_TRUE (other.showing()) << "xlogo opened no window (scripts/setup.sh installs it)";

    AppWindow app ({ 100, 60, 400, 300 });
    auto* field = openPromptOver (*desktop, app, lookAndFeel, "my kit");
    ASSERT_NE (field, nullptr) << "the prompt's field never had the keyboard";

    other.activate();
    pumpWindowEventsUntil ([&]
                           { return other.hasKeyboard() && ! field->hasKeyboardFocus (false); },
                           fixtures::patientWaitMs);
    ASSERT_TRUE (other.hasKeyboard()) << "the window manager never gave xlogo the keyboard";

    // The key the app's window got as the manager activated it.
    app.getPeer()->handleKeyPress (juce::KeyPress ('b', {}, 'b'));
    EXPECT_EQ (field->getText(), "b") << "the key replaces the name the prompt offered";

    // Back through the app's window, as a musician comes back: the prompt
    // may have stayed with it or waited off the screen, as its timer saw it
    // have the keyboard before the switch or not.
    activate (idOf (app));
    pumpWindowEventsUntil ([&]
                           { return field->hasKeyboardFocus (false); },
                           fixtures::patientWaitMs);
    ASSERT_TRUE (field->hasKeyboardFocus (false)) << "the prompt never got the keyboard back";
    display::outputOf ({ "xdotool", "type", "--delay", "1", "ack" });
    pumpWindowEventsUntil ([&]
                           { return field->getText().length() >= 4; },
                           2000);
    EXPECT_EQ (field->getText(), "back");
    desktop->dismissAll();
}

TEST_F (SystemDesktop, PromptClosedBeforeAWindowManagerShowsItLeavesNothingBehind)
{
    display::WindowManager windowManager;
    ASSERT_TRUE (windowManager.managing()) << "openbox did not start (scripts/setup.sh installs it)";

    const auto windowsBefore = juce::Desktop::getInstance().getNumComponents();
    int calls = 0;
    desktop->showAlert (namePrompt ({}), owner, lookAndFeel, [&] (int, const juce::String&)
                        { ++calls; });
    desktop->dismissAll();
    fixtures::pumpMessagesFor (1000);

    EXPECT_EQ (openAlert(), nullptr);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBefore);
    EXPECT_LE (calls, 1);
}

TEST_F (SystemDesktop, DismissAllClosesAlertsAndMenusAndFreesTheChooser)
{
    int calls = 0;
    desktop->showAlert (replacePrompt(), owner, lookAndFeel, [&] (int, const juce::String&)
                        { ++calls; });
    ASSERT_NE (openAlert(), nullptr);

    juce::PopupMenu menu;
    menu.addItem (1, "One");
    const auto windowsBefore = juce::Desktop::getInstance().getNumComponents();
    desktop->showMenu (menu, juce::PopupMenu::Options(), [] (int) {});
    fixtures::pumpMessagesFor (50);
    EXPECT_GT (juce::Desktop::getInstance().getNumComponents(), windowsBefore);

    desktop->dismissAll();
    fixtures::pumpMessagesFor (50);
    EXPECT_EQ (openAlert(), nullptr);
    EXPECT_LE (juce::Desktop::getInstance().getNumComponents(), windowsBefore - 1) << "the alert and the menu are gone";
    EXPECT_LE (calls, 1) << "a dismissed alert answers once at most";
}

TEST_F (SystemDesktop, OneFolderChooserAtATime)
{
    // Without zenity or kdialog JUCE shows its own dialog, which is enough here.
    std::vector<juce::File> chosen;
    const auto onChosen = [&] (const juce::File& folder)
    { chosen.push_back (folder); };

    EXPECT_TRUE (desktop->chooseFolder ("Choose", juce::File::getSpecialLocation (juce::File::tempDirectory), owner, onChosen));
    EXPECT_FALSE (desktop->chooseFolder ("Choose", juce::File(), owner, onChosen));

    // Closing everything frees the place without answering.
    desktop->dismissAll();
    fixtures::pumpMessagesFor (50);
    EXPECT_TRUE (chosen.empty());
    EXPECT_TRUE (desktop->chooseFolder ("Choose", juce::File(), owner, onChosen));
    desktop.reset();
    fixtures::pumpMessagesFor (50);
    EXPECT_TRUE (chosen.empty());
}

// The folder chooser as the musician meets it on a desktop: a dialog of the
// window it was asked from, which comes up with that window when the musician
// comes back to it (a task bar, Alt+Tab) and comes to the front when asked for
// again while open. Under openbox, which raises the window it activates; the
// chooser is the system's (zenity) or, where there is none, the framework's
// own.
struct FolderChooserOnADesktop : testing::Test
{
    void SetUp() override { display::ignoreXErrors(); }

    void staysWithTheWindowItBelongsTo();

    std::unique_ptr<display::WindowManager> windowManager;
    std::unique_ptr<ui::Desktop> desktop = ui::makeSystemDesktop();
};

juce::int64 visibleWindowTitled (const juce::String& title)
{
    return display::outputOf ({ "xdotool", "search", "--onlyvisible", "--name", "^" + title + "$" }).upToFirstOccurrenceOf ("\n", false, false).trim().getLargeIntValue();
}

void FolderChooserOnADesktop::staysWithTheWindowItBelongsTo()
{
    windowManager = std::make_unique<display::WindowManager>();
    ASSERT_TRUE (windowManager->managing()) << "openbox did not start (scripts/setup.sh installs it)";
    const display::OtherApplication other;
    ASSERT_TRUE (other.showing()) << "xlogo opened no window (scripts/setup.sh installs it)";

    AppWindow app ({ 100, 60, 500, 400 });
    const auto appWindow = idOf (app);
    activate (appWindow);

    const fixtures::TempFolder temp;
    int answers = 0;
    ASSERT_TRUE (desktop->chooseFolder ("Choose a folder", temp.root(), app.button, [&] (const juce::File&)
                                        { ++answers; }));

    juce::int64 chooser = 0;
    pumpWindowEventsUntil ([&]
                           { return (chooser = visibleWindowTitled ("Choose a folder")) != 0 && stackedAbove (chooser, appWindow); },
                           fixtures::patientWaitMs);
    ASSERT_NE (chooser, 0) << "no chooser came up";

    // Tied to the app's window as its dialog (the window manager may take a
    // moment to learn it).
    pumpWindowEventsUntil ([&]
                           { return display::outputOf ({ "xprop", "-id", juce::String (chooser), "WM_TRANSIENT_FOR" }).contains ("0x"); },
                           2000);
    EXPECT_TRUE (display::outputOf ({ "xprop", "-id", juce::String (chooser), "WM_TRANSIENT_FOR" }).containsIgnoreCase (display::windowIdOf (app)))
        << display::outputOf ({ "xprop", "-id", juce::String (chooser), "WM_TRANSIENT_FOR" }) << " (the app's window is " << display::windowIdOf (app) << ")";

    // Away to another application and back through the task bar.
    other.activate();
    pumpWindowEventsUntil ([&]
                           { return other.hasKeyboard() && stackedAbove (other.windowId(), chooser); },
                           5000);
    ASSERT_TRUE (stackedAbove (other.windowId(), chooser)) << "xlogo never came over the chooser: " << stacking();

    activate (appWindow);
    pumpWindowEventsUntil ([&]
                           { return stackedAbove (appWindow, other.windowId()) && stackedAbove (chooser, appWindow); },
                           5000);
    EXPECT_TRUE (stackedAbove (appWindow, other.windowId())) << "the app's window did not come up";
    EXPECT_TRUE (stackedAbove (chooser, appWindow)) << "the chooser stayed behind the app's window";

    // Asked for again while it is open: the open one comes to the front.
    other.activate();
    pumpWindowEventsUntil ([&]
                           { return other.hasKeyboard() && stackedAbove (other.windowId(), chooser); },
                           5000);
    ASSERT_TRUE (stackedAbove (other.windowId(), chooser)) << "xlogo never came over the chooser: " << stacking();

    EXPECT_FALSE (desktop->chooseFolder ("Choose a folder", temp.root(), app.button, [&] (const juce::File&)
                                         { ++answers; }))
        << "a second chooser opened";
    pumpWindowEventsUntil ([&]
                           { return stackedAbove (chooser, other.windowId()); },
                           5000);
    EXPECT_TRUE (stackedAbove (chooser, other.windowId())) << "the open chooser stayed hidden";
    EXPECT_EQ (visibleWindowTitled ("Choose a folder"), chooser);

    desktop->dismissAll();
    fixtures::pumpMessagesFor (100);
    EXPECT_EQ (answers, 0);
}

TEST_F (FolderChooserOnADesktop, TheSystemsChooserStaysWithTheWindowItBelongsTo)
{
    ASSERT_TRUE (display::outputOf ({ "which", "zenity" }).isNotEmpty()) << "no zenity (scripts/setup.sh installs it)";
    staysWithTheWindowItBelongsTo();
}

TEST_F (FolderChooserOnADesktop, TheFrameworksChooserStaysWithTheWindowItBelongsTo)
{
    // The tools this test runs, on a PATH without zenity and kdialog (the
    // framework looks for them once per program).
    const fixtures::TempFolder bin;

    for (const auto* tool : { "which", "xdotool", "xprop", "xwininfo", "openbox", "xlogo" })
    {
        const auto found = display::outputOf ({ "which", tool }).trim();
        ASSERT_TRUE (found.isNotEmpty()) << "no " << tool << " (scripts/setup.sh installs it)";
        ASSERT_TRUE (juce::File (found).createSymbolicLink (bin[tool], true));
    }

    const auto path = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    setenv ("PATH", bin.root().getFullPathName().toRawUTF8(), 1);
    ASSERT_FALSE (juce::FileChooser::isPlatformDialogAvailable()) << "the framework found a system chooser before this test";
    staysWithTheWindowItBelongsTo();
    setenv ("PATH", path.toRawUTF8(), 1);
}

// The framework's zenity chooser moves the process into the start folder and
// sets WINDOWID for it: the host's working folder and environment are put
// back as soon as the chooser runs.
TEST_F (SystemDesktop, TheChooserLeavesTheHostsWorkingFolderAndEnvironmentAsTheyWere)
{
    const fixtures::TempFolder temp;
    const auto here = temp.makeFolder ("Here");
    const auto start = temp.makeFolder ("Start");
    const auto cwdBefore = juce::File::getCurrentWorkingDirectory();
    ASSERT_TRUE (here.setAsCurrentWorkingDirectory());

    // An active window of the process, whose id the framework hands on.
    juce::DocumentWindow window ("Host", juce::Colours::black, 0);
    window.setBounds (0, 0, 200, 100);
    window.setVisible (true);
    clickOn (window);
    fixtures::pumpMessagesUntil ([]
                                 { return juce::TopLevelWindow::getActiveTopLevelWindow() != nullptr; },
                                 fixtures::patientWaitMs);

    struct Case
    {
        const char* windowId; // nullptr: not set
    };

    for (const auto c : { Case { nullptr }, Case { "1234" } })
    {
        SCOPED_TRACE (c.windowId == nullptr ? "WINDOWID not set" : c.windowId);
        fakeZenity()["cwd"].deleteFile();

        if (c.windowId == nullptr)
            unsetenv ("WINDOWID");
        else
            setenv ("WINDOWID", c.windowId, 1);

        juce::File chosen;
        bool answered = false;
        ASSERT_TRUE (desktop->chooseFolder ("Choose", start, owner, [&] (const juce::File& folder)
                                            {
                                                chosen = folder;
                                                answered = true; }));

        EXPECT_EQ (juce::File::getCurrentWorkingDirectory(), here);
        EXPECT_EQ (getenv ("WINDOWID") == nullptr ? juce::String ("unset") : juce::String (getenv ("WINDOWID")),
                   c.windowId == nullptr ? juce::String ("unset") : juce::String (c.windowId));

        ASSERT_TRUE (fakeZenity()["answer"].replaceWithText (start.getFullPathName()));
        fixtures::pumpMessagesUntil ([&]
                                     { return answered; },
                                     fixtures::patientWaitMs);
        fakeZenity()["answer"].deleteFile();
        EXPECT_TRUE (answered);
        EXPECT_EQ (chosen, start) << "the answer still arrives";
        EXPECT_EQ (fakeZenity()["cwd"].loadFileAsString().trim(), start.getFullPathName()) << "the chooser itself starts there";
        EXPECT_EQ (juce::File::getCurrentWorkingDirectory(), here);
    }

    unsetenv ("WINDOWID");
    cwdBefore.setAsCurrentWorkingDirectory();
}

// Each case opens one kind of window and closes it as the user would.
TEST_F (SystemDesktop, SaysSoOnceEachMenuAlertAndChooserHasGoneFromTheScreen)
{
    struct Case
    {
        const char* what;
        std::function<void (ui::Desktop&, juce::LookAndFeel&)> open;
        std::function<void()> close;
        bool opensWindow = true; // the chooser is the (fake) zenity's process
    };

    const Case cases[] = {
        { "alert", [this] (ui::Desktop& d, juce::LookAndFeel& laf)
          { d.showAlert (replacePrompt(), owner, laf, nullptr); },
          []
          { if (auto* alert = openAlert()) alert->triggerButtonClick ("Cancel"); } },
        { "menu", [] (ui::Desktop& d, juce::LookAndFeel&)
          {
              juce::PopupMenu menu;
              menu.addItem (1, "One");
              d.showMenu (menu, juce::PopupMenu::Options(), [] (int) {}); },
          []
          { juce::PopupMenu::dismissAllActiveMenus(); } },
        { "chooser", [this] (ui::Desktop& d, juce::LookAndFeel&)
          {
              fakeZenity()["cwd"].deleteFile();
              d.chooseFolder ("Choose", juce::File::getSpecialLocation (juce::File::tempDirectory), owner, [] (const juce::File&) {}); },
          []
          { fakeZenity()["answer"].replaceWithText (juce::File::getSpecialLocation (juce::File::tempDirectory).getFullPathName()); },
          false },
    };

    auto& screen = juce::Desktop::getInstance();

    for (const auto& c : cases)
    {
        const auto windowsAtRest = screen.getNumComponents();
        int told = 0;
        int windowsWhenTold = -1;
        desktop->onClosed = [&]
        {
            ++told;
            windowsWhenTold = screen.getNumComponents();
        };

        c.open (*desktop, lookAndFeel);

        if (c.opensWindow)
        {
            fixtures::pumpMessagesUntil ([&]
                                         { return screen.getNumComponents() > windowsAtRest; },
                                         fixtures::patientWaitMs);
            ASSERT_GT (screen.getNumComponents(), windowsAtRest) << c.what << " opened no window";
        }
        else
        {
            fixtures::pumpMessagesUntil ([]
                                         { return fakeZenity()["cwd"].existsAsFile(); },
                                         fixtures::patientWaitMs);
        }

        EXPECT_EQ (told, 0) << c.what << ": told while still open";

        c.close();
        fixtures::pumpMessagesUntil ([&]
                                     { return told > 0; },
                                     fixtures::patientWaitMs);
        fixtures::pumpMessagesFor (50);
        EXPECT_EQ (told, 1) << c.what;
        EXPECT_EQ (windowsWhenTold, windowsAtRest) << c.what << ": told while its window was still on the screen";
    }

    fakeZenity()["answer"].deleteFile();
}
} // namespace desktoptest
} // namespace
