#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace platform
{

//==============================================================================
// The program's dialogs (alert boxes, prompts) among its own windows.

// Tells the window manager that `dialog`'s desktop window belongs to the
// window that holds `owner`: it is kept above that window, comes up with it,
// and goes down with it when another program's window is activated. On X11
// the dialog's WM_TRANSIENT_FOR names the top-level window that the manager
// manages and that holds the owner's window (the host's window around a
// plug-in's editor). False, with nothing told, when either has no desktop
// window, without a display, and off X11.
//
// Message thread. Call it once the dialog is on the desktop, before it is
// shown.
bool makeDialogOf (juce::Component& dialog, const juce::Component& owner);

// The window the window manager manages that holds `component`'s desktop
// window (a host's window around a plug-in's editor), as a native window id;
// 0 when the component is on no window, without a display, and off X11.
unsigned long managedWindowOf (const juce::Component& component);

// As above for another program's window, both given as native window ids
// (the owner as managedWindowOf gives it). The window may already be on the
// screen: window managers follow the change.
bool makeDialogOf (unsigned long window, unsigned long owner);

// The windows the window manager manages for child processes of this
// program that run one of `programs` (named as the system names a running
// program: at most 15 letters of its file's name), as native window ids: a
// folder chooser that runs as a program of its own. Empty without a window
// manager, and off X11. Asks the display server and waits for its replies.
std::vector<unsigned long> childProcessWindows (const juce::StringArray& programs);

// Asks the window manager to bring `window` to the front and activate it, as
// a click on its task bar button does.
void activateWindow (unsigned long window);

} // namespace platform
