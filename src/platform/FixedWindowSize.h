#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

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

} // namespace platform
