/*
 * Exercises the editor as a user and a host meet it: audio-side pad hits turning into lights and
 * selection, mouse clicks on pads, pad lights and screen lights, hover preview, refresh of
 * parameter and model state, kit and pad shuffles with undo and redo, and the other-bank activity
 * light. Each test builds its own EditorRig, feeds hits through block, advances the rig's clock
 * with tick, then reads the editor back through EditorProbe and the rig's model, activity and
 * parameter accessors. HostLog and Broadcasts watch from outside: the first records the
 * processor's parameter notifications as strings, the second counts the model's change messages.
 */
#include "EditorRig.h"

#include <ui/editor/Layout.h>

namespace
{
namespace interactiontest
{
using namespace editortest;

namespace
{
// Gestures and values a host sees of the processor's parameters.
struct HostLog : juce::AudioProcessorListener
{
    // Registers on construction and unregisters in the destructor, so a HostLog must be created
    // after, and destroyed before, the processor it watches.
    explicit HostLog (juce::AudioProcessor& p)
        : processor (p) { processor.addListener (this); }
    ~HostLog() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor* p, int index, float value) override
    {
        // The name comes from the parameter at the notified index, cut to 64 characters; tests
        // match the "verb name value" text exactly, e.g. "set A05 Mute 1".
        events.add ("set " + p->getParameters()[index]->getName (64) + " " + juce::String (value));
    }
    // Non-parameter changes are ignored so events hold only gestures and values.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor* p, int index) override
    {
        events.add ("begin " + p->getParameters()[index]->getName (64));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor* p, int index) override
    {
        events.add ("end " + p->getParameters()[index]->getName (64));
    }

    juce::AudioProcessor& processor;
    // Appended in notification order; tests clear it between steps to check one action at a time.
    juce::StringArray events;
};

// The centre of a pad's light, in the pad view's coordinates.
juce::Point<int> lightCentre (EditorRig& rig, int pad, ui::Light light)
{
    auto& view = rig.pad (pad);
    // The area is asked of the editor's skins for this pad's own pad area, so the point follows
    // wherever the skin places that light.
    return EditorProbe::skins (*rig.editor).getPadLightArea (view.padArea(), light).getCentre();
}

// A point of the pad that is on no light.
juce::Point<int> padBody (EditorRig& rig, int pad)
{
    return rig.pad (pad).padArea().getCentre().withY (10);
}

int historySize (EditorRig& rig)
{
    // The history size counts undo steps; tests compare it before and after an action to see
    // whether exactly one step was added.
    const juce::ScopedLock sl (rig.model().lock);
    return (int) rig.model().history.size();
}

struct Broadcasts : juce::ChangeListener
{
    explicit Broadcasts (juce::ChangeBroadcaster& b)
        : broadcaster (b) { broadcaster.addChangeListener (this); }
    ~Broadcasts() override { broadcaster.removeChangeListener (this); }
    // Counts every callback; the count is never reset.
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }

    int delivered()
    {
        // ChangeBroadcaster delivers its messages asynchronously on the message thread, so
        // messages are pumped before reading; the result is the running total, not the number
        // since the last call.
        fixtures::pumpMessagesFor (20);
        return count;
    }

    juce::ChangeBroadcaster& broadcaster;
    int count = 0;
};
} // namespace

// Each case uses a fresh rig so bank, selection and hit times start from their defaults; only a
// stopped host with no held knob lets the editor follow the hit.
TEST (EditorHits, APlayedPadLightsAndIsFollowedUnlessTheHostPlaysOrAKnobIsHeld)
{
    const struct Case
    {
        const char* what;
        bool hostPlaying;
        bool knobHeld;
        bool follows;
    } cases[] = {
        { "host stopped", false, false, true },
        { "host playing", true, false, false },
        { "level knob held", false, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EditorRig rig;
        auto& editor = *rig.editor;
        rig.hostPlaying = c.hostPlaying;

        // The knob is pressed before the hit so a gesture is in progress when the tick sees it; it
        // is released at the end of the case.
        if (c.knobHeld)
            EditorProbe::levelKnob (editor).mouseDown (mouseAt (EditorProbe::levelKnob (editor), { 14, 14 }));

        // Pad 20 is on the second bank, so following shows bank 1 and selects 20, while not
        // following leaves bank 0 and pad 0; the light and the hit time change in all three cases.
        rig.block ({ 20 });
        rig.tick();

        EXPECT_EQ (rig.bank(), c.follows ? 1 : 0);
        EXPECT_EQ (rig.selected(), c.follows ? 20 : 0);
        EXPECT_TRUE (rig.pad (20).getLook().lit);
        EXPECT_EQ (EditorProbe::hitTime (editor, 20), rig.now);

        if (c.follows)
        {
            // Once followed, the level knob shows the selected pad's level parameter.
            EXPECT_EQ (EditorProbe::levelKnob (editor).getValue(), rig.raw (params::levelId (20)));
        }

        // Lit for 120 ms from the tick that saw the hit.
        rig.tick (86.0);
        EXPECT_TRUE (rig.pad (20).getLook().lit);
        // 86 + 34 = 120 ms: still lit at 86 ms, dark exactly at 120 ms.
        rig.tick (34.0);
        EXPECT_FALSE (rig.pad (20).getLook().lit);

        if (c.knobHeld)
            EditorProbe::levelKnob (editor).mouseUp (mouseAt (EditorProbe::levelKnob (editor), { 14, 14 }));
    }
}

TEST (EditorHits, TwoHitsInOneTickSelectTheHigherPad)
{
    // Pad 5 arrives first and pad 2 second, yet 5 is selected: the choice goes by pad index, not
    // arrival order, while both pads light.
    EditorRig rig;
    rig.block ({ 5 });
    rig.block ({ 2 });
    rig.tick();
    EXPECT_EQ (rig.selected(), 5);
    EXPECT_TRUE (rig.pad (2).getLook().lit);
    EXPECT_TRUE (rig.pad (5).getLook().lit);
}

TEST (EditorHits, HitsFromBeforeTheWindowOpenedAreNeverShown)
{
    EditorRig rig;
    // The editor is destroyed before the hit and reopened after it, so the first tick of the new
    // editor must neither light pad 7 nor select it.
    rig.editor.reset();
    rig.block ({ 7 });
    rig.openEditor();
    rig.tick();
    EXPECT_FALSE (rig.pad (7).getLook().lit);
    EXPECT_EQ (rig.selected(), 0);
}

TEST (EditorHits, ScreenPlayheadFollowsTheSelectedPadsSound)
{
    EditorRig rig;
    rig.block ({ 0 });
    rig.tick();
    // The sound's length comes from the processor's loader overview for pad 0; the assert keeps it
    // long enough for a halfway point to be measured.
    const auto seconds = ProcessorProbe::loader (*rig.processor).getOverview (0).seconds;
    ASSERT_GT (seconds, 0.05);

    // seconds * 500 ms is half the sound: for a 0.2 s sound, tick (100.0) should put the playhead
    // at 0.5.
    rig.tick (seconds * 500.0);
    EXPECT_NEAR (EditorProbe::screen (*rig.editor).getInfo().playhead, 0.5f, 1.0e-4);
}

TEST (EditorClicks, AClickSelectsAndAuditionsAtFullVelocity)
{
    EditorRig rig;
    auto& view = rig.pad (6);
    // A click on the pad body, away from its lights, both selects the pad and queues an audition.
    view.mouseDown (mouseAt (view, padBody (rig, 6)));
    EXPECT_EQ (rig.selected(), 6);
    // pending holds the velocity queued for the next block; 1.0 is full velocity.
    EXPECT_EQ (rig.activity().pending[6].load(), 1.0f);

    // The next block consumes the queued value, resetting it to 0 and counting one hit.
    rig.block();
    EXPECT_EQ (rig.activity().pending[6].load(), 0.0f);
    EXPECT_EQ (rig.activity().hitCount (6), 1);

    // Again on the selected pad: it plays again.
    view.mouseDown (mouseAt (view, padBody (rig, 6)));
    rig.block();
    EXPECT_EQ (rig.activity().hitCount (6), 2);
}

TEST (EditorClicks, PopupClickSelectsAndOpensTheSoundMenuWithoutPlaying)
{
    // Both a right-button press and a ctrl plus left-button press count as the popup gesture.
    for (const auto mods : { juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier) })
    {
        EditorRig rig;
        // Bank 1 is shown first, so pad 18 is on the bank being shown.
        rig.editor->showBank (1);
        auto& view = rig.pad (18);
        view.mouseDown (mouseAt (view, padBody (rig, 18), mods));
        EXPECT_EQ (rig.selected(), 18);
        // The pad is selected but nothing is queued to play.
        EXPECT_EQ (rig.activity().pending[18].load(), 0.0f);
    }
}

TEST (EditorClicks, ALightClickTogglesOnlyThatLightAsOneHostGesture)
{
    EditorRig rig;
    HostLog host (*rig.processor);
    auto& view = rig.pad (4);

    // Clicking the mute light brackets its one value change in a begin and end gesture, touches no
    // other light, does not select the pad and queues no audition.
    view.mouseDown (mouseAt (view, lightCentre (rig, 4, ui::Light::mute)));
    // The parameter for pad index 4 is named A05.
    EXPECT_EQ (host.events, juce::StringArray ({ "begin A05 Mute", "set A05 Mute 1", "end A05 Mute" }));
    EXPECT_EQ (rig.raw (params::muteId (4)), 1.0f);
    EXPECT_EQ (rig.raw (params::soloId (4)), 0.0f);
    EXPECT_EQ (rig.selected(), 0);
    EXPECT_EQ (rig.activity().pending[4].load(), 0.0f);
    EXPECT_TRUE (rig.pad (4).getLook().muted);

    host.events.clear();
    // A second click on the same light sets it back to 0 within a new gesture.
    view.mouseDown (mouseAt (view, lightCentre (rig, 4, ui::Light::mute)));
    EXPECT_EQ (host.events, juce::StringArray ({ "begin A05 Mute", "set A05 Mute 0", "end A05 Mute" }));

    // The lock is the model's, not the host's.
    host.events.clear();
    view.mouseDown (mouseAt (view, lightCentre (rig, 4, ui::Light::lock)));
    EXPECT_TRUE (host.events.isEmpty());
    EXPECT_TRUE (rig.model().currentKit().locked[4]);
}

TEST (EditorClicks, PadHitsOneLightScreenHitsEveryLightItsPointIsNear)
{
    EditorRig rig;
    auto& skins = EditorProbe::skins (*rig.editor);
    auto& view = rig.pad (0);
    const auto mute = skins.getPadLightArea (view.padArea(), ui::Light::mute);
    const auto solo = skins.getPadLightArea (view.padArea(), ui::Light::solo);

    // A point in both grown areas, if the skin puts them that close.
    if (mute.expanded (1).intersects (solo.expanded (1)))
    {
        const auto both = mute.expanded (1).getIntersection (solo.expanded (1)).getPosition();
        view.mouseDown (mouseAt (view, both));
        EXPECT_EQ (rig.raw (params::muteId (0)), 1.0f);
        EXPECT_EQ (rig.raw (params::soloId (0)), 0.0f);
    }

    // Grown by one art pixel: left and top inside, right and bottom outside.
    EXPECT_TRUE (ui::hitsLight ({ 10, 10, 9, 9 }, { 9, 9 }));
    EXPECT_TRUE (ui::hitsLight ({ 10, 10, 9, 9 }, { 19, 19 }));
    EXPECT_FALSE (ui::hitsLight ({ 10, 10, 9, 9 }, { 20, 15 }));
    EXPECT_FALSE (ui::hitsLight ({ 10, 10, 9, 9 }, { 8, 15 }));
}

TEST (EditorClicks, ScreenLightsActOnTheSelectedPadOnlyWhenItShowsASound)
{
    EditorRig rig;
    auto& screen = EditorProbe::screen (*rig.editor);
    auto& skins = EditorProbe::skins (*rig.editor);
    // The lock light's centre is computed from the screen's own bounds, so it is in screen
    // coordinates.
    const auto lockPoint = skins.getScreenLightArea (screen.getLocalBounds(), ui::Light::lock).getCentre();
    // Recorded to show that toggling the lock from the screen adds no undo step.
    const auto history = historySize (rig);

    // With pad 0 selected by default, a screen click toggles pad 0's lock, and two clicks restore
    // it.
    screen.mouseDown (mouseAt (screen, lockPoint));
    EXPECT_TRUE (rig.model().currentKit().locked[0]);
    screen.mouseDown (mouseAt (screen, lockPoint));
    EXPECT_FALSE (rig.model().currentKit().locked[0]);
    EXPECT_EQ (historySize (rig), history);

    // While another pad is previewed, the screen's lights do nothing.
    rig.pad (1).onHover (true);
    screen.mouseDown (mouseAt (screen, lockPoint));
    EXPECT_FALSE (rig.model().currentKit().locked[0]);
    EXPECT_FALSE (rig.model().currentKit().locked[1]);
    rig.pad (1).onHover (false);

    // An empty selected pad shows no sound: nothing to lock.
    auto emptied = rig.model().currentKit();
    emptied.sounds[0] = {};
    rig.model().change (emptied);
    // The refresh makes the screen show the emptied pad before the click.
    rig.editor->refresh();
    screen.mouseDown (mouseAt (screen, lockPoint));
    EXPECT_FALSE (rig.model().currentKit().locked[0]);
}

TEST (EditorClicks, HoverPreviewsAndLeavingRestores)
{
    EditorRig rig;
    // Pad 2 is selected first, so the caption during the hover shows pad 6 rather than the
    // selection.
    rig.pad (2).onClick();
    rig.pad (6).onHover (true);
    // Pad index 6 is captioned 07.
    EXPECT_EQ (EditorProbe::screen (*rig.editor).getInfo().caption, "PREVIEW 07 F#1");
    EXPECT_TRUE (rig.pad (6).getLook().hovered);

    // Leaving another pad than the hovered one changes nothing.
    rig.pad (5).onHover (false);
    EXPECT_EQ (EditorProbe::hoveredPad (*rig.editor), 6);

    rig.pad (6).onHover (false);
    EXPECT_EQ (EditorProbe::screen (*rig.editor).getInfo().caption, "");
    // -1 means no pad is hovered, and the caption goes back to empty.
    EXPECT_EQ (EditorProbe::hoveredPad (*rig.editor), -1);
}

TEST (EditorClicks, OutOfRangeLightsAndPadsAreIgnored)
{
    EditorRig rig;
    HostLog host (*rig.processor);
    // The kit is copied so locks can be compared after the calls.
    const auto before = rig.model().currentKit();

    // Pads -1, 32 and 1000 with every light, and light value 7 on a valid pad, must send no host
    // gesture and change no lock.
    for (const auto pad : { -1, 32, 1000 })
        for (const auto light : ui::allLights)
            rig.editor->toggleLight (pad, light);

    rig.editor->toggleLight (0, (ui::Light) 7);
    EXPECT_TRUE (host.events.isEmpty());
    EXPECT_EQ (rig.model().currentKit().locked, before.locked);
}

TEST (EditorView, RefreshShowsParametersAndModel)
{
    EditorRig rig;
    auto& editor = *rig.editor;

    // Values are set through the rig; the refresh below copies parameters and model state into the
    // controls.
    rig.set (params::softLevelId, 2.0f);
    rig.set (params::driveId, 0.0f);
    rig.set (params::levelId (0), -60.0f);
    rig.set (params::soloId (3), 1.0f);
    editor.refresh();

    // Soft level 2 shows as "SOFT 2" with the toggle on.
    EXPECT_EQ (EditorProbe::softButton (editor).getButtonText(), "SOFT 2");
    EXPECT_TRUE (EditorProbe::softButton (editor).getToggleState());
    EXPECT_EQ (EditorProbe::driveText (editor), "OFF");
    // A level of -60 shows as "-INF DB".
    EXPECT_EQ (EditorProbe::levelText (editor), "-INF DB");
    EXPECT_EQ (EditorProbe::presetButton (editor).getButtonText(), "PRESET...");
    // With pad 3 soloed, pad 0 shows silenced and pad 3 does not.
    EXPECT_TRUE (rig.pad (0).getLook().silenced);
    EXPECT_FALSE (rig.pad (3).getLook().silenced);
    EXPECT_FALSE (EditorProbe::findFolderButton (editor).isVisible());
    // A fresh rig has no undo or redo step.
    EXPECT_FALSE (EditorProbe::undoButton (editor).isEnabled());
    EXPECT_FALSE (EditorProbe::redoButton (editor).isEnabled());

    rig.set (params::softLevelId, 0.0f);
    rig.set (params::driveId, 50.0f);
    editor.refresh();
    EXPECT_EQ (EditorProbe::softButton (editor).getButtonText(), "SOFT");
    EXPECT_FALSE (EditorProbe::softButton (editor).getToggleState());
    EXPECT_NE (EditorProbe::driveText (editor), "OFF");
    // The nonzero drive text is checked only for being upper case, not for an exact value.
    EXPECT_EQ (EditorProbe::driveText (editor), EditorProbe::driveText (editor).toUpperCase());
}

TEST (KitCommands, ShuffleKitHonoursLocksInOneUndoStep)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    const auto before = rig.model().currentKit();

    // Three pads are locked, including pad 17 on the second bank, before one click on the shuffle
    // button.
    for (const auto pad : { 0, 5, 17 })
        rig.model().toggleLock (pad);

    const auto steps = historySize (rig);
    EditorProbe::shuffleKitButton (editor).triggerClick();
    // Button::triggerClick posts its click asynchronously, so messages are pumped before reading
    // the model.
    fixtures::pumpMessagesFor (10);

    const auto after = rig.model().currentKit();
    // The whole shuffle is one history step.
    EXPECT_EQ (historySize (rig), steps + 1);

    for (const auto pad : { 0, 5, 17 })
        EXPECT_EQ (after.sounds[(size_t) pad], before.sounds[(size_t) pad]) << pad;

    EXPECT_NE (after, before);
    // Tells the editor the model changed so the undo button's state is recomputed before it is
    // read.
    EditorProbe::modelChanged (editor);
    EXPECT_TRUE (EditorProbe::undoButton (editor).isEnabled());

    // Every pad locked: nothing changes, no step.
    for (int pad = 0; pad < kit::numPads; ++pad)
        if (! after.locked[(size_t) pad])
            rig.model().toggleLock (pad);

    // With every pad locked, shuffleKit leaves the kit equal and adds no step.
    editor.shuffleKit();
    EXPECT_EQ (historySize (rig), steps + 1);
    EXPECT_EQ (rig.model().currentKit(), after);
}

TEST (KitCommands, ShufflePadChangesTheSelectedPadEvenWhenLocked)
{
    EditorRig rig;
    // Selects pad 1, then locks it.
    rig.pad (1).onClick();
    rig.model().toggleLock (1);
    const auto before = rig.model().currentKit();

    // shufflePad changes the selected pad's sound despite its lock and leaves every other pad's
    // sound as it was.
    rig.editor->shufflePad();
    const auto after = rig.model().currentKit();
    EXPECT_NE (after.sounds[1], before.sounds[1]);

    for (int pad = 0; pad < kit::numPads; ++pad)
    {
        if (pad != 1)
        {
            EXPECT_EQ (after.sounds[(size_t) pad], before.sounds[(size_t) pad]) << pad;
        }
    }
}

TEST (KitCommands, UndoAndRedoAtTheEndsSendNothing)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    // The counts below are running totals of the model's change messages.
    Broadcasts broadcasts (rig.model());

    // On a fresh model both ends are already reached, so neither call broadcasts.
    editor.undo();
    editor.redo();
    EXPECT_EQ (broadcasts.delivered(), 0);

    const auto first = rig.model().currentKit();
    editor.shuffleKit();
    const auto second = rig.model().currentKit();
    EXPECT_EQ (broadcasts.delivered(), 1);

    // Undo back to the first kit sends the second message; with no earlier step undo is then
    // disabled and redo enabled.
    editor.undo();
    EXPECT_EQ (rig.model().currentKit(), first);
    EXPECT_EQ (broadcasts.delivered(), 2);
    editor.refresh();
    EXPECT_FALSE (EditorProbe::undoButton (editor).isEnabled());
    EXPECT_TRUE (EditorProbe::redoButton (editor).isEnabled());

    // Undo at the start again: the total stays 2.
    editor.undo();
    EXPECT_EQ (broadcasts.delivered(), 2);

    // One redo restores the second kit; the extra redo at the end sends nothing, so the total ends
    // at 3.
    editor.redo();
    EXPECT_EQ (rig.model().currentKit(), second);
    editor.redo();
    EXPECT_EQ (broadcasts.delivered(), 3);
}

TEST (EditorView, OtherBankLightShowsHitsOnTheHiddenBankFor120ms)
{
    EditorRig rig;
    // The host plays, so the hit on pad 17 does not switch banks and its bank stays hidden.
    rig.hostPlaying = true;
    auto& editor = *rig.editor;
    auto& canvas = EditorProbe::canvas (editor);
    const auto lightArea = [&] (int bank)
    { return canvas.createComponentSnapshot (ui::layout::activityLight (bank), false, 4.0f); };
    // Compares pixel by pixel over a's size; both images come from the same area, so their sizes
    // match.
    const auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    };

    const auto dark = lightArea (0);
    rig.block ({ 17 });
    rig.tick();
    EXPECT_EQ (rig.bank(), 0) << "the host plays: no follow";
    const auto lit = lightArea (0);
    EXPECT_FALSE (same (dark, lit));

    // 119 + 1 = 120 ms: the light matches the lit picture at 119 ms and the dark one at 120 ms.
    rig.tick (119.0);
    EXPECT_TRUE (same (lightArea (0), lit));
    rig.tick (1.0);
    EXPECT_TRUE (same (lightArea (0), dark));

    // Bank B shown: the light keeps its place and watches A.
    editor.showBank (1);
    const auto darkB = lightArea (1);
    // Pad 1 is on bank A, now hidden, and its hit changes the picture at activityLight (1).
    rig.block ({ 1 });
    rig.tick();
    EXPECT_FALSE (same (lightArea (1), darkB));
}
} // namespace interactiontest
} // namespace
