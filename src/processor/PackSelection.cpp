#include "PackSettings.h"
#include "PluginProcessor.h"

#include <kit/Kit.h>
#include <library/PackReader.h>

#include <algorithm>

bool PluginProcessor::playPack (const juce::File& folder)
{
    const auto contents = library::readPack (folder);

    if (! contents.identity || contents.sounds.empty())
        return false;

    const juce::ScopedLock switching (packChangeLock);
    pack.replace (folder, *contents.identity, contents);
    startNewPack();
    return true;
}

bool PluginProcessor::setPackFolder (const juce::File& folder)
{
    return adoptVol8Folder (folder, Adoption::chosen);
}

bool PluginProcessor::adoptVol8Folder (const juce::File& folder, Adoption adoption)
{
    const auto oneShots = library::vol8OneShotsIn (folder);

    if (oneShots == juce::File())
        return false;

    const juce::ScopedLock switching (packChangeLock);

    // Read before anything changes: a folder that yields no sound is refused
    // and leaves the playing pack and the remembered folder alone.
    const auto contents = library::readPack (oneShots);

    if (contents.sounds.empty())
        return false;

    const auto wasVol8 = pack.getId() == library::vol8PackId;

    pack.replace (oneShots, { library::vol8PackId, "Vol. 8" }, contents);
    settings::rememberPackRoot (oneShots);
    character.restart();

    const auto playing = model.currentKit();

    if (! takeAwaitingKit())
    {
        // The musician chose Vol. 8: a kit saved for another pack would be
        // saved in place of what plays. A folder the app found on its own
        // chose nothing, so that kit waits on, now in place of the kit
        // installed here.
        if (adoption == Adoption::chosen)
            dropAwaitingKit();

        const auto anySound = std::any_of (playing.sounds.begin(), playing.sounds.end(), [] (const juce::String& id)
                                           { return id.isNotEmpty(); });

        // The same pack read again: the kit stays, minus the sounds the
        // folder no longer holds.
        model.restore (wasVol8 && anySound ? kit::fromValueTree (kit::toValueTree (playing), pack)
                                           : kit::defaultKit (pack));
        standInForAwaitingKit();
    }

    loader.reloadAll();
    return true;
}

bool PluginProcessor::playPackId (const juce::String& id)
{
    if (id == library::vol8PackId)
    {
        const auto folder = library::quickPackRoot (settings::rememberedPackRoot());

        if (! library::isVol8OneShots (folder))
            return false;

        const juce::ScopedLock switching (packChangeLock);
        const auto contents = library::readPack (folder);

        if (contents.sounds.empty())
            return false;

        pack.replace (folder, { library::vol8PackId, "Vol. 8" }, contents);
        startNewPack();
        return true;
    }

    for (const auto& installed : library::findInstalledPacks (settings::packSearchRoots()))
        if (installed.id == id)
            return playPack (installed.folder);

    return false;
}

bool PluginProcessor::takeAwaitingKit()
{
    juce::ValueTree taken;

    {
        const juce::ScopedLock sl (awaitingKitLock);

        if (awaitingKit.isValid() && ! pack.isEmpty() && kit::packIdOf (awaitingKit) == pack.getId())
            std::swap (taken, awaitingKit);
    }

    if (! taken.isValid())
        return false;

    // The kit is in neither place until restore: only the caller, holding
    // packChangeLock, is here; a save waits for that lock.
    if (onAwaitingKitHandOver)
        onAwaitingKitHandOver();

    model.restore (kit::fromValueTree (taken, pack));
    return true;
}

void PluginProcessor::startNewPack()
{
    character.restart();

    if (! takeAwaitingKit())
    {
        dropAwaitingKit();
        model.restore (kit::defaultKit (pack));
        model.setPresetName ({});
    }

    loader.reloadAll();
}

void PluginProcessor::dropAwaitingKit()
{
    const juce::ScopedLock sl (awaitingKitLock);
    awaitingKit = juce::ValueTree();
}

void PluginProcessor::standInForAwaitingKit()
{
    const auto standIn = model.getGeneration();
    const juce::ScopedLock sl (awaitingKitLock);
    awaitingKitGeneration = standIn;
}

void PluginProcessor::kitEdited (std::uint64_t editedGeneration)
{
    // A host state that is loading on another thread finishes first, so the
    // generation it leaves its kit waiting in place of is set.
    const juce::ScopedLock switching (packChangeLock);
    const juce::ScopedLock sl (awaitingKitLock);

    if (editedGeneration == awaitingKitGeneration)
        awaitingKit = juce::ValueTree();
}

namespace
{
int soundCountOf (const library::Pack& pack)
{
    int count = 0;

    for (const auto& category : pack.getCategories())
        count += category.sounds.size();

    return count;
}
} // namespace

std::vector<library::PackChoice> PluginProcessor::getPackChoices() const
{
    // The pack that plays shows what it plays, whatever an earlier count or
    // the Vol. 8 one-shots test says (files not named like the maker's at the
    // default place): the shelf never calls the playing pack not found.
    const auto playingFolder = pack.getFolder();
    const auto playingCount = soundCountOf (pack);
    const auto playsVol8 = pack.getId() == library::vol8PackId && playingCount > 0;

    const auto countOf = [this, &playingFolder, playingCount] (const juce::File& folder)
    {
        if (playingCount > 0 && folder == playingFolder)
            return playingCount;

        const auto path = folder.getFullPathName();
        const auto cached = soundCountCache.find (path);

        if (cached != soundCountCache.end())
            return cached->second;

        const auto count = (int) library::readPack (folder).sounds.size();
        soundCountCache[path] = count;
        return count;
    };

    std::vector<library::PackChoice> rows;

    for (const auto& installed : library::findInstalledPacks (settings::packSearchRoots()))
    {
        if (installed.id == library::vol8PackId)
            continue;

        if (const auto count = countOf (installed.folder); count > 0)
            rows.push_back ({ installed.id, installed.name, count, true, {} });
    }

    const auto vol8Folder = playsVol8 ? playingFolder : library::quickPackRoot (settings::rememberedPackRoot());
    const auto vol8Count = playsVol8 || library::isVol8OneShots (vol8Folder) ? countOf (vol8Folder) : 0;
    rows.push_back ({ library::vol8PackId, "Vol. 8", vol8Count, true, {} });

    for (const auto& known : library::knownPacks())
    {
        const auto listed = std::any_of (rows.begin(), rows.end(), [&] (const library::PackChoice& row)
                                         { return row.id == known.id; });

        if (! listed)
            rows.push_back ({ known.id, known.name, 0, false, known.url });
    }

    std::stable_sort (rows.begin(), rows.end(), [] (const library::PackChoice& a, const library::PackChoice& b)
                      { return library::packOrder (a.id) < library::packOrder (b.id); });

    return rows;
}
