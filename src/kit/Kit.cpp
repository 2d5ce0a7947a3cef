#include "Kit.h"

#include "Shuffle.h"

#include <cstring>

namespace kit
{
namespace
{
const juce::Identifier packKey { "pack" };
const juce::Identifier padType { "Pad" };
const juce::Identifier indexKey { "index" };
const juce::Identifier soundKey { "sound" };
const juce::Identifier lockedKey { "locked" };

constexpr juce::int64 vol8Seed = 8;
constexpr juce::uint64 fnvOffsetBasis = 0xcbf29ce484222325ull;
constexpr juce::uint64 fnvPrime = 0x100000001b3ull;
constexpr juce::uint32 replacementCharacter = 0xfffd;

// Calls `visit` with each code point of the string's UTF-8 bytes. A juce::String
// may hold bytes that are not valid UTF-8; as the Unicode standard recommends,
// each maximal ill-formed subpart counts as one U+FFFD, so the result is the
// same as any conforming decoder's.
template <typename Visit>
void forEachCodePoint (const juce::String& text, Visit&& visit)
{
    const auto* bytes = reinterpret_cast<const juce::uint8*> (text.toRawUTF8());
    const auto size = std::strlen (text.toRawUTF8());
    size_t i = 0;

    while (i < size)
    {
        const auto lead = bytes[i++];

        if (lead < 0x80)
        {
            visit ((juce::uint32) lead);
            continue;
        }

        int trailing = 0;
        juce::uint32 codePoint = 0;
        // The range the first trailing byte must fall in; it rules out
        // overlong forms, surrogates and values above U+10FFFF.
        juce::uint8 low = 0x80, high = 0xbf;

        if (lead >= 0xc2 && lead <= 0xdf)
        {
            trailing = 1;
            codePoint = lead & 0x1fu;
        }
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            trailing = 2;
            codePoint = lead & 0x0fu;
            low = lead == 0xe0 ? 0xa0 : 0x80;
            high = lead == 0xed ? 0x9f : 0xbf;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            trailing = 3;
            codePoint = lead & 0x07u;
            low = lead == 0xf0 ? 0x90 : 0x80;
            high = lead == 0xf4 ? 0x8f : 0xbf;
        }
        else
        {
            visit (replacementCharacter);
            continue;
        }

        auto wellFormed = true;

        for (int k = 0; k < trailing; ++k)
        {
            if (i >= size || bytes[i] < low || bytes[i] > high)
            {
                wellFormed = false;
                break;
            }

            codePoint = (codePoint << 6) | (bytes[i++] & 0x3fu);
            low = 0x80;
            high = 0xbf;
        }

        visit (wellFormed ? codePoint : replacementCharacter);
    }
}

// The integer at the start of a text, read as the framework reads it (leading
// blanks, an optional "-", then digits), with its size capped at `limit`: a long
// run of digits neither overflows nor wraps around onto a small number.
int leadingInteger (const juce::String& text, int limit)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const auto negative = *p == '-';

    if (negative)
        ++p;

    int value = 0;

    for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
        value = juce::jmin (value * 10 + (int) (c - '0'), limit);

    return negative ? -value : value;
}

// The pad a child of a kit tree names, or -1. Trees come from files and hosts:
// a number too big for an int or a non-finite one is refused here rather than
// converted, which would wrap it onto a real pad or be undefined.
int padIndexOf (const juce::var& value)
{
    if (value.isInt() || value.isBool())
        return (int) value;

    if (value.isInt64())
    {
        const auto index = (juce::int64) value;
        return index >= 0 && index < numPads ? (int) index : -1;
    }

    if (value.isDouble())
    {
        const auto index = (double) value;
        return index > -1.0 && index < (double) numPads ? (int) index : -1;
    }

    if (value.isString())
        return leadingInteger (value.toString(), numPads);

    return -1;
}

bool lockFlagOf (const juce::var& value)
{
    if (! value.isString())
        return (bool) value;

    const auto text = value.toString().trim();
    return leadingInteger (text, 1) != 0 || text.equalsIgnoreCase ("true") || text.equalsIgnoreCase ("yes");
}

// A quick test that passes every text that contains `asciiWord` ignoring case,
// and fails most that do not. Letters outside ASCII count as matching any
// letter: whether one equals an ASCII letter ignoring case depends on the
// locale's case tables, which only the full comparison consults.
bool mayContainIgnoringCase (const juce::String& text, const char* asciiWord)
{
    const auto fold = [] (juce::juce_wchar c)
    { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    const auto wordLength = std::strlen (asciiWord);

    for (auto start = text.getCharPointer(); ! start.isEmpty(); ++start)
    {
        auto p = start;
        size_t matched = 0;

        for (; matched < wordLength && ! p.isEmpty(); ++matched, ++p)
        {
            const auto c = *p;

            if (c < 128 && fold (c) != fold ((juce::juce_wchar) (unsigned char) asciiWord[matched]))
                break;
        }

        if (matched == wordLength)
            return true;
    }

    return false;
}

// The first sound of the category whose display name matches, ignoring case.
juce::String findByDisplayName (const library::Pack& pack, const DefaultPad& row)
{
    // The display name is a part of the id, so ids that do not contain it
    // anywhere are passed over before working it out.
    if (const auto category = pack.getCategory (row.category))
        for (const auto& id : category->sounds)
            if (mayContainIgnoringCase (id, row.displayName)
                && library::soundDisplayName (library::fileNameOf (id)).equalsIgnoreCase (row.displayName))
                return id;

    return {};
}
} // namespace

bool operator== (const Kit& a, const Kit& b)
{
    return a.sounds == b.sounds;
}

bool operator!= (const Kit& a, const Kit& b)
{
    return ! (a == b);
}

juce::String padName (int pad)
{
    if (! isValidPad (pad))
        return {};

    const auto bank = (juce::juce_wchar) ('A' + pad / padsPerBank);
    return juce::String::charToString (bank) + juce::String (pad % padsPerBank + 1).paddedLeft ('0', 2);
}

HomeSlot homeSlot (int pad)
{
    static const juce::StringArray columns { "Kicks", "Snares", "HiHats", "HiHats" };
    constexpr int openHatColumn = 3;

    if (! isValidPad (pad))
        return {};

    if (pad < padsPerBank)
        return { columns[pad % columns.size()], pad % columns.size() == openHatColumn };

    return { pad % padsPerBank < 8 ? "Percussion" : "Foley", false };
}

bool isOpenHat (const juce::String& soundId)
{
    // The display name that the open-hat rule reads is a part of the id: an
    // id without "open" anywhere is no open hat, and most ids are not.
    return mayContainIgnoringCase (soundId, "open") && library::isOpenHat (soundId);
}

bool hasSounds (const library::Pack& pack, const juce::String& category, bool openHat)
{
    if (const auto found = pack.getCategory (category))
        for (const auto& id : found->sounds)
            if (isOpenHat (id) == openHat)
                return true;

    return false;
}

// The display names are our own: the sounds a producer would reach for first.
// Each name also sorts into its row's category by its own words, and names in
// the open-hat column (pads 3, 7, 11, 15) say "Open" while no other does, so
// a pack made to match these tables files every sound where the row looks.
const DefaultPadTable& vol8Favourites()
{
    static const DefaultPadTable table { {
        { 0, "Kicks", "Kick Dusty" },
        { 1, "Snares", "Snare Crusty" },
        { 2, "HiHats", "Hat Tape Closed" },
        { 3, "HiHats", "Hat Open Airy" },
        { 4, "Kicks", "Kick Warm Tape" },
        { 5, "Snares", "Clap Vinyl" },
        { 6, "HiHats", "Hat Tick" },
        { 7, "HiHats", "Hat Open Sizzle" },
        { 8, "Kicks", "Kick Boom Low" },
        { 9, "Snares", "Snare Rim Dry" },
        { 10, "HiHats", "Hat Shuffle" },
        { 11, "HiHats", "Hat Open Loose" },
        { 12, "Kicks", "Kick Thump" },
        { 13, "Snares", "Snare Brushed" },
        { 14, "HiHats", "Hat Crisp" },
        { 15, "HiHats", "Hat Open Wash" },
        { 16, "Percussion", "Shaker Soft" },
        { 17, "Percussion", "Conga High" },
        { 18, "Percussion", "Conga Low" },
        { 19, "Percussion", "Tom Dusty" },
        { 20, "Percussion", "Cowbell Lofi" },
        { 21, "Percussion", "Tamb Hit" },
        { 22, "Percussion", "Clave Wood" },
        { 23, "Percussion", "Bongo Slap" },
        { 24, "Percussion", "Perc Bottle" },
        { 25, "Percussion", "Perc Glass Tap" },
        { 26, "Percussion", "Snap Finger" },
        { 27, "Percussion", "Triangle Ting" },
        { 28, "Foley", "Foley Keys" },
        { 29, "Foley", "Foley Paper Crunch" },
        { 30, "Foley", "Foley Coin Drop" },
        { 31, "Foley", "Foley Door Knock" },
    } };

    return table;
}

const DefaultPadTable& starterPads()
{
    static const DefaultPadTable table { {
        { 0, "Kicks", "Kick Punchy" },
        { 1, "Snares", "Snare Classic" },
        { 2, "HiHats", "Hat Closed" },
        { 3, "HiHats", "Hat Open" },
        { 4, "Kicks", "Kick Round" },
        { 5, "Snares", "Clap Tight" },
        { 6, "HiHats", "Hat Pedal" },
        { 7, "HiHats", "Hat Open Long" },
        { 8, "Kicks", "Kick Sub" },
        { 9, "Snares", "Snare Fat" },
        { 10, "HiHats", "Hat Bright" },
        { 11, "HiHats", "Hat Open Bright" },
        { 12, "Kicks", "Kick Short" },
        { 13, "Snares", "Rimshot Wood" },
        { 14, "HiHats", "Hat Short" },
        { 15, "HiHats", "Hat Open Short" },
        { 16, "Percussion", "Shaker" },
        { 17, "Percussion", "Tambourine" },
        { 18, "Percussion", "Cowbell" },
        { 19, "Percussion", "Conga" },
        { 20, "Percussion", "Bongo" },
        { 21, "Percussion", "Tom High" },
        { 22, "Percussion", "Tom Low" },
        { 23, "Percussion", "Clave" },
        { 24, "Foley", "Foley Bottle Clink" },
        { 25, "Foley", "Foley Paper Rustle" },
        { 26, "Foley", "Foley Table Tap" },
        { 27, "Foley", "Foley Chair Scrape" },
        { 28, "Foley", "Foley Pen Click" },
        { 29, "Foley", "Foley Book Thud" },
        { 30, "Foley", "Foley Zipper" },
        { 31, "Foley", "Foley Cork Pop" },
    } };

    return table;
}

juce::int64 defaultKitSeed (const juce::String& packId)
{
    if (packId == library::vol8PackId)
        return vol8Seed;

    auto hash = fnvOffsetBasis;

    forEachCodePoint (packId, [&hash] (juce::uint32 codePoint)
                      {
                          hash ^= codePoint;
                          hash *= fnvPrime; });

    return (juce::int64) (hash & 0x7fffffffffffffffull);
}

Kit defaultKit (const library::Pack& pack)
{
    Kit kit;
    kit.packId = pack.getId();

    const DefaultPadTable* table = nullptr;

    if (kit.packId == library::vol8PackId)
        table = &vol8Favourites();
    else if (kit.packId == library::starterPackId)
        table = &starterPads();

    if (table != nullptr)
        for (const auto& row : *table)
            kit.sounds[(size_t) row.pad] = findByDisplayName (pack, row);

    // Pads fill in order from the kit as filled so far, so later pads prefer
    // sounds that earlier ones did not take.
    juce::Random random (defaultKitSeed (kit.packId));

    for (int pad = 0; pad < numPads; ++pad)
        if (kit.sounds[(size_t) pad].isEmpty())
            kit.sounds[(size_t) pad] = randomSound (kit, pad, pack, random, {});

    return kit;
}

juce::ValueTree toValueTree (const Kit& kit)
{
    juce::ValueTree tree (treeType);
    tree.setProperty (packKey, kit.packId, nullptr);

    for (int pad = 0; pad < numPads; ++pad)
        tree.appendChild (juce::ValueTree (padType,
                                           { { indexKey, pad },
                                             { soundKey, kit.sounds[(size_t) pad] },
                                             { lockedKey, kit.locked[(size_t) pad] } }),
                          nullptr);

    return tree;
}

juce::String packIdOf (const juce::ValueTree& tree)
{
    if (! tree.isValid() || ! tree.hasProperty (packKey))
        return library::vol8PackId;

    return tree[packKey].toString();
}

Kit fromValueTree (const juce::ValueTree& tree, const library::Pack& pack)
{
    auto kit = defaultKit (pack);

    for (const auto& child : tree)
    {
        if (! child.hasType (padType))
            continue;

        const auto pad = padIndexOf (child[indexKey]);

        if (! isValidPad (pad))
            continue;

        const auto sound = child[soundKey].toString();
        kit.sounds[(size_t) pad] = pack.contains (sound) ? sound : juce::String();
        kit.locked[(size_t) pad] = lockFlagOf (child[lockedKey]);
    }

    return kit;
}

bool namesSound (const juce::ValueTree& tree)
{
    for (const auto& child : tree)
        if (child.hasType (padType) && isValidPad (padIndexOf (child[indexKey])) && child[soundKey].toString().isNotEmpty())
            return true;

    return false;
}

} // namespace kit
