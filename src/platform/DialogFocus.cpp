// Exposes the framework's X11 interface (only where it has one).
#include "X11Windows.h"

#include "DialogFocus.h"

#include <cstdint>
#include <cstdlib>
#include <set>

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
    juce::X11Symbols::XMapWindow frameworksMapWindow = nullptr;

    // Windows the framework takes for shown that stay off the screen.
    std::set<::Window> keptOffScreen;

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
    int activeChanges = 0;

    // How deep the calls that hold the server to this program alone are.
    int serverHolds = 0;
};

Noted& noted()
{
    static Noted state;
    return state;
}

// While one lives, the display server serves this program's connection
// alone: the look at where the keyboard is and what is done about it are
// one step, with no other client's request (the window manager's switch to
// another program) between them. Nests; message thread only. Nothing done
// while one lives may wait on another connection: its requests would wait
// for this one to end.
class ServerHeld final
{
public:
    explicit ServerHeld (::Display* x11)
        : display (x11)
    {
        if (noted().serverHolds++ == 0)
        {
            const juce::XWindowSystemUtilities::ScopedXLock lock;
            juce::X11Symbols::getInstance()->xGrabServer (display);
        }
    }

    ~ServerHeld()
    {
        if (--noted().serverHolds == 0)
        {
            const juce::XWindowSystemUtilities::ScopedXLock lock;
            juce::X11Symbols::getInstance()->xUngrabServer (display);
            juce::X11Symbols::getInstance()->xFlush (display);
        }
    }

    ServerHeld (const ServerHeld&) = delete;
    ServerHeld& operator= (const ServerHeld&) = delete;

private:
    ::Display* display;
};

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

// The framework shows its windows through this.
void mapWindow (::Display* x11, ::Window window)
{
    auto& state = noted();

    if (x11 != xwindows::display() || state.keptOffScreen.count (window) == 0)
        state.frameworksMapWindow (x11, window);
}

// Puts the hooks above in place: nothing changes until a window is kept off
// the screen or a watch notes something.
void hookFramework()
{
    auto& state = noted();
    auto* x = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;

    if (x->xNextEvent != &nextEvent)
    {
        state.frameworksNextEvent = x->xNextEvent;
        x->xNextEvent = &nextEvent;
    }

    if (x->xMapWindow != &mapWindow)
    {
        state.frameworksMapWindow = x->xMapWindow;
        x->xMapWindow = &mapWindow;
    }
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
        {
            state.activeChanged = event.xproperty.time;
            ++state.activeChanges;
        }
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

    if (x11 == nullptr)
        return;

    watching = true;

    if (state.watches++ > 0)
        return;

    hookFramework();
    openObserver (x11);
}

MusicianWatch::~MusicianWatch()
{
    auto& state = noted();

    if (! watching || --state.watches > 0)
        return;

    // The hooks stay: another window may be kept off the screen, and what
    // was noted goes on for a later watch of the same display.
    closeObserver();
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

    // The musician's last move in the program: an action in the framework's
    // windows, or coming back to one of the program's windows since.
    const auto& state = noted();
    auto time = state.lastAction.value_or (0);

    if (state.activeChanged.has_value() && (! state.lastAction.has_value() || later (*state.activeChanged, *state.lastAction))
        && xwindows::belongsToThisProgram (x11, xwindows::activeWindow (x11)))
        time = *state.activeChanged;

    if (musicianIsElsewhere)
        time = 0;

    const auto userTime = juce::XWindowSystemUtilities::Atoms::getCreating (x11, "_NET_WM_USER_TIME");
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
    ::Window focused = None;
    int revertTo = 0;
    bool moving = false;

    {
        const ServerHeld held (x11);
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        x->xGetInputFocus (x11, &focused, &revertTo);
        const auto root = x->xDefaultRootWindow (x11);
        const auto nowhere = focused == None || focused == PointerRoot || focused == root || ! xwindows::isManagedOrInside (x11, focused);
        moving = focused != target && (nowhere || xwindows::belongsToThisProgram (x11, focused));

        // The current time: the time of the event that gave our window the
        // keyboard may lie after the last time noted for this one, and the
        // server ignores a request dated before the last change.
        if (moving)
            x->xSetInputFocus (x11, target, RevertToParent, CurrentTime);
    }

    if (moving)
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        x->xGetInputFocus (x11, &focused, &revertTo);
    }

    return focused == target;
}

bool focusInsideItsWindow (juce::Component& component)
{
    auto* peer = component.getPeer();
    auto* x11 = xwindows::display();

    if (peer == nullptr || x11 == nullptr || ! component.isShowing())
        return false;

    // The framework looks again before it hands the component the focus, and
    // asks the server to move the keyboard (at the current time, for a
    // window it never stamped) when its window has lost it since this look.
    // With the server held, both looks see the same.
    {
        const ServerHeld held (x11);

        if (peer->isFocused() && ! component.hasKeyboardFocus (true))
            component.grabKeyboardFocus();
    }

    return component.hasKeyboardFocus (true);
}

void keepOffScreen (juce::Component& window)
{
    const auto target = xwindows::desktopWindowOf (window);

    if (target == None)
        return;

    hookFramework();
    noted().keptOffScreen.insert (target);

    // Withdrawn as ICCCM has clients withdraw a window, in case it
    // was shown: unmapped, and said so to the window manager.
    auto* x11 = xwindows::display();
    auto* x = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    const auto root = x->xDefaultRootWindow (x11);
    x->xUnmapWindow (x11, target);

    XEvent unmap {};
    unmap.xunmap.type = UnmapNotify;
    unmap.xunmap.display = x11;
    unmap.xunmap.event = root;
    unmap.xunmap.window = target;
    unmap.xunmap.from_configure = False;
    x->xSendEvent (x11, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &unmap);
    x->xFlush (x11);
}

void showOnScreenAgain (juce::Component& window)
{
    const auto target = xwindows::desktopWindowOf (window);
    auto& state = noted();

    if (target == None || state.keptOffScreen.erase (target) == 0)
        return;

    if (window.isVisible())
    {
        auto* x11 = xwindows::display();
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        state.frameworksMapWindow (x11, target);
        juce::X11Symbols::getInstance()->xFlush (x11);
    }
}

void forgetOffScreen (juce::Component& window)
{
    noted().keptOffScreen.erase (xwindows::desktopWindowOf (window));
}

int activeWindowChanges()
{
    readObserver (false);
    return noted().activeChanges;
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

bool focusInsideItsWindow (juce::Component& component)
{
    if (auto* peer = component.getPeer(); peer != nullptr && component.isShowing() && peer->isFocused() && ! component.hasKeyboardFocus (true))
        component.grabKeyboardFocus();

    return component.hasKeyboardFocus (true);
}

void keepOffScreen (juce::Component&)
{
}

void showOnScreenAgain (juce::Component&)
{
}

void forgetOffScreen (juce::Component&)
{
}

int activeWindowChanges()
{
    return 0;
}

#endif

} // namespace platform
