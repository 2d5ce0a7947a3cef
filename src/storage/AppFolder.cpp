/*
 * Finds the folder for settings and presets under the maker's folder, copying the folder of the
 * former name over on first use when only that one exists; the result is worked out once per
 * process.
 */
#include "AppFolder.h"

#include "platform/UserFolders.h"

namespace storage
{

juce::File detail::resolveAppFolder (const juce::File& makerFolder)
{
    const auto folder = makerFolder.getChildFile ("ZVR-1");

    if (folder.exists())
        return folder;

    const auto legacy = makerFolder.getChildFile ("Dorvanix");

    if (! legacy.isDirectory())
        return folder;

    const auto temporaryName = folder.getFileName() + " (moving "
                               + juce::String::toHexString ((juce::int64) juce::Random().nextInt64()) + ")";
    const auto temporary = folder.getSiblingFile (temporaryName);

    // A failed copy or rename deletes the partial temporary copy, and the new folder's path is
    // still returned, uncreated.
    if (! (legacy.copyDirectoryTo (temporary) && temporary.moveFileTo (folder)))
        temporary.deleteRecursively();

    return folder;
}

juce::File appFolder()
{
    // A function-local static, so the lookup and any copy run once, even across threads.
    static const juce::File folder = detail::resolveAppFolder (platform::makerSettingsFolder());
    return folder;
}

} // namespace storage
