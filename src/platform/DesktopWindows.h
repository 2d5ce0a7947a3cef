#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace platform
{

// Keeps the desktop window that holds `content` at the size the program
// gives it: the window manager is told that the window can be neither
// resized nor maximised. On X11 its normal hints give the window's size as
// both its smallest and its largest, which window managers take for a window
// of fixed size (openbox, xfwm4 and icewm offer no resizing or maximising
// for it, and still move it). Its Motif hints stay as the framework wrote
// them: a list of functions there would take moving away under openbox.
//
// The size held is the one the program chose: the content's size as given
// through setContentSize (or as it was when the window appeared), plus what
// the window adds around its content. A window manager may still resize the
// window (fullscreen ignores size hints); it is left alone while it holds the
// window fullscreen or maximised (nothing the program writes then names a
// place or a size but the size held), and once it lets go the window returns
// to the size held where it was, moved only as far as it takes to show its
// top. A size the manager imposed never becomes the size held.
//
// Only a top-level window of this program that holds the content is kept
// (the standalone app's): a plug-in's editor, which sits in a host's window
// through its wrapper's component or on its own, and a resizable window are
// left to their owners.
//
// Message thread. Does nothing off X11 or without a display.
class FixedWindowSize final : private juce::ComponentListener
    , private juce::Timer
{
public:
    explicit FixedWindowSize (juce::Component& content);
    ~FixedWindowSize() override;

    FixedWindowSize (const FixedWindowSize&) = delete;
    FixedWindowSize& operator= (const FixedWindowSize&) = delete;

    // Sets the content's size, the size its window is then held at (its
    // window follows the content as the framework lets it).
    void setContentSize (int width, int height);

private:
    void componentParentHierarchyChanged (juce::Component&) override;
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void componentBeingDeleted (juce::Component&) override;
    void timerCallback() override;

    void update();
    void watch (juce::Component* newWindow);
    juce::Point<int> heldWindowSize() const;
    void keepSize();
    void restoreSize();
    juce::Rectangle<int> withTopOnScreen (juce::Rectangle<int> bounds) const;
    static void hold (void* nativeWindow, juce::Rectangle<int> physicalBounds);
    static void release (void* nativeWindow);
    static bool managerHoldsSize (void* nativeWindow);

    juce::Component& content;
    juce::Component* window = nullptr;
    void* held = nullptr; // the native window kept at its size
    std::optional<juce::Point<int>> contentSize; // as the program chose it
    juce::Point<int> heldSize; // of the window, in its own units
    int restores = 0; // in a row, without the window reaching the size held
    bool heldByManager = false; // seen fullscreen or maximised since it last had the size held
};

// True when the window manager names another program's window as the active
// one: neither a window of this program nor a window that holds one (a
// host's window around a plug-in's editor). False when it names none, and
// off X11. Asks the display server: call it a few times a second at most.
bool anotherApplicationIsActive();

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

// Tells the window manager not to give `window`'s desktop window the keyboard
// when it comes onto the screen: the musician is busy in another program. On
// X11 the window's last user activity (_NET_WM_USER_TIME) is set to none,
// which window managers that focus new windows (xfwm4) take for "not now".
// Nothing changes once the window is shown, and it is given the keyboard as
// any other window when the musician asks for it.
//
// Message thread. Call it once the window is on the desktop, before it is
// shown. Does nothing without a display and off X11.
void keepFromKeyboardWhenShown (juce::Component& window);

// Asks the window manager to put `window`'s desktop window, and the window
// it is a dialog of, below the other windows of their layer, as windows the
// musician is not working in: under the program the musician is in. Window
// managers place a new window on top of the others as they take it, so this
// waits until the window is on the screen: false, with nothing asked, while
// it is not (nor without a display, nor off X11).
// On X11 a window inside the manager's frame is restacked through a request
// sent to the root window, as ICCCM has it.
//
// Message thread. Asks the display server and waits for its reply.
bool lowerWhenOnScreen (juce::Component& window);

// Moves the keyboard to `window`'s desktop window at once when another
// window of this program, or a window that holds one, has it: the window
// manager is not asked and may not be quick. True when `window` has the
// keyboard afterwards. The keyboard is never taken from another program's
// window, nor given to a window that is not on the screen. False off X11.
//
// Message thread. Asks the display server and waits for its replies.
bool takeKeyboardFromOwnWindows (juce::Component& window);

} // namespace platform
