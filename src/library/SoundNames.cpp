/*
 * Turns folder and file names into pack identities, display names and categories by comparing
 * whole lower-cased words from wordsOf, never substrings. Sound ids of the form category/file feed
 * the open-hat and choke-group rules, which split the id and reuse soundDisplayName. categoryLabel
 * relies on its label list lining up index for index with allCategories.
 */
#include "SoundNames.h"

#include <platform/TextCase.h>

#include <initializer_list>

namespace library
{
namespace
{
// True only when a listed word equals one of the words exactly, so "kicks" does not match "kick".
bool hasAnyWord (const juce::StringArray& words, std::initializer_list<const char*> list)
{
    for (auto* word : list)
        if (words.contains (word))
            return true;

    return false;
}

// Longest volume number we accept; more digits could not be held in an int.
constexpr int maxVolumeDigits = 9;
} // namespace

juce::StringArray wordsOf (const juce::String& text)
{
    juce::StringArray words;
    const auto lower = text.toLowerCase();
    auto p = lower.getCharPointer();
    auto wordStart = p;

    // `end` marks the character about to be read, so a non-word character or the terminating 0
    // closes the word just before it: "Hi-Hats 2" gives "hi", "hats", "2", and runs of separators
    // add nothing.
    for (;;)
    {
        const auto end = p;
        const auto c = p.getAndAdvance();

        if (c != 0 && juce::CharacterFunctions::isLetterOrDigit (c))
            continue;

        if (end != wordStart)
            words.add (juce::String (wordStart, end));

        if (c == 0)
            break;

        wordStart = p;
    }

    return words;
}

juce::String squashed (const juce::String& text)
{
    return wordsOf (text).joinIntoString ({});
}

const juce::StringArray& allCategories()
{
    static const juce::StringArray categories { "Kicks", "Snares", "HiHats", "Percussion", "Foley", "FX", "Movie Dialogue", "Vox", "Extras" };
    return categories;
}

int categoryIndex (const juce::String& category)
{
    return allCategories().indexOf (category);
}

std::optional<PackIdentity> identifyPack (const juce::String& folderName)
{
    const auto words = wordsOf (folderName);

    // The starter kit is checked first, so its folder needs none of the maker's words.
    if (words.contains ("zvr") && words.contains ("kit") && hasAnyWord (words, { "default", "starter" }))
        return PackIdentity { starterPackId, "Starter Kit" };

    // The maker may be written as two words or one, so "Q-Zan" and "QZan" both match.
    const auto isMaker = (words.contains ("q") && words.contains ("zan")) || words.contains ("qzan");

    if (! isMaker || words.contains ("preview"))
        return std::nullopt;

    const auto volIndex = words.indexOf ("vol");

    if (volIndex < 0 || volIndex + 1 >= words.size())
        return std::nullopt;

    const auto& digits = words[volIndex + 1];

    if (! digits.containsOnly ("0123456789"))
        return std::nullopt;

    // Leading zeros go, so "Vol 08" and "Vol 8" both give id "vol8" and name "Vol. 8"; all zeros
    // leave an empty string whose int value is 0, giving "vol0".
    const auto significant = digits.trimCharactersAtStart ("0");

    // Nine significant digits at most stay below the largest int.
    if (significant.length() > maxVolumeDigits)
        return std::nullopt;

    const auto number = juce::String (significant.getIntValue());
    return PackIdentity { "vol" + number, "Vol. " + number };
}

juce::String soundDisplayName (const juce::String& fileName)
{
    auto text = fileName.trim();

    // Only the text after the last dot is dropped, so "Kick.v2.wav" keeps "Kick.v2".
    if (text.containsChar ('.'))
        text = text.upToLastOccurrenceOf (".", false, false).trim();

    // The part before the first " - " is dropped only when its first words are a known tag: "Q Zan
    // - Kick 01" gives "Kick 01", but "Deep - Kick" is kept whole.
    if (text.contains (" - "))
    {
        const auto words = wordsOf (text.upToFirstOccurrenceOf (" - ", false, false));
        const auto isTag = (words.size() >= 2 && words[0] == "q" && words[1] == "zan")
                           || (words.size() >= 1 && (words[0] == "qzan" || words[0] == "kw" || words[0] == "kwep"));

        if (isTag)
            return text.fromFirstOccurrenceOf (" - ", false, false).trim();
    }

    return text;
}

juce::String categoryFromSoundName (const juce::String& displayName)
{
    const auto words = wordsOf (displayName);

    // Groups are tried in order and the first match wins: "Kick Snare Roll" is Kicks and "Hat
    // Crash" is HiHats; no match gives an empty string.
    if (hasAnyWord (words, { "kick", "kicks" }))
        return "Kicks";

    if (hasAnyWord (words, { "snare", "snares", "clap", "claps", "rim", "rims", "rimshot" }))
        return "Snares";

    if (hasAnyWord (words, { "hat", "hats", "hihat", "hihats" }))
        return "HiHats";

    if (hasAnyWord (words, { "vox", "vocal", "vocals", "voice" }))
        return "Vox";

    if (hasAnyWord (words, { "fx", "sfx", "riser", "sweep", "impact", "swell", "faller" }))
        return "FX";

    if (hasAnyWord (words, { "foley", "texture", "textures" }))
        return "Foley";

    if (hasAnyWord (words, { "perc", "percs", "percussion", "shaker", "tom", "toms", "bell", "crash", "ride", "cymbal", "conga", "bongo", "tambourine", "tamb", "block", "clave", "cowbell", "snap", "snaps", "triangle" }))
        return "Percussion";

    return {};
}

juce::String categoryLabel (const juce::String& category)
{
    // Index for index with allCategories, so Movie Dialogue and Vox both show VOX; a name outside
    // the list is shown upper-cased.
    static const juce::StringArray labels { "KICK", "SNARE", "HAT", "PERC", "FOLEY", "FX", "VOX", "VOX", "EXTRA" };

    const auto index = categoryIndex (category);
    return index >= 0 ? labels[index] : platform::upperCase (category);
}

juce::String categoryOf (const juce::String& soundId)
{
    return soundId.upToFirstOccurrenceOf ("/", false, false);
}

juce::String fileNameOf (const juce::String& soundId)
{
    return soundId.fromLastOccurrenceOf ("/", false, false);
}

bool isOpenHat (const juce::String& soundId)
{
    // The display name is checked, so the file's extension plays no part in finding "open".
    return categoryOf (soundId) == hatFolder
           && soundDisplayName (fileNameOf (soundId)).containsIgnoreCase ("open");
}

int chokeGroupFor (const juce::String& soundId)
{
    const auto category = categoryOf (soundId);

    // Hats share group 1 and Foley group 2; every other category gets 0.
    if (category == hatFolder)
        return 1;

    if (category == foleyFolder)
        return 2;

    return 0;
}

} // namespace library
