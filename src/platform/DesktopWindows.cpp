// Exposes the framework's X11 interface (only where it has one).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "DesktopWindows.h"

#include <set>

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

// The windows held at the size the framework places them at.
std::set<::Window>& heldWindows()
{
    static std::set<::Window> windows;
    return windows;
}

juce::X11Symbols::XSetWMNormalHints frameworksSetNormalHints = nullptr;

// JUCE 7 writes a window's normal hints through this each time it places the
// window: where and how large only, which leaves the window manager free to
// resize and maximise it. It also places a window anew on its own, right
// after making the window and whenever it has let its picture go after a few
// seconds without painting, without telling the window's listeners. So a held
// window's hints get its size as both the smallest and the largest in the
// framework's own write.
void setNormalHints (::Display* x11, ::Window window, XSizeHints* hints)
{
    if (hints != nullptr && (hints->flags & (USSize | PSize)) != 0 && heldWindows().count (window) > 0)
    {
        hints->flags |= PMinSize | PMaxSize;
        hints->min_width = hints->max_width = hints->width;
        hints->min_height = hints->max_height = hints->height;
    }

    frameworksSetNormalHints (x11, window, hints);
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

// True when `window` is one of this program's windows or holds one: walks
// up from each of them to the root window.
bool isOrHoldsOwnWindow (::Display* x11, ::Window window)
{
    auto* x = juce::X11Symbols::getInstance();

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
            ::Window root = None, parent = None;
            ::Window* children = nullptr;
            unsigned int count = 0;

            if (x->xQueryTree (x11, current, &root, &parent, &children, &count) == 0)
                break;

            if (children != nullptr)
                x->xFree (children);

            if (parent == window)
                return true;

            if (parent == root)
                break;

            current = parent;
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

    heldWindows().insert ((::Window) handle);
    writeFixedSize (x11, (::Window) handle, bounds);
}

void FixedWindowSize::release (void* handle)
{
    heldWindows().erase ((::Window) handle);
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

#else

void FixedWindowSize::hold (void*, juce::Rectangle<int>)
{
}

void FixedWindowSize::release (void*)
{
}

bool anotherApplicationIsActive()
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
    watch (nullptr);
    content.removeComponentListener (this);
}

void FixedWindowSize::componentParentHierarchyChanged (juce::Component&) { update(); }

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
        hold (held, juce::Desktop::getInstance().getDisplays().logicalToPhysical (peer->getBounds()));
}

} // namespace platform
