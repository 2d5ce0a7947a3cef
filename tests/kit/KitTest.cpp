/*
 * Pins the behaviour of the kit module's free functions: pad names and home slots over the 32
 * pads, kit equality, category lookup in a pack, the pack-id seed hash, and how defaultKit builds
 * a kit. Packs are built in memory by fixtures::fillPack from ids of the form
 * "<category>/<name>.<ext>" and handed to defaultKit, whose result is checked pad by pad. The
 * "vol8" and "starter" packs take their pads from fixed tables. A pack with another id, here
 * "vol3", is filled by a seeded draw that must repeat exactly, and an empty pack yields an empty
 * kit under any id.
 */
#include <kit/Kit.h>

#include <gtest/gtest.h>
#include <support/MemoryPack.h>
#include <support/Printers.h>

#include <cmath>
#include <limits>
#include <set>

namespace
{
namespace kittest
{
using namespace kit;

namespace
{
// Decodes the bytes as UTF-8, so the seed cases can hold multi-byte and malformed sequences rather
// than plain ASCII text.
juce::String utf8 (const char* bytes)
{
    return juce::String (juce::CharPointer_UTF8 (bytes));
}

// Copies the per-pad sound ids in pad order, so a whole kit compares in one EXPECT_EQ and prints
// readably when it fails.
juce::StringArray soundsOf (const Kit& k)
{
    juce::StringArray sounds;

    for (const auto& id : k.sounds)
        sounds.add (id);

    return sounds;
}

// A pack with every sound a default-kit table names, each filed as
// "<category>/<display name>.wav", after a few sounds no row names.
juce::StringArray tableSounds (const DefaultPadTable& table)
{
    // These distractors share categories with the table rows, so the table test only passes if
    // defaultKit matches rows by name rather than taking any sound of the category.
    juce::StringArray ids { "Kicks/Kick Other.wav", "HiHats/Hat Open Other.wav", "Foley/Foley Other.wav" };

    // Builds each row's id in the same "<category>/<displayName>.wav" form that
    // DefaultKitPlacesTheTableSounds expects on row.pad.
    for (const auto& row : table)
        ids.add (juce::String (row.category) + "/" + row.displayName + ".wav");

    return ids;
}

// Four of each of the categories the pads' home slots name.
const juce::StringArray smallPack {
    "Kicks/Kick 1.wav",
    "Kicks/Kick 2.wav",
    "Kicks/Kick 3.wav",
    "Kicks/Kick 4.wav",
    "Snares/Snare 1.wav",
    "Snares/Snare 2.wav",
    "Snares/Clap 1.wav",
    "Snares/Clap 2.wav",
    "HiHats/Hat 1.wav",
    "HiHats/Hat 2.wav",
    "HiHats/Hat Open 1.wav",
    "HiHats/Hat Open 2.wav",
    "Percussion/Shaker 1.wav",
    "Percussion/Shaker 2.wav",
    "Percussion/Tom 1.wav",
    "Percussion/Tom 2.wav",
    "Foley/Foley 1.wav",
    "Foley/Foley 2.wav",
    "Foley/Foley 3.wav",
    "Foley/Foley 4.wav"
};
} // namespace

// Two banks of 16, each named by a letter and a 1-based two-digit number: pad 9 gives "A10" and
// pad 16 gives "B01". Anything outside 0..31, including both int extremes, gives an empty name.
TEST (Kit, PadNames)
{
    struct Case
    {
        int pad;
        const char* name;
    };

    const Case cases[] = {
        { 0, "A01" },
        { 9, "A10" },
        { 15, "A16" },
        { 16, "B01" },
        { 31, "B16" },
        { -1, "" },
        { 32, "" },
        { std::numeric_limits<int>::min(), "" },
        { std::numeric_limits<int>::max(), "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (padName (c.pad), c.name) << c.pad;
}

// The cases fit a four-column cycle on bank A: pad 12 is a kick like pad 0, and pad 15 is an open
// hat like pad 3. Bank B holds Percussion on 16..23 and Foley on 24..31. Out-of-range pads get an
// empty category and no open-hat flag.
TEST (Kit, HomeSlots)
{
    struct Case
    {
        int pad;
        const char* category;
        bool openHat;
    };

    const Case cases[] = {
        { 0, "Kicks", false },
        { 1, "Snares", false },
        { 2, "HiHats", false },
        { 3, "HiHats", true },
        { 12, "Kicks", false },
        { 15, "HiHats", true },
        { 16, "Percussion", false },
        { 23, "Percussion", false },
        { 24, "Foley", false },
        { 31, "Foley", false },
        { -1, "", false },
        { 32, "", false },
        { std::numeric_limits<int>::min(), "", false },
    };

    for (const auto& c : cases)
    {
        const auto slot = homeSlot (c.pad);
        EXPECT_EQ (slot.category, c.category) << c.pad;
        EXPECT_EQ (slot.openHat, c.openHat) << c.pad;
    }
}

TEST (Kit, SamenessComparesSoundIdsOnly)
{
    // A default kit has every sound empty, no pad locked and "vol8" as its pack.
    const Kit empty;
    EXPECT_TRUE (std::all_of (empty.sounds.begin(), empty.sounds.end(), [] (auto& s)
                              { return s.isEmpty(); }));
    EXPECT_TRUE (std::none_of (empty.locked.begin(), empty.locked.end(), [] (bool b)
                               { return b; }));
    EXPECT_EQ (empty.packId, "vol8");

    auto a = empty;
    a.sounds[5] = "Kicks/Kick 1.wav";
    auto b = a;
    b.locked[5] = true;
    b.packId = "vol3";
    EXPECT_TRUE (a == b);

    b.sounds[5] = "Kicks/kick 1.wav";
    EXPECT_TRUE (a != b);
}

// The flag filters every category, not just hats. Asking for open sounds among "Kicks" fails
// because a kick is never an open hat, and a closed-hat query fails when the pack's only hat is
// open.
TEST (Kit, HasSoundsLooksForTheWantedKindOfHat)
{
    library::Pack pack;
    fixtures::fillPack (pack, "vol3", { "HiHats/Hat Open 1.wav", "Kicks/Kick 1.wav" });

    EXPECT_TRUE (hasSounds (pack, "HiHats", true));
    EXPECT_FALSE (hasSounds (pack, "HiHats", false));
    EXPECT_TRUE (hasSounds (pack, "Kicks", false));
    EXPECT_FALSE (hasSounds (pack, "Kicks", true));
    EXPECT_FALSE (hasSounds (pack, "Foley", false));
}

// "vol8" maps straight to 8 instead of being hashed. Every other id is hashed over its code
// points, so the multi-byte cases pin the decoding as well as the hash.
TEST (Kit, SeedsHashCodePointsNotBytes)
{
    struct Case
    {
        juce::String id;
        juce::uint64 seed;
    };

    const Case cases[] = {
        { "vol8", 8 },
        { "", 0x4bf29ce484222325 },
        { "a", 0x2f63dc4c8601ec8c }, // FNV-1a reference values with the top bit cleared
        { "foobar", 0x05944171f73967e8 },
        { "starter", 0x473304e2fbea0ff4 },
        { utf8 ("vol\xe2\x82\xac"
                "8"),
          0x0bce6482f6fe8e8e }, // one code point, three bytes
        { utf8 ("\xf0\x9f\x98\x80"), 0x3115bd4c88e32ddf },
        { utf8 ("\xff"
                "ab"),
          0x62fa5aa78267404b }, // a bad byte counts as U+FFFD
        { utf8 ("\xe2\x82"
                "x"),
          0x7f494209cd199750 }, // so does a cut-off sequence
    };

    for (const auto& c : cases)
        EXPECT_EQ ((juce::uint64) defaultKitSeed (c.id), c.seed) << c.id;
}

TEST (Kit, DefaultKitTablesMatchTheirSlots)
{
    // Runs the same consistency checks over both fixed tables, which line up one row per pad.
    for (const auto* table : { &vol8Favourites(), &starterPads() })
    {
        std::set<juce::String> names;

        for (int pad = 0; pad < numPads; ++pad)
        {
            const auto& row = (*table)[(size_t) pad];
            const auto id = juce::String (row.category) + "/" + row.displayName + ".wav";

            EXPECT_EQ (row.pad, pad);
            EXPECT_EQ (library::categoryFromSoundName (row.displayName), juce::String (row.category)) << id;
            // Each row's open-hat status, read from its built id, must agree with its pad's home
            // slot.
            EXPECT_EQ (library::isOpenHat (id), homeSlot (pad).openHat) << id;
            EXPECT_EQ (library::soundDisplayName (row.displayName), row.displayName) << id;
            // insert().second is false on a repeat, so two display names that differ only in case
            // fail here.
            EXPECT_TRUE (names.insert (juce::String (row.displayName).toLowerCase()).second) << id;

            // Only the vol8 table departs from the home slots: its pads 24..27 hold Percussion
            // instead of Foley.
            const auto percussionOnFoleyPads = table == &vol8Favourites() && pad >= 24 && pad < 28;
            EXPECT_EQ (juce::String (row.category), percussionOnFoleyPads ? "Percussion" : homeSlot (pad).category) << id;
        }
    }
}

// With every table sound present, each row lands on its pad, the kit takes the pack's id, and
// nothing comes back locked.
TEST (Kit, DefaultKitPlacesTheTableSounds)
{
    struct Case
    {
        const char* packId;
        const DefaultPadTable& table;
    };

    const Case cases[] = { { "vol8", vol8Favourites() }, { "starter", starterPads() } };

    for (const auto& c : cases)
    {
        library::Pack pack;
        fixtures::fillPack (pack, c.packId, tableSounds (c.table));

        const auto k = defaultKit (pack);

        EXPECT_EQ (k.packId, c.packId);

        for (const auto& row : c.table)
            EXPECT_EQ (k.sounds[(size_t) row.pad], juce::String (row.category) + "/" + row.displayName + ".wav") << c.packId;

        EXPECT_TRUE (std::none_of (k.locked.begin(), k.locked.end(), [] (bool b)
                                   { return b; }));
    }
}

TEST (Kit, Vol8FavouritesPutPercussionOnFoleyPads)
{
    library::Pack pack;
    fixtures::fillPack (pack, "vol8", tableSounds (vol8Favourites()));
    const auto k = defaultKit (pack);

    for (int pad = 24; pad < 28; ++pad)
        EXPECT_EQ (library::categoryOf (k.sounds[(size_t) pad]), "Percussion") << pad;
}

// All three are kicks, and the table's pad-0 name is matched without regard to case or a leading
// tag. The tagged .aif, listed before the exact spelling, is the one chosen. "Kick Dusty Two" is a
// longer name and does not match.
TEST (Kit, DefaultKitMatchesDisplayNamesIgnoringCaseAndMakerTag)
{
    library::Pack pack;
    fixtures::fillPack (pack, "vol8", { "Kicks/Kick Dusty Two.wav", "Kicks/Q.Zan - KICK dusty.aif", "Kicks/Kick Dusty.wav" });

    EXPECT_EQ (defaultKit (pack).sounds[0], "Kicks/Q.Zan - KICK dusty.aif");
}

TEST (Kit, DefaultKitFillsUnmatchedPadsWithSoundsNotYetTaken)
{
    // "Kick Dusty" is on pad 0 by name; pads 4, 8 and 12 get the others.
    library::Pack pack;
    fixtures::fillPack (pack, "vol8", { "Kicks/Kick A.wav", "Kicks/Kick B.wav", "Kicks/Kick Dusty.wav", "Kicks/Kick C.wav" });
    // The remaining kicks each land once on pads 4, 8 and 12, but their order is not pinned, so
    // they compare as a set.
    const auto k = defaultKit (pack);

    EXPECT_EQ (k.sounds[0], "Kicks/Kick Dusty.wav");
    const std::set<juce::String> others { k.sounds[4], k.sounds[8], k.sounds[12] };
    EXPECT_EQ (others, (std::set<juce::String> { "Kicks/Kick A.wav", "Kicks/Kick B.wav", "Kicks/Kick C.wav" }));
}

// The pinned kit shows each category's sounds used once before any repeats. The two closed hats
// recur across pads 2, 6, 10 and 14, "Shaker 1" fills pads 20..23 once the four percussion sounds
// are used, and Foley repeats on 28..31.
TEST (Kit, DefaultKitOfAnyOtherPackComesFromTheSeededDraw)
{
    library::Pack pack;
    fixtures::fillPack (pack, "vol3", smallPack);

    // Pinned (and checked against a separate model of the seed, the
    // generator and the pick): the same pack content must give this kit on
    // every run and machine.
    const juce::StringArray expected {
        "Kicks/Kick 1.wav",
        "Snares/Snare 2.wav",
        "HiHats/Hat 2.wav",
        "HiHats/Hat Open 1.wav",
        "Kicks/Kick 2.wav",
        "Snares/Snare 1.wav",
        "HiHats/Hat 1.wav",
        "HiHats/Hat Open 2.wav",
        "Kicks/Kick 3.wav",
        "Snares/Clap 2.wav",
        "HiHats/Hat 2.wav",
        "HiHats/Hat Open 1.wav",
        "Kicks/Kick 4.wav",
        "Snares/Clap 1.wav",
        "HiHats/Hat 2.wav",
        "HiHats/Hat Open 2.wav",
        "Percussion/Shaker 2.wav",
        "Percussion/Tom 2.wav",
        "Percussion/Shaker 1.wav",
        "Percussion/Tom 1.wav",
        "Percussion/Shaker 1.wav",
        "Percussion/Shaker 1.wav",
        "Percussion/Shaker 1.wav",
        "Percussion/Shaker 1.wav",
        "Foley/Foley 4.wav",
        "Foley/Foley 2.wav",
        "Foley/Foley 1.wav",
        "Foley/Foley 3.wav",
        "Foley/Foley 2.wav",
        "Foley/Foley 2.wav",
        "Foley/Foley 2.wav",
        "Foley/Foley 4.wav"
    };

    EXPECT_EQ (soundsOf (defaultKit (pack)), expected);
    // Two fresh calls must agree, so the draw depends only on the pack and its id, never on
    // leftover generator state.
    EXPECT_EQ (soundsOf (defaultKit (pack)), soundsOf (defaultKit (pack)));
}

TEST (Kit, DefaultKitOfAnEmptyPackIsEmpty)
{
    // The empty id is included to show that even an unnamed empty pack gives a blank kit.
    for (const auto* id : { "vol8", "starter", "vol2", "" })
    {
        library::Pack pack;
        fixtures::fillPack (pack, id, {});
        const auto k = defaultKit (pack);

        // Equality ignores packId, so the id is checked on its own line: it is the pack's, not the
        // default "vol8".
        EXPECT_EQ (k, Kit()) << id;
        EXPECT_EQ (k.packId, id);
        EXPECT_TRUE (std::none_of (k.locked.begin(), k.locked.end(), [] (bool b)
                                   { return b; }));
    }
}
} // namespace kittest
} // namespace
