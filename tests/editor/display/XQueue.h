#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace display
{

// Sends the window an expose of all of it and waits for the server's reply
// to a round trip, as the framework does in many calls: Xlib reads the
// expose into its own queue, and nothing more arrives on the connection.
// False when the window is not on an X display or the expose did not stay
// in Xlib's queue.
bool strandExposeOf (const juce::Component& window);

} // namespace display
