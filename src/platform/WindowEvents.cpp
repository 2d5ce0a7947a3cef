// Exposes the framework's X11 interface (only where it has one).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "WindowEvents.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
    #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

namespace platform
{

#if JUCE_LINUX || JUCE_BSD

void dispatchStrandedWindowEvents()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();

    if (windowSystem == nullptr || windowSystem->getDisplay() == nullptr)
        return;

    auto* display = windowSystem->getDisplay();
    auto* x = juce::X11Symbols::getInstance();
    int connection = -1;

    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;

        if (x->xEventsQueued (display, QueuedAlready) > 0)
            connection = x->xConnectionNumber (display);
    }

    // The handler the framework registered for the connection reads Xlib's
    // queue until it is empty, as when the connection becomes readable (a
    // plug-in wrapper calls it the same way when the host's loop says so).
    if (connection >= 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection);
}

#else

void dispatchStrandedWindowEvents()
{
}

#endif

} // namespace platform
