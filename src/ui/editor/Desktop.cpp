#include "Desktop.h"

#include <platform/DesktopWindows.h>
#include <platform/DialogFocus.h>
#include <platform/Opener.h>
#include <platform/WindowEvents.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

namespace ui
{

Alert Alert::report (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message)
{
    Alert alert;
    alert.title = title;
    alert.message = message;
    alert.icon = icon;
    alert.buttons.push_back ({ "OK", 0, juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey) });
    return alert;
}

namespace
{
// JUCE's zenity chooser moves the whole process into the start folder and
// sets WINDOWID in its environment; inside a host both are the host's. Put
// back when this goes, once the chooser's process has started.
class KeepsHostProcessState
{
public:
    KeepsHostProcessState()
        : workingFolder (juce::File::getCurrentWorkingDirectory())
    {
        if (const auto* value = std::getenv (windowIdName))
            windowId = std::string (value);
    }

    ~KeepsHostProcessState()
    {
        if (juce::File::getCurrentWorkingDirectory() != workingFolder)
            workingFolder.setAsCurrentWorkingDirectory();

        if (windowId.has_value())
            setenv (windowIdName, windowId->c_str(), 1);
        else
            unsetenv (windowIdName);
    }

    KeepsHostProcessState (const KeepsHostProcessState&) = delete;
    KeepsHostProcessState& operator= (const KeepsHostProcessState&) = delete;

private:
    static constexpr const char* windowIdName = "WINDOWID";

    juce::File workingFolder;
    std::optional<std::string> windowId;
};

// An alert box that makes sure it gets the keyboard while the musician is
// in the program, and leaves it to another program the musician has gone to
// (platform/DialogFocus.h says how each is told apart).
//
// While the musician is in the program, the box's window carries the time of
// the musician's last action, and the window manager gives it the keyboard
// as it takes the window, unless the musician has gone elsewhere before the
// manager got to it. Where a manager leaves it with another window of the
// program (a host's main window), the box moves the keyboard over itself.
// Either way the framework's own request for the keyboard comes too early
// (the window is not yet viewable) and is lost, and when the window gets the
// keyboard the framework hands it to the first button, or to nothing, not to
// a prompt's field: so the box moves the keyboard on to its field whenever
// the window gets it, until the field has held it for a moment (then Tab may
// move it). The box never asks the window manager to activate it: managers
// grant such a request whatever the musician has done since.
//
// A box that comes up after the musician has gone to another program, or
// that the window manager shows there before it ever had the keyboard, waits
// off the screen until the musician comes back to the program (or the window
// manager ends): it is neither drawn over the program in use nor given the
// keyboard, and nothing of the program is restacked (window managers move a
// dialog's window with it, or do not restack a dialog on request). Coming
// back to the program through any of its windows brings the box, above the
// window it belongs to. Coming back through the editor's window (or the
// host's window around it), it takes the keyboard; until it is there, the
// framework hands the keys typed into the editor to the box: the box takes
// the keyboard at once, before that key is handled, and the key goes into
// its field. Coming back through another of a host's windows, that window
// keeps the keys until the musician turns to the editor's. A box that
// belongs to no window of the program stays on the screen, as it is the only
// way back.
//
// As it goes, the box hands the keyboard back to its owner's window, so that
// the window manager never picks another program's window for it.
class FocusedAlertWindow final : public juce::AlertWindow
    , private juce::Timer
    , private juce::FocusChangeListener
{
public:
    FocusedAlertWindow (const juce::String& title, const juce::String& message, juce::MessageBoxIconType icon, const juce::String& textFieldName)
        : juce::AlertWindow (title, message, icon)
        , fieldName (textFieldName)
    {
        juce::Desktop::getInstance().addFocusChangeListener (this);
    }

    ~FocusedAlertWindow() override
    {
        juce::Desktop::getInstance().removeFocusChangeListener (this);

        if (state == State::offScreen)
            platform::forgetOffScreen (*this);
    }

    // Shows the box as the modal one, a dialog of the window that holds
    // `owner`. Making the box may take long enough for the musician to go
    // elsewhere meanwhile (the first box of a run loads its fonts).
    void show (const juce::Component& owner, juce::ModalComponentManager::Callback* onClosed)
    {
        belongsToAWindow = platform::makeDialogOf (*this, owner);
        platform::keyboardGoesBackTo (*this, owner);
        placeOver (owner);

        // Above the owner's window only, not above other programs'; where it
        // cannot be told so, above everything, so that it is never hidden
        // behind the window that waits for it.
        if (! belongsToAWindow)
            setAlwaysOnTop (true);

        const auto elsewhere = platform::musicianIsElsewhere();

        if (elsewhere && belongsToAWindow)
        {
            changesSeen = platform::activeWindowChanges();
            state = State::offScreen;
            platform::keepOffScreen (*this);
        }
        else
        {
            platform::markUserTime (*this, elsewhere);
        }

        enterModalState (! elsewhere, onClosed, true);
        takeKeyboard();
    }

private:
    static constexpr int tickMs = 20;
    static constexpr int ticksToHold = 10;
    static constexpr int mostTicks = 250;
    static constexpr int offScreenTickMs = 50;

    enum class State
    {
        offScreen, // waiting for the musician to come back
        showing, // on the screen, until its field has held the keyboard a while
        settled // the field held the keyboard: Tab may move it on
    };

    // The framework asks the window manager to activate a window it shows:
    // a request every manager grants, even after the musician has gone to
    // another program. The manager decides as it takes the window instead.
    void visibilityChanged() override {}

    // Centred over the owner, within the area of its display that windows
    // may take. The framework centres a box over the window it takes for
    // the active one: in a host often none of the program's, so the box went
    // to the middle of the screen; and a box opened as another closes (the
    // name prompt's answer opening the question about replacing) went over
    // the closing box, wherever the framework last took that to be.
    void placeOver (const juce::Component& owner)
    {
        if (! owner.isShowing())
            return;

        const auto ownerArea = owner.getScreenBounds();
        const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (ownerArea);
        auto area = getBounds().withCentre (ownerArea.getCentre());

        if (display != nullptr)
            area = area.constrainedWithin (display->userArea);

        setBounds (area);
    }

    void leaveScreen()
    {
        changesSeen = platform::activeWindowChanges();
        state = State::offScreen;
        platform::keepOffScreen (*this);
        startTimer (offScreenTickMs);
    }

    // Back as a new window comes, told when the musician came back before
    // the window manager takes it.
    void comeBackOnScreen()
    {
        state = State::showing;
        platform::markUserTime (*this, false);
        platform::showOnScreenAgain (*this);
        ticks = 0;
        ticksHeld = 0;
        startTimer (tickMs);
    }

    void takeKeyboard()
    {
        // The framework's field copies its text aside when it loses the
        // keyboard and copies it back a message later, wiping keys handled in
        // between (typed at once on coming back while the message thread was
        // busy). With a second holder of that copy, the field renews it with
        // every change, so what comes back is the text as it stands.
        if (auto* field = getTextEditor (fieldName))
            fieldText.referTo (field->getTextValue());

        passKeyboardToField();
        startTimer (state == State::offScreen ? offScreenTickMs : tickMs);
    }

    // The framework gives the window the keyboard when the manager activates
    // it; the field takes it over before the first key arrives.
    void focusGained (FocusChangeType) override { keyboardArrived(); }

    // The framework learns which of its windows is active from here.
    void focusOfChildComponentChanged (FocusChangeType cause) override
    {
        juce::AlertWindow::focusOfChildComponentChanged (cause);
        keyboardArrived();
    }

    // The framework hands the keyboard to a window's default component
    // whenever the window gets it with no component of its own to give it
    // back to: the musician came back through another window of the program
    // (a click on the app's window brings the modal box up with it), or the
    // keyboard left the box for another window of the program first. Its
    // own default is the first button, which takes no typing and presses on
    // Return; in a prompt it is the field. Tab still moves on from there.
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override
    {
        struct FieldFirst final : juce::KeyboardFocusTraverser
        {
            explicit FieldFirst (juce::Component* fieldToPick)
                : field (fieldToPick)
            {
            }

            juce::Component* getDefaultComponent (juce::Component* parent) override
            {
                if (field != nullptr && field->isShowing() && field->isEnabled() && field->getWantsKeyboardFocus())
                    return field;

                return juce::KeyboardFocusTraverser::getDefaultComponent (parent);
            }

            juce::Component::SafePointer<juce::Component> field;
        };

        return std::make_unique<FieldFirst> (getTextEditor (fieldName));
    }

    // A key typed into another window of the program while the box is the
    // modal one, or into the box while nothing in it has the keyboard.
    bool keyPressed (const juce::KeyPress& key) override
    {
        if (juce::AlertWindow::keyPressed (key))
            return true;

        auto* field = getTextEditor (fieldName);
        auto* focused = getCurrentlyFocusedComponent();

        if (field == nullptr || (focused != nullptr && isParentOf (focused)))
            return false;

        takeKeyboardBack();

        // The window's focus event (the keyboard arriving from the window
        // manager, or from the move above) comes later and hands the
        // keyboard to the field again: the field then keeps what was typed
        // meanwhile instead of selecting it all for the next key to replace.
        field->setSelectAllWhenFocused (false);

        return field->keyPressed (key);
    }

    // Another window of the program took the keyboard (the framework gives
    // it to the component there that had it last).
    void globalFocusChanged (juce::Component* focused) override
    {
        if (focused != nullptr && focused != this && ! isParentOf (focused) && isCurrentlyModal (true)
            && focused->isCurrentlyBlockedByAnotherModalComponent())
            takeKeyboardBack();
    }

    // The keyboard moves from another window of the program to the box's
    // window, and to its field; never from another program.
    void takeKeyboardBack()
    {
        if (! platform::takeKeyboardFromOwnWindows (*this))
            return;

        if (auto* field = getTextEditor (fieldName))
            platform::focusInsideItsWindow (*field);
    }

    // The timer counts how long the field holds the keyboard; it may have
    // stopped while the window was without it.
    void keyboardArrived()
    {
        if (passKeyboardToField() && state == State::showing && ! isTimerRunning())
            startTimer (tickMs);
    }

    // True when the window has the keyboard and its field (if any) has it.
    bool passKeyboardToField()
    {
        auto* peer = getPeer();

        if (state == State::settled || peer == nullptr || ! isShowing() || ! peer->isFocused())
            return false;

        auto* field = getTextEditor (fieldName);
        return field == nullptr || platform::focusInsideItsWindow (*field);
    }

    void timerCallback() override
    {
        if (state == State::offScreen)
        {
            // Only a change of the active window can bring the musician back;
            // a window manager that has ended leaves the last one named, and
            // the box is the only way back to the program.
            if (const auto changes = platform::activeWindowChanges(); changes != changesSeen || ! platform::windowManagerRuns())
            {
                changesSeen = changes;

                if (! platform::musicianIsElsewhere())
                    comeBackOnScreen();
            }

            return;
        }

        ++ticks;
        ticksHeld = passKeyboardToField() ? ticksHeld + 1 : 0;
        hadKeyboard = hadKeyboard || ticksHeld > 0;

        if (ticksHeld >= ticksToHold)
        {
            state = State::settled;
            stopTimer();
        }
        else if (ticks >= mostTicks)
        {
            stopTimer();
        }
        else if (ticksHeld == 0)
        {
            // Asked again at each tick: the musician may leave or come back
            // at any moment.
            if (! platform::musicianIsElsewhere())
                takeKeyboardBack();
            else if (! hadKeyboard && belongsToAWindow)
                leaveScreen();
        }

        // The checks above wait for the display server's replies, and Xlib
        // keeps what arrived meanwhile (a focus event) where the event loop
        // does not look.
        platform::dispatchStrandedWindowEvents();
    }

    const juce::String fieldName;
    juce::Value fieldText;
    bool belongsToAWindow = false; // a dialog of the window that holds the owner
    int ticks = 0;
    int ticksHeld = 0;
    bool hadKeyboard = false;
    State state = State::showing;
    int changesSeen = 0; // of the active window, while off the screen
};

class SystemDesktop final : public Desktop
    , private juce::AsyncUpdater
    , private juce::Timer
{
public:
    ~SystemDesktop() override { dismissAll(); }

    std::optional<DisplayInfo> displayFor (const juce::Component& window) override
    {
        const auto& displays = juce::Desktop::getInstance().getDisplays();
        const auto* display = window.isShowing() ? displays.getDisplayForRect (window.getScreenBounds())
                                                 : displays.getPrimaryDisplay();

        if (display == nullptr)
            return std::nullopt;

        return DisplayInfo { display->scale, display->userArea.toDouble() };
    }

    void showMenu (juce::PopupMenu menu, const juce::PopupMenu::Options& options, std::function<void (int)> onResult) override
    {
        // As a menu closes, the framework brings the window whose component
        // has the keyboard to the front and asks the window manager to
        // activate it, a request every manager grants. On X11 the menu never
        // took the keyboard from that window, and the request may reach the
        // manager after the musician has chosen an item and gone to another
        // program at once, and take the keyboard back for the box the item
        // opens. So no component has the keyboard while the framework looks,
        // and it gets it back afterwards only if its window still has it,
        // in one step with the look (a look, then the framework's focus,
        // would ask for the keyboard back when the switch came in between).
        auto holder = std::make_shared<juce::Component::SafePointer<juce::Component>>();
        auto& modal = *juce::ModalComponentManager::getInstance();
        const auto modalBefore = modal.getNumModalComponents();

        menu.showMenuAsync (options, [closed = closedNotice(), holder, callback = std::move (onResult)] (int result)
                            {
                                closed();
                                if (auto* component = holder->getComponent())
                                    platform::focusInsideItsWindow (*component);
                                if (callback)
                                    callback (result); });

        // Callbacks attached last run first.
        if (modal.getNumModalComponents() > modalBefore)
            modal.attachCallback (modal.getModalComponent (0), juce::ModalCallbackFunction::create ([holder] (int)
                                                                                                    {
                                                                                                         if (auto* component = juce::Component::getCurrentlyFocusedComponent())
                                                                                                         {
                                                                                                             *holder = component;
                                                                                                             component->giveAwayKeyboardFocus();
                                                                                                         } }));
    }

    juce::Component* showAlert (const Alert& alert, const juce::Component& owner, juce::LookAndFeel& lookAndFeel, std::function<void (int, const juce::String&)> onResult) override
    {
        auto* window = new FocusedAlertWindow (alert.title, alert.message, alert.icon, textFieldName);
        window->setLookAndFeel (&lookAndFeel);

        if (alert.hasTextField)
            window->addTextEditor (textFieldName, alert.text);

        for (const auto& button : alert.buttons)
            window->addButton (button.text, button.result, button.key, button.otherKey);

        const juce::Component::SafePointer<juce::AlertWindow> safe (window);
        alerts.removeIf ([] (const auto& open)
                         { return open == nullptr; });
        alerts.add (safe);

        // Deleted by the modal manager once dismissed, after the callback.
        // A prompt takes its typing in its field, not on its first button.
        window->show (owner, juce::ModalCallbackFunction::create ([safe, closed = closedNotice(), callback = std::move (onResult)] (int result)
                                                                  {
                                                              closed();
                                                              const auto text = safe != nullptr && safe->getTextEditor (textFieldName) != nullptr
                                                                                    ? safe->getTextEditorContents (textFieldName)
                                                                                    : juce::String();
                                                              if (callback)
                                                                  callback (result, text); }));

        return window;
    }

    bool chooseFolder (const juce::String& title, const juce::File& start, const juce::Component& owner, std::function<void (const juce::File&)> onChosen) override
    {
        if (choosing)
        {
            bringChooserToFront();
            return false;
        }

        // A finished chooser stays until the next one: it may not be deleted
        // inside its own callback.
        {
            const KeepsHostProcessState keep;
            chooser = std::make_unique<juce::FileChooser> (title, start);
            choosing = true;
            chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                                  [this, closed = closedNotice(), callback = std::move (onChosen)] (const juce::FileChooser& finished)
                                  {
                                      closed();
                                      choosing = false;
                                      chooserWindows.clear();
                                      stopTimer();
                                      if (callback)
                                          callback (finished.getResult());
                                  });
        }

        // The framework's own chooser is a window of this program, shown by
        // now; the system's (zenity, kdialog) is a program of its own whose
        // window comes up later, and is made a dialog of the owner's window
        // once it is there.
        chooserOwner = platform::managedWindowOf (owner);
        ownChooser = dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent());

        if (ownChooser != nullptr)
            platform::makeDialogOf (*ownChooser, owner);
        else if (choosing && chooserOwner != 0)
            startTimer (chooserCheckMs);

        return true;
    }

    void open (const juce::String& target) override { platform::openWithSystem (target); }

    void dismissAll() override
    {
        juce::PopupMenu::dismissAllActiveMenus();

        for (auto& alert : alerts)
            delete alert.getComponent();

        alerts.clear();
        chooser.reset();
        choosing = false;
        chooserWindows.clear();
        stopTimer();
    }

private:
    static constexpr const char* textFieldName = "text";
    static constexpr int chooserCheckMs = 100;

    // Each window of the system's chooser becomes a dialog of the owner's
    // window as soon as it is there.
    void timerCallback() override
    {
        for (const auto window : platform::childProcessWindows ({ "zenity", "kdialog" }))
            if (std::find (chooserWindows.begin(), chooserWindows.end(), window) == chooserWindows.end()
                && platform::makeDialogOf (window, chooserOwner))
                chooserWindows.push_back (window);

        // The checks above wait for the display server's replies.
        platform::dispatchStrandedWindowEvents();
    }

    void bringChooserToFront()
    {
        if (ownChooser != nullptr)
            ownChooser->toFront (true);

        for (const auto window : chooserWindows)
            platform::activateWindow (window);
    }

    // The framework calls a menu's or an alert's callback first and deletes
    // its window afterwards, in the same message: onClosed comes in a later
    // message, once the window is gone. A callback may come after this
    // desktop is gone.
    std::function<void()> closedNotice()
    {
        return [weak = juce::WeakReference<SystemDesktop> (this)]
        {
            if (auto* desktop = weak.get())
                desktop->triggerAsyncUpdate();
        };
    }

    void handleAsyncUpdate() override
    {
        if (onClosed)
            onClosed();
    }

    platform::MusicianWatch musicianWatch; // what the alert boxes go by
    juce::Array<juce::Component::SafePointer<juce::AlertWindow>> alerts;
    std::unique_ptr<juce::FileChooser> chooser;
    bool choosing = false;
    unsigned long chooserOwner = 0; // the native window the chooser belongs to
    juce::Component::SafePointer<juce::Component> ownChooser; // the framework's own chooser window
    std::vector<unsigned long> chooserWindows; // the system chooser's, made dialogs of the owner's

    JUCE_DECLARE_WEAK_REFERENCEABLE (SystemDesktop)
};
} // namespace

std::unique_ptr<Desktop> makeSystemDesktop()
{
    return std::make_unique<SystemDesktop>();
}

} // namespace ui
