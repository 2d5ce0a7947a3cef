#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{

// Keeps the desktop window that holds `content` at the size the program
// gives it: the window manager is told that the window can be neither
// resized nor maximised. On X11 its normal hints give the size the window is
// placed at as both its smallest and its largest, which window managers take
// for a window of fixed size (openbox, xfwm4 and icewm offer no resizing or
// maximising for it, and still move it). Its Motif hints stay as the
// framework wrote them: a list of functions there would take moving away
// under openbox.
//
// Only a top-level window of this program that holds the content is kept
// (the standalone app's): a plug-in's editor, which sits in a host's window
// through its wrapper's component or on its own, and a resizable window are
// left to their owners.
//
// Message thread. Does nothing off X11 or without a display.
class FixedWindowSize final : private juce::ComponentListener
{
public:
    explicit FixedWindowSize (juce::Component& content);
    ~FixedWindowSize() override;

    FixedWindowSize (const FixedWindowSize&) = delete;
    FixedWindowSize& operator= (const FixedWindowSize&) = delete;

private:
    void componentParentHierarchyChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;

    void update();
    void watch (juce::Component* newWindow);
    static void hold (void* nativeWindow, juce::Rectangle<int> physicalBounds);
    static void release (void* nativeWindow);

    juce::Component& content;
    juce::Component* window = nullptr;
    void* held = nullptr; // the native window kept at its size
};

// True when the window manager names another program's window as the active
// one: neither a window of this program nor a window that holds one (a
// host's window around a plug-in's editor). False when it names none, and
// off X11. Asks the display server: call it a few times a second at most.
bool anotherApplicationIsActive();

} // namespace platform
