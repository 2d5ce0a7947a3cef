#pragma once

// Included only by this folder's sources that are compiled alone (see
// X11Windows.h).
#include "X11Windows.h"

#if JUCE_LINUX || JUCE_BSD

    #include <optional>

// What the display server tells of the musician's moves, with its times:
// the last key or click in the framework's windows (noted by the framework's
// event hook, X11Hooks), and each change of the active window and of the
// root window's other properties, heard on a connection of the watch's own
// as they happen, whatever the framework's event loop is busy with.
//
// Message thread only: the framework reads its window events there, and so
// does the watch's connection.
namespace platform::xwatch
{

// Server times are milliseconds in 32 bits that wrap around every 49 days.
bool later (unsigned long time, unsigned long than);

// Starts hearing the root window's changes, for as long as the count of
// opens exceeds that of closes. Does nothing when the connection cannot be
// made.
void open (::Display* framework);
void close();

// The musician pressed a key or a button in one of the framework's windows.
void noteAction (unsigned long time);

// The server's time of the musician's last key or click in the framework's
// windows; none before the first.
std::optional<unsigned long> lastAction();

// Reads what the connection heard; with `upToNow`, first waits for the
// server's reply to a round trip, so that every change made before this
// call has been heard.
void read (bool upToNow);

// The server's time of the last change of the active window heard; none
// before the first, and while no watch is open.
std::optional<unsigned long> activeChanged();

// How many changes of the active window have been heard so far.
int activeChanges();

// The latest time the server has given: of an action in the framework's
// windows, or of any change of a property heard.
std::optional<unsigned long> latestTime();

// The server's time now, read by a round trip (it is also heard, see
// latestTime). None while no watch is open.
std::optional<unsigned long> serverTimeNow();

// The server's time now, once it is later than `time` (a time the server
// gave, so at most a millisecond or two away).
std::optional<unsigned long> serverTimeAfter (unsigned long time);

// The time of the musician's last move in the program: the last key or
// click in the framework's windows, or the change of the active window that
// made a window holding the framework's active (the musician came back to
// the editor's window), whichever is later. A move to a window of the
// program that holds none of the framework's (a host's main window) is not
// one: that window keeps the keyboard. Asks the display server.
std::optional<unsigned long> musiciansTime (::Display*);

} // namespace platform::xwatch

#endif
