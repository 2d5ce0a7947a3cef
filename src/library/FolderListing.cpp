#include "FolderListing.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace library
{
namespace
{
void sortByPath (juce::Array<juce::File>& files)
{
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
               {
            const auto& pa = a.getFullPathName();
            const auto& pb = b.getFullPathName();
            const auto ignoringCase = pa.compareIgnoreCase (pb);
            return ignoringCase != 0 ? ignoringCase < 0 : pa.compare (pb) < 0; });
}
} // namespace

FolderListing listFolder (const juce::File& folder)
{
    namespace fs = std::filesystem;

    // std::filesystem takes the entry type from the directory listing itself
    // where it can; JUCE's iterator stats and access-checks every entry,
    // which dominates the time of a pack walk.
    FolderListing listing;
    std::error_code error;
    fs::directory_iterator entries (fs::path (folder.getFullPathName().toStdString()), error);

    for (; ! error && entries != fs::directory_iterator(); entries.increment (error))
    {
        const auto& entry = *entries;
        std::error_code typeError;
        const auto isFolder = entry.is_directory (typeError); // follows links
        const juce::File file (juce::CharPointer_UTF8 (entry.path().c_str()));

        if (typeError)
            continue;

        (isFolder ? listing.folders : listing.files).add (file);
    }

    sortByPath (listing.files);
    sortByPath (listing.folders);
    return listing;
}

juce::Array<juce::File> listSubfoldersWithoutLinks (const juce::File& folder)
{
    // readdir rather than std::filesystem, whose iterator builds a path object
    // for every entry, files included.
    juce::Array<juce::File> folders;
    auto* directory = opendir (folder.getFullPathName().toRawUTF8());

    if (directory == nullptr)
        return folders;

    const auto parentPath = juce::File::addTrailingSeparator (folder.getFullPathName());

    while (const auto* entry = readdir (directory))
    {
        const char* name = entry->d_name;

        if (std::strcmp (name, ".") == 0 || std::strcmp (name, "..") == 0)
            continue;

        auto isFolder = entry->d_type == DT_DIR;

        // Some file systems leave the type to a stat of the entry itself.
        if (entry->d_type == DT_UNKNOWN)
        {
            struct stat info;
            isFolder = fstatat (dirfd (directory), name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR (info.st_mode);
        }

        // Joined by hand: getChildFile reads a name that starts with "~" as
        // a home folder.
        if (isFolder)
            folders.add (juce::File (parentPath + juce::String (juce::CharPointer_UTF8 (name))));
    }

    closedir (directory);
    return folders;
}

} // namespace library
