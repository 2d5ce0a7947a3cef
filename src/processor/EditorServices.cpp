#include "PackSettings.h"
#include "PluginProcessor.h"

#include <library/FolderListing.h>
#include <library/SoundNames.h>
#include <platform/UserFolders.h>
#include <ui/editor/Editor.h>

#include <deque>

namespace
{
// Bounds of the automatic Vol. 8 search: folders deeper than this below a
// root are looked at but not listed, and no more than this many are looked at.
constexpr int searchDepth = 3;
constexpr int searchLimit = 3000;

// The search never enters hidden folders, links (the listing leaves them
// out) or folders named with an extension (application bundles and the like).
bool isSearchable (const juce::File& folder)
{
    return ! folder.getFileName().startsWithChar ('.') && folder.getFileExtension().isEmpty();
}

// Breadth-first over the user's folders, nearest first.
juce::File searchVol8OneShots()
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    std::deque<std::pair<juce::File, int>> queue {
        { platform::userMusicFolder(), 0 },
        { home.getChildFile ("Downloads"), 0 },
        { juce::File::getSpecialLocation (juce::File::userDesktopDirectory), 0 },
        { juce::File::getSpecialLocation (juce::File::userDocumentsDirectory), 0 },
    };

    for (int examined = 0; ! queue.empty() && examined < searchLimit; ++examined)
    {
        const auto [folder, depth] = queue.front();
        queue.pop_front();

        if (const auto found = library::vol8OneShotsIn (folder); found != juce::File())
            return found;

        if (depth >= searchDepth)
            continue;

        for (const auto& child : library::listSubfoldersWithoutLinks (folder))
            if (isSearchable (child))
                queue.emplace_back (child, depth + 1);
    }

    return {};
}
} // namespace

juce::AudioProcessorEditor* PluginProcessor::createEditor()
{
    ui::Editor::Engine engine;
    engine.isHostPlaying = [this]
    { return hostPlaying.load (std::memory_order_relaxed); };
    engine.usePackFolder = [this] (const juce::File& folder)
    { return setPackFolder (folder); };
    engine.listPacks = [this]
    { return getPackChoices(); };
    engine.switchToPack = [this] (const juce::String& id)
    { return playPackId (id); };
    engine.findVol8Folder = [this]
    { return findVol8Folder(); };
    engine.addPacksFolder = [this] (const juce::File& folder)
    { return addPacksFolder (folder); };

    return new ui::Editor (*this, parameters, pack, model, loader, activity, std::move (engine));
}

bool PluginProcessor::findVol8Folder()
{
    if (! pack.isEmpty())
        return true;

    auto candidate = settings::rememberedPackRoot();

    if (candidate == juce::File() || ! library::isVol8OneShots (candidate))
    {
        candidate = library::defaultPackRoot();

        if (! library::isVol8OneShots (candidate))
            if (const auto found = searchVol8OneShots(); found != juce::File())
                candidate = found;
    }

    return library::isVol8OneShots (candidate) && adoptVol8Folder (candidate, Adoption::automatic);
}

juce::StringArray PluginProcessor::addPacksFolder (const juce::File& folder)
{
    // A pack folder itself stands for the folder that holds it.
    const auto root = library::identifyPack (folder.getFileName()) ? folder.getParentDirectory() : folder;
    const auto found = library::findInstalledPacks ({ root });

    juce::StringArray names;

    // A pack counts as found only when the shelf can play it, not when a
    // folder merely carries its name (a download's zip).
    for (const auto& installed : found)
        if (library::holdsSound (installed))
            names.add (installed.name);

    // Pack folders without sounds yet are still remembered: their sounds
    // count once they arrive.
    if (found.empty())
        return names;

    auto folders = settings::rememberedPackFolders();
    folders.addIfNotAlreadyThere (root);
    settings::rememberPackFolders (folders);
    soundCountCache.clear();

    for (const auto& installed : found)
    {
        if (installed.id != library::vol8PackId)
            continue;

        if (library::isVol8OneShots (library::quickPackRoot (settings::rememberedPackRoot())))
            break;

        if (pack.isEmpty())
            adoptVol8Folder (installed.folder, Adoption::automatic);
        else if (const auto oneShots = library::vol8OneShotsIn (installed.folder); oneShots != juce::File())
            settings::rememberPackRoot (oneShots);

        break;
    }

    return names;
}
