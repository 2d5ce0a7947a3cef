/*
 * Tests Pack, which holds one pack's id, name, folder and sounds grouped by category. replace
 * swaps all of it at once. It keeps only sounds whose id starts with a known category and a slash,
 * matched by exact case, and groups them in the fixed category order with delivery order kept
 * within each. scan reads a folder from disk; here both a starter-named folder and a missing one
 * come out labelled vol8.
 */
#include <library/Pack.h>

#include <support/Fixtures.h>
#include <support/Printers.h>

#include <gtest/gtest.h>

namespace
{
namespace packtest
{
using namespace library;

namespace
{
// Builds contents without touching disk; each id's file is "/packs/" followed by the id, so
// fileFor results are easy to predict.
PackContents contentsOf (std::initializer_list<const char*> ids)
{
    PackContents contents;

    for (auto* id : ids)
        contents.sounds.push_back ({ id, juce::File ("/packs/" + juce::String (id)), true });

    return contents;
}

juce::StringArray categoryNames (const Pack& pack)
{
    juce::StringArray names;

    for (const auto& category : pack.getCategories())
        names.add (category.name);

    return names;
}
} // namespace

TEST (Pack, StartsEmpty)
{
    const Pack pack;
    EXPECT_TRUE (pack.isEmpty());
    EXPECT_EQ (pack.getId(), "");
    EXPECT_EQ (pack.getName(), "");
    EXPECT_EQ (pack.getFolder(), juce::File());
    EXPECT_TRUE (pack.getCategories().empty());
}

TEST (Pack, ReplaceGroupsSoundsInCategoryOrderAndDropsUnknownCategories)
{
    Pack pack;
    pack.replace (juce::File ("/packs/Four"),
                  { "vol4", "Vol. 4" },
                  contentsOf ({ "Foley/Door.wav", "Kicks/B.wav", "Mystery/X.wav", "kicks/Lower.wav", "Kicks/A.wav", "NoSlash" }));

    EXPECT_EQ (pack.getId(), "vol4");
    EXPECT_EQ (pack.getName(), "Vol. 4");
    EXPECT_EQ (pack.getFolder(), juce::File ("/packs/Four"));
    EXPECT_FALSE (pack.isEmpty());
    // Kicks comes before Foley by category order, not by first appearance. Mystery, lower-case
    // kicks and an id without a slash are dropped.
    EXPECT_EQ (categoryNames (pack), juce::StringArray ({ "Kicks", "Foley" }));

    const auto kicks = pack.getCategory ("Kicks");
    ASSERT_TRUE (kicks.has_value());
    EXPECT_EQ (kicks->sounds, juce::StringArray ({ "Kicks/B.wav", "Kicks/A.wav" })); // delivery order kept

    // Category lookups match case exactly, and a known category without sounds is absent.
    EXPECT_FALSE (pack.getCategory ("kicks").has_value());
    EXPECT_FALSE (pack.getCategory ("Vox").has_value());

    EXPECT_TRUE (pack.contains ("Kicks/A.wav"));
    EXPECT_EQ (pack.fileFor ("Kicks/A.wav"), juce::File ("/packs/Kicks/A.wav"));

    for (const juce::String id : { "Mystery/X.wav", "kicks/Lower.wav", "NoSlash", "" })
    {
        EXPECT_FALSE (pack.contains (id)) << id;
        EXPECT_EQ (pack.fileFor (id), juce::File()) << id;
    }

    // A later replace swaps everything at once.
    pack.replace (juce::File ("/packs/One"), { "vol1", "Vol. 1" }, contentsOf ({ "Vox/Hey.wav" }));
    EXPECT_EQ (categoryNames (pack), juce::StringArray ({ "Vox" }));
    EXPECT_FALSE (pack.contains ("Kicks/A.wav"));
}

TEST (Pack, ScanInstallsAnyFolderAsVol8)
{
    fixtures::TempFolder temp;
    temp.makeFiles ({ "ZVR-1 Starter Kit/Kicks/Kick.wav" });

    Pack pack;
    pack.scan (temp["ZVR-1 Starter Kit"]);
    EXPECT_EQ (pack.getId(), "vol8");
    EXPECT_EQ (pack.getName(), "Vol. 8");
    EXPECT_TRUE (pack.contains ("Kicks/Kick.wav"));
    EXPECT_EQ (pack.fileFor ("Kicks/Kick.wav"), temp["ZVR-1 Starter Kit/Kicks/Kick.wav"]);

    const auto missing = temp["Missing"];
    pack.scan (missing);
    // Scanning a missing folder empties the pack, yet it still sets the id, name and folder.
    EXPECT_TRUE (pack.isEmpty());
    EXPECT_EQ (pack.getId(), "vol8");
    EXPECT_EQ (pack.getName(), "Vol. 8");
    EXPECT_EQ (pack.getFolder(), missing);
    EXPECT_TRUE (pack.getCategories().empty());
    EXPECT_EQ (pack.fileFor ("Kicks/Kick.wav"), juce::File());
}
} // namespace packtest
} // namespace
