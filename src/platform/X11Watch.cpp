/*
 * Keeps one process-wide record of server times. The framework's event hook stores the musician's
 * last key or click through noteAction. A second connection to the same display listens for
 * property changes on the root window; the first open makes it and the matching last close ends
 * it. The event loop calls read whenever that connection's socket has data, so changes of the
 * active window are dated as they arrive, while read(true) first makes a round trip. serverTimeNow
 * gets the server to date a change on a window of the watch's own, and musiciansTime chooses
 * between the stored action and the last change of the active window.
 */
#include "X11Watch.h"

#if JUCE_LINUX || JUCE_BSD

    #include <cstdint>
    #include <cstdlib>

namespace platform::xwatch
{

namespace
{
struct Heard
{
    // Nesting count of open calls: only the first opens the connection, and only the matching last
    // close shuts it.
    int opens = 0;

    // Kept while no watch is open: a later one goes on from it.
    std::optional<unsigned long> lastAction;

    ::Display* observer = nullptr;
    int observerConnection = -1;
    ::Atom activeAtom = None;
    std::optional<unsigned long> activeChanged;
    std::optional<unsigned long> latestHeard; // of any change heard
    ::Window clock = None; // a window of the connection's own, whose changes the server dates
    std::optional<unsigned long> clockChanged;
    // Never reset, not even by close, so two readings differ exactly when a change was heard
    // between them.
    int activeChanges = 0;
};

Heard& heard()
{
    static Heard state;
    return state;
}

std::optional<unsigned long> latestOf (std::optional<unsigned long> a, std::optional<unsigned long> b)
{
    if (! a.has_value())
        return b;

    if (! b.has_value())
        return a;

    return later (*b, *a) ? b : a;
}
} // namespace

bool later (unsigned long time, unsigned long than)
{
    // Reading the 32-bit difference as signed survives the wrap: time 5 against 0xFFFFFFF0 gives
    // 21, so later; the reverse gives -21. Equal times are not later.
    return (std::int32_t) (std::uint32_t) (time - than) > 0;
}

void open (::Display* framework)
{
    auto& state = heard();

    if (state.opens++ > 0)
        return;

    auto* x = juce::X11Symbols::getInstance();

    // The display the framework opened, named as it names it.
    const auto* name = std::getenv ("DISPLAY");
    state.observer = x->xOpenDisplay (name != nullptr && *name != 0 ? name : ":0.0");

    if (state.observer == nullptr)
        return;

    // Atoms are server-wide, so the one interned on the framework's connection matches the atoms
    // in events on the watch's connection.
    state.activeAtom = juce::XWindowSystemUtilities::Atoms::getCreating (framework, "_NET_ACTIVE_WINDOW");
    x->xSelectInput (state.observer, x->xDefaultRootWindow (state.observer), PropertyChangeMask);
    // The sync makes the selection take effect before the socket is watched.
    x->xSync (state.observer, False);
    state.observerConnection = x->xConnectionNumber (state.observer);
    juce::LinuxEventLoop::registerFdCallback (state.observerConnection, [] (int)
                                              { read (false); });
}

void close()
{
    auto& state = heard();

    // A close without an open does nothing, and so does the last close when the connection never
    // opened.
    if (state.opens == 0 || --state.opens > 0 || state.observer == nullptr)
        return;

    juce::LinuxEventLoop::unregisterFdCallback (state.observerConnection);
    juce::X11Symbols::getInstance()->xCloseDisplay (state.observer);
    state.observer = nullptr;
    state.observerConnection = -1;
    // The clock window ended with the connection; the next serverTimeNow makes a new one.
    state.clock = None;
    state.clockChanged.reset();
    state.activeChanged.reset();
    state.latestHeard.reset();
}

void noteAction (unsigned long time)
{
    heard().lastAction = time;
}

std::optional<unsigned long> lastAction()
{
    return heard().lastAction;
}

void read (bool upToNow)
{
    auto& state = heard();

    if (state.observer == nullptr)
        return;

    auto* x = juce::X11Symbols::getInstance();

    if (upToNow)
        x->xSync (state.observer, False);

    // Takes only what is already queued, so the socket callback never waits on the server.
    while (x->xPending (state.observer) > 0)
    {
        XEvent event;
        x->xNextEvent (state.observer, &event);

        if (event.type != PropertyNotify)
            continue;

        state.latestHeard = latestOf (state.latestHeard, event.xproperty.time);

        if (event.xproperty.window == state.clock)
            state.clockChanged = event.xproperty.time;

        if (event.xproperty.atom == state.activeAtom)
        {
            state.activeChanged = event.xproperty.time;
            ++state.activeChanges;
        }
    }
}

std::optional<unsigned long> activeChanged()
{
    return heard().activeChanged;
}

int activeChanges()
{
    return heard().activeChanges;
}

std::optional<unsigned long> latestTime()
{
    return latestOf (heard().lastAction, heard().latestHeard);
}

std::optional<unsigned long> serverTimeNow()
{
    auto& state = heard();

    if (state.observer == nullptr)
        return std::nullopt;

    auto* x = juce::X11Symbols::getInstance();

    if (state.clock == None)
    {
        XSetWindowAttributes attributes {};
        attributes.event_mask = PropertyChangeMask;
        state.clock = x->xCreateWindow (state.observer, x->xDefaultRootWindow (state.observer), -1, -1, 1, 1, 0, CopyFromParent, InputOnly, nullptr, CWEventMask, &attributes);
    }

    // Nothing appended: the property stays as it was, and the server dates
    // the change.
    state.clockChanged.reset();
    // A zero-length append still sends a PropertyNotify carrying the server's time. Resetting
    // clockChanged beforehand means a missing event yields none rather than an older time.
    x->xChangeProperty (state.observer, state.clock, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
    read (true);
    return state.clockChanged;
}

std::optional<unsigned long> serverTimeAfter (unsigned long time)
{
    // The server counts milliseconds: the first or second look after `time`
    // is past it.
    for (int look = 0; look < 20; ++look)
    {
        const auto now = serverTimeNow();

        if (! now.has_value() || later (*now, time))
            return now;

        // Twenty looks a millisecond apart, then one last look whatever it says.
        juce::Thread::sleep (1);
    }

    return serverTimeNow();
}

std::optional<unsigned long> musiciansTime (::Display* x11)
{
    const auto& state = heard();

    // Example: action at 1000, active window changed at 1500 to a host window around the editor,
    // gives 1500. If that window held none of the framework's windows, it gives 1000.
    if (state.activeChanged.has_value() && (! state.lastAction.has_value() || later (*state.activeChanged, *state.lastAction))
        && xwindows::holdsFrameworksWindows (x11, xwindows::activeWindow (x11)))
        return state.activeChanged;

    return state.lastAction;
}

} // namespace platform::xwatch

#endif
