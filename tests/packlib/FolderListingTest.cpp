/*
 * Checks that listSubfoldersWithoutLinks gives the real direct subfolders of a folder, including
 * hidden, tilde and bundle-named ones. It leaves out plain files, links to folders, links to files
 * and dangling links, and it gives an empty list for a missing folder or a file.
 */
#include <library/FolderListing.h>

#include <support/Fixtures.h>
#include <support/Printers.h>

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
namespace folderlistingtest
{
using namespace library;

TEST (FolderListing, SubfoldersWithoutLinksHoldNeitherFilesNorLinks)
{
    fixtures::TempFolder temp;
    temp.makeFiles ({ "Folder/Kicks/", "Folder/.Hidden/", "Folder/~Home/", "Folder/Kit.app/", "Folder/Kick.wav", "Elsewhere/" });

    const auto folder = temp["Folder"];
    ASSERT_EQ (symlink (temp["Elsewhere"].getFullPathName().toRawUTF8(), folder.getChildFile ("Linked").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink ("Kick.wav", folder.getChildFile ("Linked.wav").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink ("Gone", folder.getChildFile ("Dangling").getFullPathName().toRawUTF8()), 0);

    juce::StringArray names;

    for (const auto& subfolder : listSubfoldersWithoutLinks (folder))
    {
        EXPECT_EQ (subfolder.getParentDirectory(), folder) << subfolder.getFullPathName();
        names.add (subfolder.getFileName());
    }

    // Sorting makes the check independent of listing order, and false keeps it case-sensitive, so
    // the expected names are in byte order: '.' before capitals, '~' last.
    names.sort (false);
    EXPECT_EQ (names, juce::StringArray ({ ".Hidden", "Kicks", "Kit.app", "~Home" }));

    EXPECT_TRUE (listSubfoldersWithoutLinks (temp["Missing"]).isEmpty());
    EXPECT_TRUE (listSubfoldersWithoutLinks (folder.getChildFile ("Kick.wav")).isEmpty());
}
} // namespace folderlistingtest
} // namespace
