/*
 * Tests how the settings folder is found and set up, both for the real user through
 * storage::appFolder() and through resolveAppFolder on a fresh temporary maker folder. Each case
 * lays out files, calls resolveAppFolder and checks the returned path. It then uses namesIn to
 * check exactly which entries exist, so a leftover temporary or half-copied folder would show.
 */
#include <storage/AppFolder.h>

#include <support/Fixtures.h>
#include <support/Printers.h>

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
namespace appfoldertest
{
using storage::detail::resolveAppFolder;

namespace
{
// Lists the direct children of folder, files and folders alike, by name only and sorted
// case-sensitively, so comparisons do not depend on the order the file system returns them.
juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;

    for (const auto& entry : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        names.add (entry.getFileName());

    names.sort (false);
    return names;
}
} // namespace

TEST (AppFolder, LivesInTheMakerFolderOfTheUserSettings)
{
    const auto folder = storage::appFolder();
    EXPECT_EQ (folder.getFileName(), "ZVR-1");
    EXPECT_EQ (folder.getParentDirectory().getFileName(), "Q.Zan");
    EXPECT_TRUE (folder.getFullPathName().startsWith (juce::SystemStats::getEnvironmentVariable ("HOME", {})));
    // A second call must give an equal path.
    EXPECT_EQ (storage::appFolder(), folder);
}

TEST (AppFolder, NothingIsCreatedWhenNeitherFolderExists)
{
    fixtures::TempFolder maker;
    // The path under the new name comes back even though nothing exists there; the still-empty
    // maker folder shows nothing was made.
    EXPECT_EQ (resolveAppFolder (maker.root()), maker["ZVR-1"]);
    EXPECT_TRUE (namesIn (maker.root()).isEmpty());
}

TEST (AppFolder, TheFormerFolderIsCopiedOnceAndLeftAsItWas)
{
    fixtures::TempFolder maker;
    maker.makeFiles ({ "Dorvanix/Pack.xml", "Dorvanix/Presets/My Kit.dorvkit" });
    maker["Dorvanix/Pack.xml"].replaceWithText ("<settings/>");

    // Only the former Dorvanix folder exists, so its whole tree is copied to ZVR-1 while the
    // original stays in place.
    const auto folder = resolveAppFolder (maker.root());

    EXPECT_EQ (folder, maker["ZVR-1"]);
    EXPECT_EQ (namesIn (maker.root()), juce::StringArray ({ "Dorvanix", "ZVR-1" })) << "no temporary folder left";
    EXPECT_EQ (maker["ZVR-1/Pack.xml"].loadFileAsString(), "<settings/>");
    EXPECT_TRUE (maker["ZVR-1/Presets/My Kit.dorvkit"].existsAsFile());
    EXPECT_TRUE (maker["Dorvanix/Pack.xml"].existsAsFile());
    EXPECT_TRUE (maker["Dorvanix/Presets/My Kit.dorvkit"].existsAsFile());

    // Settings written later are never overwritten by another copy.
    maker["ZVR-1/Pack.xml"].replaceWithText ("<newer/>");
    // ZVR-1 now exists, so this call must copy nothing over the newer settings.
    resolveAppFolder (maker.root());
    EXPECT_EQ (maker["ZVR-1/Pack.xml"].loadFileAsString(), "<newer/>");
}

TEST (AppFolder, AnExistingFolderIsKeptAndTheFormerOneIgnored)
{
    fixtures::TempFolder maker;
    maker.makeFiles ({ "ZVR-1/", "Dorvanix/Pack.xml" });

    EXPECT_EQ (resolveAppFolder (maker.root()), maker["ZVR-1"]);
    // The empty ZVR-1 stays empty: nothing from the former folder is merged in.
    EXPECT_TRUE (namesIn (maker["ZVR-1"]).isEmpty());
}

TEST (AppFolder, AFailedCopyLeavesNoFolderUnderEitherName)
{
    fixtures::TempFolder maker;
    maker.makeFiles ({ "Dorvanix/Pack.xml", "Dorvanix/Presets/Kit.dorvkit" });

    // A link to nothing cannot be copied, whatever the user's rights.
    ASSERT_EQ (symlink ("/nonexistent/zvr", maker["Dorvanix/Presets/Gone.dorvkit"].getFullPathName().toRawUTF8()), 0);

    // The dangling link makes the copy fail part way; the new path is still returned, but only
    // Dorvanix remains, with its contents untouched.
    EXPECT_EQ (resolveAppFolder (maker.root()), maker["ZVR-1"]);
    EXPECT_EQ (namesIn (maker.root()), juce::StringArray ({ "Dorvanix" }));
    EXPECT_TRUE (maker["Dorvanix/Presets/Kit.dorvkit"].existsAsFile());
}
} // namespace appfoldertest
} // namespace
