/*
 * Exercises adding a packs folder through ProcessorProbe::addPacksFolder on a processor from
 * emptyProcessor: the pack names it returns, what it writes to the pack settings file (the
 * "packFolders" list and the remembered pack root), how it empties the shelf's sound-count cache,
 * and when a Vol. 8 pack gets remembered or starts playing. Each case builds files in temporary
 * folders, adds a folder, then reads the settings back. Cases that touch settings delete packXml
 * at the end, so the next case starts with no stored settings.
 */
#include "ServicesRig.h"

namespace
{
namespace addpacksfoldertest
{
using namespace services;

namespace
{
// The pack shelf's row for a pack; a row with no id when there is none.
library::PackChoice shelfRow (const PluginProcessor& processor, const juce::String& id)
{
    // Linear scan of the shelf's rows; the first row whose id matches is returned.
    for (const auto& row : processor.getPackChoices())
        if (row.id == id)
            return row;

    // A default row lets callers read fields such as installed without first checking for a miss.
    return {};
}

using AddPacksFolder = UserFoldersTest;
} // namespace

TEST_F (AddPacksFolder, ReturnsThePacksFoundAndRemembersWhereItLooked)
{
    struct Case
    {
        const char* description;
        // Paths are relative to the temp folder; an entry ending in a slash stands for a folder
        // with nothing in it.
        juce::StringArray files;
        const char* chosen; // the folder picked, below the temp folder
        // Expected pack names, compared in the order addPacksFolder returns them.
        juce::StringArray names;
        const char* stored; // the folder remembered; nullptr when nothing is
    };

    // The first case shows a pack two levels down is not found; the third shows that picking a
    // pack folder stores its parent, "Packs".
    const Case cases[] = {
        { "no pack in the folder or one level below",
          { "Loops/Beat.wav", "Kicks/Kick.wav", "Deep/Down/Q.Zan Vol 2/" },
          "",
          {},
          nullptr },
        { "packs in the folder and one level below, in pack order",
          { "Q.Zan - Drum Kit Vol. 3/Kicks/Kick.wav", "Vendors/Q.Zan Vol 1/Snares/Snare.wav", "ZVR-1 Starter Kit/Kicks/Kick.wav" },
          "",
          { "Starter Kit", "Vol. 1", "Vol. 3" },
          "" },
        { "a pack folder itself stands for the folder holding it",
          { "Packs/Q.Zan - Drum Kit Vol. 3/Kicks/Kick.wav", "Packs/Q.Zan Vol 2/Kicks/Kick.wav" },
          "Packs/Q.Zan - Drum Kit Vol. 3",
          { "Vol. 2", "Vol. 3" },
          "Packs" },
        { "pack folders without a sound are not reported, the folder is remembered",
          { "Q.Zan - Drum Kit Vol. 3/Q.Zan - Drum Kit Vol. 3.zip", "Q.Zan Vol 2/Kicks/", "Q.Zan Vol 1/Kicks/Kick.wav" },
          "",
          { "Vol. 1" },
          "" },
        { "only pack folders without a sound: none reported",
          { "Q.Zan - Drum Kit Vol. 3/Q.Zan - Drum Kit Vol. 3.zip", "Q.Zan Vol 2/Readme.txt" },
          "",
          {},
          "" },
    };

    const auto processor = emptyProcessor();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        fixtures::TempFolder temp;
        temp.makeFiles (c.files);
        // A missing pack root is remembered first; none of these cases holds a Vol. 8 pack, so it
        // must survive the add unchanged.
        settings::rememberPackRoot (temp["Gone/One Shots"]);
        // Snapshot of the settings text, for the case where nothing may be written at all.
        const auto settingsBefore = packXmlText();

        // An empty chosen path means the temp root itself.
        EXPECT_EQ (ProcessorProbe::addPacksFolder (*processor, below (temp.root(), c.chosen)), c.names);

        if (c.stored == nullptr)
        {
            EXPECT_EQ (packXmlText(), settingsBefore);
        }
        else
        {
            EXPECT_EQ (storedValue ("packFolders"), below (temp.root(), c.stored).getFullPathName());
            EXPECT_EQ (settings::rememberedPackRoot(), temp["Gone/One Shots"]) << "no Vol. 8 among them";
        }

        // With no Vol. 8 pack among the cases, adding a folder never starts a pack playing.
        EXPECT_TRUE (ProcessorProbe::pack (*processor).isEmpty());
        // Removes the stored settings so the next case starts from none.
        packXml().deleteFile();
    }
}

TEST_F (AddPacksFolder, EachFolderIsRememberedOnceAfterTheOnesBefore)
{
    fixtures::TempFolder temp;
    temp.makeFiles ({ "First/Q.Zan Vol 1/", "Second/Q.Zan Vol 2/" });

    {
        const auto file = settings::packSettings();
        file->setValue ("packFolders", "relative/folder\n" + temp["Earlier"].getFullPathName() + "\n\n");
        file->saveIfNeeded();
    }

    const auto processor = emptyProcessor();
    const auto first = temp["First"].getFullPathName();
    const auto second = temp["Second"].getFullPathName();

    ProcessorProbe::addPacksFolder (*processor, temp["First"]);
    // Adding the same folder a second time must not append it again.
    ProcessorProbe::addPacksFolder (*processor, temp["First"]);
    ProcessorProbe::addPacksFolder (*processor, temp["Second"]);
    // A pack folder stands for the folder holding it, so this adds First once more and is also
    // dropped.
    ProcessorProbe::addPacksFolder (*processor, temp["First/Q.Zan Vol 1"]);

    EXPECT_EQ (storedValue ("packFolders"), temp["Earlier"].getFullPathName() + "\n" + first + "\n" + second);
}

TEST_F (AddPacksFolder, FindingPacksEmptiesTheShelfsSoundCounts)
{
    // A pack folder that held no sound when the shelf first listed it keeps
    // showing none until a packs folder is added.
    const auto vol2 = musicFolder().getChildFile ("Q.Zan Vol 2");
    // The pack folder exists but is empty when the processor first lists the shelf.
    ASSERT_TRUE (vol2.createDirectory().wasOk());

    const auto processor = emptyProcessor();
    EXPECT_FALSE (shelfRow (*processor, "vol2").installed);

    makeFiles (vol2, { "Kicks/Kick Round.wav", "Snares/Snare Tight.wav", "Snares/Snare Loose.wav" });
    EXPECT_FALSE (shelfRow (*processor, "vol2").installed);

    fixtures::TempFolder nothing;
    // An empty folder yields no pack, so the cached counts survive and vol2 still reads as not
    // installed.
    EXPECT_TRUE (ProcessorProbe::addPacksFolder (*processor, nothing.root()).isEmpty());
    EXPECT_FALSE (ProcessorProbe::soundCountCache (*processor).empty()) << "no pack found, counts kept";
    EXPECT_FALSE (shelfRow (*processor, "vol2").installed);

    fixtures::TempFolder packs;
    packs.makeFiles ({ "Q.Zan Vol 5/Kicks/Kick.wav" });
    EXPECT_EQ (ProcessorProbe::addPacksFolder (*processor, packs.root()), juce::StringArray ({ "Vol. 5" }));
    // Finding a pack clears the cache, so the shelf recounts vol2 and now sees its three sounds.
    EXPECT_TRUE (ProcessorProbe::soundCountCache (*processor).empty());

    const auto row = shelfRow (*processor, "vol2");
    EXPECT_TRUE (row.installed);
    EXPECT_EQ (row.soundCount, 3);
}

TEST_F (AddPacksFolder, AVol8PackIsRememberedOrPlayedUnlessAValidOneIsRemembered)
{
    enum class Remembered
    {
        missingFolder,
        validFolder
    };

    struct Case
    {
        const char* description;
        bool anotherPackPlays;
        Remembered remembered;
        bool withOneShots; // the added Vol. 8 pack folder holds a one-shots folder
        const char* playingAfter; // "" for the empty pack
        bool remembersAdded; // else the remembered folder stays
    };

    const Case cases[] = {
        { "another pack plays: remembered for later", true, Remembered::missingFolder, true, "vol3", true },
        { "nothing plays: it plays now", false, Remembered::missingFolder, true, "vol8", true },
        { "another pack plays, a valid one remembered", true, Remembered::validFolder, true, "vol3", false },
        { "nothing plays, a valid one remembered", false, Remembered::validFolder, true, "", false },
        { "no one-shots folder in the pack", true, Remembered::missingFolder, false, "vol3", false },
        { "no one-shots folder, nothing plays", false, Remembered::missingFolder, false, "", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        fixtures::TempFolder other, earlier, added;
        const auto processor = emptyProcessor();

        if (c.anotherPackPlays)
        {
            // A Vol. 3 pack playing beforehand is what makes the added Vol. 8 only get remembered,
            // not played.
            ASSERT_TRUE (processor->playPack (makeVol3 (other.root())));
        }

        // A valid remembered folder is a real Vol. 8 one-shots folder; otherwise it is a path that
        // does not exist.
        const auto remembered = c.remembered == Remembered::validFolder ? makeVol8 (earlier.root())
                                                                        : earlier["Gone/One Shots"];
        settings::rememberPackRoot (remembered);

        added.makeFiles ({ "Q.Zan Vol 1/Kicks/Kick.wav" });
        // makeVol8 returns the one-shots folder, and that folder, not the pack folder, is what
        // should be remembered.
        const auto addedOneShots = c.withOneShots ? makeVol8 (added.root()) : juce::File();

        if (! c.withOneShots)
            added.makeFiles ({ "Q.Zan - Drum Kit Vol. 8/Kicks/Q.Zan V8 - Kick.wav", "Q.Zan - Drum Kit Vol. 8/Snares/" });

        // Vol. 8 counts as found only where the shelf can play it: in its
        // one-shots folder.
        EXPECT_EQ (ProcessorProbe::addPacksFolder (*processor, added.root()),
                   c.withOneShots ? juce::StringArray ({ "Vol. 1", "Vol. 8" }) : juce::StringArray ({ "Vol. 1" }));
        EXPECT_EQ (settings::rememberedPackRoot(), c.remembersAdded ? addedOneShots : remembered);

        const auto& pack = ProcessorProbe::pack (*processor);

        if (juce::String (c.playingAfter).isEmpty())
        {
            EXPECT_TRUE (pack.isEmpty());
        }
        else
        {
            EXPECT_EQ (pack.getId(), c.playingAfter);
            EXPECT_FALSE (pack.isEmpty());
        }

        // Whenever Vol. 8 ends up playing, it must be playing from the added folder's one-shots.
        if (pack.getId() == library::vol8PackId && ! pack.isEmpty())
        {
            EXPECT_EQ (pack.getFolder(), addedOneShots);
        }

        packXml().deleteFile();
    }
}
} // namespace addpacksfoldertest
} // namespace
