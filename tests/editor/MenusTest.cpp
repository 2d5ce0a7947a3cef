/*
 * Tests the editor's popup menus and the pack folder flow: the sound menu of a pad, the soft-mode
 * and window-size menus, the folder chooser with its alerts, and how a size choice is written to
 * the settings file. Menus are not run: the editor shows them through rig.log, which keeps the
 * shown menus, choosers, alerts and dismissals, and choose (result) answers the open menu as a
 * user would. The build calls return the same menu for direct inspection with rowsOf. SettingsTest
 * deletes the settings file before and after each test so a saved size never carries over.
 */
#include "EditorRig.h"
#include "MenuRows.h"

#include <support/MemoryPack.h>

#include <library/SoundNames.h>

namespace
{
namespace menustest
{
using namespace editortest;

namespace
{
int historySize (EditorRig& rig)
{
    const juce::ScopedLock sl (rig.model().lock);
    return (int) rig.model().history.size();
}

// The gestures and values the host sees of one parameter.
struct GestureLog : juce::AudioProcessorParameter::Listener
{
    explicit GestureLog (juce::AudioProcessorParameter& p)
        : parameter (p) { parameter.addListener (this); }
    ~GestureLog() override { parameter.removeListener (this); }

    // Records only this one parameter's notifications; the index argument is ignored.
    void parameterValueChanged (int, float value) override { events.add ("set " + juce::String (value)); }
    void parameterGestureChanged (int, bool starting) override { events.add (starting ? "begin" : "end"); }

    juce::AudioProcessorParameter& parameter;
    juce::StringArray events;
};

struct SettingsTest : testing::Test
{
    void SetUp() override { settingsFile().deleteFile(); }
    void TearDown() override { settingsFile().deleteFile(); }
};
} // namespace

TEST (SoundMenu, OneSubmenuPerCategoryWithConsecutiveIdsAndTicks)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    const auto kit = rig.model().currentKit();
    const auto current = kit.sounds[0];
    ASSERT_TRUE (current.startsWith ("Kicks/"));

    const auto built = editor.buildSoundMenu (0);
    const auto rows = rowsOf (built.menu);
    const auto categories = ProcessorProbe::pack (*rig.processor).getCategories();
    // One submenu per category, then a separator and the "Find my packs..." item: categories + 2
    // rows.
    ASSERT_EQ (rows.size(), categories.size() + 2);

    // Ids run from 1 through all categories in pack order: a first category of 3 sounds takes 1 to
    // 3 and the next starts at 4.
    int nextId = 1;

    for (size_t c = 0; c < categories.size(); ++c)
    {
        const auto& category = categories[c];
        SCOPED_TRACE (category.name);
        std::vector<MenuRow> expected;

        for (const auto& id : category.sounds)
            expected.push_back (item (library::soundDisplayName (id.fromLastOccurrenceOf ("/", false, false)), nextId++, id == current));

        EXPECT_EQ (rows[c].text, library::categoryLabel (category.name));
        // A category row is ticked when it holds the pad's current sound, here Kicks.
        EXPECT_EQ (rows[c].ticked, category.name == "Kicks");
        EXPECT_EQ (rows[c].sub, expected);
    }

    EXPECT_EQ (rows[categories.size()], separator());
    EXPECT_EQ (rows.back(), item ("Find my packs...", ui::Editor::findPacksItemId));
    // built.sounds lists every sound in id order, so id n stands for (*built.sounds)[n - 1].
    EXPECT_EQ (built.sounds->size(), nextId - 1);

    // An empty pad ticks nothing.
    auto emptied = kit;
    // An emptied pad ticks no row at any level.
    emptied.sounds[3] = {};
    rig.model().change (emptied);

    for (const auto& row : rowsOf (editor.buildSoundMenu (3).menu))
    {
        EXPECT_FALSE (row.ticked) << row;

        for (const auto& sound : row.sub)
            EXPECT_FALSE (sound.ticked) << sound;
    }
}

TEST (SoundMenu, ChoosingASoundIsOneUndoStepAndChangesALockedPad)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    // The lock is set first to show that a chosen sound still replaces a locked pad's sound.
    rig.model().toggleLock (2);

    editor.showSoundMenu (2, rig.pad (2));
    ASSERT_EQ (rig.log->menus.size(), 1u);
    const auto items = editor.buildSoundMenu (2).sounds;
    const auto steps = historySize (rig);
    const auto current = rig.model().currentKit().sounds[2];

    // A dismissed menu, a stale id and the current sound change nothing.
    for (const auto result : { 0, -1, items->size() + 1, items->indexOf (current) + 1 })
    {
        rig.log->choose (result);
        EXPECT_EQ (historySize (rig), steps) << result;
        EXPECT_EQ (rig.model().currentKit().sounds[2], current) << result;
    }

    // Picks id 2 when the current sound is id 1, else id 1, so the choice always differs from the
    // current sound.
    const auto other = items->indexOf (current) == 0 ? 2 : 1;
    rig.log->choose (other);
    EXPECT_EQ (historySize (rig), steps + 1);
    EXPECT_EQ (rig.model().currentKit().sounds[2], (*items)[other - 1]);
    // The pad keeps its lock after the change, and no folder chooser was opened.
    EXPECT_TRUE (rig.model().currentKit().locked[2]);
    EXPECT_TRUE (rig.log->choosers.empty());

    // The folder item opens one chooser with this title, starting in the user's music folder.
    rig.log->choose (ui::Editor::findPacksItemId);
    ASSERT_EQ (rig.log->choosers.size(), 1u);
    EXPECT_EQ (rig.log->choosers[0].title, "Choose the folder your Q.Zan drum kits are in");
    EXPECT_EQ (rig.log->choosers[0].start, platform::userMusicFolder());
}

TEST (SoundMenu, AChoiceTheNewPackLacksDoesNothing)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    editor.showSoundMenu (0, rig.pad (0));
    const auto before = rig.model().currentKit();

    // The pack's sound ids as they would be after a switch to a pack
    // without them: an id the pack does not hold.
    editor.soundMenuChosen (0, { "Kicks/Not In This Pack.wav" }, 1);
    editor.soundMenuChosen (40, *editor.buildSoundMenu (0).sounds, 2);
    editor.soundMenuChosen (-1, *editor.buildSoundMenu (0).sounds, 2);
    EXPECT_EQ (rig.model().currentKit(), before);
}

TEST (SoundMenu, SameLabelCategoriesStaySeparateAndAnEmptyPackOffersOnlyTheFolder)
{
    EditorRig rig;
    const auto packFolder = platform::userMusicFolder().getChildFile ("Q.Zan Vol 3");
    fixtures::makeFiles (packFolder, { "Movie Dialogue/Line One.wav", "Vox/Ahh.wav", "Kicks/Boom.wav" });
    ASSERT_TRUE (rig.processor->playPackId ("vol3"));

    const auto rows = rowsOf (rig.editor->buildSoundMenu (0).menu);
    // Expected rows are KICK with Boom (id 1), VOX with Line One (id 2), VOX with Ahh (id 3), a
    // separator and the folder item: five in all, the two VOX categories kept apart.
    ASSERT_EQ (rows.size(), 5u);
    EXPECT_EQ (rows[0].text, "KICK");
    EXPECT_EQ (rows[1].text, "VOX");
    EXPECT_EQ (rows[1].sub, std::vector<MenuRow> { item ("Line One", 2) });
    EXPECT_EQ (rows[2].text, "VOX");
    EXPECT_EQ (rows[2].sub, std::vector<MenuRow> { item ("Ahh", 3) });
    // Removes the pack folder so it does not reach later tests.
    packFolder.deleteRecursively();
}

TEST (SoundMenu, ClosingTheWindowWithTheMenuOpenLeavesItsAnswerHarmless)
{
    EditorRig rig;
    rig.editor->showSoundMenu (0, rig.pad (0));
    const auto before = rig.model().currentKit();
    // Closing the editor while its menu is shown dismisses the menu once.
    rig.editor.reset();
    EXPECT_EQ (rig.log->dismissals, 1);

    // Later answers, a sound id or the folder item, reach no editor: the kit stays and no chooser
    // opens.
    rig.log->choose (2);
    rig.log->choose (ui::Editor::findPacksItemId);
    EXPECT_EQ (rig.model().currentKit(), before);
    EXPECT_TRUE (rig.log->choosers.empty());
}

TEST (PacksFolder, TheChoiceIsRememberedAndReported)
{
    const struct Case
    {
        juce::StringArray found;
        const char* title;
        const char* message;
        juce::MessageBoxIconType icon;
    } cases[] = {
        { { "VOL.3", "VOL.5" }, "Packs found", "Found VOL.3, VOL.5.\nOpen PACKS to play them.", juce::MessageBoxIconType::InfoIcon },
        { {}, "No packs found", "No Q.Zan Drum Kit (Vol. 1-8) in \"Drums\" or the folders inside it.", juce::MessageBoxIconType::WarningIcon },
    };

    for (const auto& c : cases)
    {
        EditorRig rig;
        juce::Array<juce::File> asked;
        // A copy of the rig's services with addPacksFolder replaced, so the test records which
        // folder was passed and decides what is found.
        auto engine = rig.services();
        engine.addPacksFolder = [&] (const juce::File& folder)
        {
            asked.add (folder);
            return c.found;
        };
        // The editor is reopened so it uses these services.
        rig.editor.reset();
        rig.openEditor (engine);

        rig.editor->choosePacksFolder();
        ASSERT_EQ (rig.log->choosers.size(), 1u);

        // Cancelled: nothing.
        rig.log->choosers[0].onChosen (juce::File());
        EXPECT_TRUE (asked.isEmpty());
        EXPECT_TRUE (rig.log->alerts.empty());

        rig.log->choosers[0].onChosen (juce::File ("/somewhere/Drums"));
        EXPECT_EQ (asked, juce::Array<juce::File> { juce::File ("/somewhere/Drums") });
        // One alert, whose title, message and icon depend on whether packs were found, with a
        // single OK button.
        ASSERT_EQ (rig.log->alerts.size(), 1u);
        const auto& alert = rig.log->alerts[0];
        EXPECT_EQ (alert.title, c.title);
        EXPECT_EQ (alert.message, c.message);
        EXPECT_EQ (alert.icon, c.icon);
        ASSERT_EQ (alert.buttons.size(), 1u);
        EXPECT_EQ (alert.buttons[0].text, "OK");
    }
}

TEST (SoftMenu, TicksTheLevelAndSetsItAsOneGesture)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    rig.set (params::softLevelId, 2.0f);

    // A header, then one item per level with id = level + 1; level 2 is ticked as MEDIUM, id 3.
    EXPECT_EQ (rowsOf (editor.buildSoftMenu()),
               (std::vector<MenuRow> { header ("SOFT MODE"), item ("OFF", 1), item ("LIGHT  (1)", 2), item ("MEDIUM  (2)", 3, true), item ("HEAVY  (3)", 4) }));

    GestureLog host (*rig.parameters().getParameter (params::softLevelId));
    editor.showSoftMenu();
    // Id 1 is OFF: value 0 is sent as one begin, set, end gesture and the button text drops its
    // number.
    rig.log->choose (1);
    EXPECT_EQ (host.events, juce::StringArray ({ "begin", "set 0", "end" }));
    EXPECT_EQ (rig.raw (params::softLevelId), 0.0f);
    EXPECT_EQ (EditorProbe::softButton (editor).getButtonText(), "SOFT");

    // The level already set is still sent; a dismissed menu sends nothing.
    host.events.clear();
    rig.log->choose (1);
    // Choosing OFF again still sends a full gesture; 0 is a dismissed menu and sends nothing.
    rig.log->choose (0);
    EXPECT_EQ (host.events, juce::StringArray ({ "begin", "set 0", "end" }));

    // Id 4 sets level 3, and the button shows "SOFT 3".
    rig.log->choose (4);
    EXPECT_EQ (rig.raw (params::softLevelId), 3.0f);
    EXPECT_EQ (EditorProbe::softButton (editor).getButtonText(), "SOFT 3");
}

using SizeMenu = SettingsTest;

TEST_F (SizeMenu, ShowsEachSizeOnThisDisplayAndRemembersTheChoiceAtOnce)
{
    // A 1280 x 800 display at scale 1.
    EditorRig rig (ui::DisplayInfo { 1.0, { 0.0, 0.0, 1280.0, 800.0 } });
    auto& editor = *rig.editor;

    // LARGE does not fit whole and snaps to 2 device pixels per art pixel.
    EXPECT_EQ (rowsOf (editor.buildSizeMenu()),
               (std::vector<MenuRow> { header ("WINDOW SIZE"), item ("SMALL   870 x 540", 1, true), item ("MEDIUM   1160 x 720", 2), item ("LARGE   1160 x 720", 3) }));

    editor.showSizeMenu();
    // Choosing id 3 saves "LARGE" at once; the size index is id - 1 = 2, and the window is 1160
    // wide because LARGE snapped to the same size as MEDIUM.
    rig.log->choose (3);
    EXPECT_TRUE (settingsFile().loadFileAsString().contains ("val=\"LARGE\"")) << settingsFile().loadFileAsString();
    EXPECT_EQ (EditorProbe::sizeIndex (editor), 2);
    EXPECT_EQ (EditorProbe::sizeButton (editor).getButtonText(), "SIZE L");
    EXPECT_EQ (editor.getWidth(), 1160);
    EXPECT_TRUE (rowsOf (editor.buildSizeMenu())[3].ticked);

    rig.log->display.reset();
    editor.showSizeMenu();
    // MEDIUM keeps the 1160 width but changes the saved name and the button letter.
    rig.log->choose (2);
    EXPECT_EQ (editor.getWidth(), 1160);
    EXPECT_EQ (EditorProbe::sizeButton (editor).getButtonText(), "SIZE M");
    EXPECT_TRUE (settingsFile().loadFileAsString().contains ("val=\"MEDIUM\""));

    // A dismissed menu leaves index 1.
    rig.log->choose (0);
    EXPECT_EQ (EditorProbe::sizeIndex (editor), 1);
}

TEST_F (SizeMenu, ASettingsFileTheBoundedReaderRefusesIsReadAsEmptyAndLeftAlone)
{
    // Valid XML naming LARGE, but nested deeper than settings files may be.
    juce::String deep = "<PROPERTIES><VALUE name=\"windowSize\" val=\"LARGE\"/>";

    // 70 nested elements wrap nothing but sit after the valid value.
    for (int level = 0; level < 70; ++level)
        deep << "<a>";

    for (int level = 0; level < 70; ++level)
        deep << "</a>";

    deep << "</PROPERTIES>";
    settingsFile().getParentDirectory().createDirectory();
    ASSERT_TRUE (settingsFile().replaceWithText (deep));

    EditorRig rig;
    // The refused file counts as empty, so the size starts at index 0, SMALL.
    EXPECT_EQ (EditorProbe::sizeIndex (*rig.editor), 0);
    rig.editor->showSizeMenu();
    rig.log->choose (2);
    EXPECT_EQ (rig.editor->getWidth(), 1160) << "the size applies to this window";
    rig.editor.reset();
    // Destroying the editor writes nothing back: the file keeps the deep text unchanged even
    // though a new size was chosen.
    EXPECT_EQ (settingsFile().loadFileAsString(), deep);
}

TEST (SoundMenu, ItemIdsStayBelowTheFolderItemHoweverLargeThePack)
{
    EditorRig rig;
    juce::StringArray ids;

    // findPacksItemId + 10 sounds, alternating between Kicks and Snares, more than the ids below
    // the folder item can hold.
    for (int i = 0; i < ui::Editor::findPacksItemId + 10; ++i)
        ids.add ((i % 2 == 0 ? "Kicks/Kick " : "Snares/Snare ") + juce::String (i) + ".wav");

    fixtures::fillPack (ProcessorProbe::pack (*rig.processor), "vol9", ids);
    const auto built = rig.editor->buildSoundMenu (0);
    // The menu keeps only findPacksItemId - 1 sounds, so sound ids run from 1 to findPacksItemId -
    // 1.
    EXPECT_EQ (built.sounds->size(), ui::Editor::findPacksItemId - 1);

    int largest = 0;

    // The second argument makes the iterator search submenus too, so every sound id is seen.
    for (juce::PopupMenu::MenuItemIterator it (built.menu, true); it.next();)
        if (it.getItem().itemID != ui::Editor::findPacksItemId)
            largest = juce::jmax (largest, it.getItem().itemID);

    EXPECT_EQ (largest, ui::Editor::findPacksItemId - 1);
    // The folder item is still last and keeps its own id.
    EXPECT_EQ (rowsOf (built.menu).back(), item ("Find my packs...", ui::Editor::findPacksItemId));
}
} // namespace menustest
} // namespace
