/*
 * Lets the user point the engine at pack folders, pick the playing pack from the shelf, and see
 * the outcome in alerts. Folder dialogs go through chooseFolder, which calls a chosen member back
 * only while the editor exists. togglePackShelf fills the shelf from engine.listPacks and records
 * each pack's link, which pickPack uses later. Each engine hook may be unset and is checked first.
 */
#include "Editor.h"

#include <library/SoundNames.h>
#include <platform/UserFolders.h>

namespace ui
{

namespace
{
const juce::String vol8FolderName { "Q.Zan - Drum Kit Vol. 8" };

juce::String quoted (const juce::String& text)
{
    return "\"" + text + "\"";
}

// The system's dialog cannot open a folder that is not there (a fresh
// account has no Music folder): it starts in the nearest one that is.
juce::File nearestExistingFolder (juce::File folder)
{
    // Climbs until a folder exists or the path is its own parent, the root, so the loop ends even
    // when nothing on the path exists.
    while (! folder.isDirectory() && folder.getParentDirectory() != folder)
        folder = folder.getParentDirectory();

    return folder;
}
} // namespace

void Editor::report (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message)
{
    desktop->showAlert (Alert::report (icon, title, message), *this, skins->getLookAndFeel(), nullptr);
}

void Editor::chooseFolder (const juce::String& title, const juce::File& start, void (Editor::*chosen) (const juce::File&))
{
    desktop->chooseFolder (title, nearestExistingFolder (start), *this, [safe = juce::Component::SafePointer<Editor> (this), chosen] (const juce::File& folder)
                           {
                               // A default File counts as no choice; otherwise the chosen member
                               // is called on the editor through the member pointer.
                               if (safe != nullptr && folder != juce::File())
                                   ((*safe).*chosen) (folder); });
}

//==============================================================================
void Editor::choosePacksFolder()
{
    chooseFolder ("Choose the folder your Q.Zan drum kits are in", platform::userMusicFolder(), &Editor::packsFolderChosen);
}

void Editor::packsFolderChosen (const juce::File& folder)
{
    if (! engine.addPacksFolder)
        return;

    const auto names = engine.addPacksFolder (folder);
    // Refreshed and repainted before the alert, so the window behind it already shows the new
    // packs.
    refresh();
    canvas.repaint();

    if (names.isEmpty())
        report (juce::MessageBoxIconType::WarningIcon,
                "No packs found",
                "No Q.Zan Drum Kit (Vol. 1-8) in " + quoted (folder.getFileName()) + " or the folders inside it.");
    else
        report (juce::MessageBoxIconType::InfoIcon,
                "Packs found",
                "Found " + names.joinIntoString (", ") + ".\nOpen PACKS to play them.");
}

void Editor::chooseVol8Folder()
{
    const auto playingVol8 = ! pack.isEmpty() && pack.getId() == library::vol8PackId;
    // When the vol8PackId pack is playing, the dialog starts in the folder that holds its folder.
    const auto start = playingVol8 ? pack.getFolder().getParentDirectory() : platform::userMusicFolder();
    chooseFolder ("Choose your " + quoted (vol8FolderName) + " folder", start, &Editor::vol8FolderChosen);
}

void Editor::vol8FolderChosen (const juce::File& folder)
{
    if (! engine.usePackFolder)
        return;

    if (engine.usePackFolder (folder))
    {
        refresh();
        canvas.repaint();
        return;
    }

    report (juce::MessageBoxIconType::WarningIcon,
            "Not the Vol. 8 folder",
            "\"" + folder.getFileName() + " isn't Q.Zan's Drum Kit Vol. 8.\nChoose the "
                + quoted (vol8FolderName) + " folder (or its " + quoted ("One Shots") + " folder).");
}

void Editor::showPackMissing (const juce::String& packId)
{
    report (juce::MessageBoxIconType::WarningIcon,
            "Pack not found",
            "Q.Zan's " + library::headerName (packId, packId)
                + " wasn't found on this computer. If it's in another folder, show ZVR-1 where: SOUND... > Find my packs...");
}

//==============================================================================
void Editor::togglePackShelf()
{
    if (shelf.isVisible())
    {
        closePackShelf();
        return;
    }

    if (! engine.listPacks)
        return;

    const auto playingId = pack.getId();
    const auto playingHasSounds = ! pack.isEmpty();
    std::vector<PackCardLook> cards;

    for (const auto& row : engine.listPacks())
    {
        PackCardLook card;
        card.id = row.id;
        card.title = library::headerName (row.id, row.name);
        card.soundCount = row.soundCount;
        // A card is current only when its pack plays and has sounds, so an empty playing pack can
        // still be picked.
        card.current = row.id == playingId && playingHasSounds;
        card.installed = row.installed;
        cards.push_back (card);
        packLinks[row.id] = row.link;
    }

    shelf.setCards (std::move (cards));
    shelf.setVisible (true);
    canvas.repaint (shelf.getBounds());
    // Focus goes to the shelf so that Escape reaches it; the pad hover is cleared because the
    // shelf covers the pads.
    shelf.grabKeyboardFocus();
    packsButton.setToggleState (true, juce::dontSendNotification);
    hoveredPad = -1;
    refresh();
}

void Editor::closePackShelf()
{
    shelf.setVisible (false);
    canvas.repaint (shelf.getBounds());
    packsButton.setToggleState (false, juce::dontSendNotification);
}

void Editor::pickPack (const PackCardLook& card)
{
    closePackShelf();

    if (card.current)
        return;

    if (card.installed)
    {
        // The vol8PackId pack, installed but with no sounds, asks for its folder; any other
        // installed pack is switched to, and an unset hook or a failed switch reports it missing.
        if (card.soundCount == 0 && card.id == library::vol8PackId)
            chooseVol8Folder();
        else if (! engine.switchToPack || ! engine.switchToPack (card.id))
            showPackMissing (card.id);

        return;
    }

    // Only a secure web page is handed to the system's opener.
    const auto link = packLinks.find (card.id);

    if (link != packLinks.end() && link->second.startsWithIgnoreCase ("https://"))
        desktop->open (link->second);
}

} // namespace ui
