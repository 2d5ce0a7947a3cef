// Exposes the framework's X11 interface (only where it has one).
#include "X11Windows.h"

#include "DialogFocus.h"

#include "X11Hooks.h"
#include "X11ServerHold.h"
#include "X11Watch.h"

namespace platform
{

#if JUCE_LINUX || JUCE_BSD

namespace
{
int& watches()
{
    static int count = 0;
    return count;
}

// The window manager activated a window after the musician's last key or
// click in the framework's windows.
bool activatedSinceTheLastAction()
{
    const auto changed = xwatch::activeChanged();
    const auto acted = xwatch::lastAction();
    return changed.has_value() && (! acted.has_value() || xwatch::later (*changed, *acted));
}

// The musician moved to this window of the program after the last key or
// click in the framework's windows.
bool musicianWentTo (::Display* x11, ::Window window)
{
    return activatedSinceTheLastAction()
           && xwindows::managedWindowHolding (x11, window) == xwindows::managedWindowHolding (x11, xwindows::activeWindow (x11));
}

// The musician's last move was to a window of the program that holds none
// of the framework's (a host's main window), which keeps the keyboard.
bool musicianWentToAHostWindow (::Display* x11)
{
    if (! activatedSinceTheLastAction())
        return false;

    const auto active = xwindows::activeWindow (x11);
    return active != None && ! xwindows::holdsFrameworksWindows (x11, active) && xwindows::belongsToThisProgram (x11, active);
}

// Where the keyboard may be taken from (see takeKeyboardFromOwnWindows).
bool mayTakeKeyboardFrom (::Display* x11, ::Window focused)
{
    const auto root = juce::X11Symbols::getInstance()->xDefaultRootWindow (x11);

    if (focused == None || focused == PointerRoot || focused == root || ! xwindows::isManagedOrInside (x11, focused))
        return true;

    if (xwindows::holdsFrameworksWindows (x11, focused))
        return true;

    return xwindows::belongsToThisProgram (x11, focused) && ! musicianWentTo (x11, focused);
}
} // namespace

MusicianWatch::MusicianWatch()
{
    // Opens the display if nothing has yet: the watch comes before the
    // windows it watches.
    auto* windowSystem = juce::XWindowSystem::getInstance();
    auto* x11 = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (x11 == nullptr)
        return;

    watching = true;

    if (watches()++ > 0)
        return;

    xhooks::install();
    xwatch::open (x11);
}

MusicianWatch::~MusicianWatch()
{
    // The hooks stay: another window may be kept off the screen, and what
    // was noted goes on for a later watch of the same display.
    if (watching && --watches() == 0)
        xwatch::close();
}

bool musicianIsElsewhere()
{
    auto* x11 = xwindows::display();

    if (x11 == nullptr)
        return false;

    xwatch::read (true);

    // The active window as it stands after the last change heard: a change
    // heard while it was read is read again.
    auto active = xwindows::activeWindow (x11);

    for (int look = 0; look < 3; ++look)
    {
        const auto heard = xwatch::activeChanged();
        xwatch::read (true);

        if (xwatch::activeChanged() == heard)
            break;

        active = xwindows::activeWindow (x11);
    }

    if (active == None || xwindows::belongsToThisProgram (x11, active))
        return false;

    const auto acted = xwatch::lastAction();

    if (! acted.has_value())
        return true;

    const auto changed = xwatch::activeChanged();
    return changed.has_value() && xwatch::later (*changed, *acted);
}

void markUserTime (juce::Component& dialog, bool musicianIsElsewhere)
{
    auto* x11 = xwindows::display();
    const auto window = xwindows::desktopWindowOf (dialog);

    if (window == None)
        return;

    unsigned long time = 0;

    if (! musicianIsElsewhere && ! musicianWentToAHostWindow (x11))
        time = xwatch::musiciansTime (x11).value_or (0);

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
    xwatch::read (true);

    const xwindows::ServerHeld held (x11);
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    ::Window focused = None;
    int revertTo = 0;
    x->xGetInputFocus (x11, &focused, &revertTo);

    if (focused == target || ! mayTakeKeyboardFrom (x11, focused))
        return focused == target;

    return xhooks::moveKeyboardTo (x11, target);
}

bool focusInsideItsWindow (juce::Component& component)
{
    auto* peer = component.getPeer();

    if (peer == nullptr || xwindows::display() == nullptr || ! component.isShowing())
        return false;

    if (peer->isFocused() && ! component.hasKeyboardFocus (true))
        component.grabKeyboardFocus();

    return component.hasKeyboardFocus (true);
}

void keyboardGoesBackTo (juce::Component& window, const juce::Component& origin)
{
    xhooks::install();
    xhooks::keyboardGoesBackTo (xwindows::desktopWindowOf (window), xwindows::desktopWindowOf (origin));
}

void keepOffScreen (juce::Component& window)
{
    const auto target = xwindows::desktopWindowOf (window);

    if (target == None)
        return;

    xhooks::install();
    xhooks::keepOffScreen (target);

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

    if (target == None || ! xhooks::stopKeepingOffScreen (target))
        return;

    if (window.isVisible())
    {
        auto* x11 = xwindows::display();
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        xhooks::mapWindow (x11, target);
        juce::X11Symbols::getInstance()->xFlush (x11);
    }
}

void forgetOffScreen (juce::Component& window)
{
    xhooks::stopKeepingOffScreen (xwindows::desktopWindowOf (window));
}

bool windowManagerRuns()
{
    auto* x11 = xwindows::display();
    return x11 != nullptr && xwindows::windowManagerRuns (x11);
}

int activeWindowChanges()
{
    xwatch::read (false);
    return xwatch::activeChanges();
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

void keyboardGoesBackTo (juce::Component&, const juce::Component&)
{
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

bool windowManagerRuns()
{
    return false;
}

int activeWindowChanges()
{
    return 0;
}

#endif

} // namespace platform
