// Exposes the framework's X11 interface (only where it has one).
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "WindowEvents.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The event loop's internal interface is the same under both of its header
// names (the second is 7.0.5's); with neither there is nothing to call, and
// events that Xlib holds wait as they would anyway.
#if JUCE_LINUX || JUCE_BSD
    #if __has_include(<juce_events/native/juce_EventLoopInternal_linux.h>)
        #include <juce_events/native/juce_EventLoopInternal_linux.h>
        #define ZVR_HAS_EVENT_LOOP_INTERNAL 1
    #elif __has_include(<juce_events/native/juce_linux_EventLoopInternal.h>)
        #include <juce_events/native/juce_linux_EventLoopInternal.h>
        #define ZVR_HAS_EVENT_LOOP_INTERNAL 1
    #endif
#endif

namespace platform
{

#if ZVR_HAS_EVENT_LOOP_INTERNAL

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
