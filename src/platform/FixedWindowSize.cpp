// Exposes the framework's X11 interface (only where it has one).
#include "X11Windows.h"

#include "FixedWindowSize.h"
#include "WindowEvents.h"

#include <map>
#include <utility>

namespace platform
{

#if JUCE_LINUX || JUCE_BSD

namespace
{
using xwindows::display;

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
