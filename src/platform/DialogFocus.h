#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{

// Where the keyboard goes when one of the program's dialogs (an alert box, a
// prompt) comes up or goes, and where the dialog stands among other
// programs' windows. A dialog the musician asked for takes the typing; a
// dialog that comes up after the musician has gone to another program waits
// off the screen, and comes with the typing once the musician comes back.
//
// "The program" is every window of this process: in a plug-in, the host's
// windows (its main window, mixer, its window around the editor) are the
// program's as much as the editor is, though the framework knows none of
// them. Only the musician's own move sends the keys elsewhere: the window
// manager names another program's window as the active one when the musician
// went there, and a window of ours that goes while it holds the keyboard
// hands it back to the window it came from first, so that the manager never
// picks one of its own choice.
//
// Nothing here decides from one look at one moment: the window manager
// handles the musician's switch to another program and the dialog's arrival
// in its own order, so the choice rests on what the display server reports
// in order with its times (the musician's last key or click in the program,
// each change of the active window), on what the window manager decides as it
// maps the dialog, and on requests that carry the time of the musician's
// move, never the current time: a switch the musician makes later wins,
// whenever the manager carries it out. No activation request is sent, since
// window managers grant those whatever the musician has done since.
//
// Message thread. Each call asks the display server and waits for its
// replies. Does nothing without a display and off X11.

// While one lives, the program notes the time of the musician's last key
// and click in its windows and of each change of the active window, as the
// display server reports them. One per window that shows dialogs; they
// share what they note.
class MusicianWatch final
{
public:
    MusicianWatch();
    ~MusicianWatch();

    MusicianWatch (const MusicianWatch&) = delete;
    MusicianWatch& operator= (const MusicianWatch&) = delete;

private:
    [[maybe_unused]] bool watching = false; // false without a display
};

// True when the window manager names another program's window as the active
// one, and made it so after the musician's last key or click in this
// program (or no such action is known): the musician has gone there. False
// when the active window is this program's, when the other program's window
// was already active as the musician acted here, and when the manager names
// none.
bool musicianIsElsewhere();

// Tells the window manager, before `dialog`'s window is shown, whether to
// give it the keyboard as it takes the window: the time of the musician's
// last move in the program (_NET_WM_USER_TIME), which managers weigh against
// what happened since, or none while the musician is elsewhere, which every
// manager takes for "not now". A move to a window of the program that holds
// no window of the framework's (a host's main window) leaves the keyboard
// there.
void markUserTime (juce::Component& dialog, bool musicianIsElsewhere);

// Moves the keyboard to `window`'s desktop window from where it is: from a
// window that holds the framework's (the editor's, a host's window around
// it), from none (the window manager keeps it in a window of its own), or
// from another window of this program (see above) that was active before the
// musician's last key or click in the framework's windows (the manager left
// it there). Never from another program's window, nor from one of the
// program's that the musician has gone to since, nor to a window that is not
// on the screen. The look and the move are one step for the display server,
// and the move carries the time of the musician's last move here: a switch
// to another program that the manager carries out afterwards still wins.
// True when `window` has the keyboard afterwards.
bool takeKeyboardFromOwnWindows (juce::Component& window);

// Gives `component` the framework's keyboard focus when its desktop window
// has the keyboard, and never moves the keyboard between windows: should the
// window lose the keyboard between this look and the framework's, the
// framework's own request for it carries the time of the musician's last
// move, and a switch to another program made since outranks it. True when
// the component, or a component inside it, has the focus afterwards.
bool focusInsideItsWindow (juce::Component& component);

// When `window`'s desktop window goes (hidden, or destroyed with the
// component) while it holds the keyboard, the keyboard goes first to the
// desktop window of `origin` (the window that opened a box), rather than to
// a window of the window manager's choice.
void keyboardGoesBackTo (juce::Component& window, const juce::Component& origin);

// Keeps `window`'s desktop window off the screen while the framework takes
// it for shown (a modal window that the framework stopped showing would stop
// being modal): it is not mapped when the framework shows it, and withdrawn
// when it is on the screen, until showOnScreenAgain.
void keepOffScreen (juce::Component& window);

// Ends keepOffScreen: the window comes onto the screen (when the framework
// takes it for shown) as a new window comes, and the window manager decides
// about the keyboard as it takes it.
void showOnScreenAgain (juce::Component& window);

// Forgets a window kept off the screen without showing it: for a window
// that goes away while kept off.
void forgetOffScreen (juce::Component& window);

// True when a window manager runs on the display; false without a display
// and off X11.
bool windowManagerRuns();

// How many changes of the active window the watch has heard so far: cheap
// (no reply from the display server is waited for), for a caller that asks
// musicianIsElsewhere() again only when the count has moved on.
int activeWindowChanges();

} // namespace platform
