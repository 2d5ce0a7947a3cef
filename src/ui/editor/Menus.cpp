/*
 * Builds and answers the editor's popup menus for a pad's sound, soft mode and window size. Each
 * show method builds a menu, hands it to the desktop through showMenu, and routes the chosen item
 * id to a matching chosen method, which checks the id again before it changes the model, a
 * parameter or the settings. Item ids start at 1, because showMenu passes on no result of 0 or
 * less.
 */
#include "Editor.h"

#include <library/SoundNames.h>
#include <platform/TextCase.h>
#include <processor/Parameters.h>

namespace ui
{

// Menus open at the component that asked for them, in the editor's scale.
juce::PopupMenu::Options Editor::menuOptions (juce::Component& anchor)
{
    return juce::PopupMenu::Options()
        .withTargetComponent (this)
        .withTargetScreenArea (anchor.getScreenBounds());
}

void Editor::showMenu (juce::PopupMenu menu, juce::Component& anchor, std::function<void (Editor&, int)> onResult)
{
    desktop->showMenu (std::move (menu),
                       menuOptions (anchor),
                       [safe = juce::Component::SafePointer<Editor> (this), onResult = std::move (onResult)] (int result)
                       {
                           if (safe != nullptr && result > 0)
                               onResult (*safe, result);
                       });
}

//==============================================================================
Editor::SoundMenu Editor::buildSoundMenu (int pad)
{
    // The current category is the text before the first slash: for a current id of kick/deep it is
    // kick, and that category's submenu gets the tick.
    const auto current = kit::isValidPad (pad) ? model.currentKit().sounds[(size_t) pad] : juce::String();
    const auto currentCategory = current.upToFirstOccurrenceOf ("/", false, false);
    auto& look = skins->getLookAndFeel();

    SoundMenu built;
    built.menu.setLookAndFeel (&look);

    for (const auto& category : pack.getCategories())
    {
        juce::PopupMenu sounds;
        sounds.setLookAndFeel (&look);

        for (const auto& id : category.sounds)
        {
            // Item ids stay below the folder item's, however large the pack.
            if (built.sounds->size() + 1 >= findPacksItemId)
                break;

            built.sounds->add (id);
            // Each sound's item id is its 1-based place in built.sounds: the third sound added
            // gets id 3, and soundMenuChosen reads it back as sounds[2]. The label comes from the
            // text after the last slash.
            sounds.addItem (built.sounds->size(), library::soundDisplayName (id.fromLastOccurrenceOf ("/", false, false)), true, id == current);
        }

        built.menu.addSubMenu (library::categoryLabel (category.name), sounds, ! category.sounds.isEmpty(), nullptr, category.name == currentCategory);
    }

    built.menu.addSeparator();
    built.menu.addItem (findPacksItemId, "Find my packs...");
    return built;
}

void Editor::soundMenuChosen (int pad, const juce::StringArray& sounds, int result)
{
    if (result <= 0)
        return;

    if (result == findPacksItemId)
    {
        choosePacksFolder();
        return;
    }

    // The id is looked up in the list captured when the menu was built; an id past its end gives
    // an empty id, which is dropped below.
    const auto id = result <= sounds.size() ? sounds[result - 1] : juce::String();

    // The pack may have changed while the menu was open.
    if (! kit::isValidPad (pad) || id.isEmpty() || ! pack.contains (id))
        return;

    auto kit = model.currentKit();
    kit.sounds[(size_t) pad] = id;
    model.change (kit);
}

void Editor::showSoundMenu (int pad, juce::Component& anchor)
{
    auto built = buildSoundMenu (pad);
    showMenu (std::move (built.menu), anchor, [pad, sounds = built.sounds] (Editor& editor, int result)
              { editor.soundMenuChosen (pad, *sounds, result); });
}

//==============================================================================
juce::PopupMenu Editor::buildSoftMenu()
{
    // The parameter holds the level as a float; rounding picks the item to tick, so 1.8 ticks
    // level 2.
    const auto current = juce::roundToInt (softValue->load());

    juce::PopupMenu menu;
    menu.setLookAndFeel (&skins->getLookAndFeel());
    menu.addSectionHeader ("SOFT MODE");

    for (int level = 0; level < params::softLevelNames.size(); ++level)
    {
        auto text = platform::upperCase (params::softLevelNames[level]);

        if (level > 0)
            text << "  (" << level << ")";

        menu.addItem (level + 1, text, true, level == current);
    }

    return menu;
}

void Editor::softMenuChosen (int result)
{
    if (result <= 0 || result > params::softLevelNames.size())
        return;

    auto* parameter = parameters.getParameter (params::softLevelId);
    parameter->beginChangeGesture();
    // The item id less 1 is the level in the parameter's own range, and convertTo0to1 maps it to
    // the normalised value; for example, item 3 sets level 2. The gesture calls bracket the change
    // as one edit for the host.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) (result - 1)));
    parameter->endChangeGesture();
    refresh();
}

void Editor::showSoftMenu()
{
    showMenu (buildSoftMenu(), softButton, [] (Editor& editor, int result)
              { editor.softMenuChosen (result); });
}

//==============================================================================
juce::PopupMenu Editor::buildSizeMenu() const
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&skins->getLookAndFeel());
    menu.addSectionHeader ("WINDOW SIZE");

    for (int row = 0; row < (int) sizes.size(); ++row)
    {
        // Each row's pixel size is worked out for the display the window is on now.
        const auto size = windowSizeFor (pointsPerArtPixelHere (row));
        menu.addItem (row + 1,
                      juce::String (sizes[(size_t) row].name) + "   " + juce::String (size.x) + " x " + juce::String (size.y),
                      true,
                      row == sizeIndex);
    }

    return menu;
}

void Editor::sizeMenuChosen (int result)
{
    if (result <= 0)
        return;

    // Clamped, so an id past the list picks the last size instead of reading outside sizes.
    sizeIndex = juce::jmin (result - 1, (int) sizes.size() - 1);

    if (settings != nullptr)
    {
        // The size is stored by its name, not its row, and only when settings exist; the window is
        // resized either way.
        settings->setValue (windowSizeKey, sizes[(size_t) sizeIndex].name);
        settings->saveIfNeeded();
    }

    applyWindowSize();
}

void Editor::showSizeMenu()
{
    showMenu (buildSizeMenu(), sizeButton, [] (Editor& editor, int result)
              { editor.sizeMenuChosen (result); });
}

} // namespace ui
