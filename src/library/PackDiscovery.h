#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace library
{

// A pack folder found on disk, with the identity its folder name gave.
struct InstalledPack
{
    juce::String id;
    juce::String name;
    juce::File folder;
};

// One row of the pack shelf.
struct PackChoice
{
    juce::String id;
    juce::String name; // "Starter Kit", "Vol. 1", ...
    int soundCount = 0; // sounds found in the pack's folder; 0 when none or not found
    bool installed = false; // installed with sounds, and always for the Vol. 8 row
    juce::String link; // product page; empty for installed packs
};

// A row of the built-in list of the maker's packs.
struct KnownPack
{
    const char* id;
    const char* name;
    const char* url;
};

// The remembered default: <Music>/Q.Zan - Drum Kit Vol. 8/One Shots, not
// tested for existence.
juce::File defaultPackRoot();

// A Vol. 8 one-shots folder holds at least 4 of its 7 category folders and at
// least one sound file named like the pack's own.
bool isVol8OneShots (const juce::File& folder);

// The Vol. 8 one-shots folder at `folder`, in its "One Shots" child or in its
// "Q.Zan - Drum Kit Vol. 8/One Shots"; an empty file when there is none.
juce::File vol8OneShotsIn (const juce::File& folder);

juce::File quickPackRoot (const juce::File& folder);

// Sort key of a pack id: "starter" first, then the volumes by number, any
// other id last.
int packOrder (const juce::String& id);

juce::String headerName (const juce::String& id, const juce::String& name);

juce::Array<juce::File> defaultSearchRoots();

// Packs recognised by folder name in each root and one level below it,
// sorted by packOrder. Of the folders named as one pack, the first that
// holds a sound is kept, the first found when none does: a download's zip
// in one maker-named folder never hides the unpacked pack in another.
std::vector<InstalledPack> findInstalledPacks (juce::Array<juce::File> roots);

// Whether a pack found on disk holds a sound the shelf can play: Vol. 8 in
// its one-shots folder, any other pack anywhere the pack reader looks.
bool holdsSound (const InstalledPack& pack);

const std::vector<KnownPack>& knownPacks();

} // namespace library
