#include "Editor.h"

#include <library/SoundNames.h>
#include <presets/PresetFile.h>
#include <processor/Parameters.h>

namespace ui
{

namespace
{
constexpr int defaultKitItemId = 1;
constexpr int savePresetItemId = 2;
constexpr int showFolderItemId = 3;
constexpr int firstPresetItemId = 4;

const juce::String defaultKitName { "Default Kit" };

// The files directly in the folder, in path order ignoring case.
juce::Array<juce::File> presetFiles (const juce::File& folder)
{
    auto files = folder.findChildFiles (juce::File::findFiles, false, "*" + presets::fileExtension);
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
               { return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0; });
    return files;
}
} // namespace

//==============================================================================
void Editor::savePreset (const juce::String& name, bool overwrite)
{
    const auto file = presetFolder.fileFor (name);

    if (! overwrite && file.existsAsFile())
    {
        // Names that differ only in characters a file name cannot hold share
        // one file: the question names the preset that would go, as the
        // menu lists it.
        Alert question { "Replace Preset?", "A preset called \"" + file.getFileNameWithoutExtension() + "\" already exists.", {} };
        question.icon = juce::MessageBoxIconType::QuestionIcon;
        question.buttons.push_back ({ "Replace", 1, juce::KeyPress (juce::KeyPress::returnKey), {} });
        question.buttons.push_back ({ "Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey), {} });

        desktop->showAlert (question, *this, skins->getLookAndFeel(), [safe = juce::Component::SafePointer<Editor> (this), name] (int result, const juce::String&)
                            {
                                if (safe != nullptr && result == 1)
                                    safe->savePreset (name, true); });
        return;
    }

    presets::KitPreset preset;
    preset.name = name;
    const auto generation = model.getGeneration();
    preset.kit = model.currentKit();

    for (int pad = 0; pad < kit::numPads; ++pad)
    {
        preset.levels[(size_t) pad] = parameters.getRawParameterValue (params::levelId (pad))->load();
        preset.muted[(size_t) pad] = padValues[(size_t) pad].mute->load() > 0.5f;
    }

    preset.drive = driveValue->load();
    preset.softLevel = juce::roundToInt (softValue->load());

    if (! presets::save (presetFolder, preset))
    {
        report (juce::MessageBoxIconType::WarningIcon,
                "Couldn't Save",
                "The preset couldn't be written to:\n" + presetFolder.folder.getFullPathName());
        return;
    }

    // A host state that came in meanwhile keeps its own name.
    model.setPresetName (name, file, generation);
}

void Editor::loadPreset (const juce::File& file)
{
    // Read and checked before anything changes: a file that is no preset
    // changes nothing, not even the pack.
    const auto xml = presets::readPresetXml (file);

    if (xml == nullptr)
    {
        report (juce::MessageBoxIconType::WarningIcon,
                "Couldn't Load Preset",
                "The preset couldn't be read from:\n" + file.getFullPathName());
        return;
    }

    const auto packOfFile = presets::packIdOf (*xml);

    if (packOfFile != pack.getId() && ! (engine.switchToPack && engine.switchToPack (packOfFile)))
    {
        showPackMissing (packOfFile);
        return;
    }

    // Read before the kit is built for the playing pack: a host state that
    // switches packs from here on leaves the kit unplayed, and one that
    // switched them since the check above leaves the preset's pack unplayed.
    const auto generation = model.getGeneration();

    if (packOfFile != pack.getId())
        return;

    presets::apply (presets::fromXml (*xml, pack), generation, model, parameters, file);
}

void Editor::loadDefaultKit()
{
    const auto generation = model.getGeneration();
    presets::KitPreset preset;
    preset.name = defaultKitName;
    preset.kit = kit::defaultKit (pack);
    presets::apply (preset, generation, model, parameters);
}

//==============================================================================
Editor::PresetMenu Editor::buildPresetMenu()
{
    PresetMenu built;
    built.files = presetFiles (presetFolder.folder);

    const auto playingId = pack.getId();
    const auto presetName = model.getPresetName();
    const auto presetFile = model.getPresetFile();

    // The file last loaded or saved; without one (a name from a project's
    // state), the file that bears the name.
    const auto isCurrent = [&] (const juce::File& file)
    {
        return presetFile != juce::File() ? file == presetFile : file.getFileNameWithoutExtension() == presetName;
    };

    built.menu.setLookAndFeel (&skins->getLookAndFeel());
    built.menu.addItem (defaultKitItemId, defaultKitName);
    built.menu.addSectionHeader ("MY PRESETS");

    if (built.files.isEmpty())
        built.menu.addItem (-1, "(none saved yet)", false);

    for (int i = 0; i < built.files.size(); ++i)
    {
        // A file the bounded reader refuses names no pack: it is listed by
        // its name alone, and choosing it says that it could not be read.
        const auto& file = built.files.getReference (i);
        const auto xml = presets::readPresetXml (file);
        const auto packOfFile = xml != nullptr ? presets::packIdOf (*xml) : playingId;
        const auto samePack = packOfFile == playingId;
        auto text = file.getFileNameWithoutExtension();

        if (! samePack)
            text << "  " << library::headerName (packOfFile, packOfFile);

        built.menu.addItem (firstPresetItemId + i, text, true, xml != nullptr && samePack && isCurrent (file));
    }

    built.menu.addSeparator();
    built.menu.addItem (savePresetItemId, "Save Preset...");
    built.menu.addItem (showFolderItemId, "Show Presets Folder");
    return built;
}

void Editor::presetMenuChosen (const juce::Array<juce::File>& files, int result)
{
    if (result == showFolderItemId)
    {
        // Only a folder is handed to the opener: a file at that path would be
        // opened with its program.
        presetFolder.folder.createDirectory();

        if (presetFolder.folder.isDirectory())
            desktop->open (presetFolder.folder.getFullPathName());
        else
            report (juce::MessageBoxIconType::WarningIcon,
                    "Couldn't Show Presets",
                    "The presets folder couldn't be made at:\n" + presetFolder.folder.getFullPathName());
    }
    else if (result == savePresetItemId)
    {
        askForPresetName();
    }
    else if (result == defaultKitItemId)
    {
        loadDefaultKit();
    }
    else if (result >= firstPresetItemId)
    {
        const auto index = result - firstPresetItemId;

        if (index < files.size())
            loadPreset (files[index]);
    }
}

void Editor::showPresetMenu()
{
    auto built = buildPresetMenu();
    showMenu (std::move (built.menu), presetButton, [files = built.files] (Editor& editor, int result)
              { editor.presetMenuChosen (files, result); });
}

//==============================================================================
// The prompt takes the framework's own look. Only the latest prompt's answer
// counts: an earlier one, closed when this one opened, answers nothing.
void Editor::askForPresetName()
{
    if (namePrompt != nullptr)
        delete namePrompt.getComponent();

    const auto current = model.getPresetName();
    Alert prompt { "Save Preset", "Name this kit:", {} };
    prompt.hasTextField = true;
    prompt.text = current == defaultKitName ? juce::String() : current;
    prompt.buttons.push_back ({ "Save", 1, juce::KeyPress (juce::KeyPress::returnKey), {} });
    prompt.buttons.push_back ({ "Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey), {} });

    const auto serial = ++namePromptSerial;
    namePrompt = desktop->showAlert (prompt, *this, juce::LookAndFeel::getDefaultLookAndFeel(), [safe = juce::Component::SafePointer<Editor> (this), serial] (int result, const juce::String& text)
                                     {
                                         if (safe != nullptr && safe->namePromptSerial == serial)
                                             safe->presetNameGiven (result, text); });
}

void Editor::presetNameGiven (int result, const juce::String& text)
{
    namePrompt = nullptr;
    const auto name = text.trim();

    if (result == 1 && name.isNotEmpty())
        savePreset (name, false);
}

} // namespace ui
