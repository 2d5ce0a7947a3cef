/*
 * Tests the kit model's undo history, change messages, live pad locks and choke groups, each
 * through a Rig that wires a model to an empty pack, a mailbox and an idle loader. The tests drive
 * the model through its public calls (change, load, undo, redo, toggleLock, restore,
 * setPresetName). They then read history, current, chokeGroups and the change messages counted
 * since the last check. The onEdit tests install the callback under the model's lock. They check
 * the generation it receives, that the lock is free while it runs, and that an edit or preset made
 * from a kit a restore has since replaced changes nothing.
 */
#include <kit/KitModel.h>

#include <support/Printers.h>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <vector>

namespace
{
namespace kitmodeltest
{
using namespace kit;

namespace
{
// Counts deliveries, not model calls, so several changes dispatched together count once.
struct MessageCounter : juce::ChangeListener
{
    int messages = 0;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++messages; }
};

// A model over an empty pack; its loader stays idle (no sample rate).
struct Rig
{
    library::Pack pack;
    SoundMailbox mailbox;
    // Members are built in declaration order, so pack and mailbox exist before the loader and the
    // model that are given them.
    KitLoader loader { pack, mailbox };
    KitModel model { pack, loader };
    MessageCounter counter;

    Rig() { model.addChangeListener (&counter); }
    // The destructor body runs before any member is destroyed, so the counter is unregistered
    // while both it and the model are still alive.
    ~Rig() { model.removeChangeListener (&counter); }

    // Change messages are asynchronous and coalesce; deliver what is pending.
    int messages()
    {
        // Delivers synchronously on this thread, then the count is reset so each call reports only
        // what arrived since the previous one.
        model.dispatchPendingMessages();
        const auto count = counter.messages;
        counter.messages = 0;
        return count;
    }

    void expectChokeGroupsMatchCurrentKit()
    {
        const auto kit = model.currentKit();

        // Compares each pad's atomic choke group with what library::chokeGroupFor gives for that
        // pad's sound in the current kit.
        for (size_t pad = 0; pad < numPads; ++pad)
            EXPECT_EQ (model.chokeGroups[pad].load(), library::chokeGroupFor (kit.sounds[pad])) << pad;
    }
};

// Only pad 0's sound and the pack id are set; every other pad keeps Kit's default.
Kit kitWith (const juce::String& firstSound, const juce::String& packId = "vol8")
{
    Kit kit;
    kit.sounds[0] = firstSound;
    kit.packId = packId;
    return kit;
}

// An edit of the model's current kit that makes it this kit: sounds, locks
// and pack id.
WorkingKit editTo (const KitModel& model, const Kit& wanted)
{
    auto edit = model.currentKit();
    // Assigns only the Kit part, so anything WorkingKit holds beyond Kit keeps the value
    // currentKit returned.
    static_cast<Kit&> (edit) = wanted;
    return edit;
}
} // namespace

TEST (KitModel, StartsWithOneKitAndSendsNothing)
{
    Rig rig;
    EXPECT_EQ (rig.model.history.size(), 1u);
    EXPECT_FALSE (rig.model.canUndo());
    EXPECT_FALSE (rig.model.canRedo());
    EXPECT_EQ (rig.model.getPresetName(), "");
    EXPECT_EQ (rig.messages(), 0);
    rig.expectChokeGroupsMatchCurrentKit();
}

TEST (KitModel, ChangesAreUndoStepsUnlessTheSoundsAreTheSame)
{
    Rig rig;
    auto kit = kitWith ("HiHats/Hat.wav");
    kit.sounds[31] = "Foley/Door.wav";

    // Pad 0's hi-hat sound should give choke group 1 and pad 31's foley sound group 2.
    rig.model.change (editTo (rig.model, kit));
    EXPECT_EQ (rig.messages(), 1);
    EXPECT_TRUE (rig.model.canUndo());
    rig.expectChokeGroupsMatchCurrentKit();
    EXPECT_EQ (rig.model.chokeGroups[0].load(), 1);
    EXPECT_EQ (rig.model.chokeGroups[31].load(), 2);

    auto sameSounds = kit;
    sameSounds.locked[3] = true;
    sameSounds.packId = "vol2";
    // Only locks and pack id differ, so no undo step and no message: history stays at the initial
    // kit plus the first change.
    rig.model.change (editTo (rig.model, sameSounds));
    EXPECT_EQ (rig.messages(), 0);
    EXPECT_EQ (rig.model.history.size(), 2u);

    rig.model.undo();
    EXPECT_EQ (rig.messages(), 1);
    EXPECT_TRUE (rig.model.canRedo());
    rig.expectChokeGroupsMatchCurrentKit();

    // After the undo, current is the first of two kits; the change discards the redo step and
    // appends, leaving [initial, Kick], still two.
    rig.model.change (editTo (rig.model, kitWith ("Kicks/Kick.wav")));
    EXPECT_FALSE (rig.model.canRedo()) << "a change drops the redo steps";
    EXPECT_EQ (rig.model.history.size(), 2u);
    EXPECT_EQ (rig.model.currentKit().sounds[0], "Kicks/Kick.wav");
}

TEST (KitModel, HistoryKeepsTheLast101Kits)
{
    Rig rig;

    // 101 changes on the initial kit would make 102 kits; the oldest is dropped, so the front is
    // Kick 0 at index 0 and current is 100.
    for (int i = 0; i < 101; ++i)
        rig.model.change (editTo (rig.model, kitWith ("Kicks/Kick " + juce::String (i) + ".wav")));

    EXPECT_EQ (rig.model.history.size(), KitModel::maxHistory);
    EXPECT_EQ (rig.model.current, 100u);
    EXPECT_EQ (rig.model.history.front().sounds[0], "Kicks/Kick 0.wav") << "the first kit is gone";

    // 100 undos walk current from 100 down to 0, the oldest kept kit.
    for (int i = 0; i < 100; ++i)
        rig.model.undo();

    EXPECT_FALSE (rig.model.canUndo());
    EXPECT_EQ (rig.model.currentKit().sounds[0], "Kicks/Kick 0.wav");
}

TEST (KitModel, UndoAndRedoAtTheEndsDoNothing)
{
    Rig rig;
    rig.model.undo();
    rig.model.redo();
    EXPECT_EQ (rig.messages(), 0);

    rig.model.change (editTo (rig.model, kitWith ("Kicks/Kick.wav")));
    // Drains the change's message so only the calls below are counted.
    rig.messages();
    rig.model.redo();
    EXPECT_EQ (rig.messages(), 0);
    rig.model.redo();
    // Redo at the end does nothing; the first undo moves to the initial kit and announces, the
    // second finds nothing to undo.
    rig.model.undo();
    rig.model.undo();
    EXPECT_EQ (rig.messages(), 1);
}

TEST (KitModel, LiveLocksStayThroughUndoAndComeFromRestore)
{
    Rig rig;
    rig.model.change (editTo (rig.model, kitWith ("Kicks/Kick.wav")));
    rig.messages();
    // Locks live outside the history, so toggling announces but adds no undo step, and undo keeps
    // it.
    rig.model.toggleLock (0);
    EXPECT_EQ (rig.messages(), 1);

    rig.model.undo();
    EXPECT_TRUE (rig.model.currentKit().locked[0]) << "undo leaves the live locks alone";

    // Indices below 0 or past pad 31 are ignored and send nothing.
    rig.model.toggleLock (-1);
    rig.model.toggleLock (32);
    EXPECT_EQ (rig.messages(), 1); // the undo's only

    auto restored = kitWith ("HiHats/Open Hat.wav", "vol3");
    restored.locked = {};
    restored.locked[7] = true;
    // Restore replaces sounds, locks and pack id and leaves a one-kit history with nothing to undo
    // or redo.
    rig.model.restore (restored);
    EXPECT_EQ (rig.messages(), 1);
    EXPECT_FALSE (rig.model.canUndo());
    EXPECT_FALSE (rig.model.canRedo());

    const auto current = rig.model.currentKit();
    EXPECT_FALSE (current.locked[0]);
    EXPECT_TRUE (current.locked[7]);
    EXPECT_EQ (current.packId, "vol3");
    rig.expectChokeGroupsMatchCurrentKit();

    rig.model.restore (restored);
    EXPECT_EQ (rig.messages(), 1) << "restore always announces";
}

TEST (KitModel, PresetNameAnnouncesOnlyChanges)
{
    Rig rig;
    rig.model.setPresetName ("Night Kit");
    EXPECT_EQ (rig.messages(), 1);
    rig.model.setPresetName ("Night Kit");
    EXPECT_EQ (rig.messages(), 0);
    EXPECT_EQ (rig.model.getPresetName(), "Night Kit");
}

TEST (KitModel, OnEditHearsEachChangeTheMusicianMakesWithTheLockFree)
{
    // Each case names an operation and the number of onEdit calls it must cause.
    struct Case
    {
        const char* name;
        std::function<void (KitModel&)> operation;
        int edits;
    };

    // Loading the same sounds still counts as an edit, while change with the same sounds does not;
    // restore and setPresetName never call onEdit, and the second redo finds nothing ahead.
    const Case cases[] = {
        { "change", [] (KitModel& m)
          { m.change (editTo (m, kitWith ("Kicks/Other.wav"))); },
          1 },
        { "change to the same sounds", [] (KitModel& m)
          {
              auto k = m.currentKit();
              k.locked[4] = ! k.locked[4];
              k.packId = "vol2";
              m.change (k);
          },
          0 },
        { "load", [] (KitModel& m)
          { m.load (kitWith ("Kicks/Other.wav"), m.getGeneration()); },
          1 },
        { "load of the same sounds", [] (KitModel& m)
          { m.load (m.currentKit(), m.getGeneration()); },
          1 },
        { "undo", [] (KitModel& m)
          { m.undo(); },
          1 },
        { "redo, redo", [] (KitModel& m)
          { m.redo(); m.redo(); },
          1 },
        { "toggleLock", [] (KitModel& m)
          { m.toggleLock (3); },
          1 },
        { "toggleLock outside the pads", [] (KitModel& m)
          { m.toggleLock (-1); m.toggleLock (32); },
          0 },
        { "restore", [] (KitModel& m)
          { m.restore (kitWith ("Kicks/Other.wav")); },
          0 },
        { "setPresetName", [] (KitModel& m)
          { m.setPresetName ("Night Kit"); },
          0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // Three kits, the middle one current: undo and redo can both move.
        Rig rig;
        rig.model.change (editTo (rig.model, kitWith ("Kicks/A.wav")));
        rig.model.change (editTo (rig.model, kitWith ("Kicks/B.wav")));
        // History is [initial, A, B] with A current.
        rig.model.undo();

        int edits = 0;
        bool lockWasFree = true;

        {
            // The lock is released when this scope ends, before any operation runs.
            const juce::ScopedLock sl (rig.model.lock);
            rig.model.onEdit = [&] (std::uint64_t)
            {
                ++edits;
                // The try-lock runs on another thread because the lock is reentrant: from this
                // thread it would succeed even while the model held it. get() waits for the
                // attempt.
                const auto free = std::async (std::launch::async, [&]
                                              {
                                                  const juce::ScopedTryLock attempt (rig.model.lock);
                                                  return attempt.isLocked(); })
                                      .get();
                // A single call made while the lock was held fails the case.
                lockWasFree = lockWasFree && free;
            };
        }

        c.operation (rig.model);
        EXPECT_EQ (edits, c.edits);
        EXPECT_TRUE (lockWasFree);
    }
}

// A restore gives the model a new kit generation; every edit tells the
// generation of the kit it changed.
TEST (KitModel, AnEditTellsTheGenerationOfTheKitItChanged)
{
    Rig rig;
    std::vector<std::uint64_t> edited;

    {
        const juce::ScopedLock sl (rig.model.lock);
        rig.model.onEdit = [&edited] (std::uint64_t generation)
        { edited.push_back (generation); };
    }

    // Only restores move the generation. Starting from g: change reports g, the first restore
    // makes it g+1, toggleLock reports g+1, the second restore makes it g+2, load reports g+2, and
    // undo back to C reports g+2.
    const auto first = rig.model.getGeneration();
    rig.model.change (editTo (rig.model, kitWith ("Kicks/A.wav")));
    rig.model.restore (kitWith ("Kicks/B.wav"));
    rig.model.toggleLock (3);
    rig.model.restore (kitWith ("Kicks/C.wav"));
    rig.model.load (kitWith ("Kicks/D.wav"), rig.model.getGeneration());
    rig.model.undo();

    EXPECT_EQ (rig.model.getGeneration(), first + 2);
    EXPECT_EQ (edited, (std::vector<std::uint64_t> { first, first + 1, first + 2, first + 2 }));
}
// A restore on another thread (a host state, a pack switch) may land while
// a command works on its copy of the kit: after the copy, the edit changes
// nothing; after the edit, the restore replaces it like any kit.
TEST (KitModel, AnEditIsPlayedOnlyWhenMadeFromTheKitTheModelStillHolds)
{
    struct Case
    {
        const char* name;
        bool restoreBeforeChange;
        int edits;
    };

    const Case cases[] = {
        { "restore between the copy and change", true, 0 },
        { "restore after change", false, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rig rig;
        rig.model.change (editTo (rig.model, kitWith ("Kicks/A.wav")));
        int edits = 0;

        {
            const juce::ScopedLock sl (rig.model.lock);
            rig.model.onEdit = [&edits] (std::uint64_t)
            { ++edits; };
        }

        rig.messages();
        // This copy is taken before the restore below, so it refers to the kit the restore
        // replaces.
        auto edited = rig.model.currentKit();
        edited.sounds[0] = "Kicks/Edited.wav";
        auto restored = kitWith ("HiHats/Restored.wav");
        restored.locked[2] = true;

        if (c.restoreBeforeChange)
        {
            rig.model.restore (restored);
            // The copy predates the restore, so the change is dropped: no onEdit and no undo step.
            rig.model.change (edited);
        }
        else
        {
            rig.model.change (edited);
            // Here the change lands first and is then replaced; the restore clears its undo step,
            // so history is one kit either way.
            rig.model.restore (restored);
        }

        EXPECT_EQ (edits, c.edits);
        EXPECT_EQ (rig.model.currentKit().sounds, restored.sounds);
        EXPECT_EQ (rig.model.currentKit().locked, restored.locked);
        EXPECT_EQ (rig.model.history.size(), 1u) << "no undo step";
        EXPECT_FALSE (rig.model.canRedo());
        rig.expectChokeGroupsMatchCurrentKit();
        // One delivery is pending in both cases, since nothing was dispatched between the change
        // and the restore.
        EXPECT_EQ (rig.messages(), 1) << "the restore's alone";

        // An edit of the restored kit plays.
        auto next = rig.model.currentKit();
        next.sounds[1] = "Foley/Next.wav";
        rig.model.change (next);
        EXPECT_EQ (edits, c.edits + 1);
        EXPECT_EQ (rig.model.currentKit().sounds[1], "Foley/Next.wav");
        EXPECT_EQ (rig.model.currentKit().sounds[0], "HiHats/Restored.wav");
        EXPECT_TRUE (rig.model.canUndo());
        rig.expectChokeGroupsMatchCurrentKit();
    }
}
// A preset's kit and the name of a saved preset belong to the kit that
// played when they were made (the generation read first): a restore that
// lands before they reach the model keeps its kit, locks and name; one that
// lands after replaces them like any kit.
TEST (KitModel, APresetMadeForAReplacedKitChangesNothing)
{
    struct Case
    {
        const char* name;
        bool restoreFirst;
        bool loads;
    };

    const Case cases[] = {
        { "restore before the preset reaches the model", true, false },
        { "restore after", false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rig rig;
        rig.model.change (editTo (rig.model, kitWith ("Kicks/A.wav")));
        rig.messages();
        auto preset = kitWith ("Snares/Preset.wav");
        preset.locked[5] = true;
        auto restored = kitWith ("HiHats/Restored.wav");
        restored.locked[2] = true;
        // Read before any restore, so a later restore makes this generation stale.
        const auto generation = rig.model.getGeneration();

        if (c.restoreFirst)
        {
            rig.model.restore (restored);
            rig.model.setPresetName ("Project");
        }

        // With a stale generation, load and setPresetName return false and leave the restored kit,
        // locks and the name "Project" in place.
        EXPECT_EQ (rig.model.load (preset, generation), c.loads);
        EXPECT_EQ (rig.model.setPresetName ("Late Night", {}, generation), c.loads);

        if (! c.restoreFirst)
        {
            EXPECT_EQ (rig.model.currentKit().sounds, preset.sounds);
            EXPECT_EQ (rig.model.getPresetName(), "Late Night");
            // The restore after a successful load still replaces the preset's kit and clears the
            // history.
            rig.model.restore (restored);
            rig.model.setPresetName ("Project");
        }

        EXPECT_EQ (rig.model.currentKit().sounds, restored.sounds);
        EXPECT_EQ (rig.model.currentKit().locked, restored.locked);
        EXPECT_EQ (rig.model.getPresetName(), "Project");
        // Either way the restore leaves a single kit in history.
        EXPECT_EQ (rig.model.history.size(), 1u);
        rig.expectChokeGroupsMatchCurrentKit();
    }
}
} // namespace kitmodeltest
} // namespace
