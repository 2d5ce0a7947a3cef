/*
 * Starts a PluginProcessor with a starter kit placed in different folders below ~/Music and checks
 * which start-up pack it ends up with. Each case builds its folders through MusicFolder and first
 * deletes Pack.xml, so no folder remembered by an earlier case carries over. A kit that is found
 * must play as a fresh default kit with the starter kick on the first pad. Otherwise the pack is
 * empty under the Vol. 8 id and no pad has a sound.
 */
#include "PackSelRig.h"

#include <library/PackDiscovery.h>

namespace
{
namespace startuppacktest
{
using namespace packsel;

// The starter kit straight in ~/Music is covered with the processor's own
// tests; these are the other places it may or may not be found.
TEST_F (PackSelTest, AtStartUpOnlyAStarterPackWithSoundsUnderTheDefaultRootsIsPlayed)
{
    struct Case
    {
        const char* description;
        const char* musicFolder; // created below ~/Music, removed after the case
        const char* starterParent; // below musicFolder; nullptr: no starter pack there
        bool withSounds;
        bool remembered; // musicFolder is remembered as a packs folder
        bool plays;
    };

    // An empty starterParent puts the kit straight in musicFolder. "Deeper" puts it two levels
    // below ~/Music, which is not found, and the last case shows that remembering that folder does
    // not bring it into reach at start-up.
    const Case cases[] = {
        { "in ~/Music/Drum Kits", "Drum Kits", "", true, false, true },
        { "one folder below ~/Music/Drum Kits", "Drum Kits", "Vendor", true, false, true },
        { "one folder below ~/Music", "Vendor", "", true, false, true },
        { "two folders below ~/Music", "Vendor", "Deeper", true, false, false },
        { "without sounds", "Vendor", "", false, false, false },
        { "only another pack is installed", "Q.Zan - Drum Kit Vol. 3", nullptr, true, false, false },
        { "only in a remembered packs folder", "Vendor", "Deeper", true, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        packXml().deleteFile();
        MusicFolder music { c.musicFolder };
        juce::File starter;

        // With no starterParent only another pack's kick file is made, so a pack exists but no
        // starter.
        if (c.starterParent == nullptr)
            makeFiles (music.root(), { "Kicks/Kick 1.wav" });
        else if (c.withSounds)
            starter = makeStarterKit (music[c.starterParent]);
        else
            makeFiles (music[c.starterParent], { juce::String (demo::starterFolderName) + "/Kicks/" });

        if (c.remembered)
            settings::rememberPackFolders ({ music[c.starterParent] });

        fixtures::TempFolder temp;
        PluginProcessor processor { temp["missing"] };
        const auto& pack = ProcessorProbe::pack (processor);

        // Only the first three cases play: the kit straight in or one folder below ~/Music/Drum
        // Kits, or one folder below ~/Music.
        if (c.plays)
        {
            EXPECT_EQ (pack.getFolder(), starter);
            expectFreshDefaultKit (processor, library::starterPackId);
            EXPECT_EQ (ProcessorProbe::model (processor).currentKit().sounds[0], starterKick);
        }
        else
        {
            EXPECT_TRUE (pack.isEmpty());
            EXPECT_EQ (pack.getId(), library::vol8PackId);
            EXPECT_EQ (ProcessorProbe::model (processor).currentKit().sounds, (std::array<juce::String, kit::numPads> {}));
        }
    }
}

TEST_F (PackSelTest, AtStartUpAStarterFolderHoldingOnlyTheDownloadHidesNothing)
{
    MusicFolder download { juce::String ("Drum Kits/") + demo::starterFolderName };
    makeFiles (download.root(), { juce::String (demo::starterFolderName) + ".zip" });
    MusicFolder unpacked { demo::starterFolderName };
    // The unpacked kit goes in ~/Music itself, at the folder that unpacked names.
    makeStarterKit (platform::userMusicFolder());

    fixtures::TempFolder temp;
    PluginProcessor processor { temp["missing"] };

    // The Drum Kits folder carries the starter's name but holds only its zip, and start-up still
    // picks the unpacked kit.
    EXPECT_EQ (ProcessorProbe::pack (processor).getFolder(), unpacked.root());
    expectFreshDefaultKit (processor, library::starterPackId);
}
} // namespace startuppacktest
} // namespace
