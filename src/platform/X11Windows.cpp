/*
 * Answers questions about windows on the framework's display connection: whether a window is, lies
 * inside or holds one of the framework's peers, which managed window encloses it, which window a
 * running manager names as active, and whether this process made it. Most look-ups walk parent
 * chains with XQueryTree, capped at 64 steps, and read properties of windows that may vanish
 * mid-query. Each such read runs inside an ErrorTrap, which swaps in a counting error handler for
 * its lifetime and nests through a shared depth, so a failure becomes None or false instead of
 * reaching the process's handler.
 */
#include "X11Windows.h"

#if JUCE_LINUX || JUCE_BSD

    #include <cstring>
    #include <unistd.h>

namespace platform::xwindows
{

::Display* display()
{
    // Does not create the window system: until the framework has one, there is no display.
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
}

namespace
{
struct TrappedErrors
{
    // Live traps; only the outermost one swaps the handler in and back out.
    int depth = 0;
    // Only ever grows and is shared by nested traps: each trap compares it with its own starting
    // value, so an error in an inner trap also fails every enclosing one.
    int count = 0;
    XErrorHandler processHandler = nullptr;
};

TrappedErrors& trapped()
{
    static TrappedErrors state;
    return state;
}

int countError (::Display*, XErrorEvent*)
{
    ++trapped().count;
    return 0;
}
} // namespace

ErrorTrap::ErrorTrap (::Display* display)
    : x11 (display)
{
    auto& state = trapped();
    auto* x = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;

    if (state.depth++ == 0)
    {
        // The sync first hands errors of earlier requests to the process's own handler, before the
        // counting one takes over.
        x->xSync (x11, False);
        state.processHandler = x->xSetErrorHandler (&countError);
    }

    errorsBefore = state.count;
}

ErrorTrap::~ErrorTrap()
{
    auto& state = trapped();
    auto* x = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;

    if (--state.depth == 0)
    {
        // Waits for this trap's requests, so their errors are counted here and not passed to the
        // restored handler.
        x->xSync (x11, False);
        x->xSetErrorHandler (state.processHandler);
    }
}

bool ErrorTrap::failed()
{
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    juce::X11Symbols::getInstance()->xSync (x11, False);
    // The sync waits for every reply, so an error from any earlier request has been counted by
    // now.
    return trapped().count != errorsBefore;
}

bool isFrameworksWindow (::Window window)
{
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        if ((::Window) juce::ComponentPeer::getPeer (i)->getNativeHandle() == window)
            return true;

    return false;
}

::Window desktopWindowOf (const juce::Component& component)
{
    auto* peer = component.getPeer();
    return display() != nullptr && peer != nullptr ? (::Window) peer->getNativeHandle() : None;
}

::Window viewableDesktopWindowOf (const juce::Component& component)
{
    const auto window = desktopWindowOf (component);

    if (window == None)
        return None;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    XWindowAttributes attributes;

    // A return of 0 means the query failed, for instance because the window has gone.
    if (juce::X11Symbols::getInstance()->xGetWindowAttributes (display(), window, &attributes) == 0 || attributes.map_state != IsViewable)
        return None;

    return window;
}

::Window parentBelowRoot (::Display* x11, ::Window window)
{
    const ErrorTrap trap (x11);
    auto* x = juce::X11Symbols::getInstance();
    ::Window root = None, parent = None;
    ::Window* children = nullptr;
    unsigned int count = 0;

    if (x->xQueryTree (x11, window, &root, &parent, &children, &count) == 0)
        return None;

    if (children != nullptr)
        x->xFree (children);

    // A top-level window, whose parent is the root, yields None, and that ends the callers' upward
    // walks.
    return parent != root ? parent : None;
}

namespace
{
bool hasProperty (::Display* x11, ::Window window, ::Atom property)
{
    const juce::XWindowSystemUtilities::GetXProperty value (x11, window, property, 0, 1, false, AnyPropertyType);
    return value.success && value.actualType != None;
}

// True when `window` is one of the framework's windows or lies inside one.
bool isInFrameworksWindow (::Display* x11, ::Window window)
{
    // Window trees are shallow; the bound only guards against a loop.
    for (int depth = 0; window != None && depth < 64; ++depth)
    {
        // Checks `window` itself first, then each ancestor.
        if (isFrameworksWindow (window))
            return true;

        window = parentBelowRoot (x11, window);
    }

    return false;
}

// True when `window` holds one of the framework's windows: walks up from
// each of them to the root window.
bool holdsFrameworksWindow (::Display* x11, ::Window window)
{
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
    {
        auto current = (::Window) juce::ComponentPeer::getPeer (i)->getNativeHandle();

        for (int depth = 0; current != None && depth < 64; ++depth)
        {
            // Starts at the peer's parent, so the peer itself never matches;
            // holdsFrameworksWindows checks that case first with isFrameworksWindow.
            current = parentBelowRoot (x11, current);

            if (current != None && current == window)
                return true;
        }
    }

    return false;
}

// The name the system gives this machine, as clients write it into
// WM_CLIENT_MACHINE.
const juce::String& machineName()
{
    static const juce::String name = []
    {
        char buffer[256] = {};
        // One byte is held back so the buffer still ends in a zero when the name is cut short.
        // Computed once; an error gives an empty name.
        return gethostname (buffer, sizeof (buffer) - 1) == 0 ? juce::String::fromUTF8 (buffer) : juce::String();
    }();

    return name;
}

// A process id is meaningful on its own machine only (EWMH): a window that
// names another machine in WM_CLIENT_MACHINE is another process's. Toolkits
// write both; the framework writes only the process id, so a host built on
// it states no machine.
bool madeByThisProcess (::Display* x11, ::Window window)
{
    const auto pidAtom = juce::XWindowSystemUtilities::Atoms::getIfExists (x11, "_NET_WM_PID");

    // A window without _NET_WM_PID, or with another process's id, is never this process's.
    if (pidAtom == None || cardinalProperty (x11, window, pidAtom, XA_CARDINAL) != (unsigned long) getpid())
        return false;

    ErrorTrap trap (x11);
    // Up to 64 items of 32 bits, which is 256 bytes of name.
    const juce::XWindowSystemUtilities::GetXProperty machine (x11, window, XA_WM_CLIENT_MACHINE, 0, 64, false, XA_STRING);

    if (trap.failed())
        return false;

    // No machine stated, as the framework writes it: the process id alone decides.
    if (machine.actualType == None)
        return true;

    if (! machine.success || machine.actualFormat != 8)
        return false;

    const auto* letters = reinterpret_cast<const char*> (machine.data);
    // strnlen bounds the name by the item count, since the property need not end in a zero.
    const auto written = juce::String::fromUTF8 (letters, (int) strnlen (letters, machine.numItems));
    return written == machineName();
}
} // namespace

namespace
{
// The nearest of `window` and its ancestors that carries WM_STATE; None when
// none does.
::Window nearestManaged (::Display* x11, ::Window window)
{
    const auto wmState = juce::XWindowSystemUtilities::Atoms::getIfExists (x11, "WM_STATE");

    for (int depth = 0; wmState != None && window != None && depth < 64; ++depth)
    {
        if (hasProperty (x11, window, wmState))
            return window;

        window = parentBelowRoot (x11, window);
    }

    return None;
}

::Window outermostBelowRoot (::Display* x11, ::Window window)
{
    for (int depth = 0; depth < 64; ++depth)
    {
        const auto parent = parentBelowRoot (x11, window);

        // Stops at a top-level window, or at one the server no longer knows, and returns the last
        // window reached.
        if (parent == None)
            break;

        window = parent;
    }

    return window;
}
} // namespace

::Window managedWindowHolding (::Display* x11, ::Window window)
{
    const ErrorTrap trap (x11);
    const auto managed = nearestManaged (x11, window);
    // Example: a toolkit's focus window inside a managed top-level window gives that top-level
    // window; with no manager, it gives the outermost ancestor below the root.
    return managed != None ? managed : outermostBelowRoot (x11, window);
}

bool isManagedOrInside (::Display* x11, ::Window window)
{
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    const ErrorTrap trap (x11);
    return nearestManaged (x11, window) != None;
}

std::optional<unsigned long> cardinalProperty (::Display* x11, ::Window window, ::Atom property, ::Atom type)
{
    const ErrorTrap trap (x11);
    const juce::XWindowSystemUtilities::GetXProperty value (x11, window, property, 0, 1, false, type);

    // Xlib returns format-32 items as longs, so the item is read as an unsigned long.
    if (value.success && value.actualFormat == 32 && value.numItems == 1 && value.data != nullptr)
        return *reinterpret_cast<const unsigned long*> (value.data);

    return std::nullopt;
}

bool windowManagerRuns (::Display* x11)
{
    const auto check = juce::XWindowSystemUtilities::Atoms::getIfExists (x11, "_NET_SUPPORTING_WM_CHECK");

    if (check == None)
        return false;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    const ErrorTrap trap (x11);
    const auto root = juce::X11Symbols::getInstance()->xDefaultRootWindow (x11);
    const auto named = cardinalProperty (x11, root, check, XA_WINDOW);
    // The root names a check window, and that window must name itself; the leftover property of a
    // manager that has ended names a window that is gone, and reading from it fails.
    return named.has_value() && *named != None && cardinalProperty (x11, (::Window) *named, check, XA_WINDOW) == named;
}

::Window activeWindow (::Display* x11)
{
    const auto atom = juce::XWindowSystemUtilities::Atoms::getIfExists (x11, "_NET_ACTIVE_WINDOW");

    if (atom == None)
        return None;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    const ErrorTrap trap (x11);
    const auto root = juce::X11Symbols::getInstance()->xDefaultRootWindow (x11);

    // Checked before the property is read, so the active window left behind by an ended manager is
    // never returned.
    if (! windowManagerRuns (x11))
        return None;

    return (::Window) cardinalProperty (x11, root, atom, XA_WINDOW).value_or (None);
}

bool holdsFrameworksWindows (::Display* x11, ::Window window)
{
    if (window == None || window == PointerRoot)
        return false;

    if (isFrameworksWindow (window))
        return true;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    const ErrorTrap trap (x11);
    return isInFrameworksWindow (x11, window) || holdsFrameworksWindow (x11, window);
}

bool belongsToThisProgram (::Display* x11, ::Window window)
{
    if (window == None || window == PointerRoot)
        return false;

    // The framework's windows are checked first; only after that is _NET_WM_PID read, on the
    // window and on the managed window that holds it.
    if (holdsFrameworksWindows (x11, window))
        return true;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    const ErrorTrap trap (x11);

    // The keyboard may sit in a window inside the one the manager manages (a
    // toolkit's own focus window), and the process writes its id on that one.
    return madeByThisProcess (x11, window) || madeByThisProcess (x11, managedWindowHolding (x11, window));
}

} // namespace platform::xwindows

#endif
