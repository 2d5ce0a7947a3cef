#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace library
{

inline const juce::String starterPackId { "starter" };
inline const juce::String vol8PackId { "vol8" };

// Category names that the open-hat and choke-group rules compare with.
inline const juce::String hatFolder { "HiHats" };
inline const juce::String foleyFolder { "Foley" };

struct PackIdentity
{
    juce::String id;
    juce::String name;
};

// Lower-cased runs of letters and digits, in order. Every name rule compares
// whole words from here.
juce::StringArray wordsOf (const juce::String& text);

// The words joined with nothing between them: "Hi-Hats" gives "hihats".
juce::String squashed (const juce::String& text);

// The nine categories in display order, which is also the first sort key of
// a pack's sounds.
const juce::StringArray& allCategories();

// Position of a category name in allCategories(), or -1.
int categoryIndex (const juce::String& category);

std::optional<PackIdentity> identifyPack (const juce::String& folderName);
juce::String soundDisplayName (const juce::String& fileName);
juce::String categoryFromSoundName (const juce::String& displayName);
juce::String categoryLabel (const juce::String& category);
bool isOpenHat (const juce::String& soundId);
int chokeGroupFor (const juce::String& soundId);

// Sound ids are "<category>/<file name>".
juce::String categoryOf (const juce::String& soundId);
juce::String fileNameOf (const juce::String& soundId);

} // namespace library
