#pragma once

// Included only by this folder's sources that are compiled alone (see
// X11Windows.h).
#include "X11Windows.h"

#if JUCE_LINUX || JUCE_BSD

namespace platform::xwindows
{

// While one lives, the display server serves the framework's connection
// alone: a look at where the keyboard is and the move made from it are one
// step, with no other client's request (the window manager's switch to
// another program) between them. Hold it around a look and its move only:
// nothing done meanwhile may wait on another connection to the display (its
// requests would wait for this one to end), so never around the framework's
// focus callbacks, which are anyone's code. Nests; message thread only.
class ServerHeld final
{
public:
    explicit ServerHeld (::Display* x11)
        : display (x11)
    {
        if (holds()++ == 0)
        {
            const juce::XWindowSystemUtilities::ScopedXLock lock;
            juce::X11Symbols::getInstance()->xGrabServer (display);
        }
    }

    ~ServerHeld()
    {
        if (--holds() == 0)
        {
            const juce::XWindowSystemUtilities::ScopedXLock lock;
            juce::X11Symbols::getInstance()->xUngrabServer (display);
            juce::X11Symbols::getInstance()->xFlush (display);
        }
    }

    ServerHeld (const ServerHeld&) = delete;
    ServerHeld& operator= (const ServerHeld&) = delete;

private:
    static int& holds()
    {
        static int depth = 0;
        return depth;
    }

    ::Display* display;
};

} // namespace platform::xwindows

#endif
