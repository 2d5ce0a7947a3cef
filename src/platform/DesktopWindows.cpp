// Exposes the framework's X11 interface (only where it has one).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "DesktopWindows.h"
#include "WindowEvents.h"

#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>

namespace platform
{

#if JUCE_LINUX || JUCE_BSD

namespace
{
::Display* display()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
}

// The windows held, with the size each is held at (device pixels).
std::map<::Window, juce::Point<int>>& heldWindows()
{
    static std::map<::Window, juce::Point<int>> windows;
    return windows;
}

juce::X11Symbols::XSetWMNormalHints frameworksSetNormalHints = nullptr;
juce::X11Symbols::XMoveResizeWindow frameworksMoveResizeWindow = nullptr;

// True while the window manager holds the window fullscreen or maximised:
// it then sizes and places the window itself, whatever the hints say.
bool managerHolds (::Display* x11, ::Window window)
{
    const auto state = juce::XWindowSystemUtilities::Atoms::getIfExists (x11, "_NET_WM_STATE");

    if (state == None)
        return false;

    const ::Atom holding[] = { juce::XWindowSystemUtilities::Atoms::getIfExists (x11, "_NET_WM_STATE_FULLSCREEN"),
                               juce::XWindowSystemUtilities::Atoms::getIfExists (x11, "_NET_WM_STATE_MAXIMIZED_VERT"),
                               juce::XWindowSystemUtilities::Atoms::getIfExists (x11, "_NET_WM_STATE_MAXIMIZED_HORZ") };

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    const juce::XWindowSystemUtilities::GetXProperty property (x11, window, state, 0, 64, false, XA_ATOM);

    if (! property.success || property.actualFormat != 32 || property.data == nullptr)
        return false;

    const auto* atoms = reinterpret_cast<const unsigned long*> (property.data);

    for (unsigned long i = 0; i < property.numItems; ++i)
        for (const auto atom : holding)
            if (atom != None && atoms[i] == atom)
                return true;

    return false;
}

// JUCE 7 writes a window's normal hints through this each time it places the
// window: first the window's present size as its smallest and largest, then
// where and how large only, which leaves the window manager free to resize
// and maximise it. It also places a window anew on its own, right after
// making the window and whenever it has let its picture go after a few
// seconds without painting, without telling the window's listeners, and then
// at whatever size the window manager gave it. So every write for a held
// window gets the size held as both the smallest and the largest.
//
// While the manager holds the window, a place or a size in the hints would
// be taken for where the window goes once the manager lets go (icewm keeps
// it): only the size held is written then.
void setNormalHints (::Display* x11, ::Window window, XSizeHints* hints)
{
    const auto found = heldWindows().find (window);

    if (hints != nullptr && found != heldWindows().end())
    {
        hints->flags |= PMinSize | PMaxSize;
        hints->min_width = hints->max_width = found->second.x;
        hints->min_height = hints->max_height = found->second.y;

        if (managerHolds (x11, window))
            hints->flags &= ~(USPosition | USSize | PPosition | PSize);
    }

    frameworksSetNormalHints (x11, window, hints);
}

// The framework places a window through this. A held window that the manager
// holds stays where the manager put it: a request to move it would become its
// place for after (icewm keeps it).
void moveResizeWindow (::Display* x11, ::Window window, int x, int y, unsigned int width, unsigned int height)
{
    if (heldWindows().count (window) != 0 && managerHolds (x11, window))
        return;

    frameworksMoveResizeWindow (x11, window, x, y, width, height);
}

void writeFixedSize (::Display* x11, ::Window window, juce::Rectangle<int> bounds)
{
    auto* x = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;

    if (x->xSetWMNormalHints != &setNormalHints)
    {
        frameworksSetNormalHints = x->xSetWMNormalHints;
        x->xSetWMNormalHints = &setNormalHints;
    }

    if (x->xMoveResizeWindow != &moveResizeWindow)
    {
        frameworksMoveResizeWindow = x->xMoveResizeWindow;
        x->xMoveResizeWindow = &moveResizeWindow;
    }

    if (auto* hints = x->xAllocSizeHints())
    {
        hints->flags = USPosition | USSize;
        hints->x = bounds.getX();
        hints->y = bounds.getY();
        hints->width = bounds.getWidth();
        hints->height = bounds.getHeight();
        x->xSetWMNormalHints (x11, window, hints);
        x->xFree (hints);
    }

    x->xFlush (x11);
}

// The parent of `window`; None for a window of the root, or when the server
// knows no such window.
::Window parentBelowRoot (::Display* x11, ::Window window)
{
    auto* x = juce::X11Symbols::getInstance();
    ::Window root = None, parent = None;
    ::Window* children = nullptr;
    unsigned int count = 0;

    if (x->xQueryTree (x11, window, &root, &parent, &children, &count) == 0)
        return None;

    if (children != nullptr)
        x->xFree (children);

    return parent != root ? parent : None;
}

// True when `window` is one of this program's windows or holds one: walks
// up from each of them to the root window.
bool isOrHoldsOwnWindow (::Display* x11, ::Window window)
{
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        if ((::Window) juce::ComponentPeer::getPeer (i)->getNativeHandle() == window)
            return true;

    const juce::XWindowSystemUtilities::ScopedXLock lock;

    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
    {
        auto current = (::Window) juce::ComponentPeer::getPeer (i)->getNativeHandle();

        // Window trees are shallow; the bound only guards against a loop.
        for (int depth = 0; current != None && depth < 64; ++depth)
        {
            current = parentBelowRoot (x11, current);

            if (current != None && current == window)
                return true;
        }
    }

    return false;
}
} // namespace

void FixedWindowSize::hold (void* handle, juce::Rectangle<int> bounds)
{
    auto* x11 = display();

    if (x11 == nullptr || handle == nullptr)
        return;

    heldWindows()[(::Window) handle] = { bounds.getWidth(), bounds.getHeight() };
    writeFixedSize (x11, (::Window) handle, bounds);
}

void FixedWindowSize::release (void* handle)
{
    heldWindows().erase ((::Window) handle);
}

bool FixedWindowSize::managerHoldsSize (void* handle)
{
    auto* x11 = display();
    return x11 != nullptr && handle != nullptr && managerHolds (x11, (::Window) handle);
}

bool anotherApplicationIsActive()
{
    auto* x11 = display();

    if (x11 == nullptr)
        return false;

    const auto atom = juce::XWindowSystemUtilities::Atoms::getIfExists (x11, "_NET_ACTIVE_WINDOW");

    if (atom == None)
        return false;

    ::Window active = None;

    {
        const juce::XWindowSystemUtilities::GetXProperty property (x11, juce::X11Symbols::getInstance()->xDefaultRootWindow (x11), atom, 0, 1, false, XA_WINDOW);

        if (property.success && property.actualFormat == 32 && property.numItems == 1 && property.data != nullptr)
            active = static_cast<::Window> (*reinterpret_cast<const unsigned long*> (property.data));
    }

    return active != None && ! isOrHoldsOwnWindow (x11, active);
}

//==============================================================================
namespace
{
bool hasProperty (::Display* x11, ::Window window, Atom property)
{
    const juce::XWindowSystemUtilities::GetXProperty value (x11, window, property, 0, 1, false, AnyPropertyType);
    return value.success && value.actualType != None;
}

// The window the window manager manages that holds `window` (or is it): the
// nearest of its ancestors that carries WM_STATE, which the manager writes on
// every window it manages (its own frames carry none). Without a manager, the
// outermost ancestor below the root.
::Window managedWindowHolding (::Display* x11, ::Window window)
{
    const auto wmState = juce::XWindowSystemUtilities::Atoms::getIfExists (x11, "WM_STATE");
    auto current = window;

    // Window trees are shallow; the bound only guards against a loop.
    for (int depth = 0; depth < 64; ++depth)
    {
        if (wmState != None && hasProperty (x11, current, wmState))
            return current;

        const auto parent = parentBelowRoot (x11, current);

        if (parent == None)
            break;

        current = parent;
    }

    return current;
}

// True when `window` is one of this program's windows or lies inside one.
bool isInOwnWindow (::Display* x11, ::Window window)
{
    for (int depth = 0; window != None && depth < 64; ++depth)
    {
        for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
            if ((::Window) juce::ComponentPeer::getPeer (i)->getNativeHandle() == window)
                return true;

        window = parentBelowRoot (x11, window);
    }

    return false;
}
} // namespace

unsigned long managedWindowOf (const juce::Component& component)
{
    auto* x11 = display();
    auto* peer = component.getPeer();

    if (x11 == nullptr || peer == nullptr)
        return None;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    return managedWindowHolding (x11, (::Window) peer->getNativeHandle());
}

bool makeDialogOf (unsigned long window, unsigned long owner)
{
    auto* x11 = display();

    if (x11 == nullptr || window == None || owner == None || window == owner)
        return false;

    auto* x = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    ::Window ownerWindow = owner;
    x->xChangeProperty (x11, (::Window) window, XA_WM_TRANSIENT_FOR, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*> (&ownerWindow), 1);
    x->xFlush (x11);
    return true;
}

bool makeDialogOf (juce::Component& dialog, const juce::Component& owner)
{
    auto* dialogPeer = dialog.getPeer();

    if (dialogPeer == nullptr || dialogPeer == owner.getPeer())
        return false;

    return makeDialogOf ((unsigned long) (::Window) dialogPeer->getNativeHandle(), managedWindowOf (owner));
}

namespace
{
// The first line of one of the kernel's files about a process. Read as a
// stream: the kernel gives these files no size.
juce::String processFile (unsigned long pid, const char* name)
{
    std::ifstream file ("/proc/" + std::to_string (pid) + "/" + name);
    std::string line;
    std::getline (file, line);
    return juce::String::fromUTF8 (line.c_str());
}

// The parent of a process: the second field after the command, which sits in
// parentheses and may hold any character.
pid_t parentOf (unsigned long pid)
{
    const auto afterCommand = processFile (pid, "stat").fromLastOccurrenceOf (")", false, false).trim();
    return (pid_t) juce::StringArray::fromTokens (afterCommand, " ", {})[1].getIntValue();
}
} // namespace

std::vector<unsigned long> childProcessWindows (const juce::StringArray& programs)
{
    auto* x11 = display();
    std::vector<unsigned long> windows;

    if (x11 == nullptr)
        return windows;

    const auto clients = juce::XWindowSystemUtilities::Atoms::getIfExists (x11, "_NET_CLIENT_LIST");
    const auto pidAtom = juce::XWindowSystemUtilities::Atoms::getIfExists (x11, "_NET_WM_PID");

    if (clients == None || pidAtom == None)
        return windows;

    auto* x = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    const juce::XWindowSystemUtilities::GetXProperty list (x11, x->xDefaultRootWindow (x11), clients, 0, 4096, false, XA_WINDOW);

    if (! list.success || list.actualFormat != 32 || list.data == nullptr)
        return windows;

    const auto self = getpid();

    for (unsigned long i = 0; i < list.numItems; ++i)
    {
        const auto window = reinterpret_cast<const unsigned long*> (list.data)[i];
        const juce::XWindowSystemUtilities::GetXProperty pid (x11, (::Window) window, pidAtom, 0, 1, false, XA_CARDINAL);

        if (pid.success && pid.actualFormat == 32 && pid.numItems == 1 && pid.data != nullptr)
        {
            const auto process = *reinterpret_cast<const unsigned long*> (pid.data);

            if (process != (unsigned long) self && parentOf (process) == self && programs.contains (processFile (process, "comm")))
                windows.push_back (window);
        }
    }

    return windows;
}

void activateWindow (unsigned long window)
{
    auto* x11 = display();
    const auto active = x11 != nullptr ? juce::XWindowSystemUtilities::Atoms::getIfExists (x11, "_NET_ACTIVE_WINDOW") : None;

    if (active == None || window == None)
        return;

    auto* x = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;

    XClientMessageEvent message {};
    message.type = ClientMessage;
    message.display = x11;
    message.window = (::Window) window;
    message.message_type = active;
    message.format = 32;
    // As a task bar asks: the musician asked for the window with a click, and
    // a request in the program's own name may be refused as focus stealing.
    message.data.l[0] = 2;
    message.data.l[1] = CurrentTime;

    x->xSendEvent (x11, x->xDefaultRootWindow (x11), False, SubstructureRedirectMask | SubstructureNotifyMask, reinterpret_cast<XEvent*> (&message));
    x->xFlush (x11);
}

void keepFromKeyboardWhenShown (juce::Component& window)
{
    auto* x11 = display();
    auto* peer = window.getPeer();
    const auto userTime = x11 != nullptr ? juce::XWindowSystemUtilities::Atoms::getCreating (x11, "_NET_WM_USER_TIME") : None;

    if (peer == nullptr || userTime == None)
        return;

    auto* x = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    unsigned long none = 0;
    x->xChangeProperty (x11, (::Window) peer->getNativeHandle(), userTime, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*> (&none), 1);
    x->xFlush (x11);
}

namespace
{
// `window`'s desktop window, or None without a display or before the
// window is on the desktop.
::Window desktopWindowOf (juce::Component& window)
{
    auto* peer = window.getPeer();
    return display() != nullptr && peer != nullptr ? (::Window) peer->getNativeHandle() : None;
}

void askToLower (::Display* x11, ::Window window)
{
    auto* x = juce::X11Symbols::getInstance();
    const auto root = x->xDefaultRootWindow (x11);

    XConfigureRequestEvent request {};
    request.type = ConfigureRequest;
    request.display = x11;
    request.parent = root;
    request.window = window;
    request.above = None;
    request.detail = Below;
    request.value_mask = CWStackMode;
    x->xSendEvent (x11, root, False, SubstructureRedirectMask | SubstructureNotifyMask, reinterpret_cast<XEvent*> (&request));

    // Some managers (xfwm4) restack a client's window only when asked
    // through the desktop's own request, in a task bar's name.
    if (const auto restack = juce::XWindowSystemUtilities::Atoms::getIfExists (x11, "_NET_RESTACK_WINDOW"); restack != None)
    {
        XClientMessageEvent message {};
        message.type = ClientMessage;
        message.display = x11;
        message.window = window;
        message.message_type = restack;
        message.format = 32;
        message.data.l[0] = 2;
        message.data.l[1] = None;
        message.data.l[2] = Below;
        x->xSendEvent (x11, root, False, SubstructureRedirectMask | SubstructureNotifyMask, reinterpret_cast<XEvent*> (&message));
    }
}
} // namespace

bool lowerWhenOnScreen (juce::Component& window)
{
    const auto target = desktopWindowOf (window);

    if (target == None)
        return false;

    auto* x11 = display();
    auto* x = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    XWindowAttributes attributes;

    if (x->xGetWindowAttributes (x11, target, &attributes) == 0 || attributes.map_state != IsViewable)
        return false;

    // Managers that raise a dialog raise the window it belongs to with it
    // (xfwm4), and keep a dialog above that window: both go down, that
    // window first.
    ::Window owner = None;

    {
        const juce::XWindowSystemUtilities::GetXProperty property (x11, target, XA_WM_TRANSIENT_FOR, 0, 1, false, XA_WINDOW);

        if (property.success && property.actualFormat == 32 && property.numItems == 1 && property.data != nullptr)
            owner = static_cast<::Window> (*reinterpret_cast<const unsigned long*> (property.data));
    }

    if (owner != None)
        askToLower (x11, owner);

    askToLower (x11, target);
    x->xFlush (x11);
    return true;
}

bool takeKeyboardFromOwnWindows (juce::Component& window)
{
    const auto target = desktopWindowOf (window);

    if (target == None)
        return false;

    auto* x11 = display();
    auto* x = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    ::Window focused = None;
    int revertTo = 0;
    x->xGetInputFocus (x11, &focused, &revertTo);

    if (focused == target)
        return true;

    if (focused == None || focused == PointerRoot || ! (isInOwnWindow (x11, focused) || isOrHoldsOwnWindow (x11, focused)))
        return false;

    XWindowAttributes attributes;

    if (x->xGetWindowAttributes (x11, target, &attributes) == 0 || attributes.map_state != IsViewable)
        return false;

    // The current time: the time of the event that gave our window the
    // keyboard may lie after the last time the framework noted for this one,
    // and the server ignores a request dated before the last change.
    x->xSetInputFocus (x11, target, RevertToParent, CurrentTime);
    x->xGetInputFocus (x11, &focused, &revertTo);
    return focused == target;
}

#else

void FixedWindowSize::hold (void*, juce::Rectangle<int>)
{
}

void FixedWindowSize::release (void*)
{
}

bool FixedWindowSize::managerHoldsSize (void*)
{
    return false;
}

bool anotherApplicationIsActive()
{
    return false;
}

unsigned long managedWindowOf (const juce::Component&)
{
    return 0;
}

bool makeDialogOf (unsigned long, unsigned long)
{
    return false;
}

bool makeDialogOf (juce::Component&, const juce::Component&)
{
    return false;
}

std::vector<unsigned long> childProcessWindows (const juce::StringArray&)
{
    return {};
}

void activateWindow (unsigned long)
{
}

void keepFromKeyboardWhenShown (juce::Component&)
{
}

bool lowerWhenOnScreen (juce::Component&)
{
    return false;
}

bool takeKeyboardFromOwnWindows (juce::Component&)
{
    return false;
}

#endif

FixedWindowSize::FixedWindowSize (juce::Component& contentToHold)
    : content (contentToHold)
{
    content.addComponentListener (this);
    update();
}

FixedWindowSize::~FixedWindowSize()
{
    stopTimer();
    watch (nullptr);
    content.removeComponentListener (this);
}

void FixedWindowSize::setContentSize (int width, int height)
{
    contentSize = juce::Point<int> { width, height };
    restores = 0;

    // The framework writes the window's hints while it places the window at
    // the new size: the size held must be the new one by then, or the window
    // manager would keep the window at the old.
    if (held != nullptr)
    {
        heldSize = heldWindowSize();
        hold (held, juce::Desktop::getInstance().getDisplays().logicalToPhysical (window->getBounds().withSize (heldSize.x, heldSize.y)));
    }

    content.setSize (width, height);
    keepSize();
}

void FixedWindowSize::componentParentHierarchyChanged (juce::Component&) { update(); }

void FixedWindowSize::componentMovedOrResized (juce::Component& moved, bool, bool wasResized)
{
    if (&moved == window && wasResized)
        keepSize();
}

void FixedWindowSize::componentBeingDeleted (juce::Component& deleted)
{
    if (&deleted == window)
        watch (nullptr);
}

void FixedWindowSize::update()
{
    auto* top = content.getTopLevelComponent();
    watch (top != &content ? top : nullptr);
}

// A new window, a window's new peer (the framework makes one when a window's
// title bar changes kind) or none: the hints go to the native window the
// content is shown in now.
void FixedWindowSize::watch (juce::Component* newWindow)
{
    if (newWindow != window)
    {
        if (window != nullptr)
            window->removeComponentListener (this);

        window = newWindow;

        if (window != nullptr)
            window->addComponentListener (this);
    }

    // A plug-in wrapper's component inside a host's window is no window of
    // ours for the window manager to size.
    auto* peer = window != nullptr ? window->getPeer() : nullptr;
    auto* resizable = dynamic_cast<juce::ResizableWindow*> (window);
    const auto fixed = dynamic_cast<juce::TopLevelWindow*> (window) != nullptr && peer != nullptr && &peer->getComponent() == window
                       && (resizable == nullptr || ! resizable->isResizable());
    auto* handle = fixed ? peer->getNativeHandle() : nullptr;

    if (handle == held)
        return;

    release (held);
    held = handle;

    if (held != nullptr)
    {
        heldSize = heldWindowSize();
        hold (held, juce::Desktop::getInstance().getDisplays().logicalToPhysical (window->getBounds().withSize (heldSize.x, heldSize.y)));
    }

    keepSize();
}

// The window around the content at the content's chosen size: the window
// adds the same border whatever size it has.
juce::Point<int> FixedWindowSize::heldWindowSize() const
{
    const auto chosen = contentSize.value_or (juce::Point<int> { content.getWidth(), content.getHeight() });
    return { window->getWidth() - content.getWidth() + chosen.x, window->getHeight() - content.getHeight() + chosen.y };
}

void FixedWindowSize::keepSize()
{
    if (held == nullptr)
    {
        stopTimer();
        return;
    }

    const auto size = heldWindowSize();

    if (size != heldSize)
    {
        heldSize = size;
        hold (held, juce::Desktop::getInstance().getDisplays().logicalToPhysical (window->getBounds().withSize (heldSize.x, heldSize.y)));
    }

    if (window->getWidth() == heldSize.x && window->getHeight() == heldSize.y)
    {
        stopTimer();
        restores = 0;

        // Back from the manager's hold where it was, unless that hides its top.
        if (std::exchange (heldByManager, false))
            if (const auto shown = withTopOnScreen (window->getBounds()); shown != window->getBounds())
                window->setBounds (shown);
    }
    else if (! isTimerRunning())
    {
        // Decided a moment later, outside the window event that brought the
        // new size: a window manager may tell the window's new state after
        // its new size.
        startTimer (200);
    }
}

void FixedWindowSize::timerCallback()
{
    if (held == nullptr || (window->getWidth() == heldSize.x && window->getHeight() == heldSize.y))
    {
        stopTimer();
        restores = 0;
    }
    else if (managerHoldsSize (held))
    {
        // Not fought while held: asked again once the manager lets go.
        restores = 0;
        heldByManager = true;
    }
    else if (restores < 3)
    {
        ++restores;
        restoreSize();
    }
    else
    {
        // A manager that keeps refusing the size is not asked forever.
        stopTimer();
    }

    dispatchStrandedWindowEvents();
}

// The size held, where the window is, moved only as far as it takes to bring
// its top onto the display's usable area.
void FixedWindowSize::restoreSize()
{
    window->setBounds (withTopOnScreen (window->getBounds().withSize (heldSize.x, heldSize.y)));
}

juce::Rectangle<int> FixedWindowSize::withTopOnScreen (juce::Rectangle<int> bounds) const
{
    juce::BorderSize<int> frame;

    if (auto* peer = window->getPeer())
        if (const auto present = peer->getFrameSizeIfPresent())
            frame = *present;

    const auto framed = frame.addedTo (bounds);

    if (const auto* shown = juce::Desktop::getInstance().getDisplays().getDisplayForRect (framed))
    {
        const auto area = shown->userArea;
        const auto x = juce::jlimit (area.getX(), juce::jmax (area.getX(), area.getRight() - framed.getWidth()), framed.getX());
        const auto y = juce::jlimit (area.getY(), juce::jmax (area.getY(), area.getBottom() - framed.getHeight()), framed.getY());
        bounds.setPosition (x + frame.getLeft(), y + frame.getTop());
    }

    return bounds;
}

} // namespace platform
