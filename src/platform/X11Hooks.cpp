#include "X11Hooks.h"

#include "X11ServerHold.h"
#include "X11Watch.h"

#if JUCE_LINUX || JUCE_BSD

    #include <map>
    #include <set>

namespace platform::xhooks
{

namespace
{
struct Hooked
{
    juce::X11Symbols::XNextEvent nextEvent = nullptr;
    juce::X11Symbols::XMapWindow mapWindow = nullptr;
    juce::X11Symbols::XSetInputFocus setInputFocus = nullptr;
    juce::X11Symbols::XUnmapWindow unmapWindow = nullptr;
    juce::X11Symbols::XDestroyWindow destroyWindow = nullptr;

    std::set<::Window> keptOffScreen;

    // The window and time of the last event the framework read, when that
    // was a press of a button: the framework handles one event at a time.
    ::Window pressedIn = None;
    ::Time pressedAt = CurrentTime;

    // Each window of the framework's that took the keyboard, and the window
    // the keyboard goes back to when it goes. Forgotten as it is destroyed.
    std::map<::Window, ::Window> origins;
};

Hooked& hooked()
{
    static Hooked state;
    return state;
}

// A menu's window, or another that the framework shows for a moment.
bool isTemporaryWindow (::Window window)
{
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        if (auto* peer = juce::ComponentPeer::getPeer (i); (::Window) peer->getNativeHandle() == window)
            return (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) != 0;

    return false;
}

bool isViewable (::Display* x11, ::Window window)
{
    const xwindows::ErrorTrap trap (x11);
    XWindowAttributes attributes;
    return juce::X11Symbols::getInstance()->xGetWindowAttributes (x11, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// X11's event type of a key press; its name is the framework's class.
constexpr int keyPressEvent = 2;
static_assert (keyPressEvent + 1 == KeyRelease);

int nextEvent (::Display* x11, XEvent* event)
{
    const auto result = hooked().nextEvent (x11, event);

    if (x11 == xwindows::display())
    {
        hooked().pressedIn = event->type == ButtonPress ? event->xbutton.window : None;
        hooked().pressedAt = event->type == ButtonPress ? event->xbutton.time : CurrentTime;

        if (event->type == keyPressEvent || event->type == KeyRelease)
            xwatch::noteAction (event->xkey.time);
        else if (event->type == ButtonPress || event->type == ButtonRelease)
            xwatch::noteAction (event->xbutton.time);
    }

    return result;
}

void mapWindowHook (::Display* x11, ::Window window)
{
    auto& state = hooked();

    if (x11 != xwindows::display() || state.keptOffScreen.count (window) == 0)
        state.mapWindow (x11, window);
}

void setInputFocus (::Display* x11, ::Window window, int revertTo, ::Time time)
{
    auto& state = hooked();

    if (x11 != xwindows::display())
    {
        state.setInputFocus (x11, window, revertTo, time);
        return;
    }

    // The window the musician is pressing a button in is the musician's
    // latest move. A host's toolkit may take the keyboard for the same press
    // to a window of its own around an embedded editor: before the framework
    // reads the press, dated later than it, or after, dated with the press's
    // own time (as the window manager hands it on). The framework, finding
    // its window without the keyboard, then takes the menu the press opens
    // for one of a program in the background and closes it at once. So that
    // request is dated with the server's time as it is made, and later than
    // the press. A menu's own window is no such window: its keyboard goes
    // back as it closes, dated with the musician's choice.
    if (time == CurrentTime)
    {
        const auto pressedNow = window == state.pressedIn && ! isTemporaryWindow (window);
        const auto dated = pressedNow ? xwatch::serverTimeAfter (state.pressedAt) : std::nullopt;
        time = dated.has_value() ? *dated : xwatch::musiciansTime (x11).value_or (CurrentTime);
    }

    ::Window focused = None;
    int focusedRevertTo = 0;
    juce::X11Symbols::getInstance()->xGetInputFocus (x11, &focused, &focusedRevertTo);
    state.setInputFocus (x11, window, revertTo, time);

    if (focused != window && focused != None && focused != PointerRoot && xwindows::isFrameworksWindow (window)
        && state.origins.count (window) == 0 && xwindows::belongsToThisProgram (x11, focused))
        state.origins[window] = focused;
}

// The keyboard leaves `window` for the window it came from, as one step with
// the look that finds it there: a musician's switch to another program in
// the meantime has taken it elsewhere, and it stays there.
void giveKeyboardBack (::Display* x11, ::Window window)
{
    auto& state = hooked();
    const auto origin = state.origins.find (window);

    if (origin == state.origins.end())
        return;

    xwatch::read (true);
    const xwindows::ServerHeld held (x11);
    ::Window focused = None;
    int revertTo = 0;
    juce::X11Symbols::getInstance()->xGetInputFocus (x11, &focused, &revertTo);

    if (focused == window && isViewable (x11, origin->second))
        moveKeyboardTo (x11, origin->second);
}

void unmapWindow (::Display* x11, ::Window window)
{
    auto& state = hooked();

    if (x11 == xwindows::display())
        giveKeyboardBack (x11, window);

    state.unmapWindow (x11, window);
}

void destroyWindow (::Display* x11, ::Window window)
{
    auto& state = hooked();

    if (x11 == xwindows::display())
    {
        giveKeyboardBack (x11, window);
        state.origins.erase (window);
        state.keptOffScreen.erase (window);
    }

    state.destroyWindow (x11, window);
}

template <typename Function>
void replace (Function& slot, Function& saved, Function hook)
{
    if (slot != hook)
    {
        saved = slot;
        slot = hook;
    }
}
} // namespace

void install()
{
    auto& state = hooked();
    auto* x = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    replace (x->xNextEvent, state.nextEvent, &nextEvent);
    replace (x->xMapWindow, state.mapWindow, &mapWindowHook);
    replace (x->xSetInputFocus, state.setInputFocus, &setInputFocus);
    replace (x->xUnmapWindow, state.unmapWindow, &unmapWindow);
    replace (x->xDestroyWindow, state.destroyWindow, &destroyWindow);
}

void keepOffScreen (::Window window)
{
    hooked().keptOffScreen.insert (window);
}

bool stopKeepingOffScreen (::Window window)
{
    return hooked().keptOffScreen.erase (window) > 0;
}

void mapWindow (::Display* x11, ::Window window)
{
    hooked().mapWindow (x11, window);
}

bool moveKeyboardTo (::Display* x11, ::Window window)
{
    auto* x = juce::X11Symbols::getInstance();
    const auto setFocus = hooked().setInputFocus != nullptr ? hooked().setInputFocus : x->xSetInputFocus;
    const auto time = xwatch::musiciansTime (x11);
    ::Window focused = None;
    int revertTo = 0;

    setFocus (x11, window, RevertToParent, time.value_or (CurrentTime));
    x->xGetInputFocus (x11, &focused, &revertTo);

    if (const auto latest = xwatch::latestTime(); focused != window && latest.has_value() && time.has_value() && xwatch::later (*latest, *time))
    {
        setFocus (x11, window, RevertToParent, *latest);
        x->xGetInputFocus (x11, &focused, &revertTo);
    }

    // A window manager that moved the keyboard into one of the program's
    // windows at a time of its own that no event told (icewm, activating a
    // window): with the keyboard still there, the move is made at the
    // current time rather than not at all.
    if (focused != window && xwindows::belongsToThisProgram (x11, focused))
    {
        setFocus (x11, window, RevertToParent, CurrentTime);
        x->xGetInputFocus (x11, &focused, &revertTo);
    }

    return focused == window;
}

void keyboardGoesBackTo (::Window window, ::Window origin)
{
    if (window != None && origin != None && window != origin)
        hooked().origins[window] = origin;
}

} // namespace platform::xhooks

#endif
