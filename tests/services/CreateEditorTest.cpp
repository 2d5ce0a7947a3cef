/*
 * Tests that the processor's createEditor builds a ui::Editor whose Engine services are all set
 * and reach the processor: host transport, pack listing and switching, folder adoption, the Vol. 8
 * search and adding packs folders. CreatedEditor owns each window and, when it is destroyed, pumps
 * messages past the delayed search so no timer call is left pending. Each test reads back through
 * ProcessorProbe and the settings helpers what a service changed.
 */
#include "ServicesRig.h"

#include <support/FixedPlayHead.h>
#include <support/Records.h>

namespace
{
namespace createeditortest
{
using namespace services;
using fixtures::idsOf;

namespace
{
// Owns the window createEditor returns; `editor` is the same object seen as a ui::Editor, or null
// when it is another editor type, so tests assert it before use.
struct CreatedEditor
{
    explicit CreatedEditor (PluginProcessor& processor)
        : owned (processor.createEditor())
        , editor (dynamic_cast<ui::Editor*> (owned.get()))
    {
    }

    // A window closed while its search is pending leaves the delayed call in
    // JUCE's timer list: letting it run keeps it from outliving the program.
    ~CreatedEditor()
    {
        // Read before the reset, because `editor` points into the object that the reset destroys.
        const auto searching = editor != nullptr && editor->isSearching();
        owned.reset();

        // The wait runs 200 ms past the search delay so the pending call has fired.
        if (searching)
            pumpMessagesFor (ui::Editor::searchDelayMs + 200);
    }

    CreatedEditor (const CreatedEditor&) = delete;
    CreatedEditor& operator= (const CreatedEditor&) = delete;

    // Dereferences `editor` without a check; callers assert it is non-null first.
    const ui::Editor::Engine& engine() const { return editor->getEngine(); }

    std::unique_ptr<juce::AudioProcessorEditor> owned;
    ui::Editor* editor;
};

using CreateEditor = UserFoldersTest;
} // namespace

TEST_F (CreateEditor, GivesThePluginWindowWithEveryServiceSet)
{
    const auto processor = emptyProcessor();
    const CreatedEditor created (*processor);

    ASSERT_NE (created.editor, nullptr);
    EXPECT_EQ (created.editor->getAudioProcessor(), processor.get());

    const auto& engine = created.engine();
    // Each service is a std::function, and comparing it with nullptr checks that createEditor
    // filled it in.
    EXPECT_TRUE (engine.isHostPlaying != nullptr);
    EXPECT_TRUE (engine.usePackFolder != nullptr);
    EXPECT_TRUE (engine.listPacks != nullptr);
    EXPECT_TRUE (engine.switchToPack != nullptr);
    EXPECT_TRUE (engine.findVol8Folder != nullptr);
    EXPECT_TRUE (engine.addPacksFolder != nullptr);
}

TEST_F (CreateEditor, IsHostPlayingFollowsTheTransportOfTheLastBlock)
{
    const auto processor = emptyProcessor();
    // Prepares for 64-sample blocks, the size of `buffer` below.
    processor->prepareToPlay (44100.0, 64);
    const CreatedEditor created (*processor);
    ASSERT_NE (created.editor, nullptr);

    FixedPlayHead head;
    juce::AudioBuffer<float> buffer (processor->getTotalNumOutputChannels(), 64);
    juce::MidiBuffer midi;
    // Sets the head's state before installing it, then runs one block, so isHostPlaying reflects
    // that block alone.
    const auto block = [&] (juce::AudioPlayHead* playHead, bool playing)
    {
        head.playing = playing;
        processor->setPlayHead (playHead);
        processor->processBlock (buffer, midi);
    };

    EXPECT_FALSE (created.engine().isHostPlaying());

    block (&head, true);
    EXPECT_TRUE (created.engine().isHostPlaying());

    block (&head, false);
    EXPECT_FALSE (created.engine().isHostPlaying());

    block (&head, true);
    // The head still says playing, but this block has no play head, and that alone must read as
    // stopped.
    block (nullptr, true);
    EXPECT_FALSE (created.engine().isHostPlaying()) << "no play head, not playing";

    // `head` is destroyed before `processor`, so the processor must not keep pointing at it.
    processor->setPlayHead (nullptr);
}

TEST_F (CreateEditor, SwitchToPackAndListPacksReachThePacksOnDisk)
{
    const auto processor = emptyProcessor();
    // Vol. 3, with two sounds, under Music/Drum Kits is the only pack on disk.
    const auto vol3 = makeVol3 (musicFolder().getChildFile ("Drum Kits"));
    const CreatedEditor created (*processor);
    ASSERT_NE (created.editor, nullptr);
    auto& pack = ProcessorProbe::pack (*processor);

    const auto rows = created.engine().listPacks();
    EXPECT_EQ (idsOf (rows), idsOf (processor->getPackChoices()));
    // All eight pack ids are listed, installed or not; index 2 is vol3.
    EXPECT_EQ (idsOf (rows), juce::StringArray ({ "vol1", "vol2", "vol3", "vol4", "vol5", "vol6", "vol7", "vol8" }));
    ASSERT_EQ (rows.size(), 8u);
    EXPECT_TRUE (rows[2].installed);
    // Two sounds: the two wav files makeVol3 writes.
    EXPECT_EQ (rows[2].soundCount, 2);
    // Listing leaves one entry in the processor's sound-count cache, keyed by the full path of the
    // Vol. 3 folder.
    EXPECT_EQ (ProcessorProbe::soundCountCache (*processor).count (vol3.getFullPathName()), 1u) << "the shelf's counts are kept";

    EXPECT_TRUE (created.engine().switchToPack ("vol3"));
    EXPECT_EQ (pack.getId(), "vol3");
    EXPECT_EQ (pack.getFolder(), vol3);
    EXPECT_EQ (ProcessorProbe::model (*processor).currentKit().packId, "vol3");

    // Packs not on disk and an empty id are refused and leave vol3 playing.
    for (const auto* missing : { "vol5", "vol8", "" })
    {
        EXPECT_FALSE (created.engine().switchToPack (missing)) << missing;
        EXPECT_EQ (pack.getId(), "vol3") << missing;
    }
}

TEST_F (CreateEditor, UsePackFolderAdoptsAVol8FolderAndRefusesOthers)
{
    const auto processor = emptyProcessor();
    const CreatedEditor created (*processor);
    ASSERT_NE (created.editor, nullptr);
    auto& pack = ProcessorProbe::pack (*processor);

    fixtures::TempFolder temp;
    temp.makeFiles ({ "Other/Kicks/Kick.wav" });
    // A folder without the Vol. 8 layout is refused and writes no settings file.
    EXPECT_FALSE (created.engine().usePackFolder (temp["Other"]));
    EXPECT_TRUE (pack.isEmpty());
    EXPECT_FALSE (packXml().exists());

    const auto oneShots = makeVol8 (temp.root());
    // Given the pack's top folder, the service adopts the One Shots folder below it and stores
    // that path under "oneShots".
    EXPECT_TRUE (created.engine().usePackFolder (temp[vol8FolderName]));
    EXPECT_EQ (pack.getId(), library::vol8PackId);
    EXPECT_EQ (pack.getFolder(), oneShots);
    EXPECT_EQ (storedValue ("oneShots"), oneShots.getFullPathName());
}

TEST_F (CreateEditor, FindVol8FolderAndAddPacksFolderReachTheProcessor)
{
    const auto processor = emptyProcessor();
    const CreatedEditor created (*processor);
    ASSERT_NE (created.editor, nullptr);

    // No Vol. 8 folder exists yet, so this first search finds nothing.
    EXPECT_FALSE (created.engine().findVol8Folder());

    fixtures::TempFolder temp;
    temp.makeFiles ({ "Q.Zan Vol 2/Kicks/Kick.wav", "Q.Zan Vol 1/Kicks/Kick.wav" });
    // The folders are created as Vol 2 then Vol 1, yet the names come back as Vol. 1 then Vol. 2,
    // and the folder is remembered.
    EXPECT_EQ (created.engine().addPacksFolder (temp.root()), juce::StringArray ({ "Vol. 1", "Vol. 2" }));
    EXPECT_EQ (settings::rememberedPackFolders(), juce::Array<juce::File> ({ temp.root() }));

    const auto oneShots = makeVol8 (downloadsFolder());
    EXPECT_TRUE (created.engine().findVol8Folder());
    EXPECT_EQ (ProcessorProbe::pack (*processor).getFolder(), oneShots);
}

TEST_F (CreateEditor, AWindowOpenedOnAnEmptyPackAdoptsTheVol8FolderItFinds)
{
    const auto processor = emptyProcessor();
    const auto oneShots = makeVol8 (musicFolder().getChildFile ("Samples"));
    const CreatedEditor created (*processor);
    ASSERT_NE (created.editor, nullptr);
    // An empty pack makes the window start its search as soon as it opens.
    EXPECT_TRUE (created.editor->isSearching());

    // The search fires after a delay on the message thread, so messages are pumped until it ends
    // or the patient wait runs out.
    pumpMessagesUntil ([&]
                       { return ! created.editor->isSearching(); },
                       fixtures::patientWaitMs);

    EXPECT_FALSE (created.editor->isSearching());
    const auto& pack = ProcessorProbe::pack (*processor);
    EXPECT_EQ (pack.getId(), library::vol8PackId);
    EXPECT_EQ (pack.getFolder(), oneShots);

    const auto kit = ProcessorProbe::model (*processor).currentKit();
    EXPECT_EQ (kit.packId, library::vol8PackId);
    // The adopted pack's kit names at least one sound.
    EXPECT_TRUE (std::any_of (kit.sounds.begin(), kit.sounds.end(), [] (const juce::String& id)
                              { return id.isNotEmpty(); }));
}
} // namespace createeditortest
} // namespace
