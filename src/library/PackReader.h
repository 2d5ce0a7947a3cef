#pragma once

#include "SoundNames.h"

#include <vector>

namespace library
{

struct PackSound
{
    juce::String id; // "<category>/<file name as listed on disk>"
    juce::File file;
    bool byName = false; // the file's own name decided the category, not its folder's
};

// A folder or file the reader could not place in a category.
struct Unread
{
    juce::File path;
    int count = 0; // audio files in the folder; 0 for a file
    juce::String note; // best guess for a folder, e.g. "Kicks (3 of 10 names)"
};

// The result of reading a pack folder. Callers use identity and sounds; the
// rest is a report of what was left out, in the order of the walk.
struct PackContents
{
    std::optional<PackIdentity> identity;
    juce::File folder;
    std::vector<PackSound> sounds;
    std::vector<Unread> unreadFolders;
    std::vector<Unread> unreadFiles;
    std::vector<PackSound> duplicates;
    int skippedFolders = 0;
    juce::Array<juce::File> skippedFiles;
};

// Walks a pack folder and sorts its drum one-shots into categories. Reads
// directory listings and names only, never opens a file, never fails.
PackContents readPack (const juce::File& folder);

// Whether readPack would find a sound in the folder: the same walk, ended
// at the first sound it places.
bool holdsSound (const juce::File& folder);

// The category a folder's own name gives, or empty.
juce::String categoryFromFolderName (const juce::String& folderName);

} // namespace library
