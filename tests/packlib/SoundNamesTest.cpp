/*
 * Checks the string rules in library's SoundNames. These split names into lower-cased words, clean
 * file names for display, pick a category by the first rule matching a whole word, read a pack's
 * identity from its folder name, map categories to labels, and mark open hats and choke groups
 * from a sound's id. Each test is a table of inputs and expected results checked in a loop, with
 * the input printed on failure.
 */
#include <library/SoundNames.h>

#include <gtest/gtest.h>
#include <support/Printers.h>

namespace
{
namespace soundnamestest
{
using namespace library;

// Any character that is not a letter or digit separates words, so a name made only of separators,
// or an empty name, has no words. squashed joins the words with nothing between them.
TEST (SoundNames, WordsAreLowerCasedRunsOfLettersAndDigits)
{
    struct Case
    {
        const char* text;
        juce::StringArray words;
    };

    const Case cases[] = {
        { "Kick01", { "kick01" } },
        { "Hi-Hat Open", { "hi", "hat", "open" } },
        { "Q.Zan - Drum Kit Vol. 8", { "q", "zan", "drum", "kit", "vol", "8" } },
        { "  __--..  ", {} },
        { "", {} },
        { "Snares & Claps (24)", { "snares", "claps", "24" } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (wordsOf (c.text), c.words) << c.text;

    EXPECT_EQ (squashed ("Snares & Claps"), "snaresclaps");
    EXPECT_EQ (squashed ("One Shots"), "oneshots");
}

TEST (SoundNames, DisplayNameDropsExtensionAndMakerTag)
{
    struct Case
    {
        const char* fileName;
        const char* displayName;
    };

    // The text after the last dot goes even when it is no sound extension, so "Snare 2.5" loses
    // ".5". A maker tag goes only when it is followed by a spaced dash, and only the first one
    // goes. "Other" and "Zan Q" are not tags. Spaces around each part are trimmed.
    const Case cases[] = {
        { "Q.Zan - Kick 1.wav", "Kick 1" },
        { "Q.Zan V8 - Low Tom.wav", "Low Tom" },
        { "kw - Snare.aif", "Snare" },
        { "KWEP Drums - Clap.wav", "Clap" },
        { "QZan Stuff - Rim.wav", "Rim" },
        { "Q.Zan - kw - Hat.wav", "kw - Hat" },
        { "Other - Kick.wav", "Other - Kick" },
        { "kw-Snare.wav", "kw-Snare" },
        { "Zan Q - Kick.wav", "Zan Q - Kick" },
        { "Snare 2.5.wav", "Snare 2.5" },
        { "Snare 2.5", "Snare 2" },
        { ".wav", "" },
        { "  Kick 3 .wav  ", "Kick 3" },
        { "Q.Zan -   Kick  .wav", "Kick" },
        { "", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (soundDisplayName (c.fileName), c.displayName) << c.fileName;
}

TEST (SoundNames, CategoryFromNameTakesFirstMatchingRuleOnWholeWords)
{
    struct Case
    {
        const char* name;
        const char* category;
    };

    // Rules are tried in a fixed order, so "Kick Snare" is Kicks and "Open Hat FX" is HiHats.
    // Matching is on whole words, so "Kick01" and "Kicker" match nothing.
    const Case cases[] = {
        { "Kick 01", "Kicks" },
        { "Kick_01", "Kicks" },
        { "Kick01", "" }, // digits joined to a word make another word
        { "Hi-Hat Open", "HiHats" },
        { "HiHat", "HiHats" },
        { "Hi Hats", "HiHats" },
        { "Kick Snare", "Kicks" },
        { "Vocal Riser", "Vox" },
        { "Shaker Foley", "Foley" },
        { "Open Hat FX", "HiHats" },
        { "Clap & Snap", "Snares" },
        { "RIMSHOT", "Snares" },
        { "Big Impact", "FX" },
        { "Rain Texture", "Foley" },
        { "Cowbell", "Percussion" },
        { "Tamb Hit", "Percussion" },
        { "Kicker", "" },
        { "Dialogue", "" },
        { "", "" },
        { "- _ .", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (categoryFromSoundName (c.name), c.category) << c.name;
}

TEST (SoundNames, PackIdentityFromFolderName)
{
    struct Case
    {
        const char* folderName;
        const char* id; // nullptr: no identity
        const char* name;
    };

    // The id is "vol" and the number with leading zeros dropped, and the name is "Vol. N". Text
    // after the number, a number joined to "Vol", or no maker words give no identity. Starter-kit
    // folder names take precedence over a volume found later in the name.
    const Case cases[] = {
        { "Q.Zan - Drum Kit Vol. 8", "vol8", "Vol. 8" },
        { "qzan vol 03", "vol3", "Vol. 3" },
        { "Q.Zan Vol 12", "vol12", "Vol. 12" },
        { "Q.Zan Vol 0", "vol0", "Vol. 0" },
        { "Q.Zan - Drum Kit Vol. 8 (Preview)", nullptr, nullptr },
        { "Q.Zan Vol8", nullptr, nullptr },
        { "Q.Zan Vol X Vol 3", nullptr, nullptr },
        { "Q.Zan Drum Kit", nullptr, nullptr },
        { "Q.Zan Vol", nullptr, nullptr },
        { "Drum Kit Vol. 8", nullptr, nullptr },
        { "ZVR-1 Starter Kit", "starter", "Starter Kit" },
        { "ZVR Default Kit", "starter", "Starter Kit" },
        { "Starter Kit", nullptr, nullptr },
        { "ZVR Starter Kit Q Zan Vol 5", "starter", "Starter Kit" },
        { "", nullptr, nullptr },
        // Volume numbers: up to nine significant digits, never an int overflow.
        { "Q.Zan Vol 999999999", "vol999999999", "Vol. 999999999" },
        { "Q.Zan Vol 0000000000007", "vol7", "Vol. 7" },
        { "Q.Zan Vol 1000000000", nullptr, nullptr },
        { "Q.Zan Vol 99999999999", nullptr, nullptr },
    };

    for (const auto& c : cases)
    {
        const auto identity = identifyPack (c.folderName);

        if (c.id == nullptr)
        {
            EXPECT_FALSE (identity.has_value()) << c.folderName;
        }
        else
        {
            ASSERT_TRUE (identity.has_value()) << c.folderName;
            EXPECT_EQ (identity->id, c.id) << c.folderName;
            EXPECT_EQ (identity->name, c.name) << c.folderName;
        }
    }
}

TEST (SoundNames, CategoriesAndLabels)
{
    EXPECT_EQ (allCategories(),
               juce::StringArray ({ "Kicks", "Snares", "HiHats", "Percussion", "Foley", "FX", "Movie Dialogue", "Vox", "Extras" }));

    // Movie Dialogue and Vox share VOX. A name outside the category list is simply upper-cased, so
    // "kicks" gives "KICKS" rather than Kicks' label.
    const std::pair<const char*, const char*> labels[] = {
        { "Kicks", "KICK" },
        { "Snares", "SNARE" },
        { "HiHats", "HAT" },
        { "Percussion", "PERC" },
        { "Foley", "FOLEY" },
        { "FX", "FX" },
        { "Movie Dialogue", "VOX" },
        { "Vox", "VOX" },
        { "Extras", "EXTRA" },
        { "Drums", "DRUMS" },
        { "kicks", "KICKS" },
        { "", "" },
    };

    for (const auto& [category, label] : labels)
        EXPECT_EQ (categoryLabel (category), label) << category;
}

TEST (SoundNames, OpenHatsAndChokeGroups)
{
    struct Case
    {
        const char* id;
        bool openHat;
        int chokeGroup;
    };

    // Open hats are only recognised under the exact "HiHats/" folder. There "open" matches in any
    // case and inside words, as in "Reopened". The choke group comes from the folder alone: 1 for
    // HiHats, 2 for Foley and 0 for anything else, including a lower-cased "hihats".
    const Case cases[] = {
        { "HiHats/Open Hat.wav", true, 1 },
        { "HiHats/Reopened Hat.wav", true, 1 },
        { "HiHats/Q.Zan V8 - OPEN 2.wav", true, 1 },
        { "HiHats/Closed Hat.wav", false, 1 },
        { "HiHats/Open - Closed.wav", true, 1 },
        { "hihats/Open Hat.wav", false, 0 },
        { "Percussion/Open Tom.wav", false, 0 },
        { "Foley/Open Door.wav", false, 2 },
        { "Kicks/Kick.wav", false, 0 },
        { "HiHats", false, 1 },
        { "", false, 0 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (isOpenHat (c.id), c.openHat) << c.id;
        EXPECT_EQ (chokeGroupFor (c.id), c.chokeGroup) << c.id;
    }
}
} // namespace soundnamestest
} // namespace
