/*
 * Keeps two values in Pack.xml, each through a fresh packSettings handle. rememberPackRoot stores
 * one folder path and rememberedPackRoot reads it back. rememberPackFolders writes a
 * newline-joined list that rememberedPackFolders splits and filters again. packSearchRoots adds
 * those folders after the library's default roots.
 */
#include "PackSettings.h"

#include <library/PackDiscovery.h>
#include <storage/AppFolder.h>
#include <storage/SettingsFile.h>

namespace settings
{

namespace
{
const juce::Identifier oneShotsKey { "oneShots" };
const juce::Identifier packFoldersKey { "packFolders" };

bool isAbsolute (const juce::String& path)
{
    // Only paths starting with '/' or '~' count; an empty value, a relative path or one starting
    // with a drive letter is refused.
    return path.startsWithChar ('/') || path.startsWithChar ('~');
}
} // namespace

std::unique_ptr<juce::PropertiesFile> packSettings()
{
    return storage::openPropertiesFile (storage::appFolder().getChildFile ("Pack.xml"));
}

void rememberPackRoot (const juce::File& folder)
{
    const auto file = packSettings();
    file->setValue (oneShotsKey.toString(), folder.getFullPathName());
    file->saveIfNeeded();
}

juce::File rememberedPackRoot()
{
    const auto path = packSettings()->getValue (oneShotsKey.toString());
    return isAbsolute (path) ? juce::File (path) : juce::File();
}

juce::Array<juce::File> rememberedPackFolders()
{
    juce::Array<juce::File> folders;

    // A repeated line is kept once, at its first place.
    for (const auto& line : juce::StringArray::fromLines (packSettings()->getValue (packFoldersKey.toString())))
        if (isAbsolute (line))
            folders.addIfNotAlreadyThere (juce::File (line));

    return folders;
}

void rememberPackFolders (const juce::Array<juce::File>& folders)
{
    juce::StringArray lines;

    for (const auto& folder : folders)
        lines.add (folder.getFullPathName());

    const auto file = packSettings();
    // One path per line, the form fromLines splits again on reading.
    file->setValue (packFoldersKey.toString(), lines.joinIntoString ("\n"));
    file->saveIfNeeded();
}

juce::Array<juce::File> packSearchRoots()
{
    auto roots = library::defaultSearchRoots();
    // The defaults come first; a remembered folder that is also a default root is listed twice.
    roots.addArray (rememberedPackFolders());
    return roots;
}

} // namespace settings
