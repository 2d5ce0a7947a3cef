#include "FolderListing.h"

#include <algorithm>
#include <filesystem>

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

} // namespace library
