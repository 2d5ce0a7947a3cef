#include <library/VorbisSetup.h>

#include <support/Fixtures.h>

#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <vector>

namespace
{
namespace vorbissetuptest
{
namespace
{
using library::VorbisBookLimits;

// Bits written as Vorbis packs them: each field from its lowest bit, fields
// one after another from the first byte's lowest bit.
class Bits
{
public:
    Bits() { oggpack_writeinit (&buffer); }
    ~Bits() { oggpack_writeclear (&buffer); }

    Bits (const Bits&) = delete;
    Bits& operator= (const Bits&) = delete;

    Bits& put (unsigned long value, int width)
    {
        for (; width > 32; width -= 32)
            oggpack_write (&buffer, 0, 32);

        oggpack_write (&buffer, value, width);
        return *this;
    }

    juce::MemoryBlock bytes() { return { oggpack_get_buffer (&buffer), (size_t) oggpack_bytes (&buffer) }; }

private:
    oggpack_buffer buffer {};
};

int bitsFor (unsigned long value)
{
    int bits = 0;

    for (; value > 0; value >>= 1)
        ++bits;

    return bits;
}

// A setup header's start: its type, "vorbis", and how many books follow.
Bits& setupHeader (Bits& bits, int books)
{
    bits.put (5, 8);

    for (const auto c : juce::String ("vorbis"))
        bits.put ((unsigned long) c, 8);

    return bits.put ((unsigned long) books - 1, 8);
}

// A book's sync pattern, dimensions and entries.
Bits& bookStart (Bits& bits, unsigned long dimensions, unsigned long entries)
{
    return bits.put (0x564342, 24).put (dimensions, 16).put (entries, 24);
}

// Lengths in order: a run of entries for each length from `first` on.
Bits& orderedLengths (Bits& bits, unsigned long entries, int first, const std::vector<unsigned long>& runs)
{
    bits.put (1, 1).put ((unsigned long) first - 1, 5);
    unsigned long left = entries;

    for (const auto run : runs)
    {
        bits.put (run, bitsFor (left));
        left -= juce::jmin (run, left);
    }

    return bits;
}

// A book of `entries` codewords of one length (a power of two of them: a
// full tree), with no value map.
Bits& plainBook (Bits& bits, unsigned long dimensions, unsigned long entries)
{
    bookStart (bits, dimensions, entries);
    orderedLengths (bits, entries, juce::jmax (1, bitsFor (entries - 1)), { entries });
    return bits.put (0, 4);
}

// A value map: minimum, step, value bits, no sequence, then `count` values.
Bits& valueMap (Bits& bits, int lookup, int valueBits, juce::int64 count)
{
    bits.put ((unsigned long) lookup, 4).put (0, 32).put (0, 32).put ((unsigned long) valueBits - 1, 4).put (0, 1);
    return bits.put (0, (int) (count * valueBits));
}

// The setup header of the writer's stereo stream, whose books are walked
// to their end.
struct WrittenSetup
{
    juce::MemoryBlock identification;
    juce::MemoryBlock comment;
    juce::MemoryBlock setup;
};

WrittenSetup writtenSetup (int channels = 2, double sampleRate = 44100.0, int quality = 0)
{
    fixtures::AudioSpec audioSpec;
    audioSpec.channels = channels;
    audioSpec.sampleRate = sampleRate;
    audioSpec.signal.kind = fixtures::Signal::Kind::noise;
    const auto ogg = fixtures::encodeAudio ("a.ogg", fixtures::synthesise (audioSpec), sampleRate, 24, 1, quality);

    ogg_sync_state sync {};
    ogg_sync_init (&sync);
    auto* buffer = ogg_sync_buffer (&sync, (long) ogg.getSize());
    std::memcpy (buffer, ogg.getData(), ogg.getSize());
    ogg_sync_wrote (&sync, (long) ogg.getSize());

    ogg_stream_state stream {};
    std::vector<juce::MemoryBlock> headers;

    for (ogg_page page {}; headers.size() < 3 && ogg_sync_pageout (&sync, &page) == 1;)
    {
        if (headers.empty())
            ogg_stream_init (&stream, ogg_page_serialno (&page));

        ogg_stream_pagein (&stream, &page);

        for (ogg_packet packet {}; headers.size() < 3 && ogg_stream_packetout (&stream, &packet) == 1;)
            headers.emplace_back (packet.packet, (size_t) packet.bytes);
    }

    ogg_stream_clear (&stream);
    ogg_sync_clear (&sync);
    headers.resize (3);
    return { headers[0], headers[1], headers[2] };
}

// Whether libvorbis takes the three headers.
bool libvorbisTakes (const WrittenSetup& headers, const juce::MemoryBlock& setup)
{
    vorbis_info info;
    vorbis_comment comment;
    vorbis_info_init (&info);
    vorbis_comment_init (&comment);
    bool taken = true;
    int number = 0;

    for (const auto* bytes : { &headers.identification, &headers.comment, &setup })
    {
        ogg_packet packet { static_cast<unsigned char*> (const_cast<void*> (bytes->getData())), (long) bytes->getSize(), number == 0 ? 1 : 0, 0, 0, number };
        taken = taken && vorbis_synthesis_headerin (&info, &comment, &packet) == 0;
        ++number;
    }

    vorbis_comment_clear (&comment);
    vorbis_info_clear (&info);
    return taken;
}

using Part = std::function<void (Bits&)>;

// `partitions` of one class of `dimensions` X each, all X apart.
Part floor1 (int partitions, int dimensions, bool repeated = false)
{
    return [=] (Bits& bits)
    {
        bits.put (1, 16).put ((unsigned long) partitions, 5);

        for (int p = 0; p < partitions; ++p)
            bits.put (0, 4);

        // The class: its dimensions, no subclasses, no book.
        if (partitions > 0)
            bits.put ((unsigned long) dimensions - 1, 3).put (0, 2).put (0, 8);

        bits.put (0, 2).put (8, 4);

        for (int x = 0; x < partitions * dimensions; ++x)
            bits.put (repeated ? 5 : (unsigned long) x + 1, 8);
    };
}

Part floor0 (unsigned long book)
{
    return [=] (Bits& bits)
    { bits.put (0, 16).put (16, 8).put (44100, 16).put (256, 16).put (6, 6).put (90, 8).put (0, 4).put (book, 8); };
}

// `partitions` with no stages or, with `stageBook`, each one stage.
Part residue (unsigned long type, int partitions, unsigned long classBook, int stageBook = -1)
{
    return [=] (Bits& bits)
    {
        bits.put (type, 16).put (0, 24).put (256, 24).put (15, 24).put ((unsigned long) partitions - 1, 6).put (classBook, 8);

        for (int p = 0; p < partitions; ++p)
            bits.put (stageBook >= 0 ? 1 : 0, 3).put (0, 1);

        for (int p = 0; stageBook >= 0 && p < partitions; ++p)
            bits.put ((unsigned long) stageBook, 8);
    };
}

// One submap of floor and residue 0, and a coupling step per pair.
Part mapping (const std::vector<std::pair<int, int>>& couplings = {}, unsigned long floor = 0)
{
    return [=] (Bits& bits)
    {
        bits.put (0, 16).put (0, 1).put (couplings.empty() ? 0 : 1, 1);

        if (! couplings.empty())
            bits.put (couplings.size() - 1, 8);

        for (const auto& [magnitude, angle] : couplings)
            bits.put ((unsigned long) magnitude, 1).put ((unsigned long) angle, 1);

        bits.put (0, 2).put (0, 8).put (floor, 8).put (0, 8);
    };
}

Part mode (unsigned long mapping)
{
    return [=] (Bits& bits)
    { bits.put (0, 1).put (0, 16).put (0, 16).put (mapping, 8); };
}

// A whole setup header: its books, one time-domain transform, its floors,
// residues, mappings and modes, then the framing bit. By default book 0 has
// 16 entries in 2 dimensions and no values, book 1 a value map, and the one
// floor, residue, mapping and mode are the smallest libvorbis takes, for
// the writer's two channels.
struct Header
{
    std::vector<Part> books { [] (Bits& bits)
                              { plainBook (bits, 2, 16); },
                              [] (Bits& bits)
                              {
                                  bookStart (bits, 1, 16);
                                  orderedLengths (bits, 16, 4, { 16 });
                                  valueMap (bits, 1, 4, 16);
                              } };
    std::vector<Part> floors { floor1 (1, 1) };
    std::vector<Part> residues { residue (0, 4, 0) };
    std::vector<Part> mappings { mapping() };
    std::vector<Part> modes { mode (0) };
    unsigned long transform = 0;
    bool framed = true;

    // A copy with `count` of `part` for all of a kind, or `part` added.
    Header with (std::vector<Part> Header::*kind, size_t count, const Part& part) const
    {
        auto copy = *this;
        (copy.*kind).assign (count, part);
        return copy;
    }

    Header plus (std::vector<Part> Header::*kind, const Part& part) const
    {
        auto copy = *this;
        (copy.*kind).push_back (part);
        return copy;
    }

    juce::MemoryBlock bytes() const
    {
        Bits bits;
        setupHeader (bits, (int) books.size());

        for (const auto& book : books)
            book (bits);

        bits.put (0, 6).put (transform, 16);

        for (const auto* parts : { &floors, &residues, &mappings, &modes })
        {
            bits.put (parts->size() - 1, 6);

            for (const auto& part : *parts)
                part (bits);
        }

        bits.put (framed ? 1 : 0, 1);
        return bits.bytes();
    }
};

} // namespace

TEST (VorbisSetup, TheWritersSetupHeadersAreWalkedToTheirEndAndWithinTheBounds)
{
    // What follows the books in a setup header is the count of time-domain
    // transforms (6 bits) and each transform's type, 0 (16 bits): a walk
    // that ended anywhere else would read other bits there. The whole
    // header, at every quality, ends with its framing bit in its last byte.
    // (More channels: tools/vorbis-books; libvorbisenc leaks its setup for
    // them, which the leak checker would report.)
    struct Case
    {
        int channels;
        double sampleRate;
    };

    const auto qualities = juce::OggVorbisAudioFormat().getQualityOptions().size();

    for (const auto c : { Case { 1, 22050.0 }, Case { 2, 44100.0 }, Case { 1, 48000.0 }, Case { 2, 96000.0 } })
        for (int quality = 0; quality < qualities; ++quality)
        {
            SCOPED_TRACE (juce::String (c.channels) + " channels at " + juce::String (c.sampleRate) + ", quality " + juce::String (quality));
            const auto headers = writtenSetup (c.channels, c.sampleRate, quality);
            auto setup = headers.setup;
            const auto books = library::readVorbisBooks (setup.getData(), setup.getSize());
            ASSERT_TRUE (books.has_value());
            EXPECT_GT (books->count, 10);
            EXPECT_GT (books->entries, books->largestEntries);

            oggpack_buffer bits;
            oggpack_readinit (&bits, static_cast<unsigned char*> (setup.getData()), (long) setup.getSize());
            oggpack_adv (&bits, (int) books->endBit);
            const auto transforms = oggpack_read (&bits, 6) + 1;
            ASSERT_EQ (transforms, 1);
            EXPECT_EQ (oggpack_read (&bits, 16), 0);

            const auto whole = library::readVorbisSetupHeader (setup.getData(), setup.getSize(), c.channels);
            ASSERT_TRUE (whole.has_value());
            EXPECT_GE (whole->floors, 1);
            EXPECT_GE (whole->residues, 1);
            EXPECT_GT (whole->residueTables, 0);
            EXPECT_GT (whole->floorPoints, 0);
            EXPECT_TRUE (libvorbisTakes (headers, setup));

            setup.setSize (setup.getSize() - 1);
            EXPECT_FALSE (library::readVorbisSetupHeader (setup.getData(), setup.getSize(), c.channels, library::anyVorbisSetup).has_value());
        }
}

TEST (VorbisSetup, ASetupHeaderCutInsideItsBooksIsRefused)
{
    const auto setup = writtenSetup().setup;
    const auto books = library::readVorbisBooks (setup.getData(), setup.getSize());
    ASSERT_TRUE (books.has_value());

    for (size_t cut = 0; cut < setup.getSize(); ++cut)
    {
        // Copied, so that a read past the cut is a read past the memory.
        const juce::HeapBlock<char> bytes (juce::jmax ((size_t) 1, cut));
        std::memcpy (bytes.get(), setup.getData(), cut);
        const auto walked = library::readVorbisBooks (bytes.get(), cut);

        if ((juce::int64) cut * 8 < books->endBit)
        {
            EXPECT_FALSE (walked.has_value()) << "cut at " << cut;
        }
        else if ((juce::int64) cut * 8 >= books->endBit + 8)
        {
            EXPECT_TRUE (walked.has_value()) << "cut at " << cut;
        }
    }
}

TEST (VorbisSetup, BooksBeyondTheBoundsOrThatLibvorbisRefusesAreRefused)
{
    const auto& bounds = library::vorbisBookLimits;
    const auto perBook = (unsigned long) bounds.entriesPerBook;

    struct Case
    {
        const char* name;
        std::function<void (Bits&)> write;
        bool taken;
        VorbisBookLimits limits = library::vorbisBookLimits;
    };

    const auto books = [] (int count, const std::function<void (Bits&)>& book)
    {
        return [count, book] (Bits& bits)
        {
            setupHeader (bits, count);

            for (int i = 0; i < count; ++i)
                book (bits);
        };
    };

    const auto plain = [] (unsigned long dimensions, unsigned long entries)
    {
        return [=] (Bits& bits)
        { plainBook (bits, dimensions, entries); };
    };

    const auto ordered = [] (unsigned long entries, int first, std::vector<unsigned long> runs)
    {
        return [=] (Bits& bits)
        {
            bookStart (bits, 1, entries);
            orderedLengths (bits, entries, first, runs).put (0, 4);
        };
    };

    const auto unordered = [] (unsigned long entries, bool sparse, int listed)
    {
        return [=] (Bits& bits)
        {
            bookStart (bits, 1, entries).put (0, 1).put (sparse ? 1 : 0, 1);

            for (int i = 0; i < listed; ++i)
                bits.put (1, sparse ? 1 : 0).put (7, 5);

            bits.put (0, 4);
        };
    };

    const auto mapped = [] (unsigned long dimensions, unsigned long entries, int lookup, int valueBits, juce::int64 values)
    {
        return [=] (Bits& bits)
        {
            bookStart (bits, dimensions, entries);
            orderedLengths (bits, entries, juce::jmax (1, bitsFor (entries - 1)), { entries });
            valueMap (bits, lookup, valueBits, values);
        };
    };

    const auto noEntries = [] (Bits& bits)
    { bookStart (setupHeader (bits, 1), 1, 0).put (1, 1).put (0, 5).put (0, 4); };

    const auto noSyncPattern = [] (Bits& bits)
    { setupHeader (bits, 1).put (0x564343, 24).put (1, 16).put (2, 24).put (1, 1).put (0, 5).put (2, 2).put (0, 4); };

    const auto noBook = [] (Bits& bits)
    { setupHeader (bits, 1); };

    const auto syncPatternCut = [] (Bits& bits)
    { setupHeader (bits, 1).put (0x4342, 16); };

    const auto commentHeader = [] (Bits& bits)
    {
        bits.put (3, 8);

        for (const auto c : juce::String ("vorbis"))
            bits.put ((unsigned long) c, 8);
    };

    std::vector<unsigned long> noneUpTo32ThenFour (30, 0); // lengths 2 to 31
    noneUpTo32ThenFour.push_back (4);

    const Case cases[] = {
        { "a book of the bound's entries", books (1, plain (1, perBook)), true },
        { "a book of one entry more", books (1, ordered (perBook + 1, 16, { perBook + 1 })), false },
        { "books whose entries add up to the bound", books ((int) (bounds.entries / bounds.entriesPerBook), plain (1, perBook)), true },
        { "a book more", books ((int) (bounds.entries / bounds.entriesPerBook) + 1, plain (1, perBook)), false },
        { "2^24 - 1 entries without dimensions, as libvorbis allows", books (1, plain (0, (1ul << 24) - 1)), true, library::anyVorbisBooks },
        { "2^24 - 1 entries within the bounds", books (1, plain (0, (1ul << 24) - 1)), false },
        { "dimensions and entries in 25 bits", books (1, plain (2, 1ul << 22)), false, library::anyVorbisBooks },
        { "dimensions and entries in 24 bits", books (1, plain (3, 1ul << 21)), true, library::anyVorbisBooks },
        { "no entries", noEntries, true },
        { "lengths from 32 bits", books (1, ordered (2, 32, { 2 })), true },
        { "lengths past 32 bits", books (1, ordered (4, 31, { 0, 0, 4 })), false },
        { "runs of no entries up to 32 bits, then the rest", books (1, ordered (4, 2, noneUpTo32ThenFour)), true },
        { "more codewords of a length than it has", books (1, ordered (3, 1, { 3 })), false },
        { "a run past the entries left", books (1, ordered (6, 3, { 4, 3 })), false },
        { "lengths listed one by one", books (1, unordered (40, false, 40)), true },
        { "some entries unused", books (1, unordered (40, true, 40)), true },
        { "lengths listed one by one past the end", books (1, unordered (1000, false, 10)), false },
        { "a lattice of 5 values in each of 4 dimensions", books (1, mapped (4, 625, 1, 4, 5)), true },
        { "every value listed", books (1, mapped (2, 64, 2, 8, 128)), true },
        { "values listed past the end", books (1, mapped (2, 64, 2, 8, 100)), false },
        { "values up to the bound", books (1, mapped (16, perBook, 2, 1, (juce::int64) 16 * perBook)), true },
        { "values past it", books (1, mapped (17, perBook, 2, 1, (juce::int64) 17 * perBook)), false },
        { "values without dimensions", books (1, mapped (0, 64, 1, 8, 0)), false },
        { "lookup type 3", books (1, mapped (2, 64, 3, 8, 128)), false },
        { "no sync pattern", noSyncPattern, false },
        { "a book count and no book", noBook, false },
        { "a comment header", commentHeader, false },
        { "the sync pattern cut", syncPatternCut, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Then what follows the books in a header: libvorbis weighs a list
        // against the whole bytes left after what it has begun to read.
        Bits bits;
        c.write (bits);
        bits.put (0, 32);
        const auto bytes = bits.bytes();
        const auto walked = library::readVorbisBooks (bytes.getData(), bytes.getSize(), c.limits);
        EXPECT_EQ (walked.has_value(), c.taken);
    }
}

TEST (VorbisSetup, EverySetupHeaderLibvorbisTakesIsWalked)
{
    // Seeded changes to the writer's setup header, in its books or
    // anywhere: the walk reads it as libvorbis does, so what libvorbis takes
    // the walk takes too (with only libvorbis's own bounds) and what it
    // refuses the whole walk refuses, and what the walk takes lies within
    // the bounds asked for.
    const auto headers = writtenSetup();
    const auto books = library::readVorbisBooks (headers.setup.getData(), headers.setup.getSize());
    ASSERT_TRUE (books.has_value());
    ASSERT_TRUE (libvorbisTakes (headers, headers.setup));

    juce::Random random (20261217);
    int taken = 0;

    for (int trial = 0; trial < 6000; ++trial)
    {
        auto setup = headers.setup;
        const auto changedBytes = trial % 2 == 0 ? (int) (books->endBit / 8) : (int) setup.getSize();

        for (int n = 1 + random.nextInt (3); --n >= 0;)
        {
            const auto at = (size_t) (7 + random.nextInt (changedBytes - 7));
            setup[at] = (char) (random.nextBool() ? setup[at] ^ (1 << random.nextInt (8)) : random.nextInt (256));
        }

        if (random.nextInt (4) == 0)
            setup.setSize ((size_t) random.nextInt ((int) setup.getSize()));

        SCOPED_TRACE ("trial " + juce::String (trial));
        const auto walked = library::readVorbisBooks (setup.getData(), setup.getSize(), library::anyVorbisBooks);
        const auto whole = library::readVorbisSetupHeader (setup.getData(), setup.getSize(), 2, library::anyVorbisSetup);
        const auto takes = libvorbisTakes (headers, setup);
        ASSERT_EQ (whole.has_value(), takes);

        if (takes)
        {
            ++taken;
            ASSERT_TRUE (walked.has_value());
        }

        if (const auto bounded = library::readVorbisBooks (setup.getData(), setup.getSize()))
        {
            EXPECT_LE (bounded->largestEntries, library::vorbisBookLimits.entriesPerBook);
            EXPECT_LE (bounded->entries, library::vorbisBookLimits.entries);
            EXPECT_LE (bounded->largestValues, library::vorbisBookLimits.valuesPerBook);
            EXPECT_LE (bounded->values, library::vorbisBookLimits.values);
        }

        if (const auto bounded = library::readVorbisSetupHeader (setup.getData(), setup.getSize(), 2))
        {
            const auto& limits = library::vorbisSetupLimits;
            EXPECT_LE (bounded->books.largestEntries, limits.books.entriesPerBook);
            EXPECT_LE (bounded->books.entries, limits.books.entries);
            EXPECT_LE (bounded->books.largestValues, limits.books.valuesPerBook);
            EXPECT_LE (bounded->books.values, limits.books.values);
            EXPECT_LE (bounded->residueTables, limits.residueTables);
            EXPECT_LE (bounded->floorPoints, limits.floorPoints);
            EXPECT_LE (bounded->couplingSteps, limits.couplingSteps);
        }
    }

    EXPECT_GT (taken, 200);
}

TEST (VorbisSetup, FloorsResiduesAndMappingsBeyondTheBoundsOrThatLibvorbisRefusesAreRefused)
{
    // Whole headers: the walk takes a header within the bounds exactly when
    // libvorbis takes it, and refuses one past a bound that libvorbis
    // would build.
    const auto& bounds = library::vorbisSetupLimits;
    const auto headers = writtenSetup();

    struct Case
    {
        const char* name;
        Header setup;
        bool taken;
        bool libvorbisTakes;
    };

    // A classification book of `entries` in `dimensions`, and `count`
    // residues of `partitions` classified by it.
    const auto residues = [] (size_t count, int partitions, unsigned long dimensions, unsigned long entries)
    {
        return Header().plus (&Header::books, [=] (Bits& bits)
                              { plainBook (bits, dimensions, entries); })
            .with (&Header::residues, count, residue (1, partitions, 2));
    };

    // The bound is 2^14: 4 partitions in 7 dimensions, then one entry more.
    ASSERT_EQ (bounds.residueTables, 1 << 14);
    const auto atTheBound = residues (1, 4, 7, 1 << 14);

    // 16 floors of 64 points (62 X and the ends), then one of two.
    ASSERT_EQ (bounds.floorPoints, 1 << 10);
    const auto floorsAtTheBound = Header().with (&Header::floors, 16, floor1 (31, 2));

    // 4 mappings of 256 coupling steps, then one more step.
    ASSERT_EQ (bounds.couplingSteps, 1 << 10);
    const auto couplingsAtTheBound = Header().with (&Header::mappings, 4, mapping (std::vector<std::pair<int, int>> (256, { 0, 1 })));

    auto unframed = Header();
    unframed.framed = false;
    auto transformOfType1 = Header();
    transformOfType1.transform = 1;

    const Case cases[] = {
        { "the smallest header", {}, true, true },
        { "a residue table at the bound", atTheBound, true, true },
        { "one entry past it", atTheBound.plus (&Header::residues, residue (0, 1, 0)), false, true },
        { "64 residues of 2 partitions in 15 dimensions", residues (64, 2, 15, 1 << 15), false, true },
        { "8 partitions in 5 dimensions", residues (1, 8, 5, 1 << 15), false, true },
        { "32 partitions in 3 dimensions", residues (1, 32, 3, 1 << 15), false, true },
        { "4 residues of 64 partitions in 2 dimensions", residues (4, 64, 2, 1 << 12), true, true },
        { "5 of them", residues (5, 64, 2, 1 << 12), false, true },
        { "partitions^dimensions past the classification book's entries", residues (1, 5, 2, 24), false, false },
        { "a classification book of no dimensions", residues (1, 1, 0, 16), false, false },
        { "a classification book past the last", Header().with (&Header::residues, 1, residue (0, 4, 2)), false, false },
        { "a stage book with values", Header().with (&Header::residues, 1, residue (2, 4, 0, 1)), true, true },
        { "a stage book without", Header().with (&Header::residues, 1, residue (2, 4, 0, 0)), false, false },
        { "a residue of type 3", Header().with (&Header::residues, 1, residue (3, 4, 0)), false, false },
        { "floor points at the bound", floorsAtTheBound, true, true },
        { "a floor more", floorsAtTheBound.plus (&Header::floors, floor1 (0, 1)), false, true },
        { "a floor whose X repeat", Header().with (&Header::floors, 1, floor1 (2, 1, true)), false, false },
        { "a floor of 64 X", Header().with (&Header::floors, 1, floor1 (16, 4)), false, false },
        { "a floor of type 0 on a book with values", Header().with (&Header::floors, 1, floor0 (1)), true, true },
        { "on a book without", Header().with (&Header::floors, 1, floor0 (0)), false, false },
        { "a floor of type 2", Header().with (&Header::floors, 1, [] (Bits& bits)
                                              { bits.put (2, 16); }),
          false,
          false },
        { "coupling steps at the bound", couplingsAtTheBound, true, true },
        { "a step more", couplingsAtTheBound.plus (&Header::mappings, mapping ({ { 1, 0 } })), false, true },
        { "a channel coupled with itself", Header().with (&Header::mappings, 1, mapping ({ { 1, 1 } })), false, false },
        { "a mapping's floor past the last", Header().with (&Header::mappings, 1, mapping ({}, 1)), false, false },
        { "a mode's mapping past the last", Header().with (&Header::modes, 1, mode (1)), false, false },
        { "a time-domain transform of type 1", transformOfType1, false, false },
        { "no framing bit", unframed, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto bytes = c.setup.bytes();
        EXPECT_EQ (libvorbisTakes (headers, bytes), c.libvorbisTakes);
        EXPECT_EQ (library::readVorbisSetupHeader (bytes.getData(), bytes.getSize(), 2, library::anyVorbisSetup).has_value(), c.libvorbisTakes);
        EXPECT_EQ (library::readVorbisSetupHeader (bytes.getData(), bytes.getSize(), 2).has_value(), c.taken);
    }
}

TEST (VorbisSetup, TheSetupHeaderIsThatOfTheVorbisStreamLibvorbisfilePlays)
{
    // Found in the pages libvorbisfile reads, in its order: a file cut
    // anywhere in its headers has none; a stream that begins after another
    // stream's first page, or that is the first of a chain, has its own.
    const auto seed = fixtures::compressedSeeds()[2].bytes;
    const auto hostile = fixtures::oggsWithHugeCodebooks();

    // The writer ends its headers with the second page.
    const auto pages = fixtures::oggPages (seed);
    ASSERT_GE (pages.size(), 3u);
    const auto headersEnd = pages[1].start + pages[1].size;

    for (size_t cut = 0; cut < seed.getSize(); ++cut)
    {
        juce::MemoryInputStream stream (seed.getData(), cut, false);
        EXPECT_EQ (library::readVorbisSetup (stream).has_value(), cut >= headersEnd) << "cut at " << cut;
    }

    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        bool within;
    };

    const Case cases[] = {
        { "the writer's", seed, true },
        { "a book of 2^20", hostile[0].bytes, false },
        { "a book of 2^20 after another stream's first page", hostile[3].bytes, false },
        { "a chain whose second stream has it", hostile[4].bytes, true },
        { "no Ogg page", juce::MemoryBlock ("RIFF....WAVE", 12), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::MemoryInputStream stream (c.bytes, false);
        EXPECT_EQ (library::readVorbisSetup (stream).has_value(), c.within);
    }
}

TEST (VorbisSetup, TheFirstLinkEndsWhereAnotherStreamBegins)
{
    // A chain's first stream, with bytes that are no page before and
    // between its pages: what is handed out is the first stream's pages, in
    // order and whole, then nothing, and again from the start after a
    // restart.
    const auto first = fixtures::compressedSeeds()[2].bytes;
    const auto second = fixtures::encodeAudio ("b.ogg", fixtures::synthesise ({}), 44100.0, 16, 2);
    const auto pages = fixtures::oggPages (first);

    juce::MemoryBlock chain ("junk", 4);

    for (const auto& page : pages)
    {
        chain.append (static_cast<const char*> (first.getData()) + page.start, page.size);
        chain.append ("OggS but no page", 16);
    }

    chain.append (second.getData(), second.getSize());

    juce::MemoryInputStream source (chain, false);
    library::OggFirstLink firstLink (source);

    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE ("pass " + juce::String (pass));
        ASSERT_TRUE (source.setPosition (0));
        firstLink.restart();

        juce::MemoryBlock handedOut;
        char buffer[1000];

        for (size_t got; (got = firstLink.read (buffer, sizeof (buffer))) > 0;)
            handedOut.append (buffer, got);

        EXPECT_TRUE (handedOut == first) << handedOut.getSize() << " bytes for " << first.getSize();
        EXPECT_EQ (firstLink.read (buffer, sizeof (buffer)), 0u);
    }
}
TEST (VorbisSetup, TheFirstLinkEndsWhereLibvorbisfileWouldTakeAnotherLink)
{
    // Pages flagged as beginning a stream, and another stream interleaved:
    // what is handed out is what libvorbisfile reads of its first link,
    // whatever the flags, and the setup header found is the first stream's.
    for (const auto& hidden : fixtures::oggsHidingAHugeCodebookInASecondStream())
    {
        SCOPED_TRACE (hidden.name);
        juce::MemoryInputStream source (hidden.bytes, false);
        library::OggFirstLink firstLink (source);
        firstLink.restart();

        juce::MemoryBlock handedOut;
        char buffer[1000];

        for (size_t got; (got = firstLink.read (buffer, sizeof (buffer))) > 0;)
            handedOut.append (buffer, got);

        EXPECT_TRUE (handedOut == hidden.firstLink) << handedOut.getSize() << " bytes for " << hidden.firstLink.getSize();

        juce::MemoryInputStream stream (hidden.bytes, false);
        EXPECT_TRUE (library::readVorbisSetup (stream).has_value());
    }
}
} // namespace vorbissetuptest
} // namespace
