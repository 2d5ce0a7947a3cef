#pragma once

// Included only by this folder's sources that are compiled alone (see
// X11Windows.h).
#include "X11Windows.h"

#if JUCE_LINUX || JUCE_BSD

// Hooks in the framework's calls to Xlib, for what the framework does on its
// own with its windows:
// - every event it reads: the musician's keys and clicks are noted with the
//   server's time (X11Watch);
// - every window it shows: one kept off the screen is not mapped;
// - every request for the keyboard: one at the current time carries the
//   musician's time instead (X11Watch::musiciansTime), so that the musician's
//   later switch to another program, which the window manager asks for with
//   the time of the switch, wins whenever the manager gets to it. For the
//   window the musician is pressing a button in, the press itself, it
//   carries the server's time as it is made, later than the press: a host's
//   toolkit may take the keyboard for the same press, dated later than the
//   press or with its time, before or after the framework's request. The
//   window that had the keyboard is noted as the one it goes back to;
// - every window it hides or destroys: one that holds the keyboard first
//   gives it back to the window it came from. Left to itself the server
//   hands the keyboard of a window that goes to the root window, and the
//   window manager picks a window of its own choice (openbox: the last
//   normal window in its focus order, another program's once the musician
//   has used one), as if the musician had gone there.
//
// Message thread only.
namespace platform::xhooks
{

// Puts the hooks in place; nothing changes until a window is kept off the
// screen or the framework asks for the keyboard.
void install();

// Windows that the framework takes for shown but that stay off the screen.
void keepOffScreen (::Window);

// Ends keepOffScreen; true when the window was kept off.
bool stopKeepingOffScreen (::Window);

// Maps a window through the framework's own call, past the hook.
void mapWindow (::Display*, ::Window);

// When `window` goes (hidden or destroyed) while it holds the keyboard, the
// keyboard goes to `origin` first, if that is on the screen. Without this, the
// window the keyboard came from when the framework asked for it is taken.
void keyboardGoesBackTo (::Window window, ::Window origin);

// Gives `window` the keyboard, dated with the musician's last move in the
// program; where the server ignores that date (the window manager has moved
// the keyboard between the program's windows since, dated with a time of its
// own), with the latest time the server has given. Neither outranks a switch
// to another program carried out after it. For a caller that holds the
// server (ServerHeld) and has found the keyboard where it may be taken
// from; read the watch up to now before taking the hold. True when `window`
// has the keyboard afterwards.
bool moveKeyboardTo (::Display*, ::Window window);

} // namespace platform::xhooks

#endif
