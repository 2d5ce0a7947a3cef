#include "Desktop.h"

#include <platform/Opener.h>

namespace ui
{

Alert Alert::report (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message)
{
    Alert alert;
    alert.title = title;
    alert.message = message;
    alert.icon = icon;
    alert.buttons.push_back ({ "OK", 0, juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey) });
    return alert;
}

namespace
{
class SystemDesktop final : public Desktop
    , private juce::AsyncUpdater
{
public:
    ~SystemDesktop() override { dismissAll(); }

    std::optional<DisplayInfo> displayFor (const juce::Component& window) override
    {
        const auto& displays = juce::Desktop::getInstance().getDisplays();
        const auto* display = window.isShowing() ? displays.getDisplayForRect (window.getScreenBounds())
                                                 : displays.getPrimaryDisplay();

        if (display == nullptr)
            return std::nullopt;

        return DisplayInfo { display->scale, display->userArea.toDouble() };
    }

    void showMenu (juce::PopupMenu menu, const juce::PopupMenu::Options& options, std::function<void (int)> onResult) override
    {
        menu.showMenuAsync (options, [closed = closedNotice(), callback = std::move (onResult)] (int result)
                            {
                                closed();
                                if (callback)
                                    callback (result); });
    }

    juce::Component* showAlert (const Alert& alert, juce::LookAndFeel& lookAndFeel, std::function<void (int, const juce::String&)> onResult) override
    {
        auto* window = new juce::AlertWindow (alert.title, alert.message, alert.icon);
        window->setLookAndFeel (&lookAndFeel);

        if (alert.hasTextField)
            window->addTextEditor (textFieldName, alert.text);

        for (const auto& button : alert.buttons)
            window->addButton (button.text, button.result, button.key, button.otherKey);

        window->setAlwaysOnTop (true);

        const juce::Component::SafePointer<juce::AlertWindow> safe (window);
        alerts.removeIf ([] (const auto& open)
                         { return open == nullptr; });
        alerts.add (safe);

        // Deleted by the modal manager once dismissed, after the callback.
        window->enterModalState (true,
                                 juce::ModalCallbackFunction::create ([safe, closed = closedNotice(), callback = std::move (onResult)] (int result)
                                                                      {
                                                                          closed();
                                                                          const auto text = safe != nullptr && safe->getTextEditor (textFieldName) != nullptr
                                                                                                ? safe->getTextEditorContents (textFieldName)
                                                                                                : juce::String();
                                                                          if (callback)
                                                                              callback (result, text); }),
                                 true);

        // A prompt takes its typing in its field, not on its first button.
        if (auto* field = window->getTextEditor (textFieldName))
            field->grabKeyboardFocus();

        return window;
    }

    bool chooseFolder (const juce::String& title, const juce::File& start, std::function<void (const juce::File&)> onChosen) override
    {
        if (choosing)
            return false;

        // A finished chooser stays until the next one: it may not be deleted
        // inside its own callback.
        chooser = std::make_unique<juce::FileChooser> (title, start);
        choosing = true;
        chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                              [this, closed = closedNotice(), callback = std::move (onChosen)] (const juce::FileChooser& finished)
                              {
                                  closed();
                                  choosing = false;
                                  if (callback)
                                      callback (finished.getResult());
                              });
        return true;
    }

    void open (const juce::String& target) override { platform::openWithSystem (target); }

    void dismissAll() override
    {
        juce::PopupMenu::dismissAllActiveMenus();

        for (auto& alert : alerts)
            delete alert.getComponent();

        alerts.clear();
        chooser.reset();
        choosing = false;
    }

private:
    static constexpr const char* textFieldName = "text";

    // The framework calls a menu's or an alert's callback first and deletes
    // its window afterwards, in the same message: onClosed comes in a later
    // message, once the window is gone. A callback may come after this
    // desktop is gone.
    std::function<void()> closedNotice()
    {
        return [weak = juce::WeakReference<SystemDesktop> (this)]
        {
            if (auto* desktop = weak.get())
                desktop->triggerAsyncUpdate();
        };
    }

    void handleAsyncUpdate() override
    {
        if (onClosed)
            onClosed();
    }

    juce::Array<juce::Component::SafePointer<juce::AlertWindow>> alerts;
    std::unique_ptr<juce::FileChooser> chooser;
    bool choosing = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SystemDesktop)
};
} // namespace

std::unique_ptr<Desktop> makeSystemDesktop()
{
    return std::make_unique<SystemDesktop>();
}

} // namespace ui
