#pragma once

#include "PackReader.h"

#include <map>
#include <optional>
#include <vector>

namespace library
{

struct PackCategory
{
    juce::String name;
    juce::StringArray sounds; // sound ids, in the order the pack reading delivered them
};

// The pack the kit is built from and played. Every thread but the audio thread
// reads it; each call takes the pack's lock for its whole duration and hands
// out copies, so a reader sees the pack before or after a replace, never a mix.
// The lock is the innermost one of the program: nothing else is locked under it.
class Pack
{
public:
    Pack() = default;

    // Reads the Vol. 8 one-shots folder and installs it under the Vol. 8
    // identity, whatever the folder is called.
    void scan (const juce::File& folder);

    // Installs the sounds of `contents` (only its sounds; its identity and
    // folder are not consulted). Sounds of unknown categories are dropped.
    void replace (const juce::File& folder, const PackIdentity& identity, const PackContents& contents);

    std::vector<PackCategory> getCategories() const;
    std::optional<PackCategory> getCategory (const juce::String& name) const;
    bool contains (const juce::String& id) const;
    juce::File fileFor (const juce::String& id) const;
    juce::String getId() const;
    juce::String getName() const;
    juce::File getFolder() const;
    bool isEmpty() const;

private:
    juce::CriticalSection lock;
    juce::File folder;
    juce::String id;
    juce::String name;
    std::vector<PackCategory> categories;
    std::map<juce::String, juce::File> files;

    JUCE_DECLARE_NON_COPYABLE (Pack)
};

} // namespace library
