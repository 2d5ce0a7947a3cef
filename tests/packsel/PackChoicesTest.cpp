/*
 * Checks the rows PluginProcessor::getPackChoices builds for the pack shelf: which packs get a
 * row, in what order, and each row's sound count, installed flag and shop link. Each test lays out
 * pack folders on disk with the rig's helpers, points the settings at them, builds a processor and
 * compares whole shelves as text lines, so a mismatch prints every row. Other tests drive the
 * sound-count cache through ProcessorProbe::addPacksFolder and check that a playing pack's row
 * counts what actually plays.
 */
#include "PackSelRig.h"

#include <library/PackDiscovery.h>
#include <support/Records.h>

#include <memory>

namespace
{
namespace packchoicestest
{
using namespace packsel;

namespace
{
// One row as a line, so a whole shelf compares and prints as a list.
std::string rowOf (const juce::String& id, const juce::String& name, int count, bool installed, const juce::String& link)
{
    // For example, rowOf ("vol3", "Vol. 3", 3, true, {}) gives "vol3 | Vol. 3 | 3 | installed | ",
    // with the link last.
    return (id + " | " + name + " | " + juce::String (count) + " | " + (installed ? "installed" : "not installed") + " | " + link).toStdString();
}

std::vector<std::string> shelfOf (const PluginProcessor& processor)
{
    std::vector<std::string> rows;

    for (const auto& row : processor.getPackChoices())
        rows.push_back (rowOf (row.id, row.name, row.soundCount, row.installed, row.link));

    return rows;
}

// Takes the url of the first known pack with this id; an id with no match gets a default String,
// the same as passing {}.
juce::String linkOf (const juce::String& id)
{
    for (const auto& known : library::knownPacks())
        if (id == known.id)
            return known.url;

    return {};
}

// A known pack's row while it is not installed.
std::string shopRow (int volume)
{
    // For example, shopRow (4) is id "vol4", name "Vol. 4", count 0, not installed, with vol4's
    // known link.
    const auto id = "vol" + juce::String (volume);
    return rowOf (id, "Vol. " + juce::String (volume), 0, false, linkOf (id));
}
} // namespace

TEST_F (PackSelTest, WithNothingOnDiskTheShelfListsTheKnownPacksAndAnEmptyVol8Row)
{
    PluginProcessor processor { juce::File() };
    const auto choices = processor.getPackChoices();

    // The eight known ids, in this order, when no pack is found on disk.
    const juce::StringArray ids { "vol1", "vol2", "vol3", "vol4", "vol5", "vol6", "vol7", "vol8" };
    EXPECT_EQ (fixtures::idsOf (choices), ids);

    std::vector<std::string> expected;

    for (int volume = 1; volume <= 7; ++volume)
        expected.push_back (shopRow (volume));

    // Unlike vol1 to vol7, the Vol. 8 row counts as installed with no link, even with zero sounds.
    expected.push_back (rowOf ("vol8", "Vol. 8", 0, true, {}));
    EXPECT_EQ (shelfOf (processor), expected);

    for (const auto& row : choices)
    {
        if (! row.installed)
        {
            // The id is printed on failure to name the row whose link is wrong.
            EXPECT_TRUE (row.link.startsWith ("https://")) << row.id;
        }
    }
}

TEST_F (PackSelTest, InstalledPacksWithSoundsGetRowsWithTheirCountsInPackOrder)
{
    fixtures::TempFolder temp;
    MusicFolder music { "Shelf A" };
    makeStarterKit (music.root());
    // Folder names in both the "Q.Zan - Drum Kit" and "Q.Zan Drum Kit" forms. In the expected
    // shelf, Vol. 12 comes after Vol. 9, so rows follow the volume number, not the text order.
    makeFiles (temp.root(),
               { "Q.Zan - Drum Kit Vol. 3/Kicks/Kick 1.wav",
                 "Q.Zan - Drum Kit Vol. 3/Snares/Snare 1.wav",
                 "Q.Zan - Drum Kit Vol. 3/HiHats/Hat 1.wav",
                 "Q.Zan Drum Kit Vol. 12/Kicks/Kick 1.wav",
                 "Q.Zan Drum Kit Vol. 9/Kicks/Kick 1.wav",
                 "Q.Zan Drum Kit Vol. 9/Kicks/Kick 2.wav" });
    // A Vol. 8 pack folder in a search folder is not what the Vol. 8 row counts.
    makeVol8OneShots (temp["Q.Zan - Drum Kit Vol. 8/One Shots"]);
    settings::rememberPackFolders ({ temp.root() });

    // The two files here are what the Vol. 8 row counts (2), because this folder is remembered as
    // the pack root.
    const auto remembered = makeVol8OneShots (temp["Elsewhere/One Shots"], { "Kicks/Q.Zan V8 - Kick 1.wav", "Snares/Q.Zan V8 - Snare 1.wav" });
    settings::rememberPackRoot (remembered);

    PluginProcessor processor { juce::File() };
    // Taken from the starter list itself, so the test keeps up with changes to that list.
    const auto starterCount = (int) demo::starterSounds().size();

    EXPECT_EQ (shelfOf (processor),
               (std::vector<std::string> { rowOf ("starter", "Starter Kit", starterCount, true, {}),
                                           shopRow (1),
                                           shopRow (2),
                                           rowOf ("vol3", "Vol. 3", 3, true, {}),
                                           shopRow (4),
                                           shopRow (5),
                                           shopRow (6),
                                           shopRow (7),
                                           rowOf ("vol8", "Vol. 8", 2, true, {}),
                                           rowOf ("vol9", "Vol. 9", 2, true, {}),
                                           rowOf ("vol12", "Vol. 12", 1, true, {}) }));

    // With nothing remembered, and sounds in a default folder that is no
    // one-shots folder, the Vol. 8 row stays, empty.
    packXml().deleteFile();
    // Deleting the file drops the remembered root along with the folders; only the folders are
    // remembered again.
    settings::rememberPackFolders ({ temp.root() });
    MusicFolder vol8Default { "Q.Zan - Drum Kit Vol. 8" };
    makeFiles (library::defaultPackRoot(), { "Kicks/Q.Zan V8 - Kick 1.wav", "Snares/Q.Zan V8 - Snare 1.wav" });
    const auto choices = processor.getPackChoices();
    const auto vol8 = std::find_if (choices.begin(), choices.end(), [] (const library::PackChoice& row)
                                    { return row.id == "vol8"; });
    ASSERT_NE (vol8, choices.end());
    // The same processor is asked again and now shows Vol. 8 installed with 0 sounds, though
    // V8-named files lie at the default root.
    EXPECT_EQ (rowOf (vol8->id, vol8->name, vol8->soundCount, vol8->installed, vol8->link), rowOf ("vol8", "Vol. 8", 0, true, {}));
}

TEST_F (PackSelTest, AnInstalledPackWithoutSoundsIsListedAsNotInstalled)
{
    fixtures::TempFolder temp;
    makeFiles (temp.root(),
               { "Q.Zan - Drum Kit Vol. 2/readme.txt",
                 "Q.Zan - Drum Kit Vol. 2/Kicks/",
                 "ZVR-1 Starter Kit/Kicks/",
                 "Q.Zan Drum Kit Vol. 10/cover.png" });
    // Only a readme, empty sound folders and a cover image, so none of these folders holds a
    // sound.
    settings::rememberPackFolders ({ temp.root() });

    PluginProcessor processor { juce::File() };
    const auto shelf = shelfOf (processor);

    // Just vol1 to vol8: the empty starter folder and the Vol. 10 folder get no rows.
    EXPECT_EQ (shelf.size(), 8u) << "no starter row, no row for an unknown pack without sounds";
    // Guards shelf[1] so a short shelf fails here instead of indexing past the end.
    ASSERT_GE (shelf.size(), 2u);
    EXPECT_EQ (shelf[1], shopRow (2));
}

TEST_F (PackSelTest, SoundCountsAreReadOnceUntilAddingAPacksFolderEmptiesTheCache)
{
    fixtures::TempFolder temp;
    const auto vol3 = temp["Q.Zan - Drum Kit Vol. 3"];
    const auto vol4 = temp["Q.Zan - Drum Kit Vol. 4"];
    makeFiles (vol3, { "Kicks/Kick 1.wav" });
    makeFiles (vol4, { "Kicks/" });
    settings::rememberPackFolders ({ temp.root() });

    PluginProcessor processor { juce::File() };
    const auto firstShelf = shelfOf (processor);
    // With no starter row, index 0 is vol1, so [2] is vol3 and [3] is vol4.
    EXPECT_EQ (firstShelf[2], rowOf ("vol3", "Vol. 3", 1, true, {}));
    EXPECT_EQ (firstShelf[3], shopRow (4));
    // An empty folder's 0 is cached too, keyed by full path, which keeps vol4 a shop row after
    // files appear.
    EXPECT_EQ (ProcessorProbe::soundCountCache (processor).at (vol4.getFullPathName()), 0);

    makeFiles (vol3, { "Snares/Snare 1.wav" });
    makeFiles (vol4, { "Kicks/Kick 1.wav", "Snares/Snare 1.wav" });
    // Files added after the first count change nothing until the cache is emptied.
    EXPECT_EQ (shelfOf (processor), firstShelf) << "counts come from the cache";

    fixtures::TempFolder noPacks;
    EXPECT_TRUE (ProcessorProbe::addPacksFolder (processor, noPacks.root()).isEmpty());
    EXPECT_EQ (shelfOf (processor), firstShelf) << "adding a folder without packs keeps the cache";

    // Adding temp again finds both packs and empties the cache, so the next shelf recounts: two
    // sounds each.
    EXPECT_EQ (ProcessorProbe::addPacksFolder (processor, temp.root()), (juce::StringArray { "Vol. 3", "Vol. 4" }));
    EXPECT_TRUE (ProcessorProbe::soundCountCache (processor).empty());

    const auto shelf = shelfOf (processor);
    EXPECT_EQ (shelf[2], rowOf ("vol3", "Vol. 3", 2, true, {}));
    EXPECT_EQ (shelf[3], rowOf ("vol4", "Vol. 4", 2, true, {}));
}

// A one-shots folder at the default place whose files are not named like the
// maker's plays; its row must not call it not found while it plays.
TEST_F (PackSelTest, TheVol8RowCountsThePlayingVol8PackEvenWhenItsFolderTestFails)
{
    MusicFolder music ("Q.Zan - Drum Kit Vol. 8");
    makeVol8OneShots (library::defaultPackRoot(), { "Kicks/Kick 1.wav", "Snares/Snare 1.wav", "HiHats/Hat 1.wav" });
    // The files exist but are not named as the folder test expects, so that test fails here.
    ASSERT_FALSE (library::isVol8OneShots (library::defaultPackRoot()));

    // The processor starts on the pack at the remembered root, which the next two asserts show is
    // a non-empty Vol. 8.
    PluginProcessor processor { library::quickPackRoot (settings::rememberedPackRoot()) };
    ASSERT_EQ (ProcessorProbe::pack (processor).getId(), "vol8");
    ASSERT_FALSE (ProcessorProbe::pack (processor).isEmpty());

    // Counts the three sounds that play, though the folder test rejected the folder.
    EXPECT_EQ (shelfOf (processor).back(), rowOf ("vol8", "Vol. 8", 3, true, {}));
}

// A pack whose folder was empty when the shelf first counted it, then filled
// and played (through a preset, say): its row shows what plays, not the
// remembered empty count.
TEST_F (PackSelTest, ThePlayingPacksRowCountsWhatPlaysNotAnEarlierCount)
{
    fixtures::TempFolder temp;
    const auto vol3 = temp.makeFolder ("Q.Zan - Drum Kit Vol. 3");
    settings::rememberPackFolders ({ temp.root() });

    PluginProcessor processor { juce::File() };
    // The empty folder counts 0, so Vol. 3 shows as a shop row.
    EXPECT_EQ (shelfOf (processor)[2], shopRow (3));

    makeFiles (vol3, { "Kicks/Kick 1.wav", "Snares/Snare 1.wav" });
    ASSERT_TRUE (processor.playPackId ("vol3"));
    // After play, the row shows 2 rather than the earlier count of 0 that the cache would
    // otherwise give.
    EXPECT_EQ (shelfOf (processor)[2], rowOf ("vol3", "Vol. 3", 2, true, {}));
}

// A download's zip in one maker-named folder, the unpacked sounds in
// another: the pack is the folder with the sounds, wherever the empty one
// lies (in an earlier root, or in a folder remembered earlier).
TEST_F (PackSelTest, AnEmptyMakerFolderNeverHidesTheUnpackedPack)
{
    // Each case places the download's zip and the unpacked sounds in two different folders that
    // share the maker's name.
    struct Case
    {
        const char* description;
        const char* id;
        const char* zipFolder; // holds only the download; "Music/" is ~/Music, anything else is elsewhere
        const char* soundsFolder;
        std::vector<const char*> added; // given to "Find my packs...", in this order
    };

    const Case cases[] = {
        { "beside it in an earlier default root", "vol5", "Music/Drum Kits/Q.Zan - Drum Kit Vol. 5", "Music/Q.Zan - Drum Kit Vol. 5", { "Music" } },
        { "in a default root before the remembered one", "vol5", "Music/Drum Kits/Q.Zan - Drum Kit Vol. 5", "Samples/Q.Zan - Drum Kit Vol. 5", { "Samples" } },
        { "in a folder remembered earlier", "vol5", "Old/Q.Zan - Drum Kit Vol. 5", "Samples/Q.Zan - Drum Kit Vol. 5", { "Old", "Samples" } },
        { "Vol. 8, one level down in the same root", "vol8", "Samples/Downloads/Q.Zan - Drum Kit Vol. 8", "Samples/Q.Zan - Drum Kit Vol. 8", { "Samples" } },
    };

    juce::StringArray vol5Sounds;

    // Fourteen of each kind, 42 paths in all, ordered "Kicks/Kick 1.wav", "Snares/Snare 1.wav",
    // "HiHats/Hat 1.wav", then the same with 2.
    for (int i = 1; i <= 14; ++i)
        for (const auto* kind : { "Kicks/Kick ", "Snares/Snare ", "HiHats/Hat " })
            vol5Sounds.add (kind + juce::String (i) + ".wav");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        // Forgets the previous case's remembered folders so that each case starts from nothing.
        packXml().deleteFile();
        fixtures::TempFolder elsewhere;
        // Keeps every MusicFolder made by place alive until the end of the case.
        std::vector<std::unique_ptr<MusicFolder>> inMusic;

        // Maps a case path to disk: "Music" is the user's music folder itself, "Music/x" is a
        // MusicFolder made for "x", and anything else lies under elsewhere. For example,
        // "Old/Q.Zan - Drum Kit Vol. 5" is elsewhere["Old/Q.Zan - Drum Kit Vol. 5"].
        const auto place = [&] (const juce::String& path) -> juce::File
        {
            if (path == "Music")
                return platform::userMusicFolder();

            if (! path.startsWith ("Music/"))
                return elsewhere[path];

            inMusic.push_back (std::make_unique<MusicFolder> (path.fromFirstOccurrenceOf ("Music/", false, false)));
            return inMusic.back()->root();
        };

        const juce::String id (c.id);
        const auto isVol8 = id == library::vol8PackId;
        const auto zipFolder = place (c.zipFolder);
        const auto soundsFolder = place (c.soundsFolder);
        // The zip folder holds only one file named after the folder, such as "Q.Zan - Drum Kit
        // Vol. 5.zip".
        makeFiles (zipFolder, { zipFolder.getFileName() + ".zip" });
        // Vol. 8 must play from the "One Shots" folder inside the sounds folder; Vol. 5 plays from
        // the sounds folder itself.
        const auto playedFolder = isVol8 ? makeVol8OneShots (soundsFolder.getChildFile ("One Shots")) : soundsFolder;

        if (! isVol8)
            makeFiles (soundsFolder, vol5Sounds);

        const auto name = isVol8 ? "Vol. 8" : "Vol. 5";
        // 42 for Vol. 5; for Vol. 8, however many sounds vol8Sounds lists.
        const auto count = isVol8 ? vol8Sounds.size() : vol5Sounds.size();

        PluginProcessor processor { juce::File() };
        juce::StringArray report;

        // Only the last addition's report is kept, and it alone must name the pack.
        for (const auto* added : c.added)
            report = ProcessorProbe::addPacksFolder (processor, place (added));

        EXPECT_EQ (report, juce::StringArray (name)) << "what \"Find my packs...\" says it found";

        const auto choices = processor.getPackChoices();
        const auto row = std::find_if (choices.begin(), choices.end(), [&] (const library::PackChoice& r)
                                       { return r.id == id; });
        ASSERT_NE (row, choices.end());
        // The row must count the unpacked sounds and show as installed with no link, whichever
        // maker folder came first.
        EXPECT_EQ (rowOf (row->id, row->name, row->soundCount, row->installed, row->link), rowOf (id, name, count, true, {}));

        EXPECT_TRUE (processor.playPackId (id));
        const auto& pack = ProcessorProbe::pack (processor);
        EXPECT_EQ (pack.getId(), id);
        // Playing picks the folder with the sounds, never the one that holds only the zip.
        EXPECT_EQ (pack.getFolder(), playedFolder);
        EXPECT_FALSE (pack.isEmpty());
    }
}
} // namespace packchoicestest
} // namespace
