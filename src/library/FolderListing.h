#pragma once

#include <juce_core/juce_core.h>

namespace library
{

// The direct entries of a folder, split into folders (links to folders
// included) and everything else, each sorted by full path ignoring case as a
// file browser lists them. Exact order breaks ties, so the result never
// depends on the order the file system listed the entries in. A folder that
// cannot be listed lists nothing.
struct FolderListing
{
    juce::Array<juce::File> files;
    juce::Array<juce::File> folders;
};

FolderListing listFolder (const juce::File& folder);

// The direct subfolders of a folder, links left out, in the order the file
// system lists them. Every other entry is passed over on the type the
// listing gives it: no file object is made for it and nothing is sorted, so
// a folder of many files lists about as quickly as an empty one. A folder
// that cannot be listed lists nothing.
juce::Array<juce::File> listSubfoldersWithoutLinks (const juce::File& folder);

} // namespace library
