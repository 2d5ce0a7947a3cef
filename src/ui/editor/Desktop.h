#pragma once

#include "WindowScale.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui
{

// An alert box: a fixed title and message and its buttons, each with the
// result it gives and the key that presses it. With a text field it is a
// prompt, and the result callback gets the field's text.
struct Alert
{
    struct Button
    {
        juce::String text;
        int result = 0;
        juce::KeyPress key;
        juce::KeyPress otherKey;
    };

    juce::String title;
    juce::String message;
    std::vector<Button> buttons;
    juce::MessageBoxIconType icon = juce::MessageBoxIconType::NoIcon;
    bool hasTextField = false;
    juce::String text; // the field's starting text

    // A report: one "OK" button that Return and Escape press.
    static Alert report (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message);
};

// Everything of the window that needs the desktop: the display it stands on,
// popup menus, alert boxes, the folder chooser and the system's opener. The
// product's desktop uses JUCE's asynchronous forms and nothing else; tests
// put in one that records what would be shown and answers it.
//
// Message thread only. Callbacks come later, from the message loop, and may
// come after the window that asked is gone: they must check for that.
class Desktop
{
public:
    virtual ~Desktop() = default;

    // The display that holds most of the window (the main one while it is not
    // showing); none when the system knows of no display.
    virtual std::optional<DisplayInfo> displayFor (const juce::Component& window) = 0;

    virtual void showMenu (juce::PopupMenu menu, const juce::PopupMenu::Options& options, std::function<void (int)> onResult) = 0;

    // The box takes `lookAndFeel` (alerts do not inherit their owner's). It
    // is a dialog of the window that holds `owner` (a host's window around a
    // plug-in's editor): it stays above that window, not above other
    // programs' windows. It is returned, owned by the desktop, for closing it
    // early; null where the desktop shows none.
    virtual juce::Component* showAlert (const Alert& alert, const juce::Component& owner, juce::LookAndFeel& lookAndFeel, std::function<void (int result, const juce::String& text)> onResult) = 0;

    // A folder chooser, a dialog of the window that holds `owner` as alert
    // boxes are. At most one chooser at a time: while one is open it comes to
    // the front instead, and false is returned. `onChosen` gets an empty file
    // when the user cancels.
    virtual bool chooseFolder (const juce::String& title, const juce::File& start, const juce::Component& owner, std::function<void (const juce::File&)> onChosen) = 0;

    // Opens a web page or shows a folder with the system's opener.
    virtual void open (const juce::String& target) = 0;

    // Closes every menu, alert box and chooser still open without calling
    // their callbacks' actions (they may still be called with nothing).
    virtual void dismissAll() = 0;

    // Called once a menu, alert box or chooser that was shown has closed and
    // its window has gone, so that the window it covered can draw itself
    // again without waiting for the window system's expose.
    std::function<void()> onClosed;
};

// JUCE's menus, alert windows and folder chooser; xdg-open (macOS: the
// framework's opener) for pages and folders.
std::unique_ptr<Desktop> makeSystemDesktop();

} // namespace ui
