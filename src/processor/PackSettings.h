#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

// "Pack.xml" in the application folder: the remembered Vol. 8 one-shots
// folder ("oneShots") and the user's extra pack folders ("packFolders", one
// full path per line). The file is opened afresh for every read and write and
// written at once, so every plug-in instance sees the latest values. A file
// the bounded XML reader refuses reads as empty and is never written over.
namespace settings
{

std::unique_ptr<juce::PropertiesFile> packSettings();

void rememberPackRoot (const juce::File& folder);

// The "oneShots" folder, or an empty file when the value is absent or not an
// absolute path.
juce::File rememberedPackRoot();

// The "packFolders" lines that are absolute paths, each once, in file order.
juce::Array<juce::File> rememberedPackFolders();

void rememberPackFolders (const juce::Array<juce::File>& folders);

// Where packs are looked for: the default roots, then the remembered folders.
juce::Array<juce::File> packSearchRoots();

} // namespace settings
