#include <support/MessagePump.h>
#include <support/XErrors.h>

#include <ui/editor/Desktop.h>

#include <gtest/gtest.h>

namespace
{
struct SystemDesktop : testing::Test
{
    void SetUp() override { display::ignoreXErrors(); }

    static juce::AlertWindow* openAlert()
    {
        return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    }

    std::unique_ptr<ui::Desktop> desktop = ui::makeSystemDesktop();
    juce::LookAndFeel_V4 lookAndFeel;
};

ui::Alert replacePrompt()
{
    return { "Replace Preset?", "It exists.", { { "Replace", 1, juce::KeyPress (juce::KeyPress::returnKey), {} }, { "Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey), {} } } };
}
} // namespace

TEST_F (SystemDesktop, AlertShowsItsButtonsWithTheGivenLookAndAnswersWithTheResult)
{
    std::vector<int> results;
    desktop->showAlert (replacePrompt(), lookAndFeel, [&] (int result, const juce::String&)
                        { results.push_back (result); });

    auto* alert = openAlert();
    ASSERT_NE (alert, nullptr);
    EXPECT_EQ (alert->getName(), "Replace Preset?");
    EXPECT_EQ (&alert->getLookAndFeel(), &lookAndFeel);
    EXPECT_TRUE (alert->isAlwaysOnTop());
    EXPECT_EQ (alert->getNumButtons(), 2);

    // The first button is Replace.
    alert->triggerButtonClick ("Replace");
    fixtures::pumpMessagesUntil ([&]
                                 { return ! results.empty(); },
                                 fixtures::patientWaitMs);
    EXPECT_EQ (results, std::vector<int> { 1 });
    EXPECT_EQ (openAlert(), nullptr);
}

TEST_F (SystemDesktop, PromptGivesBackItsText)
{
    juce::String typed;
    ui::Alert prompt { "Save Preset", "Name:", { { "Save", 1, juce::KeyPress (juce::KeyPress::returnKey), {} } } };
    prompt.hasTextField = true;
    prompt.text = "my kit";
    desktop->showAlert (prompt, lookAndFeel, [&] (int, const juce::String& text)
                        { typed = text; });

    auto* alert = openAlert();
    ASSERT_NE (alert, nullptr);
    ASSERT_NE (alert->getTextEditor ("text"), nullptr);
    EXPECT_TRUE (alert->getTextEditor ("text")->hasKeyboardFocus (false)) << "typing goes into the field";
    alert->getTextEditor ("text")->setText ("late night");
    alert->triggerButtonClick ("Save");
    fixtures::pumpMessagesUntil ([&]
                                 { return typed.isNotEmpty(); },
                                 fixtures::patientWaitMs);
    EXPECT_EQ (typed, "late night");
}

TEST_F (SystemDesktop, DismissAllClosesAlertsAndMenusAndFreesTheChooser)
{
    int calls = 0;
    desktop->showAlert (replacePrompt(), lookAndFeel, [&] (int, const juce::String&)
                        { ++calls; });
    ASSERT_NE (openAlert(), nullptr);

    juce::PopupMenu menu;
    menu.addItem (1, "One");
    const auto windowsBefore = juce::Desktop::getInstance().getNumComponents();
    desktop->showMenu (menu, juce::PopupMenu::Options(), [] (int) {});
    fixtures::pumpMessagesFor (50);
    EXPECT_GT (juce::Desktop::getInstance().getNumComponents(), windowsBefore);

    desktop->dismissAll();
    fixtures::pumpMessagesFor (50);
    EXPECT_EQ (openAlert(), nullptr);
    EXPECT_LE (juce::Desktop::getInstance().getNumComponents(), windowsBefore - 1) << "the alert and the menu are gone";
    EXPECT_LE (calls, 1) << "a dismissed alert answers once at most";
}

TEST_F (SystemDesktop, OneFolderChooserAtATime)
{
    // Without zenity or kdialog JUCE shows its own dialog, which is enough here.
    std::vector<juce::File> chosen;
    const auto onChosen = [&] (const juce::File& folder)
    { chosen.push_back (folder); };

    EXPECT_TRUE (desktop->chooseFolder ("Choose", juce::File::getSpecialLocation (juce::File::tempDirectory), onChosen));
    EXPECT_FALSE (desktop->chooseFolder ("Choose", juce::File(), onChosen));

    // Closing everything frees the place without answering.
    desktop->dismissAll();
    fixtures::pumpMessagesFor (50);
    EXPECT_TRUE (chosen.empty());
    EXPECT_TRUE (desktop->chooseFolder ("Choose", juce::File(), onChosen));
    desktop.reset();
    fixtures::pumpMessagesFor (50);
    EXPECT_TRUE (chosen.empty());
}
