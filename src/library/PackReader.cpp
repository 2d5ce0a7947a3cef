/*
 * Walks a pack folder tree and sorts its .wav, .aif and .aiff files into drum categories, using
 * only folder listings and file names. Reader::visit descends depth-first, reads each real folder
 * once and hands its audio files to readFiles. readFiles takes the category from the folder's name
 * when that name is an alias, or else from the file names through readByName, or reports the
 * folder as unread. Word lists filter out loops, tonal and ambient material. readPack then sets
 * aside repeated ids and sorts by category order and name, while holdsSound runs the same walk and
 * stops at the first sound.
 */
#include "PackReader.h"

#include "FolderListing.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace library
{
namespace
{
// Folders below the pack folder are read down to this depth; the pack
// folder itself has depth 0.
constexpr int deepestListedDepth = 5;

// A folder is skipped when any of its words from wordsOf is in this list, and each skip is counted
// in skippedFolders.
const juce::StringArray& folderSkipWords()
{
    static const juce::StringArray words { "loop", "loops", "stem", "stems", "midi", "acapella", "acapellas", "melodic", "melodics", "melody", "chords", "kits", "project", "ambience", "ambiance", "atmosphere", "bass", "808", "808s" };
    return words;
}

const juce::StringArray& ambientWords()
{
    static const juce::StringArray words { "ambience", "ambiance", "ambient", "atmosphere" };
    return words;
}

// shouldSkip exempts Foley files from this list, though not from ambientWords.
const juce::StringArray& tonalWords()
{
    static const juce::StringArray words { "bass", "808", "808s", "piano", "rhodes", "wurlitzer", "prophet", "synth", "guitar", "keys" };
    return words;
}

bool hasAnyOf (const juce::StringArray& words, const juce::StringArray& list)
{
    for (const auto& word : words)
        if (list.contains (word))
            return true;

    return false;
}

// "cmaj7", "maj9", "dmin7", "min11": a chord name, which marks a tonal
// one-shot. "amin", "major" and "minute" are not.
bool isChordName (juce::String word)
{
    // A leading lower-case note letter is dropped only when something follows it. E.g. "cmaj7"
    // becomes "maj7" with number "7", a chord; "amin" leaves an empty number; "minute" leaves
    // "ute".
    if (word.length() >= 2 && juce::String ("abcdefg").containsChar (word[0]))
        word = word.substring (1);

    if (! (word.startsWith ("maj") || word.startsWith ("min")))
        return false;

    const auto number = word.substring (3);
    return number.isNotEmpty() && number.containsOnly ("0123456789");
}

juce::String canonicalPath (const juce::File& folder)
{
    std::error_code error;
    // The error_code overload reports failure instead of throwing; a path that cannot be resolved
    // is kept as given.
    const auto canonical = std::filesystem::canonical (folder.getFullPathName().toStdString(), error);
    return error ? folder.getFullPathName() : juce::String::fromUTF8 (canonical.c_str());
}

bool isSameOrInside (const juce::String& path, const juce::String& folder)
{
    // Compares path text: the "/" suffix keeps "/a/bc" from counting as inside "/a/b", and "/"
    // holds every path.
    return path == folder || folder == "/" || path.startsWith (folder + "/");
}

bool looksLikeBundle (const juce::String& folderName)
{
    // A dot followed by one or more ASCII letters or digits, e.g. "Kit.app"; a trailing dot, or a
    // suffix with a space or dash, does not match.
    if (! folderName.containsChar ('.'))
        return false;

    const auto extension = folderName.fromLastOccurrenceOf (".", false, false);
    return extension.isNotEmpty()
           && extension.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
}

bool isSkippedByWord (const juce::String& folderName)
{
    return hasAnyOf (wordsOf (folderName), folderSkipWords());
}

bool isPassedOver (const juce::String& folderName)
{
    // Such folders are passed over silently, unlike folders skipped by word, which are counted.
    return folderName.startsWithChar ('.') || looksLikeBundle (folderName);
}

juce::Array<juce::File> audioFilesIn (const juce::Array<juce::File>& entries)
{
    juce::Array<juce::File> files;

    for (const auto& file : entries)
        if (file.hasFileExtension ("wav;aif;aiff") && ! file.getFileName().startsWithChar ('.'))
            files.add (file);

    return files;
}

// Gives the most common category among the names and its count. Because of the strict >, ties go
// to the earliest in map order, e.g. 3 Kicks and 3 Snares names choose Kicks.
std::pair<juce::String, int> bestGuessByName (const juce::Array<juce::File>& files)
{
    std::map<juce::String, int> counts; // ordered by name: ties go to the first in byte order

    for (const auto& file : files)
    {
        const auto category = categoryFromSoundName (soundDisplayName (file.getFileName()));

        if (category.isNotEmpty())
            ++counts[category];
    }

    std::pair<juce::String, int> best { {}, 0 };

    for (const auto& [category, count] : counts)
        if (count > best.second)
            best = { category, count };

    return best;
}

class Reader
{
public:
    // With `firstSoundOnly`, the walk ends at the first sound it places and
    // the report is left incomplete.
    Reader (PackContents& c, bool firstSoundOnly)
        : contents (c)
        , stopAtFirstSound (firstSoundOnly)
    {
    }

    // Files are read before the depth check, so folders at depth deepestListedDepth + 1 still have
    // their files read, but nothing below them is visited.
    void visit (const juce::File& folder, int depth, bool insideOneShots)
    {
        const auto realPath = canonicalPath (folder);

        // Only the starting folder sets packPath, which isReachedByItsOwnPath measures against.
        if (depth == 0)
            packPath = realPath;

        // Each real folder is read once, however many links lead to it.
        if (! visited.insert (realPath).second)
            return;

        const auto listing = listFolder (folder);
        readFiles (folder, audioFilesIn (listing.files), insideOneShots);

        if (depth > deepestListedDepth || finished())
            return;

        // Once a folder's squashed name ends in "oneshots", every folder below it is flagged,
        // which lets a "drums" folder there be read by file name.
        const auto childrenInsideOneShots = insideOneShots || squashed (folder.getFileName()).endsWith ("oneshots");

        for (const auto& subfolder : listing.folders)
        {
            const auto name = subfolder.getFileName();

            if (isPassedOver (name))
                continue;

            if (isSkippedByWord (name))
            {
                ++contents.skippedFolders;
                continue;
            }

            // Only links are checked here; a plain subfolder is always visited, and the visited
            // set stops repeats.
            if (subfolder.isSymbolicLink())
            {
                const auto target = canonicalPath (subfolder);

                // A link to this folder or to one that holds it (its parent,
                // "/") would walk everything around the pack: never follow
                // one. A folder the walk reaches by its own path is read
                // there, under its own name, whichever path comes first.
                if (isSameOrInside (realPath, target) || isReachedByItsOwnPath (target))
                    continue;
            }

            visit (subfolder, depth + 1, childrenInsideOneShots);

            if (finished())
                return;
        }
    }

private:
    bool finished() const { return stopAtFirstSound && ! contents.sounds.empty(); }

    // True when the walk from the pack folder reaches this real folder
    // without following a link: it lies inside the pack, within the listed
    // depth, and no folder on the way is passed over or skipped.
    bool isReachedByItsOwnPath (const juce::String& target) const
    {
        if (target == packPath)
            return true;

        if (! isSameOrInside (target, packPath))
            return false;

        // Drops packPath and its separator; a packPath of "/" already ends in one. E.g. packPath
        // "/m/p" and target "/m/p/Kicks/Hard" give "Kicks/Hard", two names.
        const auto relative = target.substring (packPath.endsWithChar ('/') ? packPath.length() : packPath.length() + 1);
        const auto names = juce::StringArray::fromTokens (relative, "/", {});

        // A folder at depth d has d names, and the walk never visits a folder deeper than
        // deepestListedDepth + 1.
        if (names.size() > deepestListedDepth + 1)
            return false;

        return std::none_of (names.begin(), names.end(), [] (const juce::String& name)
                             { return isPassedOver (name) || isSkippedByWord (name); });
    }

    void readFiles (const juce::File& folder, const juce::Array<juce::File>& files, bool insideOneShots)
    {
        if (files.isEmpty())
            return;

        // The order of tests matters. Ambient words skip a file even under Foley, while Foley is
        // exempt from the tonal and chord tests, and a name with no words is kept.
        const auto shouldSkip = [this] (const juce::File& file, const juce::String& category)
        {
            const auto words = wordsOf (soundDisplayName (file.getFileName()));
            bool skip = false;

            if (words.isEmpty())
                skip = false;
            else if (hasAnyOf (words, ambientWords()))
                skip = true;
            else if (category == foleyFolder)
                skip = false;
            else if (hasAnyOf (words, tonalWords()))
                skip = true;
            else
                skip = std::any_of (words.begin(), words.end(), isChordName);

            if (skip)
                contents.skippedFiles.add (file);

            return skip;
        };

        const auto folderName = folder.getFileName();
        const auto alias = categoryFromFolderName (folderName);

        // An aliased folder places every file it does not skip under its alias, whatever the
        // file's name says, with byName false.
        if (alias.isNotEmpty())
        {
            for (const auto& file : files)
                if (! finished() && ! shouldSkip (file, alias))
                    addSound (alias, file, false);

            return;
        }

        const auto name = squashed (folderName);

        // No fallback is given, so files whose names give no category are reported as unread
        // files.
        if (name.endsWith ("oneshots") || (name == "drums" && insideOneShots))
            return readByName (files, {}, shouldSkip);

        // In a folder whose squashed name is "fxvox", files that name no category go to Vox.
        if (name == "fxvox")
            return readByName (files, "Vox", shouldSkip);

        const auto n = files.size();
        const auto [best, k] = bestGuessByName (files);

        // The folder is read by name when at least half its files name the most common category,
        // which also becomes the fallback. E.g. with 10 files, 5 Kicks names are read; 4 are
        // reported with the note "Kicks (4 of 10 names)".
        if (2 * k >= n)
            return readByName (files, best, shouldSkip);

        const auto note = k > 0 ? best + " (" + juce::String (k) + " of " + juce::String (n) + " names)" : juce::String();
        contents.unreadFolders.push_back ({ folder, n, note });
    }

    template <typename Filter>
    void readByName (const juce::Array<juce::File>& files, const juce::String& fallback, Filter&& filter)
    {
        for (const auto& file : files)
        {
            if (finished())
                return;

            auto category = categoryFromSoundName (soundDisplayName (file.getFileName()));

            // The filter sees the category from the name before any fallback is applied.
            if (filter (file, category))
                continue;

            if (category.isEmpty())
                category = fallback;

            if (category.isEmpty())
                contents.unreadFiles.push_back ({ file, 0, {} });
            else
                addSound (category, file, true);
        }
    }

    void addSound (const juce::String& category, const juce::File& file, bool byName)
    {
        // The id joins category and file name, so two files of one name placed in one category
        // share an id, and readPack keeps the first.
        contents.sounds.push_back ({ category + "/" + file.getFileName(), file, byName });
    }

    PackContents& contents;
    const bool stopAtFirstSound;
    juce::String packPath; // real path of the folder the walk started from
    std::set<juce::String> visited;
};
} // namespace

juce::String categoryFromFolderName (const juce::String& folderName)
{
    static const std::map<juce::String, juce::String> aliases {
        { "kick", "Kicks" },
        { "kicks", "Kicks" },
        { "snare", "Snares" },
        { "snares", "Snares" },
        { "snaresclaps", "Snares" },
        { "claps", "Snares" },
        { "hihat", "HiHats" },
        { "hihats", "HiHats" },
        { "hats", "HiHats" },
        { "perc", "Percussion" },
        { "percs", "Percussion" },
        { "percussion", "Percussion" },
        { "foley", "Foley" },
        { "foleytextures", "Foley" },
        { "fx", "FX" },
        { "sfx", "FX" },
        { "soundfx", "FX" },
        { "moviedialogue", "Movie Dialogue" },
        { "vox", "Vox" },
        { "vocals", "Vox" },
        { "extras", "Extras" },
    };

    // A name missing from the table gives an empty category, which sends readFiles to the file
    // names.
    const auto found = aliases.find (squashed (folderName));
    return found != aliases.end() ? found->second : juce::String();
}

PackContents readPack (const juce::File& folder)
{
    PackContents contents;
    // Identity comes from the folder name alone and is set even when the folder cannot be read.
    contents.identity = identifyPack (folder.getFileName());
    contents.folder = folder;

    if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
        return contents;

    Reader (contents, false).visit (folder, 0, false);

    auto found = std::move (contents.sounds);
    contents.sounds.clear();
    std::set<juce::String> seen;

    // Walk order decides between duplicates: the first sound with an id stays, and later ones go
    // to duplicates.
    for (auto& sound : found)
    {
        if (seen.insert (sound.id).second)
            contents.sounds.push_back (std::move (sound));
        else
            contents.duplicates.push_back (std::move (sound));
    }

    // Sort keys computed once per sound rather than once per comparison.
    struct Keyed
    {
        int category;
        juce::String displayName;
        PackSound sound;
    };

    std::vector<Keyed> keyed;
    keyed.reserve (contents.sounds.size());

    for (auto& sound : contents.sounds)
        keyed.push_back ({ categoryIndex (categoryOf (sound.id)), soundDisplayName (sound.file.getFileName()), std::move (sound) });

    // Sorts by categoryIndex first, then by display name ignoring case; stable_sort keeps walk
    // order for names that differ only in case.
    std::stable_sort (keyed.begin(), keyed.end(), [] (const Keyed& a, const Keyed& b)
                      {
        if (a.category != b.category)
            return a.category < b.category;

        return a.displayName.compareIgnoreCase (b.displayName) < 0; });

    contents.sounds.clear();

    for (auto& k : keyed)
        contents.sounds.push_back (std::move (k.sound));

    return contents;
}

bool holdsSound (const juce::File& folder)
{
    if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
        return false;

    PackContents contents;
    // Because the walk ends at the first placed sound, this costs only the listings read up to
    // that sound.
    Reader (contents, true).visit (folder, 0, false);
    return ! contents.sounds.empty();
}

} // namespace library
