#pragma once

// The X11 look-ups that the desktop stand-ins share: which windows are this
// program's, which window the window manager manages around one, and the
// properties read on the way. Included only by this folder's sources that are
// compiled alone: it exposes the framework's X11 interface, which the
// framework's headers show only to the first file of a unit that asks for it.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD

    #include <optional>

namespace platform::xwindows
{

// The framework's connection to the display server; null without a display.
::Display* display();

// While one lives, X errors of this process are counted here instead of going
// to the process's handler: for reads of windows that are not this
// program's, which may go at any moment (a window manager that has ended, a
// host's window closing). In a plug-in the handler is the host's, and a
// toolkit's default handler ends the process. The handler is swapped only
// for the trap's lifetime, with every earlier request's errors delivered to
// the process's handler first. Nests; message thread only.
class ErrorTrap final
{
public:
    explicit ErrorTrap (::Display*);
    ~ErrorTrap();

    ErrorTrap (const ErrorTrap&) = delete;
    ErrorTrap& operator= (const ErrorTrap&) = delete;

    // True once an error of a request made while this lives has come in:
    // waits for the server's reply to every such request.
    bool failed();

private:
    ::Display* x11;
    int errorsBefore = 0;
};

// `component`'s desktop window; None without a display or before the
// component is on the desktop.
::Window desktopWindowOf (const juce::Component& component);

// As above, and None too while the window is not on the screen (not yet
// taken by the window manager, or hidden). Asks the display server.
::Window viewableDesktopWindowOf (const juce::Component& component);

// The parent of `window`; None for a window of the root, or when the server
// knows no such window.
::Window parentBelowRoot (::Display*, ::Window);

// The window the window manager manages that holds `window` (or is it): the
// nearest of its ancestors that carries WM_STATE, which the manager writes on
// every window it manages (its own frames carry none). Without a manager, the
// outermost ancestor below the root.
::Window managedWindowHolding (::Display*, ::Window);

// True when `window` is a window the window manager manages or lies inside
// one: a program's window, not the manager's own (a manager keeps the
// keyboard in a window of its own while no program has it).
bool isManagedOrInside (::Display*, ::Window);

// A property of one 32-bit item (a window, a time, a number); none when the
// window lacks it or holds another kind.
std::optional<unsigned long> cardinalProperty (::Display*, ::Window, ::Atom property, ::Atom type);

// True when a window manager runs: the check window it names on the root
// window is there and names itself (EWMH's _NET_SUPPORTING_WM_CHECK). A
// manager that has ended leaves its properties on the root window, its own
// window gone.
bool windowManagerRuns (::Display*);

// The window the window manager names as the active one; None when it names
// none, and when no manager runs (one that has ended leaves its last active
// window named).
::Window activeWindow (::Display*);

// True when `window` is one of the framework's windows of this process.
bool isFrameworksWindow (::Window);

// True when `window` is one of the framework's windows of this process, a
// window inside one, or a window holding one (a host's window around a
// plug-in's editor): where the framework's components are.
bool holdsFrameworksWindows (::Display*, ::Window);

// True when `window` belongs to this program: as above, or a window that
// this process made itself, as its _NET_WM_PID says (a host's own windows:
// its main window, its mixer, another plug-in's window), unless its
// WM_CLIENT_MACHINE names another machine (a process id means something on
// its own machine only; the framework writes no machine name, toolkits do).
// Asks the display server.
bool belongsToThisProgram (::Display*, ::Window);

} // namespace platform::xwindows

#endif
