/*
 * Tests the synthesised starter pack. demo::writeStarterKit writes it, and readPack,
 * findInstalledPacks, identifyPack and kit::defaultKit must read it as they read any maker's pack.
 * demo::render gives each sound its audio, and the ZVR_MAKE_DEMO_PACK program, run with
 * --unless-installed, writes the pack into the user's Music folder only when no maker-named folder
 * there holds a sound.
 */
#include <DemoPack.h>

#include <kit/Kit.h>
#include <library/PackDiscovery.h>
#include <library/PackReader.h>
#include <support/Fixtures.h>
#include <support/Printers.h>

#include <gtest/gtest.h>

namespace
{
namespace demopacktest
{
// The demo pack is read by the same code as the maker's packs: it must be
// recognised as the starter pack and every sound must land in its category.
TEST (DemoPack, IsReadAsTheStarterPackWithEverySoundInItsFolder)
{
    fixtures::TempFolder temp;
    const auto pack = demo::writeStarterKit (temp.root());
    // The writer returns the folder it made, named starterFolderName directly under the given
    // root.
    ASSERT_EQ (pack, temp[demo::starterFolderName]);

    const auto contents = library::readPack (pack);
    ASSERT_TRUE (contents.identity.has_value());
    EXPECT_EQ (contents.identity->id, library::starterPackId);
    // There is exactly one pack sound per starter sound, and no file is skipped as unreadable.
    EXPECT_EQ (contents.sounds.size(), demo::starterSounds().size());
    EXPECT_TRUE (contents.skippedFiles.isEmpty());

    for (const auto& sound : demo::starterSounds())
    {
        // Each id has the form "category/name.wav", which is how the pack reader names sounds
        // found in category folders.
        const auto id = juce::String (sound.category) + "/" + sound.name + ".wav";
        EXPECT_TRUE (std::any_of (contents.sounds.begin(), contents.sounds.end(), [&] (const library::PackSound& s)
                                  { return s.id == id; }))
            << id;
    }

    // Scanning the root finds this one pack and reports it under the starter id.
    const auto installed = library::findInstalledPacks ({ temp.root() });
    ASSERT_EQ (installed.size(), 1u);
    EXPECT_EQ (installed[0].id, library::starterPackId);
}

TEST (DemoPack, SoundsAreLoudDrumHitsThatEndInSilence)
{
    for (const auto& sound : demo::starterSounds())
    {
        SCOPED_TRACE (sound.name);
        const auto audio = demo::render (sound);
        // Every sound is stereo and longer than 1000 samples.
        ASSERT_EQ (audio.getNumChannels(), 2);
        ASSERT_GT (audio.getNumSamples(), 1000);

        const auto peak = audio.getMagnitude (0, audio.getNumSamples());
        // The loudest sample across both channels must sit within 0.01 of the gain for
        // demo::peakDb.
        EXPECT_NEAR (peak, juce::Decibels::decibelsToGain (demo::peakDb), 0.01f);
        // Only the first channel is checked at the ends: its last sample must be exactly zero, and
        // its first must stay small.
        EXPECT_EQ (audio.getSample (0, audio.getNumSamples() - 1), 0.0f);
        EXPECT_LT (std::abs (audio.getSample (0, 0)), 0.05f) << "no click at the start";

        // NaN or infinity anywhere in either channel fails at once.
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < audio.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (audio.getSample (channel, i)));
    }

    const auto& first = demo::starterSounds().front();
    const auto a = demo::render (first);
    const auto b = demo::render (first);
    // Two renders of the same sound must match byte for byte, so render depends on nothing that
    // changes between calls.
    EXPECT_EQ (0, std::memcmp (a.getReadPointer (0), b.getReadPointer (0), sizeof (float) * (size_t) a.getNumSamples()));
}

TEST (DemoPack, FillsEveryPadOfTheStarterDefaultKit)
{
    fixtures::TempFolder temp;
    const auto folder = demo::writeStarterKit (temp.root());

    library::Pack pack;
    // The pack is identified from its folder name alone, then filled with what readPack found.
    pack.replace (folder, *library::identifyPack (folder.getFileName()), library::readPack (folder));
    const auto kit = kit::defaultKit (pack);

    for (const auto& row : kit::starterPads())
    {
        // kit.sounds is indexed by pad number, and each starterPads row gives that pad's expected
        // category and display name.
        const auto& id = kit.sounds[(size_t) row.pad];
        EXPECT_EQ (library::categoryOf (id), row.category) << row.pad;
        // Display names are compared ignoring case.
        EXPECT_TRUE (library::soundDisplayName (library::fileNameOf (id)).equalsIgnoreCase (row.displayName)) << row.pad << ": " << id;
    }
}

// The starter kit is written when the app would find nothing to play: a
// maker-named folder that holds no sound (a download's zip, a folder made
// ahead of the unpacking) installs nothing.
TEST (DemoPack, TheWriterCountsOnlyPacksWithSoundsAsInstalled)
{
    struct Case
    {
        const char* description;
        // Entries ending in "/" are folders and any other entry is a file. Every path is relative
        // to the Music folder.
        std::initializer_list<const char*> files; // below ~/Music
        bool written;
    };

    const Case cases[] = {
        { "nothing", {}, true },
        { "an empty Vol. 8 folder", { "Q.Zan - Drum Kit Vol. 8/" }, true },
        { "a Vol. 5 folder with only its zip", { "Drum Kits/Q.Zan - Drum Kit Vol. 5/Q.Zan - Drum Kit Vol. 5.zip" }, true },
        { "Vol. 8 files outside its one-shots folder", { "Q.Zan - Drum Kit Vol. 8/Kicks/Q.Zan V8 - Kick.wav" }, true },
        { "a Vol. 5 sound", { "Drum Kits/Q.Zan - Drum Kit Vol. 5/Kicks/Kick.wav" }, false },
        { "an empty Vol. 5 folder beside one with a sound", { "Drum Kits/Q.Zan - Drum Kit Vol. 5/", "Q.Zan - Drum Kit Vol. 5/Kicks/Kick.wav" }, false },
        { "Vol. 8 at its default place",
          { "Q.Zan - Drum Kit Vol. 8/One Shots/Kicks/Q.Zan V8 - Kick.wav",
            "Q.Zan - Drum Kit Vol. 8/One Shots/Snares/",
            "Q.Zan - Drum Kit Vol. 8/One Shots/HiHats/",
            "Q.Zan - Drum Kit Vol. 8/One Shots/Foley/" },
          false },
    };

    const auto music = juce::File::getSpecialLocation (juce::File::userMusicDirectory);
    // Only ever the test process's own home.
    ASSERT_TRUE (music.getFullPathName().startsWith ("/tmp/zvr-test-home-")) << music.getFullPathName();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        // Each case starts from an empty Music folder. The empty path recreates the folder itself,
        // so it exists even in the case with no files.
        music.deleteRecursively();
        fixtures::makeFiles (music, { "" });

        for (const auto* file : c.files)
            fixtures::makeFiles (music, { file });

        juce::ChildProcess writer;
        // The writer runs as its own process, as it would be run outside the app.
        ASSERT_TRUE (writer.start (juce::StringArray { ZVR_MAKE_DEMO_PACK, "--unless-installed" }));
        const auto output = writer.readAllProcessOutput();
        ASSERT_TRUE (writer.waitForProcessToFinish (60000));
        // The writer exits with 0 whether it wrote the pack or found one already installed.
        EXPECT_EQ (writer.getExitCode(), 0u) << output;

        const auto starter = music.getChildFile (demo::starterFolderName);
        EXPECT_EQ (starter.isDirectory(), c.written) << output;

        if (c.written)
        {
            // When the writer does write, the whole starter set must be present.
            EXPECT_EQ (library::readPack (starter).sounds.size(), demo::starterSounds().size());
        }
    }

    // No Music folder is left behind for later tests.
    music.deleteRecursively();
}
} // namespace demopacktest
} // namespace
