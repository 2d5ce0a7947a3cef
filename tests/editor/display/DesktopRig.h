#pragma once

#include <support/Fixtures.h>
#include <support/MessagePump.h>
#include <support/WindowManager.h>

#include <platform/WindowEvents.h>
#include <ui/editor/Desktop.h>

#include <functional>
#include <typeinfo>

// What the desktop tests share: the app's window as a musician sees it, the
// name prompt, and the window manager's view of the windows.
namespace display
{

inline ui::Alert namePrompt (const juce::String& text)
{
    ui::Alert prompt { "Save Preset", "Name:", { { "Save", 1, juce::KeyPress (juce::KeyPress::returnKey), {} }, { "Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey), {} } } };
    prompt.hasTextField = true;
    prompt.text = text;
    return prompt;
}

// A window of the program as the musician sees the app's window: with the
// window manager's title bar, holding a button that takes the keyboard.
class AppWindow final : public juce::DocumentWindow
{
public:
    explicit AppWindow (juce::Rectangle<int> bounds)
        : juce::DocumentWindow ("App", juce::Colours::darkgrey, 0)
    {
        setUsingNativeTitleBar (true);
        setContentNonOwned (&button, false);
        setBounds (bounds);
        setVisible (true);
    }

    juce::TextButton button { "Button" };
};

inline juce::int64 idOf (const juce::Component& window) { return windowIdOf (window).getHexValue64(); }

// Asks the window manager to make a window the active one (_NET_ACTIVE_WINDOW,
// as a task bar or Alt+Tab does) and waits until it says it is.
inline void activate (juce::int64 window)
{
    outputOf ({ "xdotool", "windowactivate", "--sync", juce::String (window) });
}

// The window manager's stacking order of the windows it manages, bottom to
// top.
inline juce::Array<juce::int64> stackingOrder()
{
    const auto list = outputOf ({ "xprop", "-root", "-notype", "_NET_CLIENT_LIST_STACKING" }).fromFirstOccurrenceOf ("#", false, false);
    juce::Array<juce::int64> windows;

    for (const auto& window : juce::StringArray::fromTokens (list, ",", {}))
        windows.add (window.trim().getHexValue64());

    return windows;
}

inline bool stackedAbove (juce::int64 upper, juce::int64 lower)
{
    const auto order = stackingOrder();
    return order.contains (upper) && order.contains (lower) && order.indexOf (upper) > order.indexOf (lower);
}

inline void pumpWindowEventsUntil (const std::function<bool()>& done, int timeoutMs)
{
    fixtures::pumpMessagesUntil ([&]
                                 {
                                     platform::dispatchStrandedWindowEvents();
                                     return done(); },
                                 timeoutMs);
}

// True when `component`'s desktop window is on the screen.
inline bool onScreen (const juce::Component& component)
{
    return component.getPeer() != nullptr && outputOf ({ "xwininfo", "-id", windowIdOf (component) }).contains ("IsViewable");
}

// A real click in the middle of `component`, as the musician's: the action
// that opens a dialog, or that turns to a window. Waits until the component
// has heard it, unless a modal window keeps it from hearing any.
inline void clickOn (juce::Component& component)
{
    if (component.isCurrentlyBlockedByAnotherModalComponent())
    {
        auto& window = component.getPeer()->getComponent();
        const auto centre = window.getLocalPoint (&component, component.getLocalBounds().getCentre());
        outputOf ({ "xdotool", "mousemove", "--window", windowIdOf (window), juce::String (centre.x), juce::String (centre.y), "click", "1" });
        return;
    }

    struct Clicks final : juce::MouseListener
    {
        void mouseUp (const juce::MouseEvent&) override { ++count; }
        int count = 0;
    } clicks;

    component.addMouseListener (&clicks, true);

    // Placed in its desktop window, which may sit inside another program's
    // window (a host's): the X tools find it there. A window the window
    // manager has not put on the screen yet takes no click: it would go to
    // whatever lies there.
    auto& window = component.getPeer()->getComponent();
    pumpWindowEventsUntil ([&]
                           { return onScreen (window); },
                           fixtures::patientWaitMs);
    const auto centre = window.getLocalPoint (&component, component.getLocalBounds().getCentre());
    outputOf ({ "xdotool", "mousemove", "--window", windowIdOf (window), juce::String (centre.x), juce::String (centre.y), "click", "1" });
    pumpWindowEventsUntil ([&]
                           { return clicks.count > 0; },
                           fixtures::patientWaitMs);
    component.removeMouseListener (&clicks);
}

// Types `text` as the musician does, and waits until `field` reads it or
// `timeoutMs` has passed: what the field reads then.
inline juce::String typeInto (const juce::TextEditor& field, const juce::String& text, int timeoutMs = fixtures::patientWaitMs)
{
    outputOf ({ "xdotool", "type", "--delay", "1", text });
    pumpWindowEventsUntil ([&]
                           { return field.getText() == text; },
                           timeoutMs);
    return field.getText();
}

inline juce::String describe (const juce::Component* component)
{
    if (component == nullptr)
        return "nothing";

    return juce::String (typeid (*component).name()) + " \"" + component->getName() + "\"";
}

// The stacking order with the windows' titles, and where the keyboard is:
// for the report of a failed step.
inline juce::String stacking()
{
    juce::StringArray names;

    for (const auto window : stackingOrder())
        names.add (juce::String (window) + " " + outputOf ({ "xdotool", "getwindowname", juce::String (window) }).trim().quoted());

    return "bottom to top " + names.joinIntoString (", ") + "; the keyboard is on " + outputOf ({ "xdotool", "getwindowfocus" }).trim();
}

} // namespace display
