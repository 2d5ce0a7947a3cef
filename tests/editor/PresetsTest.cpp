/*
 * Tests the editor's preset menu, save prompt, replace question, loading and error reporting, all
 * through EditorRig, whose log records alerts, menu choices, prompt answers and opened paths and
 * can answer them. The Presets fixture wipes the Presets folder before and after each test;
 * TearDown also removes the folder installVol3 copies. choosePresetItem opens the menu and chooses
 * a row by its text, saveAs goes through the Save prompt, and writePreset writes a file without
 * the editor. Menu ids 1 to 3 are the fixed items, and files follow from id 4 in listed order.
 */
#include "EditorRig.h"
#include "MenuRows.h"

#include <presets/PresetFile.h>

#include <filesystem>

#include <sys/stat.h>

namespace
{
namespace presetstest
{
using namespace editortest;

namespace
{
// The Presets folder inside the app's storage folder; every test reads and writes presets here.
juce::File presetsFolder() { return storage::appFolder().getChildFile ("Presets"); }

struct Presets : testing::Test
{
    void SetUp() override { presetsFolder().deleteRecursively(); }
    // Also removes the "Q.Zan Vol 3" copy, so vol3 is missing again for the next test.
    void TearDown() override
    {
        presetsFolder().deleteRecursively();
        platform::userMusicFolder().getChildFile ("Q.Zan Vol 3").deleteRecursively();
    }

    // Opens the preset menu and chooses the item with that text.
    static void choosePresetItem (EditorRig& rig, const juce::String& text)
    {
        // The menu is shown first because rig.log->choose answers the menu that showPresetMenu
        // opened. The id is looked up in a menu built the same way, by text.
        rig.editor->showPresetMenu();

        for (const auto& row : rowsOf (rig.editor->buildPresetMenu().menu))
            if (row.text == text)
                return rig.log->choose (row.id);

        // Reached only when no row has that text; FAIL ends this helper and marks the test failed.
        FAIL() << "no item " << text;
    }

    // Saves through the menu and the prompt.
    static void saveAs (EditorRig& rig, const juce::String& typed)
    {
        // The Save prompt is the last alert and must carry a text field; result 1 is its Save
        // button.
        choosePresetItem (rig, "Save Preset...");
        ASSERT_TRUE (rig.log->alerts.back().hasTextField);
        rig.log->answer (1, typed);
    }

    // Writes a file with only a name and a pack id set. A failed ASSERT here returns from this
    // helper only, and the test goes on.
    static void writePreset (const juce::String& name, const juce::String& packId)
    {
        presets::KitPreset preset;
        preset.name = name;
        preset.kit.packId = packId;
        ASSERT_TRUE (presets::save ({ presetsFolder() }, preset));
    }
};

// Installs the starter kit's sounds again as "Q.Zan Vol 3".
void installVol3()
{
    // A copy of the starter folder under this name is enough for the vol3 pack to be found, as the
    // pack-switch test shows.
    const auto music = platform::userMusicFolder();
    ASSERT_TRUE (music.getChildFile (demo::starterFolderName).copyDirectoryTo (music.getChildFile ("Q.Zan Vol 3")));
}
} // namespace

TEST_F (Presets, MenuWithoutPresets)
{
    EditorRig rig;
    // With no files, one row with id -1 stands in for the list, and the fixed items keep ids 1 to
    // 3.
    EXPECT_EQ (rowsOf (rig.editor->buildPresetMenu().menu),
               (std::vector<MenuRow> { item ("Default Kit", 1), header ("MY PRESETS"), { "(none saved yet)", -1, false, false }, separator(), item ("Save Preset...", 2), item ("Show Presets Folder", 3) }));
}

TEST_F (Presets, MenuListsFilesIgnoringCaseWithOtherPacksNamedAndTheCurrentOneTicked)
{
    EditorRig rig;
    writePreset ("drums", "starter");
    writePreset ("Chill", "vol3");
    writePreset ("beat", "starter");
    saveAs (rig, "Lazy Sunday");

    // Sorted without regard to case: beat, Chill, drums, Lazy Sunday. Chill belongs to vol3, which
    // is not the playing pack, so its row adds the pack title after two spaces. The preset just
    // saved is ticked.
    const auto expected = std::vector<MenuRow> { item ("Default Kit", 1), header ("MY PRESETS"), item ("beat", 4), item ("Chill  VOL.3", 5), item ("drums", 6), item ("Lazy Sunday", 7, true), separator(), item ("Save Preset...", 2), item ("Show Presets Folder", 3) };
    EXPECT_EQ (rowsOf (rig.editor->buildPresetMenu().menu), expected);

    // A shuffle keeps the name, and the tick.
    rig.editor->shuffleKit();
    EXPECT_EQ (rowsOf (rig.editor->buildPresetMenu().menu), expected);

    // The files as listed when the menu opened: one deleted meanwhile loads
    // nothing, an id past the list does nothing.
    rig.editor->showPresetMenu();
    // The file is deleted after the menu opened, so id 4 still names beat's old file, and choosing
    // it must load nothing.
    presetsFolder().getChildFile ("beat.dorvkit").deleteFile();
    const auto before = rig.model().currentKit();
    rig.log->choose (4);
    rig.log->choose (40);
    EXPECT_EQ (rig.model().currentKit(), before);
}

// A name with characters a file name cannot hold is saved under another file
// name, and a file may have been renamed outside the program: the tick goes
// to the file last saved or loaded, the button shows the preset's own name.
TEST_F (Presets, TheFileLastSavedOrLoadedIsTickedWhateverItsName)
{
    EditorRig rig;
    // "#" cannot go into the file name, so the file is "Beat 1.dorvkit", while the button shows
    // the preset's own name in upper case.
    saveAs (rig, "Beat #1");
    // The button text is refreshed on this call, which the test makes by hand.
    EditorProbe::modelChanged (*rig.editor);
    EXPECT_EQ (EditorProbe::presetButton (*rig.editor).getButtonText(), "BEAT #1");
    // Row 2 is the first file, after Default Kit and the header.
    EXPECT_EQ (rowsOf (rig.editor->buildPresetMenu().menu)[2], item ("Beat 1", 4, true));

    // The same preset under a name of the musician's choosing.
    ASSERT_TRUE (presetsFolder().getChildFile ("Beat 1.dorvkit").copyFileTo (presetsFolder().getChildFile ("Renamed.dorvkit")));
    choosePresetItem (rig, "Renamed");
    // Loading the renamed copy gives the name stored inside the file, while the tick follows the
    // file that was loaded.
    EXPECT_EQ (rig.model().getPresetName(), "Beat #1");
    const auto rows = rowsOf (rig.editor->buildPresetMenu().menu);
    EXPECT_EQ (rows[2], item ("Beat 1", 4));
    EXPECT_EQ (rows[3], item ("Renamed", 5, true));

    // A shuffle keeps the tick; a window opened again still knows the file.
    rig.editor->shuffleKit();
    // Reopening the editor keeps the tick, so the file last used is remembered outside the editor.
    rig.editor.reset();
    rig.openEditor();
    EXPECT_EQ (rowsOf (rig.editor->buildPresetMenu().menu)[3], item ("Renamed", 5, true));

    // Another name (the default kit, a project's state) forgets the file.
    choosePresetItem (rig, "Default Kit");
    EXPECT_EQ (rowsOf (rig.editor->buildPresetMenu().menu)[3], item ("Renamed", 5));
    rig.model().setPresetName ("Renamed");
    EXPECT_EQ (rowsOf (rig.editor->buildPresetMenu().menu)[3], item ("Renamed", 5, true)) << "a name alone ticks the file of that name";
}

TEST_F (Presets, SaveThroughThePromptAndLoadBack)
{
    EditorRig rig;
    // Values of several kinds are set, plus lock 7, so the round trip covers levels, mutes, drive,
    // soft level and locks.
    rig.set (params::levelId (3), -12.0f);
    rig.set (params::muteId (5), 1.0f);
    rig.set (params::driveId, 40.0f);
    rig.set (params::softLevelId, 1.0f);
    rig.model().toggleLock (7);

    choosePresetItem (rig, "Save Preset...");
    const auto& prompt = rig.log->alerts.back();
    EXPECT_EQ (prompt.title, "Save Preset");
    EXPECT_EQ (prompt.message, "Name this kit:");
    EXPECT_EQ (prompt.text, "");
    ASSERT_EQ (prompt.buttons.size(), 2u);
    EXPECT_EQ (prompt.buttons[0].text, "Save");
    EXPECT_EQ (prompt.buttons[0].result, 1);
    EXPECT_EQ (prompt.buttons[1].text, "Cancel");
    EXPECT_EQ (prompt.buttons[1].result, 0);
    // The Save prompt uses the default look, unlike a load failure, which uses the skin's look.
    EXPECT_EQ (rig.log->alertLooks.back(), &juce::LookAndFeel::getDefaultLookAndFeel());

    // Spaces around the typed name are trimmed before the file name and the preset name are
    // formed.
    rig.log->answer (1, "  Lazy Sunday  ");
    const auto file = presetsFolder().getChildFile ("Lazy Sunday.dorvkit");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (rig.model().getPresetName(), "Lazy Sunday");
    EditorProbe::modelChanged (*rig.editor);
    EXPECT_EQ (EditorProbe::presetButton (*rig.editor).getButtonText(), "LAZY SUNDAY");
    const auto saved = rig.model().currentKit();

    // Change everything, then load it back.
    rig.editor->shuffleKit();
    // Lock 7 is toggled off and lock 9 on, so loading must restore one lock and clear the other.
    rig.model().toggleLock (7);
    rig.model().toggleLock (9);
    rig.set (params::levelId (3), 0.0f);
    rig.set (params::muteId (5), 0.0f);
    rig.set (params::driveId, 0.0f);
    rig.set (params::softLevelId, 0.0f);

    choosePresetItem (rig, "Lazy Sunday");
    const auto loaded = rig.model().currentKit();
    EXPECT_EQ (loaded, saved);
    EXPECT_TRUE (loaded.locked[7]);
    EXPECT_FALSE (loaded.locked[9]) << "locks the preset does not set are cleared";
    EXPECT_NEAR (rig.raw (params::levelId (3)), -12.0f, 0.01f);
    EXPECT_EQ (rig.raw (params::muteId (5)), 1.0f);
    EXPECT_NEAR (rig.raw (params::driveId), 40.0f, 0.01f);
    EXPECT_EQ (rig.raw (params::softLevelId), 1.0f);

    // The prompt opens with the loaded name.
    choosePresetItem (rig, "Save Preset...");
    EXPECT_EQ (rig.log->alerts.back().text, "Lazy Sunday");
}

TEST_F (Presets, PromptAnswersThatSaveNothing)
{
    EditorRig rig;

    // An empty name, a blank name, Cancel (0) and a dismissed prompt (-1) must all write nothing.
    for (const auto& [result, text] : std::vector<std::pair<int, juce::String>> { { 1, "" }, { 1, "   " }, { 0, "Named" }, { -1, "Named" } })
    {
        choosePresetItem (rig, "Save Preset...");
        rig.log->answer (result, text);
    }

    // The folder may be missing or present but empty; both count as nothing saved.
    EXPECT_FALSE (presetsFolder().exists() && presetsFolder().getNumberOfChildFiles (juce::File::findFiles) > 0);
    EXPECT_EQ (rig.model().getPresetName(), "");

    // Only the latest prompt's answer counts.
    choosePresetItem (rig, "Save Preset...");
    const auto first = rig.log->answers.back();
    choosePresetItem (rig, "Save Preset...");
    // The first prompt's callback, answered after a second prompt opened, is ignored.
    first (1, "First");
    EXPECT_FALSE (presetsFolder().getChildFile ("First.dorvkit").exists());
    rig.log->answer (1, "Second");
    EXPECT_TRUE (presetsFolder().getChildFile ("Second.dorvkit").existsAsFile());

    // After the default kit the prompt starts empty.
    choosePresetItem (rig, "Default Kit");
    // Choosing Default Kit sets that name, yet the next prompt starts empty, so that name is never
    // offered for saving.
    EXPECT_EQ (rig.model().getPresetName(), "Default Kit");
    choosePresetItem (rig, "Save Preset...");
    EXPECT_EQ (rig.log->alerts.back().text, "");
}

TEST_F (Presets, SavingOverAPresetAsksFirst)
{
    EditorRig rig;
    writePreset ("Beat", "starter");
    const auto file = presetsFolder().getChildFile ("Beat.dorvkit");
    const auto before = file.loadFileAsString();

    // With false as the second argument, an existing file raises a question before anything is
    // written.
    rig.editor->savePreset ("Beat", false);
    const auto& question = rig.log->alerts.back();
    EXPECT_EQ (question.title, "Replace Preset?");
    EXPECT_EQ (question.message, "A preset called \"Beat\" already exists.");
    EXPECT_EQ (question.icon, juce::MessageBoxIconType::QuestionIcon);
    ASSERT_EQ (question.buttons.size(), 2u);
    EXPECT_EQ (question.buttons[0].text, "Replace");
    EXPECT_EQ (question.buttons[0].result, 1);
    EXPECT_EQ (question.buttons[1].text, "Cancel");
    EXPECT_EQ (question.buttons[1].result, 0);

    // Cancel leaves the file's text and the preset name as they were.
    rig.log->answer (0);
    EXPECT_EQ (file.loadFileAsString(), before);
    EXPECT_EQ (rig.model().getPresetName(), "");

    const auto alerts = rig.log->alerts.size();
    // Answering Replace writes the file and sets the name.
    rig.log->answer (1);
    EXPECT_EQ (rig.log->alerts.size(), alerts) << "Replace writes without asking again";
    EXPECT_NE (file.loadFileAsString(), before);
    EXPECT_EQ (rig.model().getPresetName(), "Beat");
}

// Names that differ only in characters a file name cannot hold share a file:
// the question names the preset that is there, not the one typed.
TEST_F (Presets, TheReplaceQuestionNamesThePresetOnDisk)
{
    EditorRig rig;
    writePreset ("Beat 1", "starter");
    // fileFor maps both names to the same file, which is what makes the question necessary.
    ASSERT_EQ (presets::PresetFolder { presetsFolder() }.fileFor ("Beat #1"), presetsFolder().getChildFile ("Beat 1.dorvkit"));

    rig.editor->savePreset ("Beat #1", false);
    ASSERT_EQ (rig.log->alerts.size(), 1u);
    EXPECT_EQ (rig.log->alerts[0].title, "Replace Preset?");
    EXPECT_EQ (rig.log->alerts[0].message, "A preset called \"Beat 1\" already exists.");
}

TEST_F (Presets, AFolderThatCannotBeMadeIsReportedAndChangesNothing)
{
    EditorRig rig;
    // File::create makes an empty file at the folder's path, so the folder cannot be made there.
    ASSERT_TRUE (presetsFolder().create().wasOk()) << "a file where the folder belongs";
    rig.model().setPresetName ("Before");

    rig.editor->savePreset ("After", false);
    ASSERT_EQ (rig.log->alerts.size(), 1u);
    EXPECT_EQ (rig.log->alerts[0].title, "Couldn't Save");
    EXPECT_EQ (rig.log->alerts[0].message, "The preset couldn't be written to:\n" + presetsFolder().getFullPathName());
    EXPECT_EQ (rig.log->alerts[0].icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (rig.model().getPresetName(), "Before");
    // The blocking file is removed here, since it is not a folder.
    presetsFolder().deleteFile();
}

TEST_F (Presets, APresetOfAnotherPackSwitchesFirstOrReportsTheMissingPack)
{
    EditorRig rig;
    writePreset ("Other", "vol3");
    const auto before = rig.model().currentKit();

    // Chosen by the row text, with the pack suffix, while vol3 is not installed: the missing-pack
    // alert shows and the kit and name stay as they were.
    choosePresetItem (rig, "Other  VOL.3");
    ASSERT_EQ (rig.log->alerts.size(), 1u);
    EXPECT_EQ (rig.log->alerts[0].title, "Pack not found");
    EXPECT_TRUE (rig.log->alerts[0].message.startsWith ("Q.Zan's VOL.3 wasn't found"));
    EXPECT_EQ (rig.model().currentKit(), before);
    EXPECT_EQ (rig.model().getPresetName(), "");

    installVol3();
    // With vol3 present, choosing the preset switches to that pack before loading it and adds no
    // new alert.
    choosePresetItem (rig, "Other  VOL.3");
    EXPECT_EQ (ProcessorProbe::pack (*rig.processor).getId(), "vol3");
    EXPECT_EQ (rig.model().getPresetName(), "Other");
    EXPECT_EQ (rig.log->alerts.size(), 1u);
}

TEST_F (Presets, AFileThatIsNoPresetChangesNothingNotEvenThePack)
{
    EditorRig rig;
    installVol3();
    presetsFolder().createDirectory();
    const auto broken = presetsFolder().getChildFile ("Broken.dorvkit");
    // The truncated file names vol3, which is installed, yet the pack stays starter: the file is
    // read in full before any switch.
    ASSERT_TRUE (broken.replaceWithText ("<DorvanixPreset name=\"x\"><Kit pack=\"vol3\"><Pad index=\"0\""));
    const auto before = rig.model().currentKit();

    rig.editor->loadPreset (broken);
    // A missing file gets the same "couldn't be read" alert as a broken one.
    rig.editor->loadPreset (presetsFolder().getChildFile ("Missing.dorvkit"));
    EXPECT_EQ (ProcessorProbe::pack (*rig.processor).getId(), "starter");
    EXPECT_EQ (rig.model().currentKit(), before);
    EXPECT_EQ (rig.model().getPresetName(), "");
    ASSERT_EQ (rig.log->alerts.size(), 2u) << "each says it could not be read";
    EXPECT_EQ (rig.log->alerts[0].title, "Couldn't Load Preset");
    EXPECT_EQ (rig.log->alerts[1].message, "The preset couldn't be read from:\n" + presetsFolder().getChildFile ("Missing.dorvkit").getFullPathName());
}

// Files the reader refuses are listed by name alone: no pack can be read from
// them. Choosing one says so, the way a failed save does, and changes nothing.
TEST_F (Presets, UnreadableFilesAreListedWithoutAPackAndSaySoWhenChosen)
{
    EditorRig rig;
    writePreset ("Good", "starter");
    writePreset ("Other", "vol3");

    const auto file = [] (const char* name)
    { return presetsFolder().getChildFile (juce::String (name) + presets::fileExtension); };
    ASSERT_TRUE (file ("Cut").replaceWithText ("<DorvanixPreset name=\"Cut\"><Kit pack=\"starter\"><Pad index=\"0\""));
    // The length is given because the literal holds NUL bytes, where a length taken from the C
    // string would stop.
    ASSERT_TRUE (file ("Binary").replaceWithData ("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18));
    ASSERT_TRUE (file ("Deep").replaceWithText ("<DorvanixPreset name=\"Deep\"><Kit pack=\"starter\"/>"
                                                + juce::String::repeatedString ("<n>", 200) + juce::String::repeatedString ("</n>", 200)
                                                + "</DorvanixPreset>"));
    ASSERT_TRUE (file ("Empty").create().wasOk());
    ASSERT_TRUE (file ("Root").replaceWithText ("<OtherPreset name=\"Root\"><Kit pack=\"starter\"/></OtherPreset>"));
    // A good preset's text at the start of a sparse file of 1 GiB.
    ASSERT_TRUE (file ("Huge").replaceWithText ("<DorvanixPreset name=\"Huge\"><Kit pack=\"starter\"/></DorvanixPreset>"));
    // The file grows to 2^30 bytes after the valid text. It is listed by name like the others, and
    // choosing it shows the read alert.
    std::filesystem::resize_file (file ("Huge").getFullPathName().toStdString(), std::uintmax_t (1) << 30);
    // Opening a FIFO for reading waits for a writer: the menu must not.
    ASSERT_EQ (mkfifo (file ("Fifo").getFullPathName().toRawUTF8(), 0600), 0);

    // Every unreadable file is still listed by its file name, sorted among the good ones; only
    // Other gets a pack suffix.
    EXPECT_EQ (rowsOf (rig.editor->buildPresetMenu().menu),
               (std::vector<MenuRow> { item ("Default Kit", 1), header ("MY PRESETS"), item ("Binary", 4), item ("Cut", 5), item ("Deep", 6), item ("Empty", 7), item ("Fifo", 8), item ("Good", 9), item ("Huge", 10), item ("Other  VOL.3", 11), item ("Root", 12), separator(), item ("Save Preset...", 2), item ("Show Presets Folder", 3) }));

    const auto before = rig.model().currentKit();

    for (const auto* name : { "Binary", "Cut", "Deep", "Empty", "Fifo", "Huge", "Root" })
    {
        SCOPED_TRACE (name);
        const auto alerts = rig.log->alerts.size();
        choosePresetItem (rig, name);
        ASSERT_EQ (rig.log->alerts.size(), alerts + 1);
        const auto& alert = rig.log->alerts.back();
        EXPECT_EQ (alert.title, "Couldn't Load Preset");
        EXPECT_EQ (alert.message, "The preset couldn't be read from:\n" + file (name).getFullPathName());
        EXPECT_EQ (alert.icon, juce::MessageBoxIconType::WarningIcon);
        ASSERT_EQ (alert.buttons.size(), 1u);
        EXPECT_EQ (alert.buttons[0].text, "OK");
        // The load failure uses the skin's look, while the Save prompt above uses the default one.
        EXPECT_EQ (rig.log->alertLooks.back(), &EditorProbe::skins (*rig.editor).getLookAndFeel()) << "the skin's look, as the save failure's";
        EXPECT_EQ (rig.model().currentKit(), before);
        EXPECT_EQ (rig.model().getPresetName(), "");
        EXPECT_EQ (ProcessorProbe::pack (*rig.processor).getId(), "starter");
    }

    // The large file and the FIFO are removed here, before TearDown runs.
    file ("Huge").deleteFile();
    file ("Fifo").deleteFile();
}

TEST_F (Presets, DefaultKitResetsLocksLevelsMutesDriveAndSoftLevel)
{
    EditorRig rig;
    rig.editor->shuffleKit();
    rig.model().toggleLock (4);
    rig.set (params::levelId (0), -30.0f);
    rig.set (params::muteId (1), 1.0f);
    rig.set (params::driveId, 60.0f);
    rig.set (params::softLevelId, 3.0f);

    choosePresetItem (rig, "Default Kit");
    const auto kit = rig.model().currentKit();
    // The reset kit equals defaultKit for the playing pack, with its locks, levels, mutes, drive
    // and soft level back at their defaults.
    EXPECT_EQ (kit, kit::defaultKit (ProcessorProbe::pack (*rig.processor)));
    EXPECT_FALSE (kit.locked[4]);
    EXPECT_EQ (rig.raw (params::levelId (0)), 0.0f);
    EXPECT_EQ (rig.raw (params::muteId (1)), 0.0f);
    EXPECT_EQ (rig.raw (params::driveId), 0.0f);
    EXPECT_EQ (rig.raw (params::softLevelId), 0.0f);
    EXPECT_EQ (rig.model().getPresetName(), "Default Kit");
}

TEST_F (Presets, ShowPresetsFolderMakesItFirst)
{
    EditorRig rig;
    // The folder must not exist yet, so the item has to create it before opening it.
    ASSERT_FALSE (presetsFolder().exists());
    choosePresetItem (rig, "Show Presets Folder");
    EXPECT_TRUE (presetsFolder().isDirectory());
    EXPECT_EQ (rig.log->opened, juce::StringArray (presetsFolder().getFullPathName()));
    EXPECT_TRUE (rig.log->alerts.empty());
}

// A file where the folder belongs is never handed to the system's opener
// (it would start the file's program); the musician is told instead.
TEST_F (Presets, ShowPresetsFolderShowsAFolderOnly)
{
    EditorRig rig;
    ASSERT_TRUE (presetsFolder().create().wasOk());
    // A file with script text sits where the folder belongs; the checks show it is never opened
    // and an alert names the path instead.
    ASSERT_TRUE (presetsFolder().replaceWithText ("#!/bin/sh\n"));

    choosePresetItem (rig, "Show Presets Folder");
    EXPECT_TRUE (rig.log->opened.isEmpty());
    ASSERT_EQ (rig.log->alerts.size(), 1u);
    EXPECT_EQ (rig.log->alerts[0].icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (rig.log->alerts[0].title, "Couldn't Show Presets");
    EXPECT_EQ (rig.log->alerts[0].message, "The presets folder couldn't be made at:\n" + presetsFolder().getFullPathName());
    presetsFolder().deleteFile();
}
} // namespace presetstest
} // namespace
