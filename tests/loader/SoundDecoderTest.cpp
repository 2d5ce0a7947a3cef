#include <kit/KitLoader.h>
#include <kit/SoundDecoder.h>
#include <library/SoundHeader.h>

#include <support/Fixtures.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
namespace sounddecodertest
{
namespace
{
using Outcome = kit::DecodedSound::Outcome;

struct Decoded
{
    Outcome outcome = Outcome::unreadable;
    juce::AudioBuffer<float> audio;
};

// Decodes `file` into storage whose every sample held `before`.
Decoded decodeOver (const juce::File& file, float before)
{
    Decoded decoded;
    decoded.audio.setSize (2, 1 << 16);

    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::fill (decoded.audio.getWritePointer (channel), before, decoded.audio.getNumSamples());

    decoded.outcome = kit::decodeSound (file, decoded.audio, []
                                        { return false; })
                          .outcome;
    return decoded;
}

// The first `length` bytes as a file, decoded twice over storage that held
// different values: a frame nothing wrote would differ between the two.
Decoded decodeBytes (const fixtures::TempFolder& temp, const juce::String& name, const juce::MemoryBlock& bytes, size_t length)
{
    const auto file = temp.writeSparse (name, juce::MemoryBlock (bytes.getData(), length), (juce::int64) length);
    auto first = decodeOver (file, 0.5f);
    const auto second = decodeOver (file, -0.25f);

    EXPECT_EQ (first.outcome, second.outcome);

    if (first.outcome == Outcome::sound)
    {
        EXPECT_TRUE (fixtures::sameBits (first.audio, second.audio)) << "a frame kept what the storage held before";
    }

    return first;
}

// The seed's first `frames` frames, in the one or two channels decoded.
::testing::AssertionResult holdsSeedFrames (const Decoded& decoded, const fixtures::ChunkedSound& seed, int frames)
{
    if (decoded.outcome != Outcome::sound)
        return ::testing::AssertionFailure() << "refused";

    const auto channels = juce::jmin (2, seed.channels);

    if (decoded.audio.getNumChannels() != channels || decoded.audio.getNumSamples() != frames)
        return ::testing::AssertionFailure() << decoded.audio.getNumChannels() << " channels of " << decoded.audio.getNumSamples() << " frames";

    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            if (decoded.audio.getSample (c, i) != seed.expected[(size_t) (i * seed.channels + c)])
                return ::testing::AssertionFailure() << "frame " << i << " channel " << c << ": " << decoded.audio.getSample (c, i) << " for "
                                                     << seed.expected[(size_t) (i * seed.channels + c)];

    return ::testing::AssertionSuccess();
}

// What a played sound may hold at all: one or two channels of bounded,
// finite samples.
::testing::AssertionResult isPlayable (const Decoded& decoded)
{
    const auto& audio = decoded.audio;

    if (audio.getNumChannels() < 1 || audio.getNumChannels() > 2 || audio.getNumSamples() < 1)
        return ::testing::AssertionFailure() << audio.getNumChannels() << " channels of " << audio.getNumSamples() << " frames";

    for (int c = 0; c < audio.getNumChannels(); ++c)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (audio.getSample (c, i)) || std::abs (audio.getSample (c, i)) > kit::KitLoader::largestSample)
                return ::testing::AssertionFailure() << "sample " << audio.getSample (c, i);

    return ::testing::AssertionSuccess();
}

const fixtures::ChunkedSound::Chunk* findChunk (const fixtures::ChunkedSound& seed, const char* type)
{
    for (const auto& chunk : seed.chunks)
        if (chunk.type == type)
            return &chunk;

    return nullptr;
}

void put (juce::MemoryBlock& bytes, size_t at, juce::uint64 value, int size, bool bigEndian)
{
    for (int b = 0; b < size && at + (size_t) b < bytes.getSize(); ++b)
        bytes[at + (size_t) b] = (char) ((value >> (8 * (bigEndian ? size - 1 - b : b))) & 0xff);
}

// One seeded change of the kind a damaged or hostile file carries: a chunk
// size, a field of the format chunk (or RF64's 64-bit sizes), or a few
// bytes anywhere; sometimes cut short after.
juce::MemoryBlock mutated (const fixtures::ChunkedSound& seed, juce::Random& random)
{
    static const juce::uint64 sizes[] = { 0, 1, 5, 7, 8, 16, 17, 0x7fffffff, 0x80000000, 0xfffffff0, 0xffffffff };
    static const juce::uint64 fields[] = { 0, 1, 2, 3, 7, 8, 12, 20, 33, 64, 65, 100, 0x7fff, 0xffff, 0xfffe, 0x40000000, 0xffffffff };
    static const juce::uint64 wide[] = { 0, 1, 0x7fffffffffffffffull, 0x8000000000000000ull, 0x8000000000000100ull, 0xfffffffffffffff0ull, 0xffffffffffffffffull };

    auto bytes = seed.bytes;
    const auto pick = [&random] (const auto& table)
    { return table[(size_t) random.nextInt ((int) (sizeof (table) / sizeof (table[0])))]; };

    switch (random.nextInt (4))
    {
        case 0:
        {
            const auto& chunk = seed.chunks[(size_t) random.nextInt ((int) seed.chunks.size())];
            put (bytes, chunk.start + 4, random.nextBool() ? pick (sizes) : (juce::uint64) (juce::uint32) random.nextInt(), 4, seed.bigEndian);
            break;
        }
        case 1:
        {
            const auto* format = findChunk (seed, seed.bigEndian ? "COMM" : "fmt ");
            const auto bodySize = seed.bigEndian ? 22 : 40;
            const auto at = format->start + 8 + (size_t) random.nextInt (bodySize);
            put (bytes, at, random.nextBool() ? pick (fields) : (juce::uint64) (juce::uint32) random.nextInt(), 1 << random.nextInt (3), seed.bigEndian);
            break;
        }
        case 2:
        {
            if (const auto* ds64 = findChunk (seed, "ds64"))
            {
                put (bytes, ds64->start + 8 + 8 * (size_t) random.nextInt (3), random.nextBool() ? pick (wide) : (juce::uint64) random.nextInt64(), 8, false);
                break;
            }

            [[fallthrough]];
        }
        default:
        {
            // Most headers lie in the first 64 bytes.
            for (int n = 1 + random.nextInt (4); --n >= 0;)
            {
                const auto range = random.nextBool() ? juce::jmin ((int) bytes.getSize(), 64) : (int) bytes.getSize();
                bytes[(size_t) random.nextInt (range)] = (char) random.nextInt (256);
            }
        }
    }

    if (random.nextInt (4) == 0)
        bytes.setSize ((size_t) random.nextInt ((int) bytes.getSize() + 1));

    return bytes;
}
} // namespace

TEST (SoundDecoder, EverySeedPlaysExactlyTheSamplesItWasWrittenWith)
{
    const fixtures::TempFolder temp;

    for (const auto& seed : fixtures::seedSounds())
    {
        SCOPED_TRACE (seed.name);
        const auto decoded = decodeBytes (temp, seed.name, seed.bytes, seed.bytes.getSize());
        EXPECT_TRUE (holdsSeedFrames (decoded, seed, seed.frames));
    }
}

TEST (SoundDecoder, AFileCutAnywherePlaysExactlyTheWholeFramesItHoldsOrIsRefused)
{
    // A cut inside the header refuses the file; a cut inside the audio plays
    // the whole frames before it and no more (no frame made of header bytes,
    // no step to -1 at the end of an 8-bit sound); a cut after the audio
    // plays all of it.
    const fixtures::TempFolder temp;

    for (const auto& seed : fixtures::seedSounds())
    {
        SCOPED_TRACE (seed.name);

        for (size_t cut = 0; cut <= seed.bytes.getSize(); ++cut)
        {
            const auto whole = cut < seed.headerEnd ? 0 : (int) juce::jmin ((juce::int64) seed.frames, ((juce::int64) cut - (juce::int64) seed.audioStart) / seed.bytesPerFrame);
            const auto decoded = decodeBytes (temp, seed.name, seed.bytes, cut);

            if (whole < 1)
            {
                EXPECT_NE (decoded.outcome, Outcome::sound) << "cut at " << cut;
            }
            else
            {
                EXPECT_TRUE (holdsSeedFrames (decoded, seed, whole)) << "cut at " << cut;
            }
        }
    }
}

TEST (SoundDecoder, AMutatedFileEndsRefusedOrPlaysOnlyWhatItHolds)
{
    // Seeded changes to chunk sizes, format fields, RF64's 64-bit sizes and
    // bytes anywhere: each decode ends (a hang fails the run), and a sound
    // that plays holds no more frames than the header checked against the
    // file allows, read the same whatever the storage held before.
    const fixtures::TempFolder temp;
    juce::Random random (20261215);
    const auto seeds = fixtures::seedSounds();
    int played = 0;
    int refused = 0;

    for (int trial = 0; trial < 4000; ++trial)
    {
        const auto& seed = seeds[(size_t) trial % seeds.size()];
        const auto bytes = mutated (seed, random);
        SCOPED_TRACE (juce::String (seed.name) + ", trial " + juce::String (trial));

        const auto decoded = decodeBytes (temp, seed.name, bytes, bytes.getSize());
        juce::MemoryInputStream stream (bytes, false);
        const auto layout = library::readSoundLayout (stream);

        if (decoded.outcome != Outcome::sound)
        {
            ++refused;
            continue;
        }

        ++played;
        ASSERT_TRUE (isPlayable (decoded));
        ASSERT_TRUE (layout.has_value()) << "played a file whose header was refused";
        EXPECT_LE (layout->audioStart + layout->frames * layout->bytesPerFrame(), (juce::int64) bytes.getSize());
        EXPECT_EQ (decoded.audio.getNumSamples(), juce::jmin (layout->frames, (juce::int64) (layout->sampleRate * kit::KitLoader::longestSeconds)));
    }

    // The seeds are close enough to whole that both ends are reached.
    EXPECT_GT (played, 500);
    EXPECT_GT (refused, 500);
}

TEST (SoundDecoder, ACompressedStreamPlaysTheFramesItHoldsWhateverItsHeaderClaims)
{
    // A FLAC stream (under a ".wav" name, as packs hold) whose header claims
    // far more frames than follow, and the same stream cut short: only the
    // frames decoded play, and the storage grows with them instead of
    // taking what the header claims.
    const fixtures::TempFolder temp;
    constexpr int frames = 20000;
    fixtures::AudioSpec audioSpec;
    audioSpec.sampleRate = 48000.0;
    audioSpec.lengthSamples = frames;
    audioSpec.bitsPerSample = 16;
    audioSpec.signal.kind = fixtures::Signal::Kind::noise; // no FLAC frame is silent
    const auto flac = temp.writeAudio ("Written.flac", audioSpec);

    juce::MemoryBlock bytes;
    ASSERT_TRUE (flac.loadFileAsData (bytes));
    ASSERT_EQ (std::memcmp (bytes.getData(), "fLaC", 4), 0);

    // STREAMINFO's 36-bit frame count starts in the low nibble of byte 21.
    auto claimsMore = bytes;
    const juce::uint64 claimed = 48000ull * 50;
    claimsMore[21] = (char) ((claimsMore[21] & 0xf0) | ((claimed >> 32) & 0x0f));
    put (claimsMore, 22, claimed, 4, true);

    const auto whole = decodeBytes (temp, "Whole.wav", bytes, bytes.getSize());
    ASSERT_EQ (whole.outcome, Outcome::sound);
    EXPECT_EQ (whole.audio.getNumSamples(), frames);

    const auto lying = decodeBytes (temp, "Claims fifty seconds.wav", claimsMore, claimsMore.getSize());
    ASSERT_EQ (lying.outcome, Outcome::sound);
    EXPECT_EQ (lying.audio.getNumSamples(), frames);
    EXPECT_TRUE (fixtures::sameBits (lying.audio, whole.audio));

    const auto cut = decodeBytes (temp, "Cut short.wav", claimsMore, bytes.getSize() / 2);
    ASSERT_EQ (cut.outcome, Outcome::sound);
    EXPECT_GT (cut.audio.getNumSamples(), 0);
    EXPECT_LT (cut.audio.getNumSamples(), frames);

    for (int i = 0; i < cut.audio.getNumSamples(); ++i)
        ASSERT_EQ (cut.audio.getSample (0, i), whole.audio.getSample (0, i)) << "frame " << i;
}

TEST (SoundDecoder, AStreamWhoseDecoderStopsInItsMetadataIsUnreadable)
{
    // A FLAC stream of 359 bytes (found by tools/fuzz-sound from a WAV seed)
    // whose first metadata block claims 15,597,568 frames of 7 channels at
    // 284,262 Hz, and whose further blocks are no metadata: the decoder stops
    // there for good, without reading another byte or saying so, and its
    // reader gives silence for every frame asked. Nothing was decoded, so
    // nothing plays (the decode took over three minutes and 125 MB of
    // silence before).
    static const unsigned char bytes[] = {
        0x66,
        0x4c,
        0x61,
        0x43,
        0x00,
        0x00,
        0x00,
        0x52,
        0x49,
        0x46,
        0x46,
        0xe4,
        0x00,
        0x00,
        0x00,
        0x57,
        0x41,
        0x56,
        0x45,
        0x66,
        0x6d,
        0x74,
        0x00,
        0xee,
        0x00,
        0x00,
        0x01,
        0x0b,
        0x34,
        0x00,
        0x6c,
        0xff,
        0xff,
        0xff,
        0xff,
        0x57,
        0x41,
        0x56,
        0x45,
        0x64,
        0x73,
        0x36,
        0x00,
        0x57,
        0x41,
        0x56,
        0x45,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x5f,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x40,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x7a,
        0x00,
        0x00,
        0x00,
        0x00,
        0x34,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x40,
        0x00,
        0x00,
        0x00,
        0x99,
        0x59,
        0xa1,
        0x0a,
        0xfc,
        0x7f,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x63,
        0xff,
        0xf7,
        0x00,
        0x00,
        0x00,
        0x66,
        0x4c,
        0x61,
        0x43,
        0x00,
        0x00,
        0xa0,
        0x00,
        0x00,
        0x6c,
        0x34,
        0xff,
        0xff,
        0xff,
        0xff,
        0x57,
        0x41,
        0x56,
        0x45,
        0x64,
        0x73,
        0x36,
        0x34,
        0x1c,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x61,
        0x74,
        0x61,
        0x60,
        0x00,
        0xc0,
        0x00,
        0x30,
        0x00,
        0x90,
        0x00,
        0x00,
        0x00,
        0x70,
        0x00,
        0xd0,
        0x00,
        0x40,
        0x00,
        0xa0,
        0x00,
        0x00,
        0x70,
        0x00,
        0xd0,
        0x00,
        0x52,
        0x49,
        0x46,
        0x46,
        0x54,
        0x00,
        0x00,
        0x00,
        0x57,
        0x41,
        0x56,
        0x45,
        0x66,
        0x6d,
        0x74,
        0x20,
        0x10,
        0x00,
        0x00,
        0x00,
        0x01,
        0x00,
        0x01,
        0x00,
        0x80,
        0xbb,
        0x00,
        0x00,
        0x00,
        0x77,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x5f,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x08,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x88,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x40,
        0x00,
        0x00,
        0x74,
        0x20,
        0x25,
        0x00,
        0x00,
        0x00,
        0x00,
        0x60,
        0xbf,
        0x00,
        0x00,
        0xa8,
    };

    const fixtures::TempFolder temp;
    const auto decoded = decodeBytes (temp, "Stops in its metadata.wav", juce::MemoryBlock (bytes, sizeof (bytes)), sizeof (bytes));
    EXPECT_NE (decoded.outcome, Outcome::sound) << "played " << decoded.audio.getNumSamples() << " frames of silence";
}

TEST (SoundDecoder, AnOggStreamPlaysAsLongAsItsReaderSays)
{
    // Vorbis's reader reads the end of the file while it opens: that is no
    // end of the data, and the whole stream plays.
    const fixtures::TempFolder temp;
    fixtures::AudioSpec audioSpec;
    audioSpec.channels = 2;
    audioSpec.lengthSamples = 30000;
    const auto file = temp.writeAudio ("Written.ogg", audioSpec);

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> plain (formats.createReaderFor (file));
    ASSERT_NE (plain, nullptr);

    const auto decoded = decodeOver (file, 0.5f);
    ASSERT_EQ (decoded.outcome, Outcome::sound);
    EXPECT_EQ (decoded.audio.getNumSamples(), plain->lengthInSamples);
}
} // namespace sounddecodertest
} // namespace
