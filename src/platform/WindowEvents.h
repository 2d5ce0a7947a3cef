#pragma once

namespace platform
{

// Has the framework handle window events that wait where its event loop does
// not look. On X11, whenever JUCE 7.0.5 waits for a reply from the server (a
// focus query, XSync after a window's removal, the pointer's position, the
// check for finished paints) Xlib reads every event that arrived before the
// reply into its own queue. The event loop wakes only for data on the
// connection, so a key press or an expose read that way waits for the next
// event from the server, which may not come. This runs the framework's own
// handler for the connection when Xlib holds events, so they are handled in
// order as if they had just arrived.
//
// Message thread, not from inside a window event. Cheap when nothing waits
// (no request to the server): call it from a timer that runs anyway. Does
// nothing off X11 or without a display.
void dispatchStrandedWindowEvents();

} // namespace platform
