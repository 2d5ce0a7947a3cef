/*
 * Fuzzes the processor's state loading. A valid saved block is mutated by six seeded strategies,
 * and each mutant is loaded. One block of audio is then rendered, and the test asserts that the
 * audio stays finite and that every parameter stays finite and inside its range. Mutator keeps the
 * valid block and its XML text, and each strategy returns a fresh copy, so the only thing carried
 * between rounds is the processor state a mutant leaves behind. At the end, the valid block must
 * still restore the preset name and drive and produce sound.
 */
#include "StateRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
namespace statefuzztest
{
using namespace staterig;

namespace
{
// Unoptimised sanitizer builds run each round many times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int roundsPerStrategy = 400;
#else
// Six strategies at 1000 rounds each makes 6000 loads per run.
constexpr int roundsPerStrategy = 1000;
#endif

// Pieces of state text that reach the reader's less travelled paths.
const char* const fragments[] = {
    "<Kit pack=\"vol3\">",
    "<Kit pack=\"\"/>",
    "<Kit/>",
    "</Kit>",
    "<Pad index=\"-1\" sound=\"Kicks/x.wav\" locked=\"1\"/>",
    "<Pad index=\"99999999999\" sound=\"\" locked=\"nan\"/>",
    "<PARAM id=\"soft_mode\" value=\"1\"/>",
    "<PARAM id=\"soft_level\" value=\"nan\"/>",
    "<PARAM id=\"clip_drive\" value=\"inf\"/>",
    "<PARAM id=\"pad01_level\" value=\"-1e999\"/>",
    "<PARAM/>",
    "</PARAM>",
    " stateVersion=\"1\"",
    " stateVersion=\"99999999999999999999\"",
    " presetName=\"&#0;&amp;&lt;\"",
    "<!--",
    "-->",
    "<![CDATA[",
    "]]>",
    "<?xml version=\"1.0\"?>",
    "<?p?>",
    "<!DOCTYPE r [<!ENTITY a \"x&a;\">]>",
    "<!DOCTYPE r>",
    "&a;",
    "&#1\";",
    "&#x110000;",
    "< <!-- > --> n>",
    "<a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a>",
    "\"",
    "=",
    "&",
    "\xc3\x28",
    "\xff\xfe",
};

// Strings that overflow, underflow, read as NaN or infinity, are empty, or are malformed, for
// attribute values a parser must turn into numbers.
const char* const numbers[] = { "nan", "-nan", "inf", "-inf", "1e999", "-1e999", "1e-999", "4.9e-324", "1e38", "-1e38", "", "0x7f", "1.#INF", "--5", "9e", "1e308" };

// Each call starts from the unchanged valid block or its text, so one mutation never builds on
// another.
class Mutator
{
public:
    // Takes the text as the bytes after the 8-byte header and before the trailing zero byte; for a
    // 109-byte block that is bytes 8 to 107, 100 bytes.
    Mutator (const juce::MemoryBlock& valid, juce::int64 seed)
        : block (valid)
        , text (juce::String::fromUTF8 (static_cast<const char*> (valid.getData()) + 8, (int) valid.getSize() - 9))
        , random (seed)
    {
    }

    juce::MemoryBlock bitFlips()
    {
        auto b = block;
        // Between 1 and 8 flips, each of a single random bit of a random byte; the same byte can
        // be flipped twice and so restored.
        const auto flips = 1 + random.nextInt (8);

        for (int i = 0; i < flips; ++i)
        {
            const auto at = (size_t) random.nextInt ((int) b.getSize());
            b[at] = (char) (b[at] ^ (1 << random.nextInt (8)));
        }

        return b;
    }

    juce::MemoryBlock byteChanges()
    {
        auto b = block;
        // Between 1 and 16 bytes overwritten, about half with a character that matters to XML or
        // number parsing and half with any byte value.
        const auto changes = 1 + random.nextInt (16);
        static constexpr char interesting[] = { '<', '>', '/', '"', '=', '&', ' ', '\0', '\x7f', '\x80', '\xff', 'e', '-', '.' };

        for (int i = 0; i < changes; ++i)
        {
            const auto at = (size_t) random.nextInt ((int) b.getSize());
            b[at] = random.nextBool() ? interesting[random.nextInt ((int) sizeof (interesting))] : (char) random.nextInt (256);
        }

        return b;
    }

    juce::MemoryBlock truncation()
    {
        // Keeps a prefix of 0 to getSize() bytes, so the empty block and the unchanged block are
        // both possible.
        return juce::MemoryBlock (block.getData(), (size_t) random.nextInt ((int) block.getSize() + 1));
    }

    // The text changed, the length field right, so most get to the parser.
    juce::MemoryBlock splicedFragments()
    {
        auto t = text;
        const auto splices = 1 + random.nextInt (4);

        for (int i = 0; i < splices; ++i)
        {
            const auto* fragment = fragments[random.nextInt ((int) std::size (fragments))];
            // Can be any position from the start to just past the end of the text.
            auto at = random.nextInt (t.length() + 1);

            // Mostly between elements, where whole elements still parse.
            if (random.nextInt (3) != 0)
                at = t.indexOfChar (at, '>') + 1;

            // One splice in three also deletes up to 39 characters after the insertion point.
            const auto removed = random.nextInt (3) == 0 ? random.nextInt (40) : 0;
            t = t.substring (0, at) + juce::String::fromUTF8 (fragment) + t.substring (at + removed);
        }

        // Rewrapped with the new text's own byte length, so the header stays consistent with the
        // mutated text.
        return wrapText (t);
    }

    // Well-formed XML with hostile numbers and duplicated or dropped elements.
    juce::MemoryBlock hostileValues()
    {
        auto xml = juce::parseXML (text);
        // The valid block's text is the processor's own output, so it is expected to parse.
        jassert (xml != nullptr);
        const auto changes = 1 + random.nextInt (12);

        for (int i = 0; i < changes; ++i)
        {
            auto* child = xml->getChildElement (random.nextInt (xml->getNumChildElements()));

            // getChildElement gives null for an index past the end, which happens once removals
            // empty the element.
            if (child == nullptr)
                continue;

            // Two cases in five set a value attribute, one duplicates a child, one removes it, and
            // one hits a grandchild's index or locked attribute.
            switch (random.nextInt (5))
            {
                case 0:
                case 1:
                    child->setAttribute ("value", numbers[random.nextInt ((int) std::size (numbers))]);
                    break;
                case 2:
                    xml->addChildElement (new juce::XmlElement (*child));
                    break;
                case 3:
                    xml->removeChildElement (child, true);
                    break;
                default:
                    if (auto* pad = child->getChildElement (random.nextInt (kit::numPads)))
                        pad->setAttribute (random.nextBool() ? "index" : "locked", numbers[random.nextInt ((int) std::size (numbers))]);
                    break;
            }
        }

        if (random.nextInt (4) == 0)
            xml->setAttribute ("stateVersion", numbers[random.nextInt ((int) std::size (numbers))]);

        // Serialised again, so the XML itself stays well-formed and only its contents are hostile.
        return blockOf (*xml);
    }

    juce::MemoryBlock lengthChanges()
    {
        auto b = block;
        // The length field is the four bytes after the magic, stored little-endian.
        const auto length = (juce::uint32) juce::ByteOrder::littleEndianInt (static_cast<const char*> (b.getData()) + 4);
        juce::uint32 changed = 0;

        switch (random.nextInt (4))
        {
            case 0:
                changed = (juce::uint32) random.nextInt();
                break;
            case 1:
                // Off by -32 to +31 from the true length; the unsigned arithmetic wraps when the
                // result goes below zero.
                changed = length + (juce::uint32) (random.nextInt (64) - 32);
                break;
            case 2:
                // Top bit set, so the field is negative when read as a signed int.
                changed = 0x80000000u + (juce::uint32) random.nextInt (16);
                break;
            default:
                changed = (juce::uint32) random.nextInt ((int) b.getSize());
                break;
        }

        // Written back little-endian; 0x80000003 becomes the bytes 03 00 00 80.
        for (size_t i = 0; i < 4; ++i)
            b[4 + i] = (char) ((changed >> (8 * i)) & 0xff);

        return b;
    }

    const juce::MemoryBlock& validBlock() const { return block; }

private:
    juce::MemoryBlock block;
    juce::String text;
    juce::Random random;
};

// Stops at the first NaN or infinity in any channel.
bool allFinite (const juce::AudioBuffer<float>& audio)
{
    for (int c = 0; c < audio.getNumChannels(); ++c)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (audio.getSample (c, i)))
                return false;

    return true;
}

// Every pad struck at once, at full velocity.
std::vector<std::pair<int, juce::MidiMessage>> allPads()
{
    std::vector<std::pair<int, juce::MidiMessage>> events;

    // Notes 36 up to 36 + numPads - 1, each paired with note % 7: note 36 gets 1 and note 42 gets
    // 0.
    for (int note = 36; note < 36 + kit::numPads; ++note)
        events.emplace_back (note % 7, noteOn (note));

    return events;
}
} // namespace

TEST (HostStateFuzz, MutatedBlocksNeitherCrashNorMakeTheAudioANonNumber)
{
    constexpr int blockSize = 256;
    ProcessorRig rig (44100.0, blockSize);
    ASSERT_TRUE (rig.loaded);
    auto& processor = *rig.processor;

    // Loud and clipped, so anything that reaches the audio shows.
    setAllAwayFromDefaults (processor);

    for (int pad = 0; pad < kit::numPads; ++pad)
    {
        // The stored defaults mute and solo every pad, so these calls unmute them at a high level,
        // with heavy drive, so that any bad value reaches the output.
        setValue (processor, params::levelId (pad), 6.0f);
        setValue (processor, params::muteId (pad), 0.0f);
        setValue (processor, params::soloId (pad), 0.0f);
    }

    setValue (processor, params::driveId, 80.0f);
    playRearrangedKit (processor, "Fuzz");

    const auto valid = save (processor);
    const auto events = allPads();

    using Strategy = juce::MemoryBlock (Mutator::*)();

    struct Named
    {
        const char* name;
        Strategy make;
        juce::int64 seed;
    };

    // A fixed seed per strategy makes every failure repeat; the messages print it with the round.
    const Named strategies[] = {
        { "bit flips", &Mutator::bitFlips, 101 },
        { "byte changes", &Mutator::byteChanges, 202 },
        { "truncation", &Mutator::truncation, 303 },
        { "spliced fragments", &Mutator::splicedFragments, 404 },
        { "hostile values", &Mutator::hostileValues, 505 },
        { "length changes", &Mutator::lengthChanges, 606 },
    };

    int rounds = 0;

    for (const auto& strategy : strategies)
    {
        Mutator mutator (valid, strategy.seed);

        for (int round = 0; round < roundsPerStrategy; ++round)
        {
            const auto block = (mutator.*strategy.make)();
            load (processor, block);

            // Every fourth round strikes all pads, and the other rounds render with no events, so
            // both silent and playing paths run after a load.
            const auto& audio = rig.block (blockSize, round % 4 == 0 ? events : decltype (events) {});
            ASSERT_TRUE (allFinite (audio)) << strategy.name << ", round " << round << ", seed " << strategy.seed;

            for (const auto& id : parameterIds (processor))
            {
                const auto raw = rawValue (processor, id);
                const auto& range = parameter (processor, id).getNormalisableRange();
                // NaN fails isfinite before the range comparisons, which would otherwise both be
                // false for it.
                ASSERT_TRUE (std::isfinite (raw) && raw >= range.start && raw <= range.end)
                    << strategy.name << ", round " << round << ": " << id << " = " << raw;
            }

            // Every few rounds, back to the valid block, so mutations of the
            // kit start from a playing kit again.
            if (round % 16 == 15)
                load (processor, mutator.validBlock());

            ++rounds;
        }
    }

    // Guards against a loop that silently ran fewer rounds than the six strategies should give.
    EXPECT_GE (rounds, 6 * roundsPerStrategy);

    // Still a working processor: the valid block loads and plays.
    load (processor, valid);
    EXPECT_EQ (ProcessorProbe::model (processor).getPresetName(), "Fuzz");
    EXPECT_EQ (rawValue (processor, params::driveId), 80.0f);
    // Waits before rendering so the final peak check sees the restored kit playing, not a kit
    // still being loaded.
    ASSERT_TRUE (ProcessorProbe::waitUntilLoaded (processor));
    const auto audio = rig.render (4, blockSize, events);
    EXPECT_TRUE (allFinite (audio));
    EXPECT_GT (mainPeak (audio), 0.0f);
}
} // namespace statefuzztest
} // namespace
