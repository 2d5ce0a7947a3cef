/*
 * Feeds FLAC and Ogg Vorbis streams to the library's compressed-stream readers and checks which
 * ones open and what they decode; the streams are built from fixture noise and then altered byte
 * by byte. Helpers split a written FLAC file into its STREAMINFO and its frames, then rebuild it
 * with chosen metadata blocks. A counting stream records how far opening reads, and readAll
 * decodes chunk by chunk until the reader learns where the stream ends. Each altered stream, and
 * each read made in pieces, is compared bit for bit with a decode of the untouched stream.
 */
#include <library/CompressedSound.h>
#include <library/SoundFile.h>
#include <library/VorbisSetup.h>

#include <support/Fixtures.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <iterator>

namespace
{
namespace compressedsoundtest
{
namespace
{
// A stream that notes the furthest byte a reader has asked for.
class FarthestRead final : public juce::InputStream
{
public:
    // `farthest` is held by reference, so the caller's variable must outlive this stream and every
    // reader that takes ownership of it.
    FarthestRead (const juce::MemoryBlock& bytes, juce::int64& farthest)
        : source (bytes, false)
        , reached (farthest)
    {
    }

    juce::int64 getTotalLength() override { return source.getTotalLength(); }
    bool isExhausted() override { return source.isExhausted(); }
    juce::int64 getPosition() override { return source.getPosition(); }
    bool setPosition (juce::int64 position) override { return source.setPosition (position); }

    // Only bytes actually read raise the mark; setPosition alone never does, and a seek back never
    // lowers it, because jmax keeps the highest position seen.
    int read (void* destination, int bytes) override
    {
        const auto got = source.read (destination, bytes);
        reached = juce::jmax (reached, source.getPosition());
        return got;
    }

private:
    // Built without a copy, so the block passed in must stay alive while the stream is used.
    juce::MemoryInputStream source;
    juce::int64& reached;
};

// Writes `frames` frames of 16-bit noise through the fixture and returns the file's bytes; the
// tests open them as FLAC or Ogg Vorbis by the name they pass.
juce::MemoryBlock written (const fixtures::TempFolder& temp, const juce::String& name, int channels, int frames, double sampleRate = 44100.0)
{
    fixtures::AudioSpec audioSpec;
    audioSpec.sampleRate = sampleRate;
    audioSpec.channels = channels;
    audioSpec.lengthSamples = frames;
    audioSpec.bitsPerSample = 16;
    audioSpec.signal.kind = fixtures::Signal::Kind::noise;

    juce::MemoryBlock bytes;
    temp.writeAudio (name, audioSpec).loadFileAsData (bytes);
    return bytes;
}

// No bounds check: callers must keep `offset` inside the block.
const unsigned char* at (const juce::MemoryBlock& bytes, size_t offset)
{
    return static_cast<const unsigned char*> (bytes.getData()) + offset;
}

// A FLAC stream taken apart: its STREAMINFO block's 34 bytes and the frames
// after its metadata, to be put together again with other metadata.
struct FlacParts
{
    juce::MemoryBlock streamInfo;
    juce::MemoryBlock frames;
};

// Expects a well-formed FLAC file whose first block is STREAMINFO: byte 8 follows the 4-byte
// signature and that block's 4-byte header. The walk starts at 4 and checks no bounds.
FlacParts partsOf (const juce::MemoryBlock& flac)
{
    FlacParts parts;
    parts.streamInfo.append (at (flac, 8), 34);
    size_t position = 4;

    for (bool last = false; ! last;)
    {
        // In each block header the top bit marks the last metadata block; the next three bytes
        // give the block's length, big-endian.
        last = (*at (flac, position) & 0x80) != 0;
        // With STREAMINFO alone, position goes from 4 to 4 + 4 + 34 = 42, so the frames start at
        // byte 42.
        position += 4 + (((size_t) at (flac, position)[1] << 16) | ((size_t) at (flac, position)[2] << 8) | at (flac, position)[3]);
    }

    parts.frames.append (at (flac, position), flac.getSize() - position);
    return parts;
}

struct Block
{
    int type = 0;
    juce::MemoryBlock data;
    // A non-negative value is written into the header instead of the real size. The header can
    // then claim more bytes than follow, as in "a block past the end".
    int statedLength = -1; // the data's own length unless set
};

// Writes "fLaC", then one 4-byte header and the data for each block in order, then `frames`; an
// empty vector gives the signature followed directly by the frames.
juce::MemoryBlock flacOf (const std::vector<Block>& blocks, const juce::MemoryBlock& frames)
{
    juce::MemoryBlock bytes ("fLaC", 4);

    for (size_t i = 0; i < blocks.size(); ++i)
    {
        const auto length = blocks[i].statedLength >= 0 ? (juce::uint32) blocks[i].statedLength : (juce::uint32) blocks[i].data.getSize();
        // The last-block flag goes on whichever block ends the vector, whatever its type, so
        // misordered lists still end their metadata properly.
        const unsigned char header[] = { (unsigned char) ((i + 1 == blocks.size() ? 0x80 : 0) | blocks[i].type),
                                         (unsigned char) (length >> 16),
                                         (unsigned char) (length >> 8),
                                         (unsigned char) length };
        bytes.append (header, 4);
        bytes.append (blocks[i].data.getData(), blocks[i].data.getSize());
    }

    bytes.append (frames.getData(), frames.getSize());
    return bytes;
}

std::unique_ptr<library::CompressedStreamReader> openFlac (const juce::MemoryBlock& bytes)
{
    // The stream keeps its own copy of `bytes` and the reader owns the stream, so the reader does
    // not depend on the caller's block.
    return library::openFlacStream (std::make_unique<juce::MemoryInputStream> (bytes, true));
}

std::unique_ptr<library::CompressedStreamReader> openVorbis (const juce::MemoryBlock& bytes)
{
    return library::openVorbisStream (std::make_unique<juce::MemoryInputStream> (bytes, true));
}

// Reads everything the reader gives, chunk by chunk, up to `most` frames.
juce::AudioBuffer<float> readAll (library::CompressedStreamReader& reader, int most = 1 << 22)
{
    // The buffer holds `most` frames from the start. Each read puts its frames at the same offset
    // in the buffer as in the stream, 4096 at a time, until the reader reports framesFound.
    juce::AudioBuffer<float> audio ((int) reader.numChannels, most);
    int frames = 0;

    while (frames < most && ! reader.framesFound().has_value())
    {
        const auto count = juce::jmin (4096, most - frames);
        reader.read (&audio, frames, count, frames, true, true);
        frames += count;
    }

    // Trims to the smaller of frames read and framesFound, keeping the samples. For 5000 frames,
    // two reads reach 8192; if framesFound is then 5000, the buffer becomes 5000 frames long. If
    // the end is never found, `most` frames are kept.
    audio.setSize (audio.getNumChannels(), (int) juce::jmin ((juce::int64) frames, reader.framesFound().value_or (frames)), true);
    return audio;
}

// `bytes`, the Ogg seed with more in its setup header that nothing uses,
// plays every frame the seed plays (`whole`), or is refused.
void expectTheSeedOrNothing (const juce::MemoryBlock& bytes, const juce::MemoryBlock& seed, const juce::AudioBuffer<float>& whole, bool plays)
{
    // The extra setup must make the stream longer than the seed; otherwise the case would test
    // nothing beyond the seed.
    ASSERT_GT (bytes.getSize(), seed.getSize());
    const auto reader = openVorbis (bytes);
    // On a mismatch this ASSERT returns from the helper only, and the calling test goes on to its
    // next case.
    ASSERT_EQ (reader != nullptr, plays);

    if (reader != nullptr)
    {
        EXPECT_TRUE (fixtures::sameBits (readAll (*reader), whole));
    }
}
} // namespace

TEST (CompressedSound, AFlacStreamIsDecodedOnlyWhenItsMetadataIsSound)
{
    const fixtures::TempFolder temp;
    // Every case that plays must give these 2 channels, 44100 Hz and 5000 frames, as checked
    // below.
    const auto parts = partsOf (written (temp, "Noise.flac", 2, 5000));

    // Returns a copy of STREAMINFO in which only the bits of `byte` set in `mask` take their
    // values from `value`.
    const auto infoWith = [&parts] (size_t byte, unsigned char value, unsigned char mask)
    {
        auto info = parts.streamInfo;
        info[byte] = (char) ((info[byte] & ~mask) | (value & mask));
        return info;
    };

    const Block streamInfo { 0, parts.streamInfo };
    // Type 1 is FLAC's padding block; 16384 zero bytes.
    const Block padding { 1, juce::MemoryBlock (16384, true) };
    // Type 100 is one the FLAC format reserves, and the stream must still play with it.
    const Block unknown { 100, juce::MemoryBlock (10, true) };

    std::vector<Block> manyBlocks { streamInfo };
    // STREAMINFO plus 1099 empty padding blocks, each only a 4-byte header.
    manyBlocks.resize (1100, Block { 1, {} });

    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        bool plays;
    };

    // STREAMINFO's rate is 20 bits from its byte 10: zero all of them.
    auto rateZero = parts.streamInfo;
    rateZero[10] = 0;
    rateZero[11] = 0;
    rateZero[12] = (char) (rateZero[12] & 0x0f);

    auto lastCut = flacOf ({ streamInfo, padding }, parts.frames);
    // 4 (signature) + 4 + 34 (STREAMINFO) + 4 + 16384 (padding) = 16430 bytes: the metadata whole,
    // with none of the frames.
    lastCut.setSize (4 + 4 + 34 + 4 + 16384);

    // In "4-bit depth stated 3", a 16-bit depth is stored as 15, bits 0 1111 split over bytes 12
    // and 13. Replacing byte 13's high nibble with 0010 gives 0 0010, which is 2, a depth of 3
    // bits. Type 127 is one the FLAC format forbids.
    const Case cases[] = {
        { "STREAMINFO alone", flacOf ({ streamInfo }, parts.frames), true },
        { "padding and a block of an unknown type", flacOf ({ streamInfo, padding, unknown }, parts.frames), true },
        { "another block first", flacOf ({ padding, streamInfo }, parts.frames), false },
        { "STREAMINFO a byte short", flacOf ({ Block { 0, juce::MemoryBlock (parts.streamInfo.getData(), 33) } }, parts.frames), false },
        { "rate 0", flacOf ({ Block { 0, rateZero } }, parts.frames), false },
        { "4-bit depth stated 3", flacOf ({ Block { 0, infoWith (13, 0x20, 0xf0) } }, parts.frames), false },
        { "a block past the end", flacOf ({ streamInfo, Block { 1, juce::MemoryBlock (8, true), 1 << 23 } }, parts.frames), false },
        { "the block type no block has", flacOf ({ streamInfo, Block { 127, juce::MemoryBlock (8, true) } }, parts.frames), false },
        { "a second STREAMINFO", flacOf ({ streamInfo, streamInfo }, parts.frames), false },
        { "no frame after the metadata", flacOf ({ streamInfo, padding }, {}), false },
        { "cut at the end of the metadata", lastCut, false },
        { "more blocks than any sound file", flacOf (manyBlocks, parts.frames), false },
        { "only the signature", juce::MemoryBlock ("fLaC", 4), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::MemoryInputStream stream (c.bytes, false);
        // The stand-alone STREAMINFO parser and the full open must agree on every case.
        EXPECT_EQ (library::readFlacStreamInfo (stream).has_value(), c.plays);

        const auto reader = openFlac (c.bytes);
        // ASSERT, not EXPECT: the checks after it would use a reader that is null.
        ASSERT_EQ (reader != nullptr, c.plays);

        if (reader != nullptr)
        {
            EXPECT_EQ (reader->numChannels, 2u);
            EXPECT_EQ (reader->sampleRate, 44100.0);
            EXPECT_EQ (readAll (*reader).getNumSamples(), 5000);
        }
    }
}

TEST (CompressedSound, OpeningReadsNoFurtherThanTheHeadersWhateverTheLength)
{
    // Ten seconds of noise, as FLAC stating its length, stating none, and
    // as Ogg Vorbis: opening one reads its headers, not its audio nor its
    // end, and its end is found by decoding it.
    const fixtures::TempFolder temp;
    // 441000 frames at the default 44100 Hz make ten seconds.
    const auto flac = written (temp, "Noise.flac", 2, 441000);
    auto noLength = flac;

    // STREAMINFO's 36-bit frame count starts in the low nibble of byte 21.
    noLength[21] = (char) (noLength[21] & 0xf0);
    std::memset (static_cast<char*> (noLength.getData()) + 22, 0, 4);

    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        bool flac;
    };

    const Case cases[] = {
        { "FLAC", flac, true },
        { "FLAC stating no length", noLength, true },
        { "Ogg Vorbis", written (temp, "Noise.ogg", 2, 441000), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Declared before `reader`, so it outlives the stream the reader owns and is destroyed
        // after it.
        juce::int64 farthest = 0;
        auto stream = std::make_unique<FarthestRead> (c.bytes, farthest);
        const auto reader = c.flac ? library::openFlacStream (std::move (stream)) : library::openVorbisStream (std::move (stream));
        ASSERT_NE (reader, nullptr);
        // The bound is fixed at 64 KiB whatever the file's size; the message prints that size.
        EXPECT_LT (farthest, 64 * 1024) << "of " << c.bytes.getSize();
        // Even the FLAC that states its length has no found length after opening; the end is
        // learned only by decoding.
        EXPECT_FALSE (reader->framesFound().has_value());

        EXPECT_EQ (readAll (*reader).getNumSamples(), 441000);
        // Decoding the whole stream is what sets framesFound.
        EXPECT_EQ (reader->framesFound(), 441000);
    }
}

TEST (CompressedSound, AChainOfOggStreamsPlaysItsFirstStreamWithItsOwnChannels)
{
    const fixtures::TempFolder temp;

    struct Case
    {
        int firstChannels;
        int secondChannels;
    };

    for (const auto c : { Case { 2, 1 }, Case { 1, 2 }, Case { 2, 2 } })
    {
        SCOPED_TRACE (juce::String (c.firstChannels) + " then " + juce::String (c.secondChannels) + " channels");
        // The first stream decides the reader's channel count and its 44100 Hz rate.
        const auto first = written (temp, "First.ogg", c.firstChannels, 3000, 44100.0);
        auto chain = first;
        fixtures::AudioSpec secondSpec;
        secondSpec.channels = c.secondChannels;
        secondSpec.lengthSamples = 20000;
        secondSpec.signal.kind = fixtures::Signal::Kind::noise;
        // A second stream of 20000 frames encoded at 22050 Hz, appended to make a chained Ogg
        // file.
        const auto second = fixtures::encodeAudio ("Second.ogg", fixtures::synthesise (secondSpec), 22050.0, 16, 2);
        chain.append (second.getData(), second.getSize());

        const auto reader = openVorbis (chain);
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->numChannels, (unsigned int) c.firstChannels);
        EXPECT_EQ (reader->sampleRate, 44100.0);

        const auto alone = openVorbis (first);
        ASSERT_NE (alone, nullptr);
        const auto whole = readAll (*alone);
        EXPECT_EQ (whole.getNumSamples(), 3000);
        // Bit-identical to the first stream decoded alone, so decoding stops at the first stream's
        // 3000 frames.
        EXPECT_TRUE (fixtures::sameBits (readAll (*reader), whole));
    }
}

TEST (CompressedSound, AReadFromAnEarlierFrameDecodesAgainFromTheStart)
{
    const fixtures::TempFolder temp;

    for (const auto* name : { "Noise.flac", "Noise.ogg" })
    {
        SCOPED_TRACE (name);
        const auto bytes = written (temp, name, 2, 30000);
        const auto open = [&bytes, name]
        { return juce::String (name).endsWith ("flac") ? openFlac (bytes) : openVorbis (bytes); };

        const auto reader = open();
        ASSERT_NE (reader, nullptr);
        // The reference comes from a separate reader, so it does not share state with `reader`.
        const auto whole = readAll (*open());

        juce::AudioBuffer<float> later (2, 5000);
        reader->read (&later, 0, 5000, 20000, true, true);
        juce::AudioBuffer<float> earlier (2, 5000);
        // This read starts before where the previous one ended, so the reader has to return to an
        // earlier position before decoding.
        reader->read (&earlier, 0, 5000, 1000, true, true);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 5000; ++i)
            {
                ASSERT_EQ (later.getSample (channel, i), whole.getSample (channel, 20000 + i)) << i;
                ASSERT_EQ (earlier.getSample (channel, i), whole.getSample (channel, 1000 + i)) << i;
            }
    }
}
TEST (CompressedSound, ReadsOfAnySizeAndOfEitherChannelGiveTheFramesOfOneRead)
{
    // The blocks a read wants whole are decoded straight into it, the rest
    // into the reader's own storage for the reads that follow: reads that
    // cut the blocks anywhere, of one channel or both, running past the end,
    // give what one read of both channels gives, and silence past the end.
    const fixtures::TempFolder temp;
    constexpr int frames = 30000;
    constexpr int past = 5000;
    // Powers of two, their neighbours, tiny and oversized reads, cycled so that piece boundaries
    // fall at varied offsets within decoded blocks.
    static const int sizes[] = { 4096, 4095, 1, 1023, 1024, 1025, 7, 4097, 10000, 65536 };

    struct Layout
    {
        const char* name;
        bool left;
        bool right;
    };

    static const Layout layouts[] = { { "both channels", true, true }, { "the first channel", true, false }, { "the second channel", false, true } };

    for (const auto* name : { "Noise.flac", "Noise.ogg" })
    {
        const auto bytes = written (temp, name, 2, frames);
        const auto open = [&bytes, name]
        { return juce::String (name).endsWith ("flac") ? openFlac (bytes) : openVorbis (bytes); };

        const auto reader = open();
        ASSERT_NE (reader, nullptr);
        juce::AudioBuffer<float> whole (2, frames + past);
        // One read of 35000 frames runs 5000 past the end of the stream; the test treats this as
        // the reference, with silence past the end.
        reader->read (&whole, 0, whole.getNumSamples(), 0, true, true);

        for (const auto& layout : layouts)
        {
            SCOPED_TRACE (juce::String (name) + ", " + layout.name);
            const auto inPieces = open();
            ASSERT_NE (inPieces, nullptr);
            const auto channels = layout.left && layout.right ? 2 : 1;
            juce::AudioBuffer<float> audio (channels, whole.getNumSamples());

            // A 0.5 fill marks unwritten frames, so a read that writes past its count is caught.
            for (int c = 0; c < channels; ++c)
                juce::FloatVectorOperations::fill (audio.getWritePointer (c), 0.5f, audio.getNumSamples());

            // `at` is both the buffer offset and the stream position. The first three pieces,
            // 4096, 4095 and 1 frames, end at 8192.
            for (int at = 0, piece = 0; at < audio.getNumSamples(); ++piece)
            {
                const auto count = juce::jmin (sizes[piece % (int) std::size (sizes)], audio.getNumSamples() - at);
                inPieces->read (&audio, at, count, at, layout.left, layout.right);
                at += count;

                // The first frame after the piece must still hold the 0.5 fill.
                for (int c = 0; c < channels && at < audio.getNumSamples(); ++c)
                    ASSERT_EQ (audio.getSample (c, at), 0.5f) << "a read of " << count << " frames wrote past them";
            }

            for (int c = 0; c < channels; ++c)
            {
                // In a one-channel layout the buffer's channel 0 holds whichever channel was read.
                // For the second-channel layout it is compared with channel 1 of `whole`.
                const auto source = layout.left ? c : 1;

                for (int i = 0; i < audio.getNumSamples(); ++i)
                    ASSERT_EQ (audio.getSample (c, i), i < frames ? whole.getSample (source, i) : 0.0f) << "frame " << i << " channel " << c;
            }
        }
    }
}

TEST (CompressedSound, AnOggStreamWhoseCodebooksPassTheBoundsIsRefusedAndOneWithinThemPlays)
{
    // Books that nothing in the stream uses, after the writer's own: within
    // the bounds the stream plays as it did without them; past a book's
    // bound or the bound of all books, it is refused before libvorbis sees
    // the books.
    const auto seed = fixtures::compressedSeeds()[2].bytes;
    const auto whole = readAll (*openVorbis (seed));
    juce::MemoryInputStream seedStream (seed, false);
    // Gives the entry count of the books the writer put in the seed; the extra books must fit
    // within the remaining entries.
    const auto writers = library::readVorbisSetup (seedStream);
    ASSERT_TRUE (writers.has_value());

    const auto& bounds = library::vorbisBookLimits;
    const auto perBook = (juce::uint32) bounds.entriesPerBook;
    // Integer division rounds down, so `fitting` books fit in the remaining entries and `fitting +
    // 1` books do not.
    const auto fitting = (int) ((bounds.entries - writers->books.entries) / bounds.entriesPerBook);
    // At least two, so the "as many as allowed" case differs from the one-book case.
    ASSERT_GT (fitting, 1);

    struct Case
    {
        const char* name;
        int count;
        juce::uint32 entries;
        bool plays;
    };

    const Case cases[] = {
        { "a book of the bound's entries", 1, perBook, true },
        { "a book of one entry more", 1, perBook + 1, false },
        { "as many such books as all books' bound allows", fitting, perBook, true },
        { "one more", fitting + 1, perBook, false },
        { "a small book", 1, 2, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        expectTheSeedOrNothing (fixtures::withExtraCodebooks (seed, c.count, c.entries), seed, whole, c.plays);
    }
}

TEST (CompressedSound, AnOggStreamWhoseResidueTablesPassTheBoundIsRefusedAndOneWithinItPlays)
{
    // Residues that nothing in the stream uses, after the writer's own, each
    // classified by one more book: libvorbis builds a table of
    // partitions^dimensions entries for each at the first decode. Within the
    // bound the stream plays as it did without them; past it, it is refused
    // before libvorbis sees them.
    const auto seed = fixtures::compressedSeeds()[2].bytes;
    const auto whole = readAll (*openVorbis (seed));
    juce::MemoryInputStream seedStream (seed, false);
    const auto writers = library::readVorbisSetup (seedStream);
    ASSERT_TRUE (writers.has_value());

    // 17 partitions in 2 dimensions: tables of 289 entries.
    const auto fitting = (int) ((library::vorbisSetupLimits.residueTables - writers->residueTables) / 289);
    ASSERT_GT (fitting, 1);
    // Keeps writers->residues + fitting + 1 at or under 64, the most residues a Vorbis setup can
    // declare. The "one more" case is then refused for its tables, not for its count.
    ASSERT_LT (writers->residues + fitting, 64);

    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        bool plays;
    };

    // The last argument is partitions raised to dimensions: 17^2 = 289, 2^15 = 32768, 8^5 = 32768
    // and 4^2 = 16.
    const Case cases[] = {
        { "as many tables as the bound allows", fixtures::withExtraResidues (seed, fitting, 17, 2, 289), true },
        { "one more", fixtures::withExtraResidues (seed, fitting + 1, 17, 2, 289), false },
        { "64 residues of 2 partitions in 15 dimensions", fixtures::withExtraResidues (seed, 64 - writers->residues, 2, 15, 1u << 15), false },
        { "8 partitions in 5 dimensions", fixtures::withExtraResidues (seed, 1, 8, 5, 1u << 15), false },
        { "a small table", fixtures::withExtraResidues (seed, 1, 4, 2, 16), true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        expectTheSeedOrNothing (c.bytes, seed, whole, c.plays);
    }
}

TEST (CompressedSound, AFlacStreamAfterAWholeId3v2TagPlaysAsTheStreamAlone)
{
    // Taggers put an ID3v2 tag before "fLaC" (libFLAC and libsndfile pass
    // over it). A whole, well-formed tag, or one whose flags claim a footer
    // it lacks (libFLAC reads no footer), is passed over and the stream
    // plays every frame it plays alone; anything else that starts with "ID3"
    // is refused, whatever follows it.
    const fixtures::TempFolder temp;
    const auto flac = written (temp, "Noise.flac", 2, 5000);
    const auto ogg = written (temp, "Noise.ogg", 2, 5000);

    const auto synchsafe = [] (int size) -> std::array<int, 4>
    { return { (size >> 21) & 0x7f, (size >> 14) & 0x7f, (size >> 7) & 0x7f, size & 0x7f }; };

    // A tag's header (a size of four 7-bit bytes) and `body`, then `after`.
    const auto tagged = [] (int version, int flags, std::array<int, 4> size, size_t body, const juce::MemoryBlock& after)
    {
        juce::MemoryOutputStream out;
        out.write ("ID3", 3);
        // Then come a revision byte of 0 and the flags, which complete the 10-byte header together
        // with "ID3", the version and four size bytes.
        out.writeByte ((char) version);
        out.writeByte (0);
        out.writeByte ((char) flags);

        for (const auto b : size)
            out.writeByte ((char) b);

        // The body length is given apart from the stated size, so the two can disagree. In "a size
        // byte of 0x80" the third size byte has its top bit set, which a synchsafe byte never has,
        // and the body is 128 << 7 = 16384 bytes.
        out.writeRepeatedByte (0, body);
        out << after;
        return out.getMemoryBlock();
    };

    // The footer flag set, and no footer: libFLAC plays the stream after it.
    auto footerMissing = fixtures::withId3v2Tag (flac);
    // Byte 5 is the flags byte; 0x10 is the footer flag.
    footerMissing[5] = 0x10;
    auto footerMissing24 = footerMissing;
    // Byte 3 is the major version; the same missing footer is tried as versions 2.4 and 2.2.
    footerMissing24[3] = 4;
    auto footerMissing22 = footerMissing;
    footerMissing22[3] = 2;

    auto cutInTheHeader = fixtures::withId3v2Tag (flac);
    // Nine bytes, one short of a whole 10-byte header.
    cutInTheHeader.setSize (9);

    // A tag that ends 5 bytes before the file does: its footer would not.
    const auto tagEndingBeforeTheFile = (int) flac.getSize() - 5;

    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        bool plays;
    };

    const Case cases[] = {
        { "version 2.3", fixtures::withId3v2Tag (flac), true },
        { "version 2.4 with a footer", fixtures::withId3v2Tag (flac, 64, true), true },
        { "a tag of 300 KB, as a picture makes", fixtures::withId3v2Tag (flac, 300000), true },
        { "an empty tag", tagged (4, 0, { 0, 0, 0, 0 }, 0, flac), true },
        { "a size byte of 0x80", tagged (3, 0, { 0, 0, 0x80, 0 }, 128 << 7, flac), false },
        { "a size past the end", tagged (3, 0, { 0x7f, 0x7f, 0x7f, 0x7f }, 0, flac), false },
        { "a version byte of 0xff", tagged (0xff, 0, { 0, 0, 0, 10 }, 10, flac), false },
        { "cut in its header", cutInTheHeader, false },
        { "a footer flag and no footer", footerMissing, true },
        { "version 2.4 with a footer flag and no footer", footerMissing24, true },
        { "version 2.2 with that flag", footerMissing22, true },
        { "a footer flag and too little room for it", tagged (4, 0x10, synchsafe (tagEndingBeforeTheFile), 0, flac), false },
        { "no fLaC after it", fixtures::withId3v2Tag (ogg), false },
        { "two tags", fixtures::withId3v2Tag (fixtures::withId3v2Tag (flac)), false },
        { "the tag alone", fixtures::withId3v2Tag ({}), false },
    };

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // The reference decode of the untagged stream; each case that plays must match it bit for bit.
    const auto alone = readAll (*openFlac (flac));
    ASSERT_EQ (alone.getNumSamples(), 5000);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::MemoryInputStream stream (c.bytes, false);
        // The stand-alone STREAMINFO parser must pass over the tag exactly as the full open does.
        EXPECT_EQ (library::readFlacStreamInfo (stream).has_value(), c.plays);

        // Opened as a pack's file, under a name that says nothing.
        const auto file = temp.writeSparse (juce::String (c.name) + ".wav", c.bytes, (juce::int64) c.bytes.getSize());
        const auto reader = library::openSoundFile (formats, file);
        ASSERT_EQ (reader != nullptr, c.plays);

        if (reader != nullptr)
        {
            // More room than the 5000 frames held, so a reader that claims extra frames is caught
            // by framesHeld; the buffer is trimmed before the comparison.
            juce::AudioBuffer<float> audio (2, 8000);
            reader->read (&audio, 0, 8000, 0, true, true);
            ASSERT_EQ (reader->framesHeld(), 5000);
            audio.setSize (2, 5000, true);
            EXPECT_TRUE (fixtures::sameBits (audio, alone));
        }
    }
}
} // namespace compressedsoundtest
} // namespace
