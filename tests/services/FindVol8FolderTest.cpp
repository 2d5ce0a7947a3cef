/*
 * Tests the processor's Vol. 8 search, run through ProcessorProbe::findVol8Folder, on different
 * folder layouts under the four user folders, links and a remembered folder included. A found
 * folder becomes the playing pack and its path is stored under "oneShots". When nothing is found,
 * the pack stays empty and the settings file text is unchanged. A pack that already has sounds
 * makes the call return true without adopting anything.
 */
#include "ServicesRig.h"

#include <support/AudioThreadGuard.h>

namespace
{
namespace findvol8foldertest
{
using namespace services;

namespace
{
enum class Root
{
    music,
    downloads,
    desktop,
    documents
};

// Maps each Root to the helper for that user folder.
juce::File rootFolder (Root root)
{
    switch (root)
    {
        case Root::music:
            return musicFolder();
        case Root::downloads:
            return downloadsFolder();
        case Root::desktop:
            return desktopFolder();
        case Root::documents:
            return documentsFolder();
    }

    // Reached only for a value outside the enum, and gives an invalid File.
    return {};
}

// What an empty processor's search made of a Vol. 8 folder placed at
// `oneShots`: adopted and remembered, or left alone.
void expectAdopted (PluginProcessor& processor, const juce::File& oneShots)
{
    const auto& pack = ProcessorProbe::pack (processor);
    EXPECT_EQ (pack.getId(), library::vol8PackId);
    EXPECT_EQ (pack.getFolder(), oneShots);
    EXPECT_FALSE (pack.isEmpty());
    EXPECT_EQ (storedValue ("oneShots"), oneShots.getFullPathName());
    EXPECT_EQ (ProcessorProbe::model (processor).currentKit().packId, library::vol8PackId);
}

void expectNothingFound (PluginProcessor& processor, bool found, const juce::String& settingsBefore)
{
    EXPECT_FALSE (found);
    EXPECT_TRUE (ProcessorProbe::pack (processor).isEmpty());
    // Comparing the whole text shows nothing was written, including when there was no file and
    // both sides are empty.
    EXPECT_EQ (packXmlText(), settingsBefore);
}

using FindVol8Folder = UserFoldersTest;
} // namespace

TEST_F (FindVol8Folder, WhileThePackHasSoundsItReturnsTrueAndLooksNowhere)
{
    fixtures::TempFolder temp;
    const auto processor = emptyProcessor();
    ASSERT_TRUE (processor->playPack (makeVol3 (temp.root())));

    // A search would find and adopt this one.
    makeVol8 (musicFolder().getChildFile ("Samples"));

    // The call reports success because a pack with sounds is playing, yet Vol. 3 stays and no
    // settings file appears.
    EXPECT_TRUE (ProcessorProbe::findVol8Folder (*processor));
    EXPECT_EQ (ProcessorProbe::pack (*processor).getId(), "vol3");
    EXPECT_FALSE (packXml().exists());
}

TEST_F (FindVol8Folder, FindsTheFolderUpToThreeOrdinaryFoldersBelowEachUserFolder)
{
    struct Case
    {
        Root root;
        const char* path; // of the folder holding "Q.Zan - Drum Kit Vol. 8"
        bool found;
    };

    // Depth counts the folders between the user folder and the holder: three is found and four is
    // not. A .app folder or a dot-named folder anywhere on the path means not found, even one
    // level down.
    const Case cases[] = {
        { Root::music, "", true },
        { Root::music, "One", true },
        { Root::music, "One/Two/Three", true },
        { Root::music, "One/Two/Three/Four", false },
        { Root::downloads, "", true },
        { Root::downloads, "One/Two/Three", true },
        { Root::downloads, "One/Two/Three/Four", false },
        { Root::desktop, "One", true },
        { Root::desktop, "One/Two/Three", true },
        { Root::documents, "One/Two/Three", true },
        { Root::documents, "One/Two/Three/Four", false },
        { Root::music, "Stuff.app", false },
        { Root::music, "One/Stuff.app", false },
        { Root::music, "Stuff.app/Two", false },
        { Root::music, ".Hidden", false },
        { Root::music, "One/.Hidden/Three", false },
    };

    for (const auto& c : cases)
    {
        // An empty path puts the Vol. 8 folder directly in the user folder.
        const auto holder = below (rootFolder (c.root), c.path);
        SCOPED_TRACE (holder.getFullPathName());

        const auto processor = emptyProcessor();
        ASSERT_TRUE (ProcessorProbe::pack (*processor).isEmpty());
        const auto oneShots = makeVol8 (holder);
        // Taken after makeVol8 and before the search, so only the search's own writes could change
        // it.
        const auto settingsBefore = packXmlText();

        const auto found = ProcessorProbe::findVol8Folder (*processor);

        if (c.found)
        {
            EXPECT_TRUE (found);
            expectAdopted (*processor, oneShots);
        }
        else
        {
            expectNothingFound (*processor, found, settingsBefore);
        }

        // Cleared inside the loop so one case's folders are gone before the next case searches.
        clearUserFolders();
    }
}

TEST_F (FindVol8Folder, NeverEntersALinkedFolder)
{
    fixtures::TempFolder elsewhere;
    const auto oneShots = makeVol8 (elsewhere.root());
    ASSERT_TRUE (musicFolder().createDirectory().wasOk());
    // Music/Linked is a symbolic link to the folder holding Vol. 8; the next check confirms the
    // pack is valid when reached through it.
    ASSERT_TRUE (elsewhere.root().createSymbolicLink (musicFolder().getChildFile ("Linked"), true));
    ASSERT_TRUE (library::isVol8OneShots (musicFolder().getChildFile ("Linked").getChildFile (vol8FolderName).getChildFile ("One Shots")));

    const auto processor = emptyProcessor();
    // No settings existed before, so the text afterwards must still be empty.
    expectNothingFound (*processor, ProcessorProbe::findVol8Folder (*processor), {});

    // The same folder reached without the link is found.
    ASSERT_TRUE (elsewhere.root().moveFileTo (musicFolder().getChildFile ("Real")));
    const auto moved = musicFolder().getChildFile ("Real").getChildFile (vol8FolderName).getChildFile ("One Shots");
    // The same processor searches again, its pack still empty.
    EXPECT_TRUE (ProcessorProbe::findVol8Folder (*processor));
    expectAdopted (*processor, moved);
}

TEST_F (FindVol8Folder, LooksAtNoMoreThan3000Folders)
{
    // The four user folders come first in the queue (missing ones too), then
    // the Music folder's children, then theirs: with `siblings` children, the
    // one grandchild is folder number 4 + siblings.
    struct Case
    {
        int siblings;
        bool found;
    };

    // With 2995 siblings, Deeper is folder 2999 and the Vol. 8 folder below it is found. With
    // 2996, Deeper is folder 3000 and nothing is found.
    for (const auto& c : { Case { 2995, true }, Case { 2996, false } })
    {
        SCOPED_TRACE (c.siblings);

        for (int i = 0; i < c.siblings; ++i)
            ASSERT_TRUE (musicFolder().getChildFile ("Folder " + juce::String (i)).createDirectory().wasOk());

        // "Folder 1234" is already one of the siblings, so this adds only the grandchild "Deeper"
        // and leaves the sibling count as set.
        const auto oneShots = makeVol8 (musicFolder().getChildFile ("Folder 1234/Deeper"));
        const auto processor = emptyProcessor();
        const auto found = ProcessorProbe::findVol8Folder (*processor);

        if (c.found)
        {
            EXPECT_TRUE (found);
            expectAdopted (*processor, oneShots);
        }
        else
        {
            expectNothingFound (*processor, found, {});
        }

        clearUserFolders();
    }
}

TEST_F (FindVol8Folder, ARememberedFolderThatCameBackIsAdoptedBeforeAnySearch)
{
    fixtures::TempFolder elsewhere;
    const auto remembered = elsewhere["Drive"].getChildFile (vol8FolderName).getChildFile ("One Shots");
    // The path is remembered while it does not exist yet.
    settings::rememberPackRoot (remembered);

    // Started as the plug-in factory starts it, while the drive is away.
    const auto processor = std::make_unique<PluginProcessor> (library::quickPackRoot (settings::rememberedPackRoot()));
    ASSERT_TRUE (ProcessorProbe::pack (*processor).isEmpty());

    makeVol8 (elsewhere["Drive"]);
    // Vol. 8 folders in Music and Music/Samples are also on disk, yet the remembered one is the
    // one adopted.
    makeVol8 (musicFolder()); // the default folder, which would come next
    makeVol8 (musicFolder().getChildFile ("Samples"));

    EXPECT_TRUE (ProcessorProbe::findVol8Folder (*processor));
    expectAdopted (*processor, remembered);
}

TEST_F (FindVol8Folder, WhenNothingIsFoundThePackAndTheSettingsStayAsTheyWere)
{
    fixtures::TempFolder elsewhere;
    settings::rememberPackRoot (elsewhere["Gone"].getChildFile (vol8FolderName).getChildFile ("One Shots"));
    // A remembered pack root that does not exist and one remembered packs folder give the settings
    // file text to compare against.
    settings::rememberPackFolders ({ elsewhere.root() });
    const auto settingsBefore = packXmlText();
    ASSERT_TRUE (settingsBefore.isNotEmpty());

    // Looks like Vol. 8 but holds only three of its category folders.
    makeFiles (musicFolder().getChildFile ("One").getChildFile (vol8FolderName).getChildFile ("One Shots"),
               { "Kicks/Q.Zan V8 - Kick.wav", "Snares/", "HiHats/" });
    // The look-alike lacks the Foley folder that makeVol8 adds, and Downloads holds only unrelated
    // folders.
    makeFiles (downloadsFolder(), { "Some/Thing.wav", "Other/" });

    const auto processor = emptyProcessor();
    expectNothingFound (*processor, ProcessorProbe::findVol8Folder (*processor), settingsBefore);
}

TEST_F (FindVol8Folder, FilesInTheSearchedFoldersCostNothing)
{
    // The search lists child folders only: a file it passes over is never
    // made into an object, so the number of files leaves its allocations
    // unchanged.
    const auto allocationsOfASearch = []
    {
        const auto processor = emptyProcessor();
        // Made after the processor, so it counts the search's allocations only.
        rtcheck::AudioThreadGuard guard;
        EXPECT_FALSE (ProcessorProbe::findVol8Folder (*processor));
        return guard.counts().allocations;
    };

    // A few folders to descend into, the same in both runs.
    makeFiles (musicFolder(), { "One/", "Two/Three/" });
    makeFiles (downloadsFolder(), { "Four/" });
    const auto withoutFiles = allocationsOfASearch();

    constexpr int filesPerFolder = 1000;

    // Downloads is a search root and Music/Two lies one level down, so both sets of files sit in
    // folders the search lists.
    for (const auto& folder : { downloadsFolder(), musicFolder().getChildFile ("Two") })
    {
        juce::StringArray files;

        for (int i = 0; i < filesPerFolder; ++i)
            files.add ("Download " + juce::String (i) + ".zip");

        makeFiles (folder, files);
    }

    // 2000 files in all must add fewer than 100 allocations, a tenth of one folder's file count.
    EXPECT_LT (allocationsOfASearch() - withoutFiles, filesPerFolder / 10);
}
} // namespace findvol8foldertest
} // namespace
