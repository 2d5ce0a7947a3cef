/*
 * Finds the drum-kit packs installed under the user's folders and gives the keys and labels used
 * to sort and show them. Pack folders are recognised by name through identifyPack, in each search
 * root and one level below it. When several folders claim one id, holdsSound decides which of them
 * is kept. The vol8 pack is handled apart: its sounds must sit in a one-shots folder, which
 * isVol8OneShots recognises by its category subfolders and file names, and which vol8OneShotsIn
 * looks for at three depths.
 */
#include "PackDiscovery.h"

#include "FolderListing.h"
#include "PackReader.h"
#include "SoundNames.h"
#include "platform/TextCase.h"
#include "platform/UserFolders.h"

#include <algorithm>
#include <limits>

namespace library
{

namespace
{
// The category folders of the Vol. 8 one-shots folder: the vocabulary
// without "Vox" and "Extras".
const juce::StringArray vol8Folders { "Kicks", "Snares", "HiHats", "Percussion", "Foley", "FX", "Movie Dialogue" };

const juce::String vol8PackFolderName { "Q.Zan - Drum Kit Vol. 8" };
const juce::String oneShotsFolderName { "One Shots" };
const juce::String vol8SoundWildcard { "Q.Zan V8 - *" };

// A volume numbered 1000 or more sorts with these ids or after them.
constexpr int otherPackOrder = 1000;

// The digits after "vol" in a numbered pack id, or nothing for any other id.
std::optional<juce::String> volumeDigits (const juce::String& id)
{
    // The match is case-sensitive. containsOnly accepts an empty rest, so a bare "vol" counts as
    // numbered with no digits.
    if (! id.startsWith ("vol"))
        return std::nullopt;

    const auto rest = id.substring (3);

    if (! rest.containsOnly ("0123456789"))
        return std::nullopt;

    return rest;
}

juce::Array<juce::File> visibleSubfolders (const juce::File& folder)
{
    juce::Array<juce::File> folders;

    // Subfolders whose names start with a dot are left out.
    for (const auto& child : listFolder (folder).folders)
        if (! child.getFileName().startsWithChar ('.'))
            folders.add (child);

    return folders;
}
} // namespace

juce::File defaultPackRoot()
{
    return platform::userMusicFolder().getChildFile (vol8PackFolderName).getChildFile (oneShotsFolderName);
}

bool isVol8OneShots (const juce::File& folder)
{
    // An empty path is refused before anything is asked of the folder.
    if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
        return false;

    int categoryFolders = 0;
    bool anyPackSound = false;

    for (const auto& name : vol8Folders)
    {
        const auto child = folder.getChildFile (name);

        if (! child.isDirectory())
            continue;

        ++categoryFolders;

        // Once a matching file is found, later category folders are only counted and not listed.
        // The wildcard match ignores case.
        if (! anyPackSound)
            for (const auto& file : listFolder (child).files)
                if (file.getFileName().matchesWildcard (vol8SoundWildcard, true))
                    anyPackSound = true;
    }

    // Both conditions must hold: at least 4 of the 7 folders, and a matching file in one of them.
    // E.g. Kicks, Snares and FX alone fail, whatever their files are named.
    return categoryFolders >= 4 && anyPackSound;
}

juce::File vol8OneShotsIn (const juce::File& folder)
{
    if (folder.getFullPathName().isEmpty())
        return {};

    // Tried in this order: the folder itself, its "One Shots" child, then the pack folder inside
    // it; the first that passes is returned.
    for (const auto& candidate : { folder,
                                   folder.getChildFile (oneShotsFolderName),
                                   folder.getChildFile (vol8PackFolderName).getChildFile (oneShotsFolderName) })
        if (isVol8OneShots (candidate))
            return candidate;

    return {};
}

juce::File quickPackRoot (const juce::File& folder)
{
    // Only the folder itself is tested, not its children; the fallback is returned without any
    // check, so it may not exist.
    if (folder.getFullPathName().isNotEmpty() && isVol8OneShots (folder))
        return folder;

    return defaultPackRoot();
}

int packOrder (const juce::String& id)
{
    // starterPackId takes 0; an id with volume 0 ties with it, and stable_sort then keeps
    // discovery order.
    if (id == starterPackId)
        return 0;

    const auto digits = volumeDigits (id);

    if (! digits)
        return otherPackOrder;

    // Saturate: a volume number too long for an int still sorts after the others.
    constexpr auto maxOrder = std::numeric_limits<int>::max();
    int value = 0;

    for (auto c : *digits)
    {
        const auto digit = (int) (c - '0');

        // Checks before multiplying that value * 10 + digit stays within int. E.g. value 214748364
        // with digit 8: (2147483647 - 8) / 10 = 214748363, which is below value, so the result
        // saturates instead of overflowing.
        if (value > (maxOrder - digit) / 10)
            return maxOrder;

        value = value * 10 + digit;
    }

    return value;
}

juce::String headerName (const juce::String& id, const juce::String& name)
{
    if (id == starterPackId)
        return "STARTER KIT";

    // Leading zeros are kept: "vol08" is headed "VOL.08", while packOrder reads it as 8.
    if (const auto digits = volumeDigits (id))
        return "VOL." + *digits;

    return platform::upperCase (name);
}

juce::Array<juce::File> defaultSearchRoots()
{
    const auto music = platform::userMusicFolder();
    // Order matters, because when no folder of a pack holds a sound the first one found is kept.
    // With "Drum Kits" as a root, its children's children are searched too.
    return { platform::systemPackRoot(), music.getChildFile ("Drum Kits"), music };
}

bool holdsSound (const InstalledPack& pack)
{
    // Other packs count when the pack reader places any sound anywhere in their folder; the vol8
    // pack counts only through its one-shots folder.
    if (pack.id != vol8PackId)
        return holdsSound (pack.folder);

    const auto oneShots = vol8OneShotsIn (pack.folder);
    // An empty File means no one-shots folder was found.
    return oneShots != juce::File() && holdsSound (oneShots);
}

std::vector<InstalledPack> findInstalledPacks (juce::Array<juce::File> roots)
{
    if (roots.isEmpty())
        roots = defaultSearchRoots();

    struct Found
    {
        InstalledPack pack;
        std::optional<bool> withSound; // read only once another folder of the pack turns up
    };

    std::vector<Found> found;

    // True when the folder is named like a pack, whether or not it is kept.
    const auto testPack = [&found] (const juce::File& folder)
    {
        // Only the folder's own name identifies a pack; nothing inside it is read here.
        const auto identity = identifyPack (folder.getFileName());

        if (! identity)
            return false;

        const InstalledPack candidate { identity->id, identity->name, folder };
        const auto same = std::find_if (found.begin(), found.end(), [&] (const Found& f)
                                        { return f.pack.id == candidate.id; });

        if (same == found.end())
        {
            // The first folder found for an id is kept without being read.
            found.push_back ({ candidate, std::nullopt });
            return true;
        }

        // A later folder is read only while the kept one holds no sound, so
        // one folder per pack costs no more than its name.
        if (! same->withSound.has_value())
            same->withSound = holdsSound (same->pack);

        // A kept folder that holds a sound is never replaced. One that holds none gives way to the
        // first later folder that does, which is marked true so later folders short-circuit and
        // are not read.
        if (! *same->withSound && holdsSound (candidate))
            *same = { candidate, true };

        return true;
    };

    // A child named as a pack is not descended into, so only unrecognised children are searched
    // one level deeper.
    for (const auto& root : roots)
        for (const auto& child : visibleSubfolders (root))
            if (! testPack (child))
                for (const auto& grandChild : visibleSubfolders (child))
                    testPack (grandChild);

    std::vector<InstalledPack> packs;

    for (auto& f : found)
        packs.push_back (std::move (f.pack));

    // stable_sort keeps discovery order among equal keys, e.g. several unnumbered packs at 1000.
    std::stable_sort (packs.begin(), packs.end(), [] (const InstalledPack& a, const InstalledPack& b)
                      { return packOrder (a.id) < packOrder (b.id); });

    return packs;
}

const std::vector<KnownPack>& knownPacks()
{
    // Built once, on the first call; C++ initialises a function-local static once, even with
    // concurrent callers.
    static const std::vector<KnownPack> packs {
        { "vol1", "Vol. 1", "https://example.com/shop/q-zan-drum-kit-vol-1?utm_source=zvr1" },
        { "vol2", "Vol. 2", "https://example.com/shop/q-zan-drum-kit-vol-2?utm_source=zvr1" },
        { "vol3", "Vol. 3", "https://example.com/shop/q-zan-drum-kit-vol-3?utm_source=zvr1" },
        { "vol4", "Vol. 4", "https://example.com/shop/q-zan-drum-kit-vol-4?utm_source=zvr1" },
        { "vol5", "Vol. 5", "https://example.com/shop/q-zan-drum-kit-vol-5?utm_source=zvr1" },
        { "vol6", "Vol. 6", "https://example.com/shop/q-zan-drum-kit-vol-6?utm_source=zvr1" },
        { "vol7", "Vol. 7", "https://example.com/shop/q-zan-drum-kit-vol-7?utm_source=zvr1" },
        { "vol8", "Vol. 8", "https://example.com/shop/q-zan-drum-kit-vol-8?utm_source=zvr1" },
    };

    return packs;
}

} // namespace library
