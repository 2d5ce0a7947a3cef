/*
 * Reading a pack folder, grouping its sounds by category and swapping the result in under one
 * lock. scan passes what readPack returns to replace. replace builds the new category list and
 * id-to-file map without the lock, then swaps both in together with the folder, id and name. Every
 * getter holds the same lock and returns a copy.
 */
#include "Pack.h"

namespace library
{

void Pack::scan (const juce::File& packFolder)
{
    const auto contents = readPack (packFolder);
    replace (packFolder, { vol8PackId, "Vol. 8" }, contents);
}

void Pack::replace (const juce::File& packFolder, const PackIdentity& identity, const PackContents& contents)
{
    // Build outside the lock: readers are only held up for the swap.
    std::vector<PackCategory> newCategories;
    std::map<juce::String, juce::File> newFiles;

    // Categories come out in allCategories' order. A sound whose category matches none of them
    // gets neither a category entry nor a file.
    for (const auto& categoryName : allCategories())
    {
        PackCategory category { categoryName, {} };

        for (const auto& sound : contents.sounds)
        {
            if (categoryOf (sound.id) == categoryName)
            {
                category.sounds.add (sound.id);
                newFiles[sound.id] = sound.file;
            }
        }

        // Empty categories are dropped, so isEmpty is true when no sound matched any category.
        if (! category.sounds.isEmpty())
            newCategories.push_back (std::move (category));
    }

    // The lock is declared after the locals, so it is released first. The old containers swapped
    // into them are then freed outside it.
    const juce::ScopedLock sl (lock);
    folder = packFolder;
    id = identity.id;
    name = identity.name;
    categories.swap (newCategories);
    files.swap (newFiles);
}

std::vector<PackCategory> Pack::getCategories() const
{
    const juce::ScopedLock sl (lock);
    return categories;
}

std::optional<PackCategory> Pack::getCategory (const juce::String& categoryName) const
{
    const juce::ScopedLock sl (lock);

    for (const auto& category : categories)
        if (category.name == categoryName)
            return category;

    return std::nullopt;
}

bool Pack::contains (const juce::String& soundId) const
{
    const juce::ScopedLock sl (lock);
    return files.find (soundId) != files.end();
}

juce::File Pack::fileFor (const juce::String& soundId) const
{
    const juce::ScopedLock sl (lock);
    const auto found = files.find (soundId);
    // An unknown id gives a default juce::File.
    return found != files.end() ? found->second : juce::File();
}

juce::String Pack::getId() const
{
    const juce::ScopedLock sl (lock);
    return id;
}

juce::String Pack::getName() const
{
    const juce::ScopedLock sl (lock);
    return name;
}

juce::File Pack::getFolder() const
{
    const juce::ScopedLock sl (lock);
    return folder;
}

bool Pack::isEmpty() const
{
    const juce::ScopedLock sl (lock);
    return categories.empty();
}

} // namespace library
