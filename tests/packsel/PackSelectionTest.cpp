/*
 * Tests how the processor picks the pack it plays: by folder with playPack, by a chosen folder
 * with setPackFolder, by id with playPackId, and by taking a kit that waits in the host state.
 * Each test lays out pack folders on disk with the rig's helpers and starts a PluginProcessor.
 * playOwnKit then sets a kit with locks, a preset name and an undo step, so a switch that keeps or
 * replaces it shows. The result is then compared with a playingOf snapshot or with
 * expectFreshDefaultKit. Settings are checked through the text of Pack.xml. A waiting kit is
 * always set with ProcessorProbe::setAwaitingKit before the switch that should take or drop it.
 */
#include "PackSelRig.h"

#include <library/PackDiscovery.h>

namespace
{
namespace packselectiontest
{
using namespace packsel;

namespace
{
// Puts a kit that is no pack's default into the model, with locks, a
// preset name and an undo step, so a switch that keeps or replaces it shows.
void playOwnKit (PluginProcessor& processor, const std::vector<std::pair<int, juce::String>>& pads, const std::vector<int>& lockedPads = {})
{
    // Starts from the playing kit so its pack id carries over; only the sounds are cleared, so
    // just the given pads hold sounds.
    auto& model = ProcessorProbe::model (processor);
    auto kit = model.currentKit();
    kit.sounds = {};

    for (const auto& [pad, sound] : pads)
        kit.sounds[(size_t) pad] = sound;

    // This change is the undo step that later canUndo checks expect, and that a fresh switch must
    // clear.
    model.change (kit);

    for (const auto pad : lockedPads)
        model.toggleLock (pad);

    // A switch that keeps the kit keeps "Groove", as setPackFolder does; a switch to a default kit
    // by playPack or playPackId leaves an empty name.
    model.setPresetName ("Groove");
}

// A copy: value trees share their data.
juce::ValueTree withoutPackId (const juce::ValueTree& tree)
{
    // Without the copy, removing "pack" would also strip it from the tree the caller passed, which
    // other cases still use with its id.
    auto copy = tree.createCopy();
    copy.removeProperty ("pack", nullptr);
    return copy;
}

// Lists the locked pads in ascending order, so a comparison with a vector such as { 0, 1 } does
// not depend on the order in which locks were toggled.
std::vector<int> lockedPadsOf (const kit::Kit& kit)
{
    std::vector<int> pads;

    for (int pad = 0; pad < kit::numPads; ++pad)
        if (kit.locked[(size_t) pad])
            pads.push_back (pad);

    return pads;
}

// Writes the raw setting, so a case can remember a relative path or a folder that is no one-shots
// folder.
void rememberOneShots (const juce::String& value)
{
    const auto file = settings::packSettings();
    file->setValue ("oneShots", value);
    file->saveIfNeeded();
}
} // namespace

// Every case compares with the one snapshot taken before the loop, so a refusal that changed
// anything also shows in each later case.
TEST_F (PackSelTest, PlayPackRefusesFoldersNamedLikeNoPackOrWithoutSoundsAndChangesNothing)
{
    struct Case
    {
        const char* description;
        const char* folder;
        std::initializer_list<const char*> files;
    };

    // The files go below the folder; an empty list never calls makeFiles, so the "missing" folder
    // does not exist at all.
    const Case cases[] = {
        { "named like no pack", "My Drums", { "Kicks/Kick 1.wav", "Snares/Snare 1.wav" } },
        { "a preview of a pack", "Q.Zan - Drum Kit Vol. 3 (Preview)", { "Kicks/Kick 1.wav" } },
        { "a pack name, no audio file", "Q.Zan - Drum Kit Vol. 3", { "Kicks/Kick 1.txt", "readme.pdf", "Snares/" } },
        { "a pack name, only hidden sounds", "Q.Zan Drum Kit Vol. 5", { "Kicks/.Kick 1.wav" } },
        { "a pack name, empty", "ZVR-1 Starter Kit", { "" } },
        { "a pack name, missing", "Q.Zan - Drum Kit Vol. 4", {} },
    };

    fixtures::TempFolder temp;
    const auto vol8 = makeVol8OneShots (temp["Vol8"]);
    PluginProcessor processor { vol8 };
    // A Vol. 8 kit with a lock on pad 1, plus a Vol. 3 kit that waits. A refused switch that reset
    // the kit, dropped the lock or touched the waiting kit would differ from before.
    playOwnKit (processor, { { 0, vol8Sounds[1] }, { 1, vol8Sounds[2] } }, { 1 });
    ProcessorProbe::setAwaitingKit (processor, kitTree ("vol3", { { 0, "Kicks/Kick 1.wav" } }));
    const auto before = playingOf (processor);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        // Each case gets its own parent folder, named after its description, so that files from
        // one case never show up in another.
        const auto folder = temp["cases"].getChildFile (c.description).getChildFile (c.folder);

        for (const auto* file : c.files)
            makeFiles (folder, { file });

        EXPECT_FALSE (processor.playPack (folder));
        expectSame (before, playingOf (processor));
    }

    // A default File, with no path, is refused as well.
    EXPECT_FALSE (processor.playPack (juce::File()));
    expectSame (before, playingOf (processor));
}

TEST_F (PackSelTest, PlayPackSwitchesToThePackWithItsDefaultKitAndAFreshHistory)
{
    fixtures::TempFolder temp;
    const auto starter = makeStarterKit (temp.root());
    PluginProcessor processor { makeVol8OneShots (temp["Vol8"]) };

    // Each round first plays an own kit with an undo step, so the second switch to the pack
    // already playing must still reset the kit, name and history.
    for (int round = 0; round < 2; ++round) // the second time the same pack plays already
    {
        // Pad 3 gets starterKick here, while the default kit puts it on pad 0; the pad 0 check
        // below tells the two apart.
        playOwnKit (processor, { { 0, vol8Sounds[0] }, { 3, starterKick } }, { 0, 3 });
        ASSERT_TRUE (ProcessorProbe::model (processor).canUndo());

        ASSERT_TRUE (processor.playPack (starter)) << round;
        const auto& pack = ProcessorProbe::pack (processor);
        EXPECT_EQ (pack.getFolder(), starter);
        EXPECT_EQ (pack.getName(), "Starter Kit");
        expectFreshDefaultKit (processor, library::starterPackId);
        EXPECT_EQ (ProcessorProbe::model (processor).currentKit().sounds[0], starterKick);
        EXPECT_EQ (ProcessorProbe::model (processor).getPresetName(), "");
    }
}

// The three choices lie two levels, one level and zero levels above the one-shots folder, and each
// must resolve to that folder.
TEST_F (PackSelTest, SetPackFolderAdoptsTheOneShotsFolderAtOrJustUnderTheChosenOne)
{
    fixtures::TempFolder temp;
    const auto oneShots = makeVol8OneShots (temp["Downloads/Q.Zan - Drum Kit Vol. 8/One Shots"]);

    for (const auto& chosen : { temp["Downloads"], temp["Downloads/Q.Zan - Drum Kit Vol. 8"], oneShots })
    {
        // Drops what the previous round remembered, so that each processor starts with an empty
        // pack, as checked next.
        packXml().deleteFile();
        PluginProcessor processor { juce::File() };
        ASSERT_TRUE (ProcessorProbe::pack (processor).isEmpty());

        ASSERT_TRUE (processor.setPackFolder (chosen)) << chosen.getFullPathName();
        const auto& pack = ProcessorProbe::pack (processor);
        EXPECT_EQ (pack.getId(), library::vol8PackId);
        EXPECT_EQ (pack.getName(), "Vol. 8");
        EXPECT_EQ (pack.getFolder(), oneShots);
        EXPECT_TRUE (pack.contains (vol8Sounds[0]));
        // The chosen folder is remembered both as the raw "oneShots" value and through
        // rememberedPackRoot.
        EXPECT_EQ (settings::packSettings()->getValue ("oneShots"), oneShots.getFullPathName());
        EXPECT_EQ (settings::rememberedPackRoot(), oneShots);
    }
}

TEST_F (PackSelTest, SetPackFolderRefusesAFolderWithoutOneShotsWithSoundsAndTouchesNothing)
{
    struct Case
    {
        const char* description;
        std::initializer_list<const char*> files; // below the chosen folder
    };

    // Here One Shots lies three levels below the chosen folder, which is refused. The Foley-less
    // case has only three of the four category folders. The last two cases lack a sound named
    // "Q.Zan V8" that is an audio file.
    const Case cases[] = {
        { "empty", { "" } },
        { "one shots two levels down", { "Packs/Q.Zan - Drum Kit Vol. 8/One Shots/Kicks/Q.Zan V8 - Kick.wav", "Packs/Q.Zan - Drum Kit Vol. 8/One Shots/Snares/", "Packs/Q.Zan - Drum Kit Vol. 8/One Shots/HiHats/", "Packs/Q.Zan - Drum Kit Vol. 8/One Shots/Foley/" } },
        { "three category folders", { "One Shots/Kicks/Q.Zan V8 - Kick.wav", "One Shots/Snares/", "One Shots/HiHats/" } },
        { "no sound named like the pack's", { "One Shots/Kicks/Kick.wav", "One Shots/Snares/", "One Shots/HiHats/", "One Shots/Foley/" } },
        { "the pack's sound is no audio file", { "One Shots/Kicks/Q.Zan V8 - Kick.txt", "One Shots/Snares/", "One Shots/HiHats/", "One Shots/Foley/" } },
        { "missing", {} },
    };

    fixtures::TempFolder temp;
    const auto starter = makeStarterKit (temp.root());
    const auto remembered = makeVol8OneShots (temp["Remembered/One Shots"]);
    // Pack folders and a pack root are remembered before the Pack.xml text is taken, so a refused
    // choice that wrote any setting changes that text.
    settings::rememberPackFolders ({ temp["Shelf"] });
    settings::rememberPackRoot (remembered);
    const auto settingsBefore = packXml().loadFileAsString();

    PluginProcessor processor { juce::File() };
    // The starter pack plays while a Vol. 8 kit waits, so a choice that wrongly succeeded would
    // install the waiting kit.
    ASSERT_TRUE (processor.playPack (starter));
    playOwnKit (processor, { { 0, starterKick } }, { 0 });
    ProcessorProbe::setAwaitingKit (processor, kitTree ("vol8", { { 0, vol8Sounds[0] } }));
    const auto before = playingOf (processor);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        const auto chosen = temp["cases"].getChildFile (c.description);

        for (const auto* file : c.files)
            makeFiles (chosen, { file });

        EXPECT_FALSE (processor.setPackFolder (chosen));
        expectSame (before, playingOf (processor));
        EXPECT_EQ (packXml().loadFileAsString(), settingsBefore);
    }

    EXPECT_FALSE (processor.setPackFolder (juce::File()));
    expectSame (before, playingOf (processor));
}

TEST_F (PackSelTest, SetPackFolderKeepsThePlayingVol8KitMinusTheSoundsTheNewFolderLacks)
{
    fixtures::TempFolder temp;
    PluginProcessor processor { makeVol8OneShots (temp["Old/One Shots"]) };
    // The new folder lacks only "Kick 2", which pad 0 plays and which is locked there.
    const auto gone = vol8Sounds[1];
    auto kept = vol8Sounds;
    kept.remove (1);
    const auto newFolder = makeVol8OneShots (temp["New/One Shots"], kept);

    // Pads 0 to 2 and 17 hold sounds, and pads 0 and 1 are locked. Only pad 0's sound is missing
    // from the new folder.
    playOwnKit (processor, { { 0, gone }, { 1, vol8Sounds[2] }, { 2, vol8Sounds[3] }, { 17, vol8Sounds[0] } }, { 0, 1 });

    ASSERT_TRUE (processor.setPackFolder (newFolder));
    auto& model = ProcessorProbe::model (processor);
    const auto kit = model.currentKit();

    // Pad 0 stays empty although locked: its lock survives, but no sound of the new folder takes
    // its place.
    std::array<juce::String, kit::numPads> expected {};
    expected[1] = vol8Sounds[2];
    expected[2] = vol8Sounds[3];
    expected[17] = vol8Sounds[0];
    EXPECT_EQ (kit.sounds, expected) << "pad A01 lost its sound; no pad took a default sound";
    EXPECT_EQ (lockedPadsOf (kit), (std::vector<int> { 0, 1 }));
    EXPECT_EQ (kit.packId, library::vol8PackId);
    // The kit is kept, but the history restarts from it, with one entry and nothing to undo.
    EXPECT_EQ (historySize (processor), 1u);
    EXPECT_FALSE (model.canUndo());
    EXPECT_EQ (model.getPresetName(), "Groove");
    EXPECT_EQ (ProcessorProbe::pack (processor).getFolder(), newFolder);
}

// Whether another pack plays or a Vol. 8 kit with no sounds plays, the result is the Vol. 8
// default kit. The preset name "Groove" survives in both cases, unlike with playPack.
TEST_F (PackSelTest, SetPackFolderInstallsTheVol8DefaultKitWhenNoVol8KitWithSoundsPlays)
{
    struct Case
    {
        const char* description;
        bool starterPlays; // else Vol. 8 plays, with every pad empty
    };

    const Case cases[] = {
        { "another pack plays", true },
        { "every pad of the Vol. 8 kit is empty", false },
    };

    fixtures::TempFolder temp;
    const auto starter = makeStarterKit (temp.root());
    const auto oneShots = makeVol8OneShots (temp["Q.Zan - Drum Kit Vol. 8/One Shots"]);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        PluginProcessor processor { oneShots };

        if (c.starterPlays)
        {
            ASSERT_TRUE (processor.playPack (starter));
            // Pad 1 holds a Vol. 8 sound, but the kit belongs to the starter pack, so it does not
            // count as a Vol. 8 kit.
            playOwnKit (processor, { { 0, starterKick }, { 1, vol8Sounds[0] } }, { 0 });
        }
        else
        {
            // Only a lock on pad 4 and no sound: a lock alone does not make a kit worth keeping,
            // and expectFreshDefaultKit checks that the locks match the default kit.
            playOwnKit (processor, {}, { 4 });
        }

        // The chosen folder is the pack folder, one level above One Shots.
        ASSERT_TRUE (processor.setPackFolder (temp["Q.Zan - Drum Kit Vol. 8"]));
        expectFreshDefaultKit (processor, library::vol8PackId);
        EXPECT_EQ (ProcessorProbe::model (processor).getPresetName(), "Groove");
    }
}

// Vol. 8 plays after the folder is chosen: a kit that waited for it is
// installed, one that waited for any other pack waits no more (the host
// would save it while Vol. 8 plays).
TEST_F (PackSelTest, SetPackFolderInstallsAWaitingVol8KitAndEndsTheWaitOfAnyOther)
{
    struct Case
    {
        const char* description;
        bool vol8Plays; // else the starter pack plays
        juce::ValueTree waiting;
        bool taken;
    };

    // The Vol. 8 kit locks pad 5, so whether it was taken shows in both the sound and the locks.
    const auto tree = kitTree ("vol8", { { 5, vol8Sounds[2] } }, { 5 });
    const auto vol3Tree = kitTree ("vol3", { { 5, "Snares/Snare 1.wav" } });
    const Case cases[] = {
        { "for Vol. 8", false, tree, true },
        { "without a pack id", false, withoutPackId (tree), true },
        { "for Vol. 3", false, vol3Tree, false },
        { "for Vol. 3 while Vol. 8 plays", true, vol3Tree, false },
    };

    fixtures::TempFolder temp;
    const auto starter = makeStarterKit (temp.root());
    const auto oneShots = makeVol8OneShots (temp["One Shots"]);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        // When Vol. 8 plays, the same one-shots folder is chosen again; otherwise the processor
        // starts empty and then plays the starter pack.
        PluginProcessor processor { c.vol8Plays ? oneShots : juce::File() };

        if (c.vol8Plays)
        {
            playOwnKit (processor, { { 1, vol8Sounds[0] } }, { 1 });
        }
        else
        {
            ASSERT_TRUE (processor.playPack (starter));
        }

        ProcessorProbe::setAwaitingKit (processor, c.waiting);
        // Kept so the case where a Vol. 3 kit waits while Vol. 8 plays can show the playing kit
        // stayed.
        const auto playing = ProcessorProbe::model (processor).currentKit();

        ASSERT_TRUE (processor.setPackFolder (oneShots));
        // In every case the wait ends, whether the kit was taken or dropped.
        EXPECT_FALSE (ProcessorProbe::awaitingKit (processor).isValid());
        const auto kit = ProcessorProbe::model (processor).currentKit();

        if (c.taken)
        {
            EXPECT_EQ (kit.sounds[5], vol8Sounds[2]);
            EXPECT_EQ (lockedPadsOf (kit), (std::vector<int> { 5 }));
        }
        else if (c.vol8Plays)
        {
            EXPECT_EQ (kit.sounds, playing.sounds) << "the Vol. 8 kit that played stays";
            EXPECT_EQ (kit.locked, playing.locked);
        }
        else
        {
            expectFreshDefaultKit (processor, library::vol8PackId);
        }
    }
}

TEST_F (PackSelTest, TakeAwaitingKitInstallsOnlyAKitForThePackThatPlaysWithSounds)
{
    struct Case
    {
        const char* description;
        const char* playing; // "starter", "vol8", or "" for the empty Vol. 8 pack
        juce::ValueTree waiting;
        bool taken;
        juce::String sound; // pad A06's sound in the waiting kit
    };

    // Pad 5 is locked in the starter and Vol. 8 trees, which the taken cases check.
    const auto starterTree = kitTree ("starter", { { 5, starterKick } }, { 5 });
    const auto vol8Tree = kitTree ("vol8", { { 5, vol8Sounds[3] } }, { 5 });
    // Pack ids match case-sensitively. A kit without an id is taken while Vol. 8 plays but not
    // while the starter plays. An empty Vol. 8 pack takes nothing.
    const Case cases[] = {
        { "starter kit while the starter pack plays", "starter", starterTree, true, starterKick },
        { "pack id differing in case", "starter", kitTree ("Starter", { { 5, starterKick } }), false, starterKick },
        { "Vol. 3 kit while the starter pack plays", "starter", kitTree ("vol3", { { 5, "Kicks/Kick 1.wav" } }), false, "Kicks/Kick 1.wav" },
        { "no pack id while the starter pack plays", "starter", withoutPackId (starterTree), false, starterKick },
        { "no pack id while Vol. 8 plays", "vol8", withoutPackId (vol8Tree), true, vol8Sounds[3] },
        { "Vol. 8 kit while Vol. 8 plays", "vol8", vol8Tree, true, vol8Sounds[3] },
        { "Vol. 8 kit while the Vol. 8 pack is empty", "", vol8Tree, false, vol8Sounds[3] },
    };

    fixtures::TempFolder temp;
    const auto starter = makeStarterKit (temp.root());
    const auto oneShots = makeVol8OneShots (temp["One Shots"]);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        const juce::String playing (c.playing);
        // Only "vol8" starts with the one-shots folder; the other two start with an empty pack,
        // and "starter" then plays.
        PluginProcessor processor { playing == "vol8" ? oneShots : juce::File() };

        if (playing == "starter")
        {
            ASSERT_TRUE (processor.playPack (starter));
        }

        // The pack is empty exactly in the "" case.
        ASSERT_EQ (ProcessorProbe::pack (processor).isEmpty(), playing.isEmpty());
        ProcessorProbe::setAwaitingKit (processor, c.waiting);
        const auto before = playingOf (processor);

        // Returns whether the kit was installed; a refusal must leave the waiting kit and
        // everything else as before.
        EXPECT_EQ (ProcessorProbe::takeAwaitingKit (processor), c.taken);

        if (c.taken)
        {
            const auto kit = ProcessorProbe::model (processor).currentKit();
            EXPECT_FALSE (ProcessorProbe::awaitingKit (processor).isValid());
            EXPECT_EQ (kit.sounds[5], c.sound);
            EXPECT_EQ (lockedPadsOf (kit), (std::vector<int> { 5 }));
            // Taking the kit restarts the history from it alone.
            EXPECT_EQ (historySize (processor), 1u);
        }
        else
        {
            expectSame (before, playingOf (processor));
        }
    }
}

TEST_F (PackSelTest, AWaitingVol3KitWaitsUntilVol3PlaysAndIsThenInstalled)
{
    fixtures::TempFolder temp;
    // Lies under ~/Music, where playPackId looks for Vol. 3, and is removed when the test ends.
    MusicFolder vol3 { "Q.Zan - Drum Kit Vol. 3" };
    makeFiles (vol3.root(), { "Kicks/Kick 1.wav", "Kicks/Kick 2.wav", "Snares/Snare 1.wav", "HiHats/Hat 1.wav" });

    PluginProcessor processor { juce::File() };
    ASSERT_TRUE (processor.playPack (makeStarterKit (temp.root())));
    // "Snares/Gone.wav" is absent from the Vol. 3 folder, yet pad 1 is locked.
    const auto waiting = kitTree ("vol3", { { 0, "Kicks/Kick 2.wav" }, { 1, "Snares/Gone.wav" }, { 2, "HiHats/Hat 1.wav" } }, { 0, 1 });
    ProcessorProbe::setAwaitingKit (processor, waiting);

    // While the starter pack plays, the Vol. 3 kit is not taken and keeps waiting unchanged.
    EXPECT_FALSE (ProcessorProbe::takeAwaitingKit (processor));
    EXPECT_TRUE (ProcessorProbe::awaitingKit (processor).isEquivalentTo (waiting));
    EXPECT_EQ (ProcessorProbe::pack (processor).getId(), library::starterPackId);

    // Switching to Vol. 3 installs the kit that waited for it and ends the wait.
    ASSERT_TRUE (processor.playPackId ("vol3"));
    EXPECT_EQ (ProcessorProbe::pack (processor).getFolder(), vol3.root());
    EXPECT_FALSE (ProcessorProbe::awaitingKit (processor).isValid());

    const auto kit = ProcessorProbe::model (processor).currentKit();
    EXPECT_EQ (kit.packId, "vol3");
    EXPECT_EQ (kit.sounds[0], "Kicks/Kick 2.wav");
    EXPECT_EQ (kit.sounds[1], "") << "a sound the pack lacks leaves its pad empty";
    EXPECT_EQ (kit.sounds[2], "HiHats/Hat 1.wav");
    // Pad 1 keeps its lock even though its sound was dropped.
    EXPECT_EQ (lockedPadsOf (kit), (std::vector<int> { 0, 1 }));
    EXPECT_EQ (historySize (processor), 1u);
}

TEST_F (PackSelTest, ASuccessfulSwitchToAnyOtherPackDropsTheWaitingKit)
{
    fixtures::TempFolder temp;
    // The starter kit lies in Shelf, which is then remembered as a pack folder; the remembered
    // pack root gives Vol. 8 its one-shots folder.
    const auto starter = makeStarterKit (temp["Shelf"]);
    settings::rememberPackFolders ({ temp["Shelf"] });
    settings::rememberPackRoot (makeVol8OneShots (temp["One Shots"]));

    // "starter" switches to the pack that already plays, and "vol8" to another pack; both must
    // drop the Vol. 3 kit that waits.
    for (const auto* id : { "starter", "vol8" })
    {
        SCOPED_TRACE (id);
        PluginProcessor processor { juce::File() };
        ASSERT_TRUE (processor.playPack (starter));
        playOwnKit (processor, { { 0, starterKick } });
        ProcessorProbe::setAwaitingKit (processor, kitTree ("vol3", { { 0, "Kicks/Kick 1.wav" } }));

        ASSERT_TRUE (processor.playPackId (id));
        EXPECT_FALSE (ProcessorProbe::awaitingKit (processor).isValid());
        expectFreshDefaultKit (processor, id);
        EXPECT_EQ (ProcessorProbe::model (processor).getPresetName(), "");
    }
}

TEST_F (PackSelTest, PlayPackIdThatFindsNoPackWithSoundsChangesNothing)
{
    struct Case
    {
        const char* description;
        const char* id;
        juce::String oneShots; // the remembered value; empty: none
    };

    fixtures::TempFolder temp;
    // Vol. 3 has a sound on the shelf but is asked for as "VOL3"; Vol. 6 holds only a readme.
    makeFiles (temp.root(), { "Shelf/Q.Zan - Drum Kit Vol. 3/Kicks/Kick 1.wav", "Shelf/Q.Zan - Drum Kit Vol. 6/readme.txt", "Not One Shots/" });
    const auto noAudio = makeVol8OneShots (temp["No Audio/One Shots"], { "Kicks/Q.Zan V8 - Kick.txt" });
    // The folder has the shape of a Vol. 8 one-shots folder, so its refusal can only come from the
    // missing audio file.
    ASSERT_TRUE (library::isVol8OneShots (noAudio));

    const Case cases[] = {
        { "Vol. 8, nothing remembered and no default folder", "vol8", {} },
        { "Vol. 8, a relative remembered path", "vol8", "No Audio/One Shots" },
        { "Vol. 8, the remembered folder is no one-shots folder", "vol8", temp["Not One Shots"].getFullPathName() },
        { "Vol. 8, the one-shots folder holds no audio file", "vol8", noAudio.getFullPathName() },
        { "an id no pack has", "vol9", {} },
        { "an empty id", "", {} },
        { "an id differing in case", "VOL3", {} },
        { "an installed pack without sounds", "vol6", {} },
    };

    PluginProcessor processor { juce::File() };
    ASSERT_TRUE (processor.playPack (makeStarterKit (temp.root())));
    playOwnKit (processor, { { 0, starterKick } }, { 0 });
    ProcessorProbe::setAwaitingKit (processor, kitTree ("vol5", { { 0, "Kicks/Kick 1.wav" } }));
    const auto before = playingOf (processor);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        // Each case rebuilds the settings from nothing, then takes the Pack.xml text; playPackId
        // must refuse without writing any of it.
        packXml().deleteFile();
        settings::rememberPackFolders ({ temp["Shelf"] });

        if (c.oneShots.isNotEmpty())
            rememberOneShots (c.oneShots);

        const auto settingsBefore = packXml().loadFileAsString();

        EXPECT_FALSE (processor.playPackId (c.id));
        expectSame (before, playingOf (processor));
        EXPECT_EQ (packXml().loadFileAsString(), settingsBefore);
    }
}

TEST_F (PackSelTest, PlayPackIdOfVol8PlaysTheRememberedFolderElseTheDefaultOne)
{
    struct Case
    {
        const char* description;
        juce::String oneShots; // the remembered value; empty: none
        bool defaultFolder;
        bool rememberedPlays; // else the default folder plays
    };

    fixtures::TempFolder temp;
    // The remembered folder holds a single sound and lies outside ~/Music, so it differs from the
    // default folder.
    const auto remembered = makeVol8OneShots (temp["Remembered/One Shots"], { "Kicks/Q.Zan V8 - Kick 9.wav" });
    makeFiles (temp.root(), { "Empty/" });

    const Case cases[] = {
        { "remembered and default folders", remembered.getFullPathName(), true, true },
        { "remembered folder only", remembered.getFullPathName(), false, true },
        { "remembered folder is no one-shots folder", temp["Empty"].getFullPathName(), true, false },
        { "nothing remembered", {}, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        packXml().deleteFile();

        if (c.oneShots.isNotEmpty())
            rememberOneShots (c.oneShots);

        const auto settingsBefore = packXml().loadFileAsString();
        // The pointer lets the Vol. 8 folder under ~/Music exist only for cases that want it and
        // go at the end of that round.
        std::unique_ptr<MusicFolder> music;

        if (c.defaultFolder)
        {
            music = std::make_unique<MusicFolder> ("Q.Zan - Drum Kit Vol. 8");
            makeVol8OneShots (library::defaultPackRoot());
        }

        PluginProcessor processor { juce::File() };
        ASSERT_TRUE (processor.playPack (makeStarterKit (temp.root())));
        playOwnKit (processor, { { 0, starterKick } }, { 0 });

        ASSERT_TRUE (processor.playPackId ("vol8"));
        // A remembered one-shots folder is preferred. If it is no one-shots folder, or nothing is
        // remembered, the default folder plays.
        EXPECT_EQ (ProcessorProbe::pack (processor).getFolder(), c.rememberedPlays ? remembered : library::defaultPackRoot());
        expectFreshDefaultKit (processor, library::vol8PackId);
        EXPECT_EQ (ProcessorProbe::model (processor).getPresetName(), "");
        // Playing Vol. 8 by id writes no setting, whichever folder it uses.
        EXPECT_EQ (packXml().loadFileAsString(), settingsBefore) << "nothing is remembered";
    }
}

TEST_F (PackSelTest, PlayPackIdFindsPacksUnderTheRememberedPackFoldersAfterTheDefaultRoots)
{
    fixtures::TempFolder temp;
    // Vol. 5 lies two levels below the remembered Shelf folder, and Vol. 7 one level below it.
    makeFiles (temp.root(), { "Shelf/Vendor/Q.Zan Drum Kit Vol. 5/Kicks/Kick 1.wav", "Shelf/Q.Zan - Drum Kit Vol. 7/Snares/Snare 1.wav" });
    settings::rememberPackFolders ({ temp["Shelf"] });

    PluginProcessor processor { juce::File() };

    // With nothing under ~/Music, Vol. 5 is found below the remembered shelf.
    ASSERT_TRUE (processor.playPackId ("vol5"));
    EXPECT_EQ (ProcessorProbe::pack (processor).getFolder(), temp["Shelf/Vendor/Q.Zan Drum Kit Vol. 5"]);
    expectFreshDefaultKit (processor, "vol5");

    // The same pack under ~/Music comes first.
    MusicFolder music { "Q.Zan - Drum Kit Vol. 7" };
    makeFiles (music.root(), { "Kicks/Kick 1.wav" });
    // Vol. 7 is on the shelf too, but the copy under ~/Music is the one that plays.
    ASSERT_TRUE (processor.playPackId ("vol7"));
    EXPECT_EQ (ProcessorProbe::pack (processor).getFolder(), music.root());
}
} // namespace packselectiontest
} // namespace
