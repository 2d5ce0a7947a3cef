#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace display
{

// A plain X window of this process, as a host's own windows are (its main
// window, its window around a plug-in's editor): made on a connection of its
// own, with no toolkit, so the framework knows nothing of it. It says whose
// it is as toolkits do (_NET_WM_PID, WM_CLIENT_MACHINE), takes the keyboard
// when the window manager gives it, and may be a dialog of another window
// and a utility window (as a host's window around a plug-in's editor often
// is: window managers leave such windows out when they pick a window for
// the keyboard themselves).
// It is on the screen once made (or not, when no window manager took it).
class HostWindow
{
public:
    // What the window says of whose it is.
    enum class States
    {
        processAndMachine, // as toolkits write it
        processOnly, // as the framework writes it: a host built on it
        anotherMachine // a process of the same number elsewhere
    };

    HostWindow (const juce::String& title, juce::Rectangle<int> bounds, juce::int64 dialogOf = 0, States states = States::processAndMachine, bool utility = false);
    ~HostWindow();

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    juce::int64 id() const { return window; }

    // For Component::addToDesktop, as a plug-in's editor is put in a host's
    // window.
    void* nativeHandle() const { return (void*) (juce::pointer_sized_int) window; }

    bool showing() const;

private:
    juce::int64 window = 0;
};

// The display server's time now: a time later than every event that came
// before the call.
unsigned long serverTimeNow();

// Gives `window` the keyboard with a request dated `time`, as a window
// manager carries out a switch the musician made at that time. The server
// ignores it when the keyboard moved later than `time`.
void giveKeyboardAt (juce::int64 window, unsigned long time);

// A click of the first button at `where` in `window` (a press and its
// release) dated `time`, handed to the program that made the window as the
// server hands it the musician's: for a test that must know the press's
// time.
void clickAt (juce::int64 window, juce::Point<int> where, unsigned long time);

} // namespace display
