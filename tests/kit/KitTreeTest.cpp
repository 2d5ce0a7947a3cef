/*
 * Tests the kit's ValueTree form. toValueTree writes a "Kit" tree with a "pack" property and one
 * "Pad" child per pad holding index, sound and locked. fromValueTree reads such a tree against a
 * library pack, starting from defaultKit(pack) and overwriting pads named by valid "Pad" children.
 * The fixture fills an in-memory "vol3" pack and keeps that default kit as the fallback from which
 * each expected kit is derived. The cases pin how malformed indexes, sounds and lock flags read,
 * that a later duplicate pad wins, and that the pack id comes from the pack rather than the tree.
 */
#include <kit/Kit.h>

#include <gtest/gtest.h>
#include <support/MemoryPack.h>
#include <support/Printers.h>

#include <limits>

namespace
{
namespace kittreetest
{
using namespace kit;

namespace
{
// "FX/Riser.wav" belongs to no home-slot category yet is in the pack, so a read pad can hold it.
// pad() uses it as its default sound.
const juce::StringArray packSounds {
    "Kicks/Kick 1.wav",
    "Kicks/Kick 2.wav",
    "Snares/Snare 1.wav",
    "HiHats/Hat 1.wav",
    "HiHats/Hat Open 1.wav",
    "Percussion/Tom 1.wav",
    "Foley/Foley 1.wav",
    "FX/Riser.wav"
};

struct TreeTest : ::testing::Test
{
    TreeTest()
    {
        fixtures::fillPack (pack, "vol3", packSounds);
        fallback = defaultKit (pack);
    }

    // A kit tree holding only the given children.
    static juce::ValueTree kitTree (std::initializer_list<juce::ValueTree> children)
    {
        // Sets "pack" as a written tree would, although fromValueTree ignores it (see
        // TreePackIsNotReadBack).
        juce::ValueTree tree (treeType, { { "pack", "vol3" } });

        for (const auto& child : children)
            tree.appendChild (child, nullptr);

        return tree;
    }

    // A void var leaves that property out, so callers can test a missing index, sound or lock. The
    // defaults give a locked Riser pad, letting a test vary just one property.
    static juce::ValueTree pad (const juce::var& index, const juce::var& sound = "FX/Riser.wav", const juce::var& locked = true)
    {
        juce::ValueTree child ("Pad");
        const std::pair<const char*, juce::var> properties[] = { { "index", index }, { "sound", sound }, { "locked", locked } };

        for (const auto& [key, value] : properties)
            if (! value.isVoid())
                child.setProperty (key, value, nullptr);

        return child;
    }

    library::Pack pack;
    Kit fallback;
};

// The default kit with `sound` and `locked` on one pad.
Kit withPad (Kit k, int index, const juce::String& sound, bool locked)
{
    k.sounds[(size_t) index] = sound;
    k.locked[(size_t) index] = locked;
    return k;
}

// Compares lock flags and packId too, which Kit's == ignores, and names the failing pad.
void expectSameKit (const Kit& actual, const Kit& expected, const juce::String& context)
{
    for (size_t i = 0; i < (size_t) numPads; ++i)
    {
        EXPECT_EQ (actual.sounds[i], expected.sounds[i]) << context << " pad " << (int) i;
        EXPECT_EQ (actual.locked[i], expected.locked[i]) << context << " pad " << (int) i;
    }

    EXPECT_EQ (actual.packId, expected.packId) << context;
}

// Kick 2 sits on two pads, pad 7 is locked while empty, and pad 31 holds a non-home category, so a
// round trip must keep duplicates, locks without sounds and FX.
Kit sampleKit()
{
    Kit k;
    k.packId = "vol5"; // not read back: the pack decides
    k.sounds[0] = "Kicks/Kick 2.wav";
    k.sounds[3] = "HiHats/Hat Open 1.wav";
    k.sounds[20] = "Kicks/Kick 2.wav";
    k.sounds[31] = "FX/Riser.wav";
    k.locked[0] = k.locked[7] = k.locked[31] = true;
    return k;
}
} // namespace

TEST_F (TreeTest, TreeFormHoldsThirtyTwoPadsInOrder)
{
    const auto tree = toValueTree (sampleKit());

    EXPECT_EQ (tree.getType(), treeType);
    EXPECT_EQ (tree.getType().toString(), "Kit");
    EXPECT_EQ (tree["pack"].toString(), "vol5");
    // ASSERT stops here, because the loop below indexes children by pad number.
    ASSERT_EQ (tree.getNumChildren(), numPads);

    for (int i = 0; i < numPads; ++i)
    {
        const auto child = tree.getChild (i);
        EXPECT_EQ (child.getType().toString(), "Pad");
        // Exactly three properties in a fixed order, with index stored as an int and locked as a
        // bool.
        ASSERT_EQ (child.getNumProperties(), 3);
        EXPECT_EQ (child.getPropertyName (0).toString(), "index");
        EXPECT_EQ (child.getPropertyName (1).toString(), "sound");
        EXPECT_EQ (child.getPropertyName (2).toString(), "locked");
        EXPECT_TRUE (child["index"].isInt());
        EXPECT_TRUE (child["locked"].isBool());
        EXPECT_EQ ((int) child["index"], i);
    }

    // In XML a bool lock is written as 0 or 1; pad 3 is unlocked and pad 31 locked.
    EXPECT_EQ (tree.getChild (3).createXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               "<Pad index=\"3\" sound=\"HiHats/Hat Open 1.wav\" locked=\"0\"/>");
    EXPECT_EQ (tree.getChild (31).createXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               "<Pad index=\"31\" sound=\"FX/Riser.wav\" locked=\"1\"/>");
}

TEST_F (TreeTest, RoundTripsThroughTreeAndXml)
{
    const auto original = sampleKit();
    auto expected = original;
    // The expected packId is the pack's "vol3", not the "vol5" written into the tree.
    expected.packId = "vol3";

    const auto tree = toValueTree (original);
    expectSameKit (fromValueTree (tree, pack), expected, "tree");

    // After XML every property comes back as a string, so this pass checks that indexes and locks
    // are parsed from text.
    const auto xml = tree.createXml()->toString();
    expectSameKit (fromValueTree (juce::ValueTree::fromXml (xml), pack), expected, "xml");
}

TEST_F (TreeTest, PackIdOfTree)
{
    // packIdOf reads the raw property. A missing property or an invalid tree gives "vol8", an
    // empty value stays empty, and a number turns into its text.
    EXPECT_EQ (packIdOf (toValueTree (sampleKit())), "vol5");
    EXPECT_EQ (packIdOf (juce::ValueTree (treeType)), "vol8");
    EXPECT_EQ (packIdOf (juce::ValueTree()), "vol8");
    EXPECT_EQ (packIdOf (juce::ValueTree (treeType, { { "pack", "" } })), "");
    EXPECT_EQ (packIdOf (juce::ValueTree (treeType, { { "pack", 7 } })), "7");
}

TEST_F (TreeTest, InvalidOrEmptyTreeReadsAsTheDefaultKit)
{
    // With no usable pad the result is exactly the fallback kit.
    expectSameKit (fromValueTree (juce::ValueTree(), pack), fallback, "invalid");
    expectSameKit (fromValueTree (juce::ValueTree (treeType), pack), fallback, "no pads");
}

// Only indexes that read as 0..31 are applied. Wide ints, out-of-range strings, non-finite or huge
// doubles, arrays and binary blocks are all skipped. For example, 0x100000003 cut to 32 bits would
// be 3.
TEST_F (TreeTest, PadIndexesOutsideThePadsAreSkipped)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();

    // Each of these would land on a real pad (or be undefined) if converted
    // the plain way.
    const juce::var refused[] = {
        32,
        -1,
        juce::var(),
        juce::var (std::numeric_limits<int>::min()),
        juce::var ((juce::int64) 0x100000003),
        juce::var ((juce::int64) -0xffffffffLL),
        "32",
        "-1",
        "4294967299",
        "-2147483648",
        "99999999999999999999999",
        nan,
        inf,
        -inf,
        1.0e300,
        32.0,
        -1.0,
        juce::var (juce::Array<juce::var> { 3 }),
        juce::var (juce::MemoryBlock ("\x03", 1)),
    };

    for (const auto& index : refused)
        expectSameKit (fromValueTree (kitTree ({ pad (index) }), pack), fallback, "index " + index.toString());
}

// Indexes are read leniently. Leading spaces are skipped, trailing text ends the number ("7th"
// gives 7), "-0" gives 0, doubles truncate (3.7 gives 3), and true reads as 1.
TEST_F (TreeTest, PadIndexesReadLikeTheFramework)
{
    struct Case
    {
        juce::var index;
        int pad;
    };

    const Case cases[] = {
        { 5, 5 },
        { "5", 5 },
        { " 12", 12 },
        { "31", 31 },
        { "7th", 7 },
        { "-0", 0 },
        { (juce::int64) 30, 30 },
        { 3.0, 3 },
        { 3.7, 3 },
        { true, 1 },
    };

    for (const auto& c : cases)
        expectSameKit (fromValueTree (kitTree ({ pad (c.index) }), pack),
                       withPad (fallback, c.pad, "FX/Riser.wav", true),
                       "index " + c.index.toString());
}

// A sound must be an id the pack holds with exact case, or the pad is left empty. The lock flag
// still applies, so each case expects a locked pad 12.
TEST_F (TreeTest, SoundsThePackDoesNotHoldLeaveThePadEmpty)
{
    struct Case
    {
        juce::var sound;
        const char* read;
    };

    const Case cases[] = {
        { "Kicks/Kick 2.wav", "Kicks/Kick 2.wav" },
        { "Kicks/Kick 9.wav", "" },
        { "kicks/kick 2.wav", "" },
        { "", "" },
        { juce::var(), "" },
        { 42, "" },
    };

    for (const auto& c : cases)
        expectSameKit (fromValueTree (kitTree ({ pad (12, c.sound) }), pack),
                       withPad (fallback, 12, c.read, true),
                       "sound " + c.sound.toString());
}

// Any nonzero number reads as locked, even text beyond int range, and "true" or "yes" in any case
// with surrounding spaces also lock. "00", "", "abc", "false" and "no" read unlocked, and a
// missing flag reads false.
TEST_F (TreeTest, LockFlagsReadLikeTheFramework)
{
    struct Case
    {
        juce::var locked;
        bool read;
    };

    const Case cases[] = {
        { true, true },
        { false, false },
        { juce::var(), false },
        { 1, true },
        { 0, false },
        { "1", true },
        { "0", false },
        { "2", true },
        { "-7", true },
        { " TRUE ", true },
        { "yes", true },
        { "Yes", true },
        { "false", false },
        { "no", false },
        { "", false },
        { "abc", false },
        { "-2147483648", true },
        { "4294967296", true },
        { "00", false },
        { 0.5, true },
    };

    for (const auto& c : cases)
        expectSameKit (fromValueTree (kitTree ({ pad (9, "Snares/Snare 1.wav", c.locked) }), pack),
                       withPad (fallback, 9, "Snares/Snare 1.wav", c.read),
                       "locked " + c.locked.toString());
}

// The "Pod" child is skipped despite valid properties, so pad 4 keeps its fallback. Each later pad
// replaces the earlier one whole: pad 6's unknown sound is overwritten, and its missing lock reads
// false rather than inheriting true.
TEST_F (TreeTest, LaterPadWinsAndOtherChildrenAreSkipped)
{
    juce::ValueTree notAPad ("Pod", { { "index", 4 }, { "sound", "Kicks/Kick 1.wav" }, { "locked", true } });

    const auto tree = kitTree ({ pad (2, "HiHats/Hat 1.wav", true),
                                 notAPad,
                                 pad (2, "Foley/Foley 1.wav", false),
                                 pad (6, "Kicks/Kick 9.wav", true),
                                 pad (6, "Kicks/Kick 1.wav", juce::var()) });

    auto expected = withPad (fallback, 2, "Foley/Foley 1.wav", false);
    expected = withPad (expected, 6, "Kicks/Kick 1.wav", false);
    expectSameKit (fromValueTree (tree, pack), expected, "duplicates");
}

TEST_F (TreeTest, TreePackIsNotReadBack)
{
    auto tree = toValueTree (sampleKit());
    tree.setProperty ("pack", "starter", nullptr);

    // The pack argument decides the id even when the tree names a different pack.
    EXPECT_EQ (fromValueTree (tree, pack).packId, "vol3");
}

TEST_F (TreeTest, BrokenXmlAttributesReadSafely)
{
    // The pad without an index and the one whose index overflows 64 bits are both skipped.
    const auto xml = "<Kit pack=\"vol3\">"
                     "<Pad index=\"1e9\" sound=\"Kicks/Kick 1.wav\" locked=\"1\"/>"
                     "<Pad index=\"0x10\" sound=\"Kicks/Kick 2.wav\"/>"
                     "<Pad sound=\"Kicks/Kick 1.wav\" locked=\"1\"/>"
                     "<Pad index=\"18446744073709551617\" sound=\"Kicks/Kick 1.wav\" locked=\"1\"/>"
                     "<Pad index=\"5\" sound=\"Kicks/Kick 2.wav\" locked=\"-2147483648\"/>"
                     "</Kit>";

    // "1e9" and "0x10" read as 1 and 0, as the framework reads them.
    auto expected = withPad (fallback, 1, "Kicks/Kick 1.wav", true);
    // The "0x10" pad has no locked attribute, so it reads unlocked.
    expected = withPad (expected, 0, "Kicks/Kick 2.wav", false);
    // A lock of "-2147483648" is nonzero, so pad 5 reads locked.
    expected = withPad (expected, 5, "Kicks/Kick 2.wav", true);
    expectSameKit (fromValueTree (juce::ValueTree::fromXml (xml), pack), expected, "xml");
}
} // namespace kittreetest
} // namespace
