// Exposes the framework's X11 interface (only where it has one).
#include "X11Windows.h"

#include "DesktopWindows.h"

#include <fstream>
#include <string>
#include <unistd.h>

namespace platform
{

#if JUCE_LINUX || JUCE_BSD

using xwindows::display;

unsigned long managedWindowOf (const juce::Component& component)
{
    const auto window = xwindows::desktopWindowOf (component);

    if (window == None)
        return None;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    return xwindows::managedWindowHolding (display(), window);
}

bool makeDialogOf (unsigned long window, unsigned long owner)
{
    auto* x11 = display();

    if (x11 == nullptr || window == None || owner == None || window == owner)
        return false;

    auto* x = juce::X11Symbols::getInstance();
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    // Another program's window (a folder chooser's) may go at any moment.
    const xwindows::ErrorTrap trap (x11);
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
    const xwindows::ErrorTrap trap (x11);
    const juce::XWindowSystemUtilities::GetXProperty list (x11, x->xDefaultRootWindow (x11), clients, 0, 4096, false, XA_WINDOW);

    if (! list.success || list.actualFormat != 32 || list.data == nullptr)
        return windows;

    const auto self = getpid();

    for (unsigned long i = 0; i < list.numItems; ++i)
    {
        const auto window = reinterpret_cast<const unsigned long*> (list.data)[i];
        const auto process = xwindows::cardinalProperty (x11, (::Window) window, pidAtom, XA_CARDINAL);

        if (process.has_value() && *process != (unsigned long) self && parentOf (*process) == self && programs.contains (processFile (*process, "comm")))
            windows.push_back (window);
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

    XEvent request {};
    auto& message = request.xclient;
    message.type = ClientMessage;
    message.display = x11;
    message.window = (::Window) window;
    message.message_type = active;
    message.format = 32;
    // As a task bar asks: the musician asked for the window with a click, and
    // a request in the program's own name may be refused as focus stealing.
    message.data.l[0] = 2;
    message.data.l[1] = CurrentTime;

    x->xSendEvent (x11, x->xDefaultRootWindow (x11), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    x->xFlush (x11);
}

#else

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

#endif

} // namespace platform
