/*
 * Runs each pack skin in the registry's table, and the pixel skin, through the shared checks of
 * SkinContract.h, and checks the table and the selecting registry ui::PackSkins. packIds reads the
 * table in order. The parameterized suite builds one skin per id through contract::makePackSkin
 * and gives it to each contract check. The registry tests select ids in turn and compare the
 * look-and-feel objects it hands out, or the pictures it paints, with those of the pixel skin and
 * of a freshly made pack skin.
 */
#include "SkinContract.h"

#include <ui/skin/PixelSkin.h>

#include <set>

namespace
{
namespace contracttest
{
// Every pack skin of the registry's table, by pack id.
namespace
{
// Returns the pack ids in the table's own order, so the order test and the suite's instantiation
// see the same sequence.
std::vector<std::string> packIds()
{
    std::vector<std::string> ids;

    for (const auto& factory : ui::PackSkins::packSkinFactories())
        ids.push_back (factory.packId.toStdString());

    return ids;
}

struct PackSkinContract : ::testing::TestWithParam<std::string>
{
    // Each test gets a fresh skin for its pack id, built before SetUp runs.
    std::unique_ptr<ui::Skin> skin = contract::makePackSkin (GetParam());

    // A failed assertion here ends the test before any check dereferences a null skin.
    void SetUp() override { ASSERT_NE (skin, nullptr); }
};
} // namespace

TEST (PackSkinTable, ListsThePackSkinsInBuildingOrder)
{
    // Vol. 1 to Vol. 7, then the starter pack, as far as they are written.
    const std::vector<std::string> order { "vol1", "vol2", "vol3", "vol4", "vol5", "vol6", "vol7", "starter" };
    const auto ids = packIds();
    ASSERT_LE (ids.size(), order.size());

    // Keeps only the listed ids the table has, in the listed order. Equality then fails if the
    // table reorders them, repeats one, or holds an id outside the list.
    auto expected = order;
    expected.erase (std::remove_if (expected.begin(), expected.end(), [&] (const std::string& id)
                                    { return std::find (ids.begin(), ids.end(), id) == ids.end(); }),
                    expected.end());
    EXPECT_EQ (ids, expected);

    // Each of the eight ids must also be in the table, so the filtered list has to come out whole.
    for (const auto* id : { "vol1", "vol2", "vol3", "vol4", "vol5", "vol6", "vol7", "starter" })
        EXPECT_NE (std::find (ids.begin(), ids.end(), id), ids.end()) << id;
}

TEST (PackSkinTable, EveryPackIdGetsASkinOfItsOwnAndAnyOtherIdThePixelSkin)
{
    ui::PackSkins skins;
    auto* pixel = &skins.getLookAndFeel();
    // The pixel look-and-feel is seeded first, so an insert that fails means a written pack reuses
    // the pixel object or an earlier pack's object.
    std::set<juce::LookAndFeel*> seen { pixel };
    const auto ids = packIds();

    // A pack whose skin is not written yet is drawn by the pixel skin.
    for (const auto* id : { "starter", "vol1", "vol2", "vol3", "vol4", "vol5", "vol6", "vol7" })
    {
        skins.select (id);
        const auto written = std::find (ids.begin(), ids.end(), id) != ids.end();

        if (written)
            EXPECT_TRUE (seen.insert (&skins.getLookAndFeel()).second) << id << " shares a skin";
        else
            EXPECT_EQ (&skins.getLookAndFeel(), pixel) << id;
    }

    // Vol. 8 has no skin of its own, and ids are matched exactly.
    for (const auto* id : { "vol8", "vol9", "", "VOL7", "vol7 ", "Starter", "vol01", "no-pack" })
    {
        // Selecting a pack skin first means a leftover pack look-and-feel would show if the
        // unknown id were ignored. select still returns true for an unknown id.
        skins.select ("vol1");
        EXPECT_TRUE (skins.select (id)) << id;
        EXPECT_EQ (&skins.getLookAndFeel(), pixel) << id;
    }
}

TEST (PackSkinTable, TheRegistryDrawsEachPackWithItsOwnSkin)
{
    ui::PackSkins skins;
    auto* pixelLookAndFeel = &skins.getLookAndFeel();

    for (const auto& id : packIds())
    {
        SCOPED_TRACE (id);
        EXPECT_TRUE (skins.select (id));
        EXPECT_NE (&skins.getLookAndFeel(), pixelLookAndFeel);

        // The registry's drawing is the skin's own.
        const auto own = contract::makePackSkin (id);
        // The same three calls are painted once through the registry and once on a new skin for
        // the id. Equal pictures show that the registry forwards to the selected pack's own
        // drawing.
        const auto throughRegistry = pictures::paint (ui::layout::canvasWidth, ui::layout::canvasHeight, [&] (juce::Graphics& g)
                                                      {
                                                          skins.drawBackground (g, ui::layout::canvasArea);
                                                          skins.drawWindow (g, ui::layout::padsWindow, "PADS", true);
                                                          skins.drawDecorations (g, ui::layout::canvasArea); });
        const auto direct = pictures::paint (ui::layout::canvasWidth, ui::layout::canvasHeight, [&] (juce::Graphics& g)
                                             {
                                                 own->drawBackground (g, ui::layout::canvasArea);
                                                 own->drawWindow (g, ui::layout::padsWindow, "PADS", true);
                                                 own->drawDecorations (g, ui::layout::canvasArea); });
        EXPECT_TRUE (pictures::same (throughRegistry, direct));
    }

    // After the loop a pack skin is selected, so this shows that the registry goes back to the
    // pixel look-and-feel for an id with no skin.
    EXPECT_TRUE (skins.select ("vol8"));
    EXPECT_EQ (&skins.getLookAndFeel(), pixelLookAndFeel);
}

TEST_P (PackSkinContract, EachPadFlagShows)
{
    contract::expectEachPadFlagShows (*skin);
}

TEST_P (PackSkinContract, LightsDrawInsideTheAreasTheEditorHitTests)
{
    contract::expectPadAndScreenLightsInside (*skin);
}

// The lights that read well measure 2 and up; a lit light within 1.8 of its
// unlit self is hard to tell from it.
constexpr double plainlyApart = 1.8;

TEST_P (PackSkinContract, LitLightsStandApartFromUnlitOnEveryFace)
{
    contract::expectLitLightsStandApart (*skin, plainlyApart);
}

TEST (PixelSkinContract, LitLightsStandApartFromUnlitOnEveryFace)
{
    contract::expectLitLightsStandApart (*ui::makePixelSkin(), plainlyApart);
}

TEST_P (PackSkinContract, WindowContentLiesInsideTheFrame)
{
    contract::expectWindowContentInside (*skin);
}

TEST_P (PackSkinContract, TheOtherBankLightShowsInsideThePadsWindow)
{
    contract::expectActivityLightInsideThePadsWindow (*skin);
}

TEST (PixelSkinContract, TheOtherBankLightShowsInsideThePadsWindow)
{
    contract::expectActivityLightInsideThePadsWindow (*ui::makePixelSkin());
}

TEST_P (PackSkinContract, EveryOperationIsSafeOnEmptyTinyAndHugeRectangles)
{
    contract::expectEveryOperationSafe (*skin);
}

TEST_P (PackSkinContract, CardTextsStayInsideTheShelfsCards)
{
    contract::expectCardTextsInsideShelfCards (*skin, GetParam());
}

// The pixel skin draws the shelf for Vol. 8 and any pack without a skin.
TEST (PixelSkinCards, TextsStayInsideTheShelfsCards)
{
    // The pixel skin is given ui::skinkit::coverFor and checked with "vol8", the pack that it
    // draws.
    const auto skin = ui::makePixelSkin (ui::skinkit::coverFor);
    contract::expectCardTextsInsideShelfCards (*skin, "vol8");
}

TEST_P (PackSkinContract, CardTitlesAreDrawnWhole)
{
    contract::expectCardTitlesWhole (*skin, GetParam());
}

TEST (PixelSkinCards, TitlesAreDrawnWhole)
{
    const auto skin = ui::makePixelSkin (ui::skinkit::coverFor);
    contract::expectCardTitlesWhole (*skin, "vol8");
}

TEST_P (PackSkinContract, AShelfThatScrollsShowsACutRow)
{
    contract::expectAShelfThatScrollsShowsACutRow (*skin, GetParam());
}

TEST (PixelSkinCards, AShelfThatScrollsShowsACutRow)
{
    const auto skin = ui::makePixelSkin (ui::skinkit::coverFor);
    contract::expectAShelfThatScrollsShowsACutRow (*skin, "vol8");
}

TEST_P (PackSkinContract, ALookAndFeelOfItsOwnForItsWholeLife)
{
    // Two calls must give the same object, and it must be a juce::LookAndFeel_V4 or a type derived
    // from it.
    auto& lookAndFeel = skin->getLookAndFeel();
    EXPECT_EQ (&skin->getLookAndFeel(), &lookAndFeel);
    EXPECT_NE (dynamic_cast<juce::LookAndFeel_V4*> (&lookAndFeel), nullptr);
}

// Each test is named by its pack id, so the ids must be valid gtest name characters.
INSTANTIATE_TEST_SUITE_P (EveryPackSkin, PackSkinContract, ::testing::ValuesIn (packIds()), [] (const auto& test)
                          { return test.param; });
} // namespace contracttest
} // namespace
