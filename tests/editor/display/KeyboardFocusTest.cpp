#include "../EditorRig.h"

#include <support/WindowManager.h>
#include <support/XErrors.h>

#include <ui/editor/Layout.h>

#include <functional>

namespace
{
namespace keyboardfocustest
{
namespace
{
using editortest::EditorRig;

// The editor as the standalone app shows it: the content of a window that
// takes the keyboard when the window system gives it the focus. Clicks and
// keys arrive through the window's peer, as the window system sends them.
struct FocusRig
{
    // Moves the window onto the screen once the rig's editor is open.
    void show()
    {
        window = std::make_unique<juce::DocumentWindow> ("ZVR-1", juce::Colours::black, 0);
        window->setContentNonOwned (rig.editor.get(), true);
        window->setTopLeftPosition (40, 40);
        window->setVisible (true);
        fixtures::pumpMessagesUntil ([this]
                                     { return window->isShowing() && window->getPeer() != nullptr; },
                                     fixtures::patientWaitMs);

        // A click on the title bar, as the musician's: the program asks for
        // the keyboard with the time of the musician's last move.
        display::outputOf ({ "xdotool", "mousemove", "--window", display::windowIdOf (*window), juce::String (window->getWidth() / 2), "8", "click", "1" });
        fixtures::pumpMessagesUntil ([this]
                                     { return window->hasKeyboardFocus (true); },
                                     fixtures::patientWaitMs);
        ASSERT_TRUE (window->hasKeyboardFocus (true)) << "the window never got the keyboard";
    }

    ~FocusRig()
    {
        if (window != nullptr)
            window->clearContentComponent();
    }

    juce::ComponentPeer& peer() { return *window->getPeer(); }
    ui::Editor& editor() { return *rig.editor; }
    ui::Editor::Canvas& canvas() { return EditorProbe::canvas (editor()); }
    ui::PackShelf& shelf() { return EditorProbe::shelf (editor()); }

    // A left click at a point of a component, in its own coordinates.
    void click (juce::Component& target, juce::Point<int> point)
    {
        const auto at = window->getLocalPoint (&target, point).toFloat();
        const auto time = (juce::int64) juce::Time::getMillisecondCounter() + (clicks++) * 1000;
        peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, juce::ModifierKeys::leftButtonModifier, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
        peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time + 10);
    }

    void click (juce::Component& target) { click (target, target.getLocalBounds().getCentre()); }

    // A key as the window gets it, then every message it posted (a button
    // pressed by Return clicks itself through the message queue).
    void press (int keyCode)
    {
        peer().handleKeyPress (juce::KeyPress (keyCode));
        auto delivered = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([delivered]
                                         { *delivered = true; });
        fixtures::pumpMessagesUntil ([delivered]
                                     { return *delivered; },
                                     fixtures::patientWaitMs);
    }

    // Menus, alert boxes and folder choosers the editor has asked for.
    size_t boxesShown() const { return rig.log->menus.size() + rig.log->alerts.size() + rig.log->choosers.size(); }

    void openShelf()
    {
        click (EditorProbe::packsButton (editor()));
        ASSERT_TRUE (shelf().isVisible());
        ASSERT_TRUE (shelf().hasKeyboardFocus (true)) << "the open shelf has no keyboard; it is on " << describeFocus();
    }

    // A click on the first card that is `wanted`.
    void pickCard (bool (*wanted) (const ui::PackCardLook&))
    {
        const auto& cards = shelf().getCards();

        for (size_t i = 0; i < cards.size(); ++i)
            if (wanted (cards[i]))
                return click (shelf(), shelf().cardArea (i).getCentre());

        ADD_FAILURE() << "no such card on the shelf";
    }

    juce::String describeFocus()
    {
        const auto* focused = juce::Component::getCurrentlyFocusedComponent();

        if (focused == nullptr)
            return "nothing";

        if (focused == &canvas())
            return "the canvas";

        if (focused == window.get())
            return "the window";

        if (const auto* button = dynamic_cast<const juce::Button*> (focused))
            return "the button " + button->getButtonText().quoted();

        return juce::String (typeid (*focused).name());
    }

    // The keyboard is on no control: Return after a click on a button that
    // opens nothing opens nothing.
    void expectReturnOpensNothing (const juce::String& after)
    {
        const auto* focused = juce::Component::getCurrentlyFocusedComponent();
        EXPECT_TRUE (focused == &canvas() || focused == window.get()) << after << ": the keyboard is on " << describeFocus();

        const auto shown = boxesShown();
        click (EditorProbe::bankAButton (editor()));
        press (juce::KeyPress::returnKey);
        EXPECT_EQ (boxesShown(), shown) << after << ": Return with the keyboard on " << describeFocus() << " opened a menu or box";
        EXPECT_FALSE (shelf().isVisible()) << after;
    }

    EditorRig rig;
    std::unique_ptr<juce::DocumentWindow> window;
    int clicks = 0;
};

// Each way the pack shelf closes while it holds the keyboard.
TEST (KeyboardAfterAPanel, TheShelfClosedLeavesTheKeyboardOnNoControl)
{
    display::ignoreXErrors();

    const struct Case
    {
        const char* way;
        std::function<void (FocusRig&)> close;
    } cases[] = {
        { "Escape", [] (FocusRig& r)
          { r.press (juce::KeyPress::escapeKey); } },
        { "PACKS", [] (FocusRig& r)
          { r.click (EditorProbe::packsButton (r.editor())); } },
        { "CLOSE", [] (FocusRig& r)
          { r.click (r.shelf().getCloseButton()); } },
        { "the playing pack's card", [] (FocusRig& r)
          { r.pickCard ([] (const ui::PackCardLook& card)
                        { return card.current; }); } },
        { "a card of a pack to get", [] (FocusRig& r)
          { r.pickCard ([] (const ui::PackCardLook& card)
                        { return ! card.installed; }); } },
    };

    FocusRig r;
    r.show();

    for (const auto& c : cases)
    {
        r.openShelf();
        c.close (r);
        ASSERT_FALSE (r.shelf().isVisible()) << c.way << " did not close the shelf";
        r.expectReturnOpensNothing (juce::String ("the shelf closed by ") + c.way);
    }
}

// The folder button shows while no pack plays; a folder chosen through it
// brings a pack and hides it, with the keyboard on it if Tab put it there.
TEST (KeyboardAfterAPanel, TheFolderButtonHiddenLeavesTheKeyboardOnNoControl)
{
    display::ignoreXErrors();
    FocusRig r;
    r.rig.editor.reset();
    r.rig.processor.reset();

    const auto music = platform::userMusicFolder();
    const auto away = music.getSiblingFile ("Music away");
    ASSERT_TRUE (music.moveFileTo (away));
    r.rig.processor = std::make_unique<PluginProcessor> (juce::File());
    ASSERT_TRUE (away.moveFileTo (music));
    ASSERT_TRUE (ProcessorProbe::pack (*r.rig.processor).isEmpty());
    r.rig.openEditor();
    r.show();

    auto& button = EditorProbe::findFolderButton (r.editor());
    ASSERT_TRUE (button.isShowing());
    button.grabKeyboardFocus();
    ASSERT_TRUE (button.hasKeyboardFocus (false));

    r.click (button);
    ASSERT_EQ (r.rig.log->choosers.size(), 1u);
    const fixtures::TempFolder temp;
    temp.makeFiles ({ "Q.Zan - Drum Kit Vol. 8/One Shots/Kicks/Q.Zan V8 - Kick.wav", "Q.Zan - Drum Kit Vol. 8/One Shots/Snares/Q.Zan V8 - Snare.wav", "Q.Zan - Drum Kit Vol. 8/One Shots/HiHats/Q.Zan V8 - Hat.wav", "Q.Zan - Drum Kit Vol. 8/One Shots/Foley/" });
    const auto folder = temp["Q.Zan - Drum Kit Vol. 8"];
    r.rig.log->choosers[0].onChosen (folder);
    ASSERT_FALSE (button.isVisible()) << "the chosen folder brought no pack" << (r.rig.log->alerts.empty() ? juce::String() : ": " + r.rig.log->alerts.back().message);

    r.expectReturnOpensNothing ("the folder button hidden");
}

// A click on a control or beside one gives no control the keyboard: while
// the shelf is open the shelf keeps it, and Escape closes the shelf; with the
// shelf closed, Return afterwards opens nothing.
TEST (KeyboardAfterAPanel, AClickLeavesTheKeyboardWhereItWas)
{
    display::ignoreXErrors();

    const struct Case
    {
        const char* place;
        std::function<juce::Component&(FocusRig&)> target;
        juce::Point<int> point; // in the target; its centre when (0, 0)
        bool besideTheShelf; // the open shelf leaves it uncovered
    } cases[] = {
        { "a pad", [] (FocusRig& r) -> juce::Component&
          { return EditorProbe::pad (r.editor(), 0); },
          {},
          false },
        { "the screen", [] (FocusRig& r) -> juce::Component&
          { return EditorProbe::screen (r.editor()); },
          {},
          true },
        { "the logo", [] (FocusRig& r) -> juce::Component&
          { return r.canvas(); },
          ui::layout::logoArea.getCentre(),
          true },
        { "SOUND...", [] (FocusRig& r) -> juce::Component&
          { return EditorProbe::soundButton (r.editor()); },
          {},
          true },
        { "the preset button", [] (FocusRig& r) -> juce::Component&
          { return EditorProbe::presetButton (r.editor()); },
          {},
          true },
        { "the level knob", [] (FocusRig& r) -> juce::Component&
          { return EditorProbe::levelKnob (r.editor()); },
          {},
          true },
    };

    FocusRig r;
    r.show();

    for (const auto& c : cases)
    {
        auto& target = c.target (r);
        const auto point = c.point.isOrigin() ? target.getLocalBounds().getCentre() : c.point;

        if (c.besideTheShelf)
        {
            r.openShelf();
            r.click (target, point);
            EXPECT_TRUE (r.shelf().hasKeyboardFocus (true)) << c.place << " took the keyboard from the shelf: it is on " << r.describeFocus();
            r.press (juce::KeyPress::escapeKey);
            EXPECT_FALSE (r.shelf().isVisible()) << "Escape after a click on " << c.place << " left the shelf open";
        }

        r.click (target, point);
        r.rig.log->menus.clear();
        r.expectReturnOpensNothing (juce::String ("a click on ") + c.place);
    }
}
} // namespace
} // namespace keyboardfocustest
} // namespace
