/*
 * Tests pack discovery: spotting the vol8 one-shots folder by its layout, picking the root to open
 * quickly, turning ids into sort orders and header names, and finding installed packs under a list
 * of search roots. Most tests build trees in a TempFolder and compare the ids and folders
 * returned. The default-roots test instead writes into the music folder, which it first checks
 * lies under the test process's own HOME, and deletes that folder at the end.
 */
#include <library/PackDiscovery.h>

#include <support/Fixtures.h>
#include <support/Printers.h>
#include <support/Records.h>

#include <gtest/gtest.h>

namespace
{
namespace packdiscoverytest
{
using namespace library;
using fixtures::idsOf;

namespace
{
// The music folder as JUCE resolves it; the default pack root and two of the default roots are
// built from it.
juce::File musicFolder()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory);
}
} // namespace

TEST (PackDiscovery, Vol8OneShotsNeedsFourCategoryFoldersAndOnePackSound)
{
    struct Case
    {
        const char* description;
        std::initializer_list<const char*> files;
        bool expected;
    };

    // Across the cases the folder needs four category folders, counting neither Vox, Extras nor a
    // plain file with a category name. One of them must directly hold a sound named with the
    // pack's prefix, matched ignoring case; a sound one level further down does not count, and
    // neither do three full folders.
    const Case cases[] = {
        { "four folders, one pack sound",
          { "Kicks/Q.Zan V8 - Kick.wav", "Snares/", "HiHats/", "FX/" },
          true },
        { "pack sound matched ignoring case",
          { "Kicks/q.zan v8 - kick.wav", "Snares/", "HiHats/", "Movie Dialogue/" },
          true },
        { "three folders full of pack sounds",
          { "Kicks/Q.Zan V8 - A.wav", "Snares/Q.Zan V8 - B.wav", "HiHats/Q.Zan V8 - C.wav" },
          false },
        { "four folders, no pack sound",
          { "Kicks/Kick.wav", "Snares/Snare.wav", "HiHats/", "Foley/" },
          false },
        { "pack sound only in a sub-folder",
          { "Kicks/Deep/Q.Zan V8 - Kick.wav", "Snares/", "HiHats/", "Foley/" },
          false },
        { "Vox and Extras do not count",
          { "Kicks/Q.Zan V8 - Kick.wav", "Snares/", "Vox/", "Extras/" },
          false },
        { "a file named like a category folder",
          { "Kicks/Q.Zan V8 - Kick.wav", "Snares/", "HiHats/", "FX" },
          false },
    };

    for (const auto& c : cases)
    {
        fixtures::TempFolder temp;
        temp.makeFiles (c.files);
        EXPECT_EQ (isVol8OneShots (temp.root()), c.expected) << c.description;
    }

    // A default File and a path that does not exist both give false.
    EXPECT_FALSE (isVol8OneShots (juce::File()));
    EXPECT_FALSE (isVol8OneShots (juce::File ("/nonexistent/zvr/folder")));
}

TEST (PackDiscovery, FindsTheVol8OneShotsFolderAtOrBelowAFolder)
{
    fixtures::TempFolder temp;
    temp.makeFiles ({ "Q.Zan - Drum Kit Vol. 8/One Shots/Kicks/Q.Zan V8 - Kick.wav",
                      "Q.Zan - Drum Kit Vol. 8/One Shots/Snares/",
                      "Q.Zan - Drum Kit Vol. 8/One Shots/HiHats/",
                      "Q.Zan - Drum Kit Vol. 8/One Shots/Foley/" });

    const auto oneShots = temp["Q.Zan - Drum Kit Vol. 8/One Shots"];
    // The search covers the given folder and those below it, at least two levels down. From a
    // category folder below the one-shots folder nothing is found, and the result is a default
    // File.
    EXPECT_EQ (vol8OneShotsIn (temp["Q.Zan - Drum Kit Vol. 8"]), oneShots);
    EXPECT_EQ (vol8OneShotsIn (temp.root()), oneShots);
    EXPECT_EQ (vol8OneShotsIn (oneShots), oneShots);
    EXPECT_EQ (vol8OneShotsIn (oneShots.getChildFile ("Kicks")), juce::File());
    EXPECT_EQ (vol8OneShotsIn (juce::File()), juce::File());

    // quickPackRoot keeps a folder only when it is the one-shots folder itself; the pack folder
    // above it, or a default File, falls back to the default root.
    EXPECT_EQ (quickPackRoot (oneShots), oneShots);
    EXPECT_EQ (quickPackRoot (temp["Q.Zan - Drum Kit Vol. 8"]), defaultPackRoot());
    EXPECT_EQ (quickPackRoot (juce::File()), defaultPackRoot());
    EXPECT_EQ (defaultPackRoot(), musicFolder().getChildFile ("Q.Zan - Drum Kit Vol. 8/One Shots"));
}

TEST (PackDiscovery, PackOrderAndHeaderNames)
{
    struct Case
    {
        const char* id;
        int order;
        const char* header; // for the name "My Pack"
    };

    // packOrder reads the digits after a lower-case "vol", so vol007 gives 7 and a bare "vol"
    // gives 0, as starter does. Any other id, including Vol8, "vol 3" and an empty one, sorts last
    // at 1000. A number too large for int becomes INT_MAX. headerName keeps the digits as written
    // and otherwise shows the pack name in upper case.
    const Case cases[] = {
        { "starter", 0, "STARTER KIT" },
        { "vol1", 1, "VOL.1" },
        { "vol8", 8, "VOL.8" },
        { "vol12", 12, "VOL.12" },
        { "vol", 0, "VOL." },
        { "vol007", 7, "VOL.007" },
        { "volX", 1000, "MY PACK" },
        { "vol 3", 1000, "MY PACK" },
        { "Vol8", 1000, "MY PACK" },
        { "", 1000, "MY PACK" },
        { "custom", 1000, "MY PACK" },
        { "vol99999999999999999999", std::numeric_limits<int>::max(), "VOL.99999999999999999999" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (packOrder (c.id), c.order) << c.id;
        EXPECT_EQ (headerName (c.id, "My Pack"), c.header) << c.id;
    }
}

TEST (PackDiscovery, FindsPacksInRootsAndOneLevelBelow)
{
    fixtures::TempFolder temp;
    temp.makeFiles ({ "first/Q.Zan Vol 3/",
                      "first/Q.Zan Drum Kit Vol. 8/",
                      "first/Vendors/Q.Zan Vol 1/",
                      "first/Vendors/Q.Zan Vol 2/Q.Zan Vol 5/", // below a pack: never searched
                      "first/Vendors/Deeper/Q.Zan Vol 6/", // two levels down: never searched
                      "first/.hidden/Q.Zan Vol 7/",
                      "first/.Q.Zan Vol 4/",
                      "first/Q.Zan - Drum Kit Vol. 8 (Preview)/Q.Zan Vol 9/",
                      "first/Kicks.wav",
                      "second/ZVR-1 Starter Kit/",
                      "second/q.zan vol 3/",
                      "second/Q.Zan Vol X/" });

    // The missing root is passed over. In first, the Preview-suffixed folder is no pack, so the
    // vol9 inside it is found one level down, and the lower-case vol 3 in second is also
    // recognised. The Vol X folder names no pack and is left out.
    const auto packs = findInstalledPacks ({ temp["first"], temp["missing"], temp["second"] });

    // The result is ordered by packOrder, not by root or folder name, so starter leads.
    EXPECT_EQ (idsOf (packs), juce::StringArray ({ "starter", "vol1", "vol2", "vol3", "vol8", "vol9" }));

    for (const auto& pack : packs)
    {
        if (pack.id == "vol3")
        {
            EXPECT_EQ (pack.folder, temp["first/Q.Zan Vol 3"]) << "the earlier root wins";
        }
    }

    EXPECT_EQ (packs[0].name, "Starter Kit");
    EXPECT_EQ (packs[0].folder, temp["second/ZVR-1 Starter Kit"]);
}

TEST (PackDiscovery, WithinARootTheFirstInPathOrderWins)
{
    fixtures::TempFolder temp;
    // Both names give vol2, the second without the dot in the maker's name; only one folder is
    // kept.
    temp.makeFiles ({ "root/b qzan vol 2/", "root/A Q.Zan Vol 2/" });

    const auto packs = findInstalledPacks ({ temp["root"] });
    ASSERT_EQ (packs.size(), 1u);
    EXPECT_EQ (packs[0].folder, temp["root/A Q.Zan Vol 2"]);
}

// A download's zip in one maker-named folder and the unpacked sounds in
// another: the pack's folder is the first that holds a sound, and the first
// found only when none does.
TEST (PackDiscovery, OfTheFoldersNamedAsOnePackTheFirstWithASoundIsThePacks)
{
    struct Case
    {
        const char* description;
        std::initializer_list<const char*> files; // below the roots "first", "second" and "third"
        const char* expected; // the folder kept for Vol. 5 (Vol. 8 for the Vol. 8 case)
    };

    // Within a root the folder one level down is met first, yet it holds only a zip, so the
    // top-level one with a kick wins. Loops and an 808 kick are no sounds here, as in the reader.
    // The first vol8 folder holds a kick but no one-shots folder, so the second wins.
    const Case cases[] = {
        { "the earlier root holds only the zip",
          { "first/Q.Zan Vol 5/Q.Zan Vol 5.zip", "second/Q.Zan Vol 5/Kicks/Kick.wav" },
          "second/Q.Zan Vol 5" },
        { "within a root, the empty one found one level down first",
          { "first/Downloads/Q.Zan Vol 5/Q.Zan Vol 5.zip", "first/Q.Zan Vol 5/Kicks/Kick.wav" },
          "first/Q.Zan Vol 5" },
        { "both hold sounds", { "first/Q.Zan Vol 5/Kicks/Kick.wav", "second/Q.Zan Vol 5/Snares/Snare.wav" }, "first/Q.Zan Vol 5" },
        { "neither holds a sound", { "first/Q.Zan Vol 5/readme.txt", "second/Q.Zan Vol 5/Kicks/" }, "first/Q.Zan Vol 5" },
        { "the second of three is the first with a sound",
          { "first/Q.Zan Vol 5/", "second/Q.Zan Vol 5/Kicks/Kick 1.wav", "third/Q.Zan Vol 5/Kicks/Kick 2.wav" },
          "second/Q.Zan Vol 5" },
        { "loops and tonal hits are no sound of the pack",
          { "first/Q.Zan Vol 5/Loops/Beat.wav", "first/Q.Zan Vol 5/Kicks/808 Kick.wav", "second/Q.Zan Vol 5/Kicks/Kick.wav" },
          "second/Q.Zan Vol 5" },
        { "Vol. 8 holds its sounds in its one-shots folder",
          { "first/Q.Zan - Drum Kit Vol. 8/Kicks/Q.Zan V8 - Kick.wav",
            "second/Q.Zan - Drum Kit Vol. 8/One Shots/Kicks/Q.Zan V8 - Kick.wav",
            "second/Q.Zan - Drum Kit Vol. 8/One Shots/Snares/",
            "second/Q.Zan - Drum Kit Vol. 8/One Shots/HiHats/",
            "second/Q.Zan - Drum Kit Vol. 8/One Shots/Foley/" },
          "second/Q.Zan - Drum Kit Vol. 8" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        fixtures::TempFolder temp;
        // Every case also holds vol1 with a sound, so the pack under test is always packs[1].
        temp.makeFiles ({ "first/", "second/", "third/", "first/Q.Zan Vol 1/Kicks/Kick.wav" });
        temp.makeFiles (c.files);

        const auto packs = findInstalledPacks ({ temp["first"], temp["second"], temp["third"] });
        // The expected folder's path tells which pack the case is about.
        const auto id = juce::String (c.expected).contains ("Vol. 8") ? "vol8" : "vol5";

        ASSERT_EQ (idsOf (packs), juce::StringArray ({ "vol1", id }));
        EXPECT_EQ (packs[1].folder, temp[c.expected]);
    }
}

TEST (PackDiscovery, DefaultRootsAreSystemThenMusicDrumKitsThenMusic)
{
    const auto roots = defaultSearchRoots();
    // Only the first root's ending is checked, not the part of its path before it.
    ASSERT_EQ (roots.size(), 3);
    EXPECT_TRUE (roots[0].getFullPathName().endsWith ("Q.Zan/ZVR-1"));
    EXPECT_EQ (roots[1], musicFolder().getChildFile ("Drum Kits"));
    EXPECT_EQ (roots[2], musicFolder());

    // The test process has a HOME of its own, so this music folder is ours.
    ASSERT_TRUE (musicFolder().getFullPathName().startsWith (juce::SystemStats::getEnvironmentVariable ("HOME", {})));
    // Vol 4 sits both in Drum Kits and in the music folder, and the Drum Kits root comes first.
    // The "Default Kit" folder adds no pack, and starter is expected though no starter folder is
    // made here.
    musicFolder().getChildFile ("Drum Kits/Q.Zan Vol 4").createDirectory();
    musicFolder().getChildFile ("Q.Zan Vol 4").createDirectory();
    musicFolder().getChildFile ("ZVR Default Kit").createDirectory();

    // An empty root list makes findInstalledPacks use the default roots.
    const auto packs = findInstalledPacks ({});
    EXPECT_EQ (idsOf (packs), juce::StringArray ({ "starter", "vol4" }));
    EXPECT_EQ (packs[1].folder, musicFolder().getChildFile ("Drum Kits/Q.Zan Vol 4"));

    // Removes what this test made in the music folder.
    musicFolder().deleteRecursively();
}

TEST (PackDiscovery, KnownPacksListTheEightVolumesWithTrackedLinks)
{
    const auto& packs = knownPacks();
    ASSERT_EQ (packs.size(), 8u);

    for (size_t i = 0; i < packs.size(); ++i)
    {
        // Entries must be in volume order, index 0 being vol1 named "Vol. 1", so starter is not
        // among them.
        const auto number = juce::String ((int) i + 1);
        EXPECT_EQ (juce::String (packs[i].id), "vol" + number);
        EXPECT_EQ (juce::String (packs[i].name), "Vol. " + number);

        const juce::URL url (packs[i].url);
        EXPECT_TRUE (url.isWellFormed());
        EXPECT_TRUE (juce::String (packs[i].url).startsWith ("https://"));
        EXPECT_TRUE (juce::String (packs[i].url).endsWith ("?utm_source=zvr1"));
    }
}
} // namespace packdiscoverytest
} // namespace
