/*
 * Tests readPack, which walks a pack folder and lists its sounds with ids of the form
 * category/file name, and holdsSound, which must agree with it on whether any sound exists. Sounds
 * are sorted by category, then by display name ignoring case. Folder names choose categories, and
 * folders that name none are read by a guess from their files' names or reported unread. Skip
 * rules drop loops, MIDI, bundles, hidden folders, folders too deep, and tonal or ambient files. A
 * folder reached through a link is read once, under its real path.
 */
#include <library/PackReader.h>

#include <support/Fixtures.h>
#include <support/Printers.h>
#include <support/Records.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
namespace packreadertest
{
using namespace library;
using fixtures::idsOf;

namespace
{
// File names only, so skipped files can be compared without their temporary paths.
juce::StringArray namesOf (const juce::Array<juce::File>& files)
{
    juce::StringArray names;

    for (const auto& file : files)
        names.add (file.getFileName());

    return names;
}

// "Kicks/Kick.wav <- Drums/Kick.wav": each sound's id and its file's path in
// the pack.
juce::StringArray soundsAndFilesOf (const PackContents& contents)
{
    juce::StringArray sounds;

    for (const auto& sound : contents.sounds)
        sounds.add (sound.id + " <- " + sound.file.getRelativePathFrom (contents.folder));

    return sounds;
}

// Builds the tree and reads it on construction; the TempFolder is kept so the files stay on disk
// while the test checks them.
struct Pack
{
    fixtures::TempFolder folder;
    PackContents contents;

    explicit Pack (std::initializer_list<const char*> files)
    {
        folder.makeFiles (files);
        contents = readPack (folder.root());
    }

    juce::StringArray soundIds() const { return idsOf (contents.sounds); }
};
} // namespace

TEST (PackReader, SortsByCategoryThenDisplayNameIgnoringCase)
{
    const Pack pack ({ "Snares/Snare B.wav",
                       "Kicks/Q.Zan - Kick 2.wav",
                       "Kicks/kick 10.wav",
                       "Kicks/Kick 1.wav",
                       "Hi-Hats/Closed Hat.aif",
                       "Extras/Stab.wav",
                       "Vocals/Hey.aiff",
                       "Movie Dialogue/Line.wav",
                       "Foley & Textures/Door.wav",
                       "Percs/Shaker.wav",
                       "Sound FX/Boom.wav" });

    // Folder names map onto fixed categories: Hi-Hats to HiHats, Percs to Percussion, Foley &
    // Textures to Foley, Sound FX to FX, and Vocals to Vox. The id uses the category, not the
    // folder name. In Kicks, Kick 1 and kick 10 order ignoring case, and the maker-prefixed Kick 2
    // comes after both.
    EXPECT_EQ (pack.soundIds(),
               juce::StringArray ({ "Kicks/Kick 1.wav",
                                    "Kicks/kick 10.wav",
                                    "Kicks/Q.Zan - Kick 2.wav",
                                    "Snares/Snare B.wav",
                                    "HiHats/Closed Hat.aif",
                                    "Percussion/Shaker.wav",
                                    "Foley/Door.wav",
                                    "FX/Boom.wav",
                                    "Movie Dialogue/Line.wav",
                                    "Vox/Hey.aiff",
                                    "Extras/Stab.wav" }));

    for (const auto& sound : pack.contents.sounds)
    {
        // byName stays false because a folder, not the file name, gave each category.
        EXPECT_FALSE (sound.byName) << sound.id;
        EXPECT_TRUE (sound.file.existsAsFile()) << sound.id;
    }
}

TEST (PackReader, NamesDifferingOnlyInCaseKeepPathOrder)
{
    const Pack pack ({ "Kicks/kick.wav", "Kicks/Kick.wav", "Kicks/KICK.wav" });
    // The three display names tie ignoring case, so path order decides, and upper case comes first
    // in byte order.
    EXPECT_EQ (pack.soundIds(), juce::StringArray ({ "Kicks/KICK.wav", "Kicks/Kick.wav", "Kicks/kick.wav" }));
}

TEST (PackReader, NonAsciiNamesSurviveTheWalk)
{
    fixtures::TempFolder temp;
    // The file and folder names hold multi-byte UTF-8; the id must keep them whole and still lead
    // back to the file.
    const juce::String name = juce::CharPointer_UTF8 ("Caf\xc3\xa9 Kick \xe2\x98\x85.wav");
    const juce::String folder = juce::CharPointer_UTF8 ("D\xc3\xbcsseldorf");
    temp[folder + "/Kicks/" + name].create();

    const auto contents = readPack (temp.root());
    ASSERT_EQ (contents.sounds.size(), 1u);
    EXPECT_EQ (contents.sounds[0].id, "Kicks/" + name);
    EXPECT_TRUE (contents.sounds[0].file.existsAsFile());
}

TEST (PackReader, IdentityComesFromTheFolderNameEvenWhenMissing)
{
    fixtures::TempFolder temp;
    // The folder does not exist, yet its name alone gives the identity; nothing is read and
    // nothing is reported unread.
    const auto contents = readPack (temp["Q.Zan - Drum Kit Vol. 8"]);

    ASSERT_TRUE (contents.identity.has_value());
    EXPECT_EQ (contents.identity->id, "vol8");
    EXPECT_TRUE (contents.sounds.empty());
    EXPECT_TRUE (contents.unreadFolders.empty());

    const auto ofFile = readPack (temp.root().getChildFile ("file.wav"));
    EXPECT_TRUE (ofFile.sounds.empty());

    // A default File has no name, so it has no identity either.
    const auto ofNothing = readPack (juce::File());
    EXPECT_TRUE (ofNothing.sounds.empty());
    EXPECT_FALSE (ofNothing.identity.has_value());
}

TEST (PackReader, OnlyWavAndAiffFilesAreRead)
{
    // Extensions match ignoring case, and only wav, aif and aiff count. Dot-prefixed names, "._"
    // ones included, are hidden, and a file named just "wav" has no extension.
    const Pack pack ({ "Kicks/A.WAV", "Kicks/B.Aiff", "Kicks/C.aif", "Kicks/D.flac", "Kicks/E.mp3", "Kicks/F.aifc", "Kicks/._G.wav", "Kicks/.H.wav", "Kicks/wav" });
    EXPECT_EQ (pack.soundIds(), juce::StringArray ({ "Kicks/A.WAV", "Kicks/B.Aiff", "Kicks/C.aif" }));
}

TEST (PackReader, SkipFilterLeavesOutTonalAndAmbientSounds)
{
    const Pack pack ({ "Kicks/808 Kick.wav",
                       "Kicks/Kick Hard.wav",
                       "Foley/Jingle Keys.wav",
                       "FX/Jingle Keys.wav",
                       "Foley/Rain Ambience.wav",
                       "FX/Rain Ambience.wav",
                       "Extras/Cmaj7 Stab.wav",
                       "Extras/Amin Stab.wav",
                       "Extras/maj9.wav",
                       "Extras/Dmin11 Hit.wav",
                       "Extras/Major Minute.wav",
                       "Extras/Synth Hit.wav",
                       "Foley/Bass Drop.wav",
                       "Foley/--.wav" });

    // The filter weighs the category as well as the name: Jingle Keys stays in Foley but is
    // skipped in FX, while Rain Ambience is skipped in both. Cmaj7, maj9 and Dmin11 are skipped,
    // yet Amin Stab and Major Minute are kept. Kept sounds still sort in category order.
    EXPECT_EQ (pack.soundIds(),
               juce::StringArray ({ "Kicks/Kick Hard.wav",
                                    "Foley/--.wav",
                                    "Foley/Bass Drop.wav",
                                    "Foley/Jingle Keys.wav",
                                    "Extras/Amin Stab.wav",
                                    "Extras/Major Minute.wav" }));

    // Sorting ignoring case makes the check independent of walk order; both Rain Ambience files
    // appear, so every skipped file is listed.
    auto skipped = namesOf (pack.contents.skippedFiles);
    skipped.sort (true);
    EXPECT_EQ (skipped,
               juce::StringArray ({ "808 Kick.wav",
                                    "Cmaj7 Stab.wav",
                                    "Dmin11 Hit.wav",
                                    "Jingle Keys.wav",
                                    "maj9.wav",
                                    "Rain Ambience.wav",
                                    "Rain Ambience.wav",
                                    "Synth Hit.wav" }));
}

TEST (PackReader, FoldersWithoutAliasAreReadByBestGuess)
{
    struct Case
    {
        const char* description;
        std::initializer_list<const char*> files;
        juce::StringArray sounds;
        int unreadCount; // 0: the folder was read
        const char* note;
    };

    // When a folder's name gives no category, files naming a category go to it and the rest follow
    // a fallback, provided the leading category is named by at least half the files. Below half,
    // the whole folder is unread, with a note giving the leader and its count. A tie goes to the
    // category first in byte order, so Kicks leads at 1 of 4. A numbered or nested folder takes no
    // alias from its name or its parent.
    const Case cases[] = {
        { "two of three name Snares: all read, the rest by fallback",
          { "Clap/Clap 1.wav", "Clap/Clap 2.wav", "Clap/Noise.wav" },
          { "Snares/Clap 1.wav", "Snares/Clap 2.wav", "Snares/Noise.wav" },
          0,
          "" },
        { "one of four names a category: unread with a note",
          { "Misc/Kick.wav", "Misc/A.wav", "Misc/B.wav", "Misc/C.wav" },
          {},
          4,
          "Kicks (1 of 4 names)" },
        { "two of four: half is enough",
          { "Misc/Kick.wav", "Misc/Kick 2.wav", "Misc/B.wav", "Misc/C.wav" },
          { "Kicks/B.wav", "Kicks/C.wav", "Kicks/Kick.wav", "Kicks/Kick 2.wav" },
          0,
          "" },
        { "a tie goes to the first category in byte order",
          { "Misc/Kick.wav", "Misc/Snare.wav", "Misc/A.wav", "Misc/B.wav" },
          {},
          4,
          "Kicks (1 of 4 names)" },
        { "a tie of two files: each by its own name",
          { "Misc/Kick A.wav", "Misc/Snare B.wav" },
          { "Kicks/Kick A.wav", "Snares/Snare B.wav" },
          0,
          "" },
        { "no name gives a category: unread, no note",
          { "Misc/A.wav", "Misc/B.wav" },
          {},
          2,
          "" },
        { "a numbered folder is no alias",
          { "Kicks (24)/Boom.wav", "Kicks (24)/Thud.wav" },
          {},
          2,
          "" },
        { "a subfolder does not inherit its parent's alias",
          { "Kicks/Acoustic/Boom.wav", "Kicks/Acoustic/Snare.wav" },
          { "Snares/Boom.wav", "Snares/Snare.wav" },
          0,
          "" },
        { "FX & Vox falls back to Vox",
          { "FX & Vox/Riser 1.wav", "FX & Vox/Hey.wav" },
          { "FX/Riser 1.wav", "Vox/Hey.wav" },
          0,
          "" },
        { "Drums outside a one-shots folder is not special",
          { "Drums/Boom.wav", "Drums/Kick.wav", "Drums/Thud.wav" },
          {},
          3,
          "Kicks (1 of 3 names)" },
        { "Drums below One Shots is read by name",
          { "One Shots/Drums/Boom.wav", "One Shots/Drums/Kick.wav" },
          { "Kicks/Kick.wav" },
          0,
          "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        const Pack pack (c.files);
        EXPECT_EQ (pack.soundIds(), c.sounds);

        // Unread folders are all or nothing here: either none, or exactly one whose count is every
        // file in it.
        if (c.unreadCount == 0)
        {
            EXPECT_TRUE (pack.contents.unreadFolders.empty());
        }
        else
        {
            ASSERT_EQ (pack.contents.unreadFolders.size(), 1u);
            EXPECT_EQ (pack.contents.unreadFolders[0].count, c.unreadCount);
            EXPECT_EQ (pack.contents.unreadFolders[0].note, c.note);
        }
    }
}

TEST (PackReader, OneShotsFolderIsReadByNameAndMarksItsSubfolders)
{
    fixtures::TempFolder temp;
    temp.makeFiles ({ "One Shots/Kick 1.wav",
                      "One Shots/Mystery.wav",
                      "One Shots/Drums/Snare.wav",
                      "One Shots/Drums/Thing.wav",
                      "One Shots/Sub/Drums/Hat.wav" });

    // Below a one-shots folder each file is placed by its own name, at any depth, and marked
    // byName. Files naming no category are listed one by one as unread files rather than leaving
    // their folder unread.
    const auto contents = readPack (temp["One Shots"]);

    EXPECT_EQ (idsOf (contents.sounds), juce::StringArray ({ "Kicks/Kick 1.wav", "Snares/Snare.wav", "HiHats/Hat.wav" }));

    for (const auto& sound : contents.sounds)
        EXPECT_TRUE (sound.byName);

    // Mystery, directly in the one-shots folder, comes before Thing in Drums, although Drums sorts
    // first by path.
    ASSERT_EQ (contents.unreadFiles.size(), 2u);
    EXPECT_EQ (contents.unreadFiles[0].path.getFileName(), "Mystery.wav");
    EXPECT_EQ (contents.unreadFiles[1].path.getFileName(), "Thing.wav");
    EXPECT_EQ (contents.unreadFiles[0].count, 0);
}

TEST (PackReader, FolderRulesSkipLoopsBundlesHiddenAndDeepFolders)
{
    const Pack pack ({ "Loops/Kicks/Kick Loop.wav",
                       "MIDI/Kicks/Kick.wav",
                       "Drum Kits/Kicks/Kick.wav",
                       "808s/Kick.wav",
                       "Kit.app/Kicks/Kick.wav",
                       "Drums 1.0/Kicks/Kick.wav",
                       ".git/Kicks/Kick.wav",
                       "Looped Things/Kicks/Kept.wav",
                       "L1/L2/L3/L4/L5/Kicks/Six Deep.wav",
                       "L1/L2/L3/L4/L5/L6/Kicks/Seven Deep.wav" });

    // Only Looped Things and the Kicks folder six levels below the root are read; a Kicks folder
    // seven levels down is not. Four of the folders left out add to skippedFolders.
    EXPECT_EQ (pack.soundIds(), juce::StringArray ({ "Kicks/Kept.wav", "Kicks/Six Deep.wav" }));
    EXPECT_EQ (pack.contents.skippedFolders, 4);
}

TEST (PackReader, RepeatedIdsKeepTheFirstFound)
{
    // Three paths give the id Kicks/Kick.wav, because only the nearest category folder counts. "A"
    // precedes "b" in byte order, and A's own Kicks is met before its deeper copy, so that copy is
    // kept. The others go to duplicates in the order found.
    const Pack pack ({ "b/Kicks/Kick.wav", "A/Kicks/Kick.wav", "A/Kicks/Deeper/Kicks/Kick.wav", "A/Snares/Kick.wav" });

    ASSERT_EQ (pack.soundIds(), juce::StringArray ({ "Kicks/Kick.wav", "Snares/Kick.wav" }));
    EXPECT_EQ (pack.contents.sounds[0].file, pack.folder["A/Kicks/Kick.wav"]);

    ASSERT_EQ (pack.contents.duplicates.size(), 2u);
    EXPECT_EQ (pack.contents.duplicates[0].file, pack.folder["A/Kicks/Deeper/Kicks/Kick.wav"]);
    EXPECT_EQ (pack.contents.duplicates[1].file, pack.folder["b/Kicks/Kick.wav"]);
}

TEST (PackReader, LinkLoopsAreWalkedOnceAndLinksAroundThePackNotAtAll)
{
    fixtures::TempFolder temp;
    temp.makeFiles ({ "Pack/Kicks/Kick 1.wav", "Pack/Snares/Snare 1.wav", "Elsewhere/Hats/Hat 1.wav", "Around/Claps/Clap 1.wav" });

    const auto pack = temp["Pack"];
    // Up leads back to the pack, Up Two to the folder holding it, Root to the file system root and
    // Self to the pack again; Hats and Hats Again both reach Elsewhere/Hats.
    ASSERT_EQ (symlink ("..", pack.getChildFile ("Kicks/Up").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink ("../..", pack.getChildFile ("Snares/Up Two").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink ("/", pack.getChildFile ("Root").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink (pack.getFullPathName().toRawUTF8(), pack.getChildFile ("Snares/Self").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink (temp["Elsewhere/Hats"].getFullPathName().toRawUTF8(), pack.getChildFile ("Hats").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink ("Hats", pack.getChildFile ("Hats Again").getFullPathName().toRawUTF8()), 0);

    // The clap lies beside the pack: only the link to the folder holding
    // the pack leads to it.
    const auto contents = readPack (pack);

    // The hat is reached by two links yet read once, so nothing lands in duplicates.
    EXPECT_EQ (idsOf (contents.sounds), juce::StringArray ({ "Kicks/Kick 1.wav", "Snares/Snare 1.wav", "HiHats/Hat 1.wav" }));
    EXPECT_TRUE (contents.duplicates.empty());
}

TEST (PackReader, AFolderReachedThroughALinkIsReadUnderItsRealPath)
{
    // The file names name no category: read under the link's name, the kicks
    // would be left unread.
    struct Case
    {
        const char* link;
        const char* target; // as the link holds it
    };

    const Case cases[] = {
        { "Favourites", "Kicks" },
        { "A Kicks", "Kicks" }, // same alias, sorts first
        { "Best/Of", "../Kicks" },
        { "Best/Kicks", "../Drums/Kicks" }, // the real folder deeper than the link
        { "All Drums", "Drums" }, // a link to a folder that holds the category
        { "Zed", "Kicks" }, // sorts after the real folder
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.link) + " -> " + c.target);
        fixtures::TempFolder pack;
        // Best/ exists so that the links Best/Of and Best/Kicks can be made inside it.
        pack.makeFiles ({ "Kicks/Boom 1.wav", "Kicks/Boom 2.wav", "Drums/Kicks/Thud.wav", "Drums/Snares/Crack.wav", "Best/", "Snares/Snare 1.wav" });

        // The read without the link is the reference: the link must change neither the ids nor the
        // files behind them, each compared by its path within the pack.
        const auto withoutLink = readPack (pack.root());
        ASSERT_EQ (symlink (c.target, pack[c.link].getFullPathName().toRawUTF8()), 0);
        const auto withLink = readPack (pack.root());

        EXPECT_EQ (soundsAndFilesOf (withLink), soundsAndFilesOf (withoutLink));
        EXPECT_TRUE (withLink.unreadFolders.empty());
        EXPECT_TRUE (withLink.duplicates.empty());
    }
}

TEST (PackReader, ALinkIntoAFolderTheWalkPassesOverIsRead)
{
    fixtures::TempFolder pack;
    pack.makeFiles ({ ".library/Kicks/Boom.wav", "L1/L2/L3/L4/L5/L6/Snares/Crack.wav" });
    // Both targets are places the walk itself passes over, a hidden folder and one seven levels
    // down; each is read through a link at the top.
    ASSERT_EQ (symlink (".library/Kicks", pack["Kicks"].getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink ("L1/L2/L3/L4/L5/L6/Snares", pack["Snares"].getFullPathName().toRawUTF8()), 0);

    const auto contents = readPack (pack.root());

    EXPECT_EQ (idsOf (contents.sounds), juce::StringArray ({ "Kicks/Boom.wav", "Snares/Crack.wav" }));
}

// Whether a folder holds a sound decides which of two folders named as one
// pack is the pack's; it must say what reading the whole folder says.
TEST (PackReader, HoldsSoundSaysWhatReadingThePackFinds)
{
    struct Case
    {
        const char* description;
        std::initializer_list<const char*> files;
        bool expected;
    };

    // The false cases go through readPack's rules in turn: unread formats, skipped folders, tonal
    // and ambient names, too few names in an aliasless folder (1 of 3), hidden files and the depth
    // limit. Six levels down is still read.
    const Case cases[] = {
        { "empty", { "" }, false },
        { "only the download's zip", { "Q.Zan - Drum Kit Vol. 5.zip" }, false },
        { "folders without audio", { "Kicks/", "Snares/readme.txt", "Kicks/Kick.flac" }, false },
        { "loops, MIDI, bundles and hidden folders", { "Loops/Kicks/Kick Loop.wav", "MIDI/Kicks/Kick.wav", "Kit.app/Kicks/Kick.wav", ".git/Kicks/Kick.wav" }, false },
        { "tonal and ambient hits", { "Kicks/808 Kick.wav", "FX/Rain Ambience.wav", "Extras/Cmaj7 Stab.wav" }, false },
        { "files that name too few categories", { "Misc/Noise 1.wav", "Misc/Noise 2.wav", "Misc/Kick.wav" }, false },
        { "a hidden sound", { "Kicks/.Kick.wav" }, false },
        { "seven levels down", { "L1/L2/L3/L4/L5/L6/Kicks/Seven Deep.wav" }, false },
        { "six levels down", { "L1/L2/L3/L4/L5/Kicks/Six Deep.wav" }, true },
        { "in the last of many folders", { "A/readme.txt", "B/Loops/Beat.wav", "C/", "Zed/Kicks/Kick.wav" }, true },
        { "named by its file", { "Misc/Kick.wav", "Misc/Snare.wav" }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        fixtures::TempFolder pack;
        pack.makeFiles (c.files);

        EXPECT_EQ (holdsSound (pack.root()), c.expected);
        // Every case is also checked against a full readPack, so the two cannot disagree.
        EXPECT_EQ (holdsSound (pack.root()), ! readPack (pack.root()).sounds.empty());
    }

    fixtures::TempFolder temp;
    // A missing folder and a default File both give false.
    EXPECT_FALSE (holdsSound (temp["missing"]));
    EXPECT_FALSE (holdsSound (juce::File()));
}

TEST (PackReader, HoldsSoundEndsInLinkLoopsAndOpensNoFile)
{
    fixtures::TempFolder pack;
    pack.makeFiles ({ "Kicks/", "Snares/" });
    // One link climbs to the pack's parent and one to the file system root; holdsSound must still
    // return, here with false.
    ASSERT_EQ (symlink ("..", pack["Kicks/Up"].getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink ("/", pack["Snares/Root"].getFullPathName().toRawUTF8()), 0);
    EXPECT_FALSE (holdsSound (pack.root()));

    // A pipe named like a sound would block whoever opened it.
    ASSERT_EQ (mkfifo (pack["Snares/Snare.wav"].getFullPathName().toRawUTF8(), 0600), 0);
    // The FIFO counts as a sound by its name alone; the call returns without blocking, so no file
    // was opened.
    EXPECT_TRUE (holdsSound (pack.root()));
}
} // namespace packreadertest
} // namespace
