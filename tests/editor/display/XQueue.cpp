// Sends a whole-window expose to a component's X window under the framework's X lock, then syncs
// and reports whether any event is left in Xlib's queue. The define makes the X headers visible.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "XQueue.h"

namespace display
{

bool strandExposeOf (const juce::Component& window)
{
    auto* peer = window.getPeer();
    auto* system = juce::XWindowSystem::getInstanceWithoutCreating();

    if (peer == nullptr || system == nullptr || system->getDisplay() == nullptr)
        return false;

    auto* display = system->getDisplay();
    auto* x = juce::X11Symbols::getInstance();
    const auto handle = (::Window) peer->getNativeHandle();
    const auto area = peer->getBounds() * peer->getPlatformScaleFactor();

    XEvent event {};
    event.xexpose.type = Expose;
    event.xexpose.display = display;
    event.xexpose.window = handle;
    event.xexpose.width = area.getWidth();
    event.xexpose.height = area.getHeight();

    juce::XWindowSystemUtilities::ScopedXLock lock;
    x->xSendEvent (display, handle, False, NoEventMask, &event);
    x->xSync (display, False);
    // QueuedAlready counts only events Xlib has already read, without reading or flushing the
    // connection.
    return x->xEventsQueued (display, QueuedAlready) > 0;
}

} // namespace display
