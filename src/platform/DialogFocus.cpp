// Exposes the framework's X11 interface (only where it has one).
#include "X11Windows.h"

#include "DialogFocus.h"

#include <cstdint>
#include <cstdlib>

namespace platform
{

#if JUCE_LINUX || JUCE_BSD

namespace
{
// What the watches note, shared by every watch of the process. Message
// thread only: the framework reads its window events there, and so does the
// observer below.
struct Noted
{
    int watches = 0;
    juce::X11Symbols::XNextEvent frameworksNextEvent = nullptr;

    // The server's time of the musician's last key or click in the
    // framework's windows.
    std::optional<unsigned long> lastAction;

    // A connection of its own that hears each change of the root window's
    // properties as it happens, whatever the framework's event loop is busy
    // with; and the server's time of the last change of the active window.
    ::Display* observer = nullptr;
    int observerConnection = -1;
    ::Atom activeAtom = None;
    std::optional<unsigned long> activeChanged;
};

Noted& noted()
{
    static Noted state;
    return state;
}

// Server times are milliseconds in 32 bits that wrap around every 49 days.
bool later (unsigned long time, unsigned long than)
{
    return (std::int32_t) (std::uint32_t) (time - than) > 0;
}

// X11's event type of a key press; its name is the framework's class.
constexpr int keyPressEvent = 2;
static_assert (keyPressEvent + 1 == KeyRelease);

// The framework reads every event of its windows through this.
int nextEvent (::Display* x11, XEvent* event)
{
    auto& state = noted();
    const auto result = state.frameworksNextEvent (x11, event);

    if (x11 == xwindows::display())
    {
        if (event->type == keyPressEvent || event->type == KeyRelease)
            state.lastAction = event->xkey.time;
        else if (event->type == ButtonPress || event->type == ButtonRelease)
            state.lastAction = event->xbutton.time;
    }

    return result;
}

// Reads what the observer heard; with `upToNow`, first waits for the
// server's reply to a round trip, so that every change made before this
// call has been heard.
void readObserver (bool upToNow)
{
    auto& state = noted();

    if (state.observer == nullptr)
        return;

    auto* x = juce::X11Symbols::getInstance();

    if (upToNow)
        x->xSync (state.observer, False);

    while (x->xPending (state.observer) > 0)
    {
        XEvent event;
        state.frameworksNextEvent (state.observer, &event);

        if (event.type == PropertyNotify && event.xproperty.atom == state.activeAtom)
            state.activeChanged = event.xproperty.time;
    }
}

void openObserver (::Display* x11)
{
    auto& state = noted();
    auto* x = juce::X11Symbols::getInstance();

    // The display the framework opened, named as it names it.
    const auto* name = std::getenv ("DISPLAY");
    state.observer = x->xOpenDisplay (name != nullptr && *name != 0 ? name : ":0.0");

    if (state.observer == nullptr)
        return;

    state.activeAtom = juce::XWindowSystemUtilities::Atoms::getCreating (x11, "_NET_ACTIVE_WINDOW");
    x->xSelectInput (state.observer, x->xDefaultRootWindow (state.observer), PropertyChangeMask);
    x->xSync (state.observer, False);
    state.observerConnection = x->xConnectionNumber (state.observer);
    juce::LinuxEventLoop::registerFdCallback (state.observerConnection, [] (int)
                                              { readObserver (false); });
}

void closeObserver()
{
    auto& state = noted();

    if (state.observer == nullptr)
        return;

    juce::LinuxEventLoop::unregisterFdCallback (state.observerConnection);
    juce::X11Symbols::getInstance()->xCloseDisplay (state.observer);
    state.observer = nullptr;
    state.observerConnection = -1;
    state.activeChanged.reset();
}
} // namespace

MusicianWatch::MusicianWatch()
{
    auto& state = noted();
    auto* windowSystem = juce::XWindowSystem::getInstance();
    auto* x11 = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (x11 == nullptr || state.watches++ > 0)
        return;

    auto* x = juce::X11Symbols::getInstance();

    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;

        if (x->xNextEvent != &nextEvent)
        {
            state.frameworksNextEvent = x->xNextEvent;
            x->xNextEvent = &nextEvent;
        }
    }

    openObserver (x11);
}

MusicianWatch::~MusicianWatch()
{
    auto& state = noted();

    if (state.watches == 0 || --state.watches > 0)
        return;

    closeObserver();

    // What was noted stays: a later watch of the same display goes on from it.
    auto* x = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;

    if (x->xNextEvent == &nextEvent)
        x->xNextEvent = state.frameworksNextEvent;
}

bool musicianIsElsewhere()
{
    auto* x11 = xwindows::display();

    if (x11 == nullptr)
        return false;

    auto& state = noted();
    readObserver (true);

    // The active window as it stands after the last change heard: a change
    // heard while it was read is read again.
    auto active = xwindows::activeWindow (x11);

    for (int look = 0; look < 3; ++look)
    {
        const auto heard = state.activeChanged;
        readObserver (true);

        if (state.activeChanged == heard)
            break;

        active = xwindows::activeWindow (x11);
    }

    if (active == None || xwindows::belongsToThisProgram (x11, active))
        return false;

    if (! state.lastAction.has_value())
        return true;

    return state.activeChanged.has_value() && later (*state.activeChanged, *state.lastAction);
}

void markUserTime (juce::Component& dialog, bool musicianIsElsewhere)
{
    auto* x11 = xwindows::display();
    const auto window = xwindows::desktopWindowOf (dialog);

    if (window == None)
        return;

    const auto userTime = juce::XWindowSystemUtilities::Atoms::getCreating (x11, "_NET_WM_USER_TIME");
    unsigned long time = musicianIsElsewhere ? 0 : noted().lastAction.value_or (0);
    auto* x = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    x->xChangeProperty (x11, window, userTime, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*> (&time), 1);
    x->xFlush (x11);
}

bool takeKeyboardFromOwnWindows (juce::Component& window)
{
    const auto target = xwindows::viewableDesktopWindowOf (window);

    if (target == None)
        return false;

    auto* x11 = xwindows::display();
    auto* x = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    ::Window focused = None;
    int revertTo = 0;

    // No other client's request comes between the look and the move.
    x->xGrabServer (x11);
    x->xGetInputFocus (x11, &focused, &revertTo);
    const auto root = x->xDefaultRootWindow (x11);
    const auto nowhere = focused == None || focused == PointerRoot || focused == root || ! xwindows::isManagedOrInside (x11, focused);
    const auto moving = focused != target && (nowhere || xwindows::belongsToThisProgram (x11, focused));

    // The current time: the time of the event that gave our window the
    // keyboard may lie after the last time noted for this one, and the
    // server ignores a request dated before the last change.
    if (moving)
        x->xSetInputFocus (x11, target, RevertToParent, CurrentTime);

    x->xUngrabServer (x11);

    if (moving)
        x->xGetInputFocus (x11, &focused, &revertTo);
    else
        x->xFlush (x11);

    return focused == target;
}

bool placeUnderActiveApplication (juce::Component& window)
{
    const auto target = xwindows::viewableDesktopWindowOf (window);

    if (target == None)
        return false;

    auto* x11 = xwindows::display();
    const auto active = xwindows::activeWindow (x11);

    if (active == None || active == target || xwindows::belongsToThisProgram (x11, active))
        return false;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    XEvent configure {};
    auto& request = configure.xconfigurerequest;
    request.type = ConfigureRequest;
    request.display = x11;
    request.parent = juce::X11Symbols::getInstance()->xDefaultRootWindow (x11);
    request.window = target;
    request.above = active;
    request.detail = Below;
    request.value_mask = CWStackMode | CWSibling;
    xwindows::sendToWindowManager (x11, configure);

    // Some managers (xfwm4) restack a client's window only when asked
    // through the desktop's own request, in a task bar's name.
    if (const auto restack = juce::XWindowSystemUtilities::Atoms::getIfExists (x11, "_NET_RESTACK_WINDOW"); restack != None)
    {
        XEvent message {};
        auto& client = message.xclient;
        client.type = ClientMessage;
        client.display = x11;
        client.window = target;
        client.message_type = restack;
        client.format = 32;
        client.data.l[0] = 2;
        client.data.l[1] = (long) active;
        client.data.l[2] = Below;
        xwindows::sendToWindowManager (x11, message);
    }

    juce::X11Symbols::getInstance()->xFlush (x11);
    return true;
}

#else

MusicianWatch::MusicianWatch() = default;
MusicianWatch::~MusicianWatch() = default;

bool musicianIsElsewhere()
{
    return false;
}

void markUserTime (juce::Component&, bool)
{
}

bool takeKeyboardFromOwnWindows (juce::Component&)
{
    return false;
}

bool placeUnderActiveApplication (juce::Component&)
{
    return false;
}

#endif

} // namespace platform
