#include <kit/KitLoader.h>
#include <kit/SoundDecoder.h>
#include <library/PackCharacter.h>
#include <library/PackReader.h>
#include <library/SoundHeader.h>

#include <support/Fixtures.h>
#include <support/Patience.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
namespace sounddecodertest
{
namespace
{
using Outcome = kit::DecodedSound::Outcome;

// A sanitizer build decodes a short file about ten times slower: it runs a
// quarter of the seeded trials and cuts of compressed streams, to keep each
// test within seconds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int sanitizerSlowdown = 4;
#elif defined(__has_feature)
    #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr int sanitizerSlowdown = 4;
    #else
constexpr int sanitizerSlowdown = 1;
    #endif
#else
constexpr int sanitizerSlowdown = 1;
#endif

struct Decoded
{
    Outcome outcome = Outcome::unreadable;
    double sampleRate = 0.0;
    juce::AudioBuffer<float> audio;
};

// Decodes `file` into storage whose every sample held `before`.
Decoded decodeOver (const juce::File& file, float before)
{
    Decoded decoded;
    decoded.audio.setSize (2, 1 << 16);

    // Doubling copies: a sample-by-sample fill of the storage takes most of
    // a short decode's time in an unoptimised sanitizer build.
    for (int channel = 0; channel < 2; ++channel)
    {
        auto* samples = decoded.audio.getWritePointer (channel);
        samples[0] = before;

        for (int filled = 1; filled < decoded.audio.getNumSamples(); filled *= 2)
            std::memcpy (samples + filled, samples, sizeof (float) * (size_t) juce::jmin (filled, decoded.audio.getNumSamples() - filled));
    }

    const auto result = kit::decodeSound (file, decoded.audio, []
                                          { return false; });
    decoded.outcome = result.outcome;
    decoded.sampleRate = result.sampleRate;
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

// One to four random bytes anywhere; most headers lie in the first 64 bytes.
void scribble (juce::MemoryBlock& bytes, juce::Random& random)
{
    for (int n = 1 + random.nextInt (4); --n >= 0;)
    {
        const auto range = random.nextBool() ? juce::jmin ((int) bytes.getSize(), 64) : (int) bytes.getSize();
        bytes[(size_t) random.nextInt (range)] = (char) random.nextInt (256);
    }
}

void sometimesCutShort (juce::MemoryBlock& bytes, juce::Random& random)
{
    if (random.nextInt (4) == 0)
        bytes.setSize ((size_t) random.nextInt ((int) bytes.getSize() + 1));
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
            scribble (bytes, random);
    }

    sometimesCutShort (bytes, random);
    return bytes;
}

juce::uint64 get (const juce::MemoryBlock& bytes, size_t at, int size, bool bigEndian)
{
    juce::uint64 value = 0;

    for (int b = 0; b < size && at + (size_t) b < bytes.getSize(); ++b)
        value |= (juce::uint64) (juce::uint8) bytes[at + (size_t) b] << (8 * (bigEndian ? size - 1 - b : b));

    return value;
}

// STREAMINFO's 36-bit frame count starts in the low nibble of byte 21.
juce::MemoryBlock withFlacTotal (juce::MemoryBlock bytes, juce::uint64 total)
{
    bytes[21] = (char) ((bytes[21] & 0xf0) | ((total >> 32) & 0x0f));
    put (bytes, 22, total, 4, true);
    return bytes;
}

// The granule position of an Ogg stream's last page (its length, as Vorbis
// counts) moved on by `more` frames.
juce::MemoryBlock withLastGranuleMovedOn (juce::MemoryBlock bytes, juce::uint64 more)
{
    const auto last = fixtures::oggPages (bytes).back();
    put (bytes, last.start + 6, get (bytes, last.start + 6, 8, false) + more, 8, false);
    fixtures::sealOggPage (bytes, last);
    return bytes;
}

// Sets `width` bits from bit `at` of `bytes`, most significant first, as
// FLAC packs its fields.
void putBits (juce::MemoryBlock& bytes, size_t at, int width, juce::uint64 value)
{
    for (int bit = 0; bit < width; ++bit)
    {
        const auto position = at + (size_t) bit;
        const auto mask = (char) (0x80 >> (position % 8));

        if (position / 8 < bytes.getSize())
            bytes[position / 8] = (char) (((value >> (width - 1 - bit)) & 1) != 0 ? bytes[position / 8] | mask : bytes[position / 8] & ~mask);
    }
}

// One seeded change of the kind a damaged or hostile FLAC or Ogg stream
// carries: a field of an ID3v2 tag's header, a FLAC metadata block's type,
// last-block flag or length, a field of STREAMINFO; an Ogg page's header
// fields, segment table or serial number, a field of Vorbis's
// identification header, or a bit or byte of its comment and setup headers,
// with the page's CRC made right again most of the time so that the change
// gets past it; or a few bytes anywhere. Sometimes cut short after.
juce::MemoryBlock mutatedStream (const fixtures::CompressedSeed& compressed, juce::Random& random)
{
    const auto& seed = compressed.bytes;
    static const juce::uint64 lengths[] = { 0, 1, 33, 34, 35, 0x7fff, 0xffffff };
    static const juce::uint64 wide[] = { 0, 1, 100, 0xffffffffull, 0x100000000ull, 0x100000064ull, 0xfffffffffull, 0x7fffffffffffffffull, 0xffffffffffffffffull };
    static const int smallFields[] = { 0, 1, 2, 3, 7, 8, 15, 16, 31, 255 };

    auto bytes = seed;
    const auto pick = [&random] (const auto& table)
    { return table[(size_t) random.nextInt ((int) (sizeof (table) / sizeof (table[0])))]; };
    const auto anyOr = [&random, &pick] (const auto& table, int bits)
    { return random.nextBool() ? (juce::uint64) pick (table) : (juce::uint64) random.nextInt64() & ((bits < 64 ? (1ull << bits) : 0) - 1); };

    if (std::memcmp (bytes.getData(), "ID3", 3) == 0)
    {
        // The ID3v2 tag's header: its version, flags, or a byte of its size.
        if (random.nextBool())
            bytes[3 + (size_t) random.nextInt (7)] = (char) (random.nextBool() ? pick (smallFields) | (random.nextBool() ? 0x80 : 0) : random.nextInt (256));
    }
    else if (std::memcmp (bytes.getData(), "fLaC", 4) == 0)
    {
        constexpr size_t streamInfo = 8 * 8; // in bits, after "fLaC" and its block header

        switch (random.nextInt (3))
        {
            case 0:
            {
                // One of the metadata blocks as they are chained by their lengths.
                std::vector<size_t> blocks;

                for (size_t at = 4; at + 4 <= bytes.getSize() && blocks.size() < 16;)
                {
                    blocks.push_back (at);
                    const auto last = (bytes[at] & 0x80) != 0;
                    at += 4 + (size_t) get (bytes, at + 1, 3, true);

                    if (last)
                        break;
                }

                const auto block = blocks[(size_t) random.nextInt ((int) blocks.size())];

                if (random.nextBool())
                    bytes[block] = (char) (random.nextBool() ? pick (smallFields) | (random.nextBool() ? 0x80 : 0) : random.nextInt (256));
                else
                    put (bytes, block + 1, anyOr (lengths, 24), 3, true);

                break;
            }
            case 1:
            {
                // STREAMINFO: block sizes, frame sizes, rate, channels - 1,
                // bits - 1, total frames.
                static const std::pair<size_t, int> fields[] = { { 0, 16 }, { 16, 16 }, { 32, 24 }, { 56, 24 }, { 80, 20 }, { 100, 3 }, { 103, 5 }, { 108, 36 } };
                const auto [at, width] = pick (fields);
                putBits (bytes, streamInfo + at, width, width == 36 ? pick (wide) & 0xfffffffffull : anyOr (smallFields, width));
                break;
            }
            default:
                break; // bytes anywhere, below
        }
    }
    else if (const auto pages = fixtures::oggPages (bytes); ! pages.empty())
    {
        const auto& page = pages[(size_t) random.nextInt ((int) pages.size())];

        switch (random.nextInt (4))
        {
            case 0:
            {
                // Version, header type, granule position, serial number,
                // sequence number, segment count, a lacing value.
                switch (random.nextInt (7))
                {
                    case 0:
                        bytes[page.start + 4] = (char) pick (smallFields);
                        break;
                    case 1:
                        bytes[page.start + 5] = (char) random.nextInt (8);
                        break;
                    case 2:
                        put (bytes, page.start + 6, pick (wide), 8, false);
                        break;
                    case 3:
                        put (bytes, page.start + 14, random.nextBool() ? get (bytes, page.start + 14, 4, false) + 1 : get (bytes, pages[0].start + 14, 4, false), 4, false);
                        break;
                    case 4:
                        put (bytes, page.start + 18, anyOr (smallFields, 32), 4, false);
                        break;
                    case 5:
                        bytes[page.start + 26] = (char) random.nextInt (256);
                        break;
                    default:
                        bytes[page.start + 27 + (size_t) random.nextInt (juce::jmax (1, page.segments))] = (char) random.nextInt (256);
                        break;
                }

                break;
            }
            case 1:
            {
                // Vorbis's identification header opens the first page:
                // version, channels, rate, bit rates, block sizes, framing.
                const auto body = pages[0].start + 27 + (size_t) pages[0].segments;
                static const std::pair<size_t, int> fields[] = { { 7, 4 }, { 11, 1 }, { 12, 4 }, { 16, 4 }, { 20, 4 }, { 24, 4 }, { 28, 1 }, { 29, 1 } };
                const auto [at, size] = pick (fields);
                put (bytes, body + at, anyOr (smallFields, 8 * size), size, false);
                break;
            }
            case 2:
            {
                // The comment and setup headers fill the second page: a bit
                // or a byte of the setup's codebooks, or of what follows them.
                if (pages.size() < 2)
                    break;

                const auto body = pages[1].start + 27 + (size_t) pages[1].segments;
                const auto at = body + (size_t) random.nextInt ((int) (pages[1].start + pages[1].size - body));
                bytes[at] = (char) (random.nextBool() ? bytes[at] ^ (1 << random.nextInt (8)) : random.nextInt (256));
                break;
            }
            default:
                break; // bytes anywhere, below
        }

        if (random.nextInt (8) != 0)
            for (const auto& changed : fixtures::oggPages (bytes))
                fixtures::sealOggPage (bytes, changed);
    }

    if (bytes == seed || random.nextInt (4) == 0)
        scribble (bytes, random);

    sometimesCutShort (bytes, random);
    return bytes;
}

// Decodes `trials` seeded mutations of the seeds in turn: every decode is
// refused or plays bounded finite samples, read the same whatever the
// storage held before, and `check` looks at each that plays. The seeds are
// close enough to whole that both ends are reached often.
template <typename Seed, typename Mutate, typename Check>
void decodeMutations (const std::vector<Seed>& seeds, juce::int64 randomSeed, int trials, Mutate mutate, Check check)
{
    const fixtures::TempFolder temp;
    juce::Random random (randomSeed);
    int played = 0;
    int refused = 0;

    for (int trial = 0; trial < trials; ++trial)
    {
        const auto& seed = seeds[(size_t) trial % seeds.size()];
        const auto bytes = mutate (seed, random);
        SCOPED_TRACE (juce::String (seed.name) + ", trial " + juce::String (trial));

        const auto decoded = decodeBytes (temp, seed.name, bytes, bytes.getSize());

        if (decoded.outcome != Outcome::sound)
        {
            ++refused;
            continue;
        }

        ++played;
        ASSERT_TRUE (isPlayable (decoded));
        check (bytes, decoded);

        if (::testing::Test::HasFatalFailure())
            return;
    }

    EXPECT_GT (played, trials / 8);
    EXPECT_GT (refused, trials / 8);
}

// Runs `check` in a child process of this one (a fork), where a crash ends
// only the child; passes when the child ends and `check` passed.
::testing::AssertionResult passesInAChildProcess (const std::function<bool()>& check)
{
    constexpr int checkFailed = 3;

    std::fflush (nullptr);
    const auto child = fork();

    if (child == 0)
        _exit (check() ? 0 : checkFailed);

    if (child < 0)
        return ::testing::AssertionFailure() << "no child process: " << std::strerror (errno);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (fixtures::patientWaitMs);
    int status = 0;

    while (waitpid (child, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill (child, SIGKILL);
            waitpid (child, &status, 0);
            return ::testing::AssertionFailure() << "the child still ran after " << fixtures::patientWaitMs << " ms";
        }

        juce::Thread::sleep (5);
    }

    if (WIFSIGNALED (status))
        return ::testing::AssertionFailure() << "the child died of signal " << WTERMSIG (status) << " (" << strsignal (WTERMSIG (status)) << ")";

    if (WEXITSTATUS (status) == checkFailed)
        return ::testing::AssertionFailure() << "the check failed in the child";

    if (WEXITSTATUS (status) != 0)
        return ::testing::AssertionFailure() << "the child ended with exit code " << WEXITSTATUS (status);

    return ::testing::AssertionSuccess();
}

// The loader's decode of `file`, on a thread of its own with the stack a
// thread gets by default, as the loader's.
Outcome decodedOnAThread (const juce::File& file)
{
    struct Decode final : juce::Thread
    {
        explicit Decode (const juce::File& fileToDecode)
            : juce::Thread ("decode")
            , file (fileToDecode)
        {
        }

        void run() override
        {
            juce::AudioBuffer<float> audio;
            outcome = kit::decodeSound (file, audio, [this]
                                        { return threadShouldExit(); })
                          .outcome;
        }

        const juce::File file;
        Outcome outcome = Outcome::stopped;
    };

    Decode decode (file);
    decode.startThread();
    decode.waitForThreadToExit (-1);
    return decode.outcome;
}

// Whether the pack's character thread, run over the pack in `folder`,
// measures the sound `id`.
bool measuredByTheCharacterThread (const juce::File& folder, const juce::String& id)
{
    library::Pack pack;
    pack.replace (folder, { "vol1", "Vol. 1" }, library::readPack (folder));
    library::PackCharacter character (pack);
    character.start();

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (fixtures::patientWaitMs);

    while (! character.isReady() && std::chrono::steady_clock::now() < deadline)
        juce::Thread::sleep (5);

    return character.softnessOf (id).has_value();
}

// How far a decoded Vorbis stream's length may be from what was written: one
// long block (2,048 frames at these rates). libvorbisfile gives a written
// file's frames exactly; a reader may lose or add at most the overlap at the
// ends without a frame of the sound lost.
constexpr int vorbisLengthTolerance = 2048;

float rms (const juce::AudioBuffer<float>& audio, int channel, int start, int count)
{
    count = juce::jmin (count, audio.getNumSamples() - start);
    return count > 0 ? audio.getRMSLevel (channel, start, count) : 0.0f;
}

// What a compressed sound must play of the audio it was written with: its
// channels (at most two), every frame up to the last that is not exact
// silence and none past its end (give or take a Vorbis block), the same
// samples within a quantisation step of a 16- or 24-bit FLAC, and each hit
// at its place with its energy.
::testing::AssertionResult playsAsWritten (const Decoded& decoded, const juce::AudioBuffer<float>& written, bool lossy, const std::vector<int>& hits, int hitFrames)
{
    if (decoded.outcome != Outcome::sound)
        return ::testing::AssertionFailure() << "refused";

    const auto channels = juce::jmin (2, written.getNumChannels());
    const auto& audio = decoded.audio;

    if (audio.getNumChannels() != channels)
        return ::testing::AssertionFailure() << audio.getNumChannels() << " channels for " << channels;

    auto soundEnd = written.getNumSamples();

    while (soundEnd > 0 && written.getMagnitude (soundEnd - 1, 1) == 0.0f)
        --soundEnd;

    const auto tolerance = lossy ? vorbisLengthTolerance : 0;

    if (audio.getNumSamples() < soundEnd - tolerance || audio.getNumSamples() > written.getNumSamples() + tolerance)
        return ::testing::AssertionFailure() << audio.getNumSamples() << " frames for " << soundEnd << " to " << written.getNumSamples();

    if (! lossy)
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < audio.getNumSamples(); ++i)
                if (std::abs (audio.getSample (c, i) - written.getSample (c, i)) > 1.0f / (1 << 22))
                    return ::testing::AssertionFailure() << "frame " << i << " channel " << c << ": " << audio.getSample (c, i) << " for " << written.getSample (c, i);

    for (const auto start : hits)
    {
        for (int c = 0; c < channels; ++c)
        {
            const auto energy = rms (written, c, start, hitFrames);

            // A hit shifted or smeared by more than a fraction of its period
            // differs from what was written by about its own level.
            const auto heard = juce::jmin (hitFrames, audio.getNumSamples() - start);

            if (heard < hitFrames / 2)
                return ::testing::AssertionFailure() << "the hit at frame " << start << " is missing";

            juce::AudioBuffer<float> difference (1, heard);
            difference.copyFrom (0, 0, written, c, start, heard);
            difference.addFrom (0, 0, audio, c, start, heard, -1.0f);
            const auto error = difference.getRMSLevel (0, 0, heard);
            const auto played = audio.getRMSLevel (c, start, heard);

            if (played < 0.5f * energy || error > 0.5f * energy)
                return ::testing::AssertionFailure() << "the hit at frame " << start << " channel " << c << " plays at RMS " << played << " for " << energy << ", off by " << error;
        }
    }

    return ::testing::AssertionSuccess();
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
    decodeMutations (fixtures::seedSounds(), 20261215, 4000, mutated, [] (const juce::MemoryBlock& bytes, const Decoded& decoded)
                     {
        juce::MemoryInputStream stream (bytes, false);
        const auto layout = library::readSoundLayout (stream);
        ASSERT_TRUE (layout.has_value()) << "played a file whose header was refused";
        EXPECT_LE (layout->audioStart + layout->frames * layout->bytesPerFrame(), (juce::int64) bytes.getSize());
        EXPECT_EQ (decoded.audio.getNumSamples(), juce::jmin (layout->frames, (juce::int64) (layout->sampleRate * kit::KitLoader::longestSeconds))); });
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

    const auto claimsMore = withFlacTotal (bytes, 48000ull * 50);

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
    // clang-format off
    static const unsigned char bytes[] = {
        0x66, 0x4c, 0x61, 0x43, 0x00, 0x00, 0x00, 0x52, 0x49, 0x46, 0x46, 0xe4, 0x00, 0x00, 0x00, 0x57,
        0x41, 0x56, 0x45, 0x66, 0x6d, 0x74, 0x00, 0xee, 0x00, 0x00, 0x01, 0x0b, 0x34, 0x00, 0x6c, 0xff,
        0xff, 0xff, 0xff, 0x57, 0x41, 0x56, 0x45, 0x64, 0x73, 0x36, 0x00, 0x57, 0x41, 0x56, 0x45, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x5f, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7a, 0x00, 0x00,
        0x00, 0x00, 0x34, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40,
        0x00, 0x00, 0x00, 0x99, 0x59, 0xa1, 0x0a, 0xfc, 0x7f, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x63,
        0xff, 0xf7, 0x00, 0x00, 0x00, 0x66, 0x4c, 0x61, 0x43, 0x00, 0x00, 0xa0, 0x00, 0x00, 0x6c, 0x34,
        0xff, 0xff, 0xff, 0xff, 0x57, 0x41, 0x56, 0x45, 0x64, 0x73, 0x36, 0x34, 0x1c, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x61, 0x74, 0x61, 0x60, 0x00, 0xc0, 0x00, 0x30, 0x00, 0x90, 0x00, 0x00, 0x00, 0x70,
        0x00, 0xd0, 0x00, 0x40, 0x00, 0xa0, 0x00, 0x00, 0x70, 0x00, 0xd0, 0x00, 0x52, 0x49, 0x46, 0x46,
        0x54, 0x00, 0x00, 0x00, 0x57, 0x41, 0x56, 0x45, 0x66, 0x6d, 0x74, 0x20, 0x10, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x01, 0x00, 0x80, 0xbb, 0x00, 0x00, 0x00, 0x77, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x5f, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x88, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x74, 0x20, 0x25, 0x00, 0x00,
        0x00, 0x00, 0x60, 0xbf, 0x00, 0x00, 0xa8,
    };
    // clang-format on

    const fixtures::TempFolder temp;
    const auto decoded = decodeBytes (temp, "Stops in its metadata.wav", juce::MemoryBlock (bytes, sizeof (bytes)), sizeof (bytes));
    EXPECT_NE (decoded.outcome, Outcome::sound) << "played " << decoded.audio.getNumSamples() << " frames of silence";
}

TEST (SoundDecoder, ACompressedSoundPlaysEveryFrameItsStreamHolds)
{
    // Silence longer than the decoder's chunks of 65,536 frames, between two
    // hits, before the only one or after them; a chained Ogg (two streams,
    // each whole, one after the other), whose first stream plays with its
    // own channels; and stated lengths that are none, or far more than the
    // stream holds, which neither end the sound early nor make it run on.
    // Each decoded twice over storage that held different values.
    enum class Layout
    {
        gap, // a hit, 3.25 s of exact silence, a hit
        leadIn, // 1.6 s of exact silence, a hit
        silentTail, // a gap between two hits, then 3 s of exact silence
        twoHits // two hits 0.25 s apart and no more silence
    };

    enum class Claim
    {
        asWritten,
        noLength, // FLAC: STREAMINFO's total of 0 frames, "unknown"
        wrappedLength, // FLAC: 2^32 + the frames it holds; Ogg: a last granule 2^32 + 100 on
        wrappedToAHundred, // FLAC: 2^32 + 100 frames, whose low 32 bits claim 100
        chainedToFewerChannels, // Ogg: another stream follows with one channel
        chainedToMoreChannels // Ogg: another stream follows with two channels
    };

    struct Case
    {
        const char* name; // its extension picks the writer
        double sampleRate;
        int channels;
        Layout layout;
        Claim claim = Claim::asWritten;
    };

    static const Case cases[] = {
        { "Gap 44.1 kHz mono.flac", 44100.0, 1, Layout::gap },
        { "Gap 44.1 kHz stereo.flac", 44100.0, 2, Layout::gap },
        { "Gap 96 kHz mono.flac", 96000.0, 1, Layout::gap },
        { "Gap 96 kHz stereo.flac", 96000.0, 2, Layout::gap },
        { "Gap 44.1 kHz mono.ogg", 44100.0, 1, Layout::gap },
        { "Gap 44.1 kHz stereo.ogg", 44100.0, 2, Layout::gap },
        { "Gap 96 kHz mono.ogg", 96000.0, 1, Layout::gap },
        { "Gap 96 kHz stereo.ogg", 96000.0, 2, Layout::gap },
        { "Lead-in 44.1 kHz stereo.flac", 44100.0, 2, Layout::leadIn },
        { "Lead-in 96 kHz mono.flac", 96000.0, 1, Layout::leadIn },
        { "Lead-in 44.1 kHz mono.ogg", 44100.0, 1, Layout::leadIn },
        { "Lead-in 96 kHz stereo.ogg", 96000.0, 2, Layout::leadIn },
        { "Silent tail 44.1 kHz stereo.flac", 44100.0, 2, Layout::silentTail },
        { "Silent tail 96 kHz mono.ogg", 96000.0, 1, Layout::silentTail },
        { "Chain, stereo then mono.ogg", 44100.0, 2, Layout::twoHits, Claim::chainedToFewerChannels },
        { "Chain, mono then stereo.ogg", 44100.0, 1, Layout::twoHits, Claim::chainedToMoreChannels },
        { "Chain with a gap, stereo then mono.ogg", 96000.0, 2, Layout::gap, Claim::chainedToFewerChannels },
        { "States no length.flac", 44100.0, 2, Layout::gap, Claim::noLength },
        { "States 2^32 more frames.flac", 96000.0, 1, Layout::gap, Claim::wrappedLength },
        { "States 2^32 + 100 frames.flac", 44100.0, 2, Layout::twoHits, Claim::wrappedToAHundred },
        { "Last granule 2^32 + 100 on.ogg", 44100.0, 2, Layout::gap, Claim::wrappedLength },
    };

    const fixtures::TempFolder temp;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto frames = [&c] (double seconds)
        { return (int) (seconds * c.sampleRate); };

        fixtures::AudioSpec audioSpec;
        audioSpec.sampleRate = c.sampleRate;
        audioSpec.channels = c.channels;
        audioSpec.signal.kind = fixtures::Signal::Kind::decay;
        const auto hitFrames = frames (0.25);

        std::vector<int> hits;

        switch (c.layout)
        {
            case Layout::gap:
                hits = { 0, frames (3.5) };
                audioSpec.lengthSamples = frames (3.75);
                break;
            case Layout::leadIn:
                hits = { frames (1.6) };
                audioSpec.lengthSamples = frames (1.85);
                break;
            case Layout::silentTail:
                hits = { 0, frames (3.5) };
                audioSpec.lengthSamples = frames (6.75);
                break;
            case Layout::twoHits:
                hits = { 0, frames (0.5) };
                audioSpec.lengthSamples = frames (0.75);
                break;
        }

        const auto written = fixtures::hitsAt (audioSpec, hits, hitFrames);
        auto bytes = fixtures::encodeAudio (c.name, written, c.sampleRate);
        ASSERT_GT (bytes.getSize(), 0u);
        const auto lossy = juce::String (c.name).endsWith (".ogg");

        switch (c.claim)
        {
            case Claim::asWritten:
                break;
            case Claim::noLength:
                bytes = withFlacTotal (bytes, 0);
                break;
            case Claim::wrappedLength:
                bytes = lossy ? withLastGranuleMovedOn (bytes, (1ull << 32) + 100) : withFlacTotal (bytes, (1ull << 32) + (juce::uint64) written.getNumSamples());
                break;
            case Claim::wrappedToAHundred:
                bytes = withFlacTotal (bytes, (1ull << 32) + 100);
                break;
            case Claim::chainedToFewerChannels:
            case Claim::chainedToMoreChannels:
            {
                auto nextSpec = audioSpec;
                nextSpec.channels = c.claim == Claim::chainedToFewerChannels ? 1 : 2;
                nextSpec.lengthSamples = frames (1.0);
                nextSpec.signal.frequency = 1000.0f;
                bytes = fixtures::chainedOgg (written, fixtures::synthesise (nextSpec), c.sampleRate);
                break;
            }
        }

        const auto decoded = decodeBytes (temp, c.name, bytes, bytes.getSize());
        EXPECT_TRUE (playsAsWritten (decoded, written, lossy, hits, hitFrames));
    }
}

TEST (SoundDecoder, AStatedLengthOnlyHintsAtTheFramesAStreamHolds)
{
    // A compressed stream's stated length (FLAC's STREAMINFO total, Ogg's
    // last granule position) is trusted with the sound's storage at once
    // when it is short, and once the decode has confirmed a share of it when
    // it is long. A stream that states a frame fewer, half, a frame more or
    // twice the frames it holds plays what it holds all the same: a hit at
    // its start and one at its end.
    enum class Claim
    {
        oneFewer,
        half,
        oneMore,
        twice
    };

    const fixtures::TempFolder temp;

    for (const auto* extension : { ".flac", ".ogg" })
        for (const auto seconds : { 0.75, 2.5 })
            for (const auto claim : { Claim::oneFewer, Claim::half, Claim::oneMore, Claim::twice })
            {
                const auto name = juce::String (seconds) + " s, claim " + juce::String ((int) claim) + extension;
                SCOPED_TRACE (name);
                fixtures::AudioSpec audioSpec;
                audioSpec.channels = 2;
                audioSpec.lengthSamples = (int) (seconds * audioSpec.sampleRate);
                audioSpec.signal.kind = fixtures::Signal::Kind::decay;
                const auto hitFrames = (int) (0.25 * audioSpec.sampleRate);
                const std::vector<int> hits { 0, audioSpec.lengthSamples - hitFrames };
                const auto written = fixtures::hitsAt (audioSpec, hits, hitFrames);
                const auto bytes = fixtures::encodeAudio (name, written, audioSpec.sampleRate);
                const auto frames = (juce::uint64) written.getNumSamples();
                const auto stated = claim == Claim::oneFewer ? frames - 1 : claim == Claim::half  ? frames / 2
                                                                        : claim == Claim::oneMore ? frames + 1
                                                                                                  : 2 * frames;

                // Ogg's granule moves by what it differs from the frames,
                // back as well as on (the sum wraps).
                const auto claimed = juce::String (extension) == ".flac" ? withFlacTotal (bytes, stated) : withLastGranuleMovedOn (bytes, stated - frames);
                const auto decoded = decodeBytes (temp, name, claimed, claimed.getSize());
                EXPECT_TRUE (playsAsWritten (decoded, written, juce::String (extension) == ".ogg", hits, hitFrames));
            }
}

TEST (SoundDecoder, ACompressedStreamCutShortPlaysNoMoreThanItsWholeOrIsRefused)
{
    // Cut after every byte of the first headers, then after every few bytes
    // (a cut decodes twice): refused, or bounded finite samples, read the
    // same whatever the storage held, no more frames than the whole stream
    // plays, and for FLAC, which is lossless, exactly the whole's first
    // frames.
    const fixtures::TempFolder temp;

    for (const auto& seed : fixtures::compressedSeeds())
    {
        SCOPED_TRACE (seed.name);
        const auto whole = decodeBytes (temp, seed.name, seed.bytes, seed.bytes.getSize());
        ASSERT_EQ (whole.outcome, Outcome::sound);
        const auto flac = juce::String (seed.name).endsWith (".flac");
        const auto step = juce::jmax ((size_t) 1, seed.bytes.getSize() * sanitizerSlowdown / 500);

        for (size_t cut = 0; cut < seed.bytes.getSize(); cut += cut < 64 ? 1 : step)
        {
            const auto decoded = decodeBytes (temp, seed.name, seed.bytes, cut);

            if (decoded.outcome != Outcome::sound)
                continue;

            ASSERT_TRUE (isPlayable (decoded)) << "cut at " << cut;
            ASSERT_EQ (decoded.audio.getNumChannels(), whole.audio.getNumChannels()) << "cut at " << cut;
            ASSERT_LE (decoded.audio.getNumSamples(), whole.audio.getNumSamples()) << "cut at " << cut;

            if (! flac)
                continue;

            for (int c = 0; c < whole.audio.getNumChannels(); ++c)
                for (int i = 0; i < decoded.audio.getNumSamples(); ++i)
                    ASSERT_EQ (decoded.audio.getSample (c, i), whole.audio.getSample (c, i)) << "cut at " << cut << ", frame " << i << " channel " << c;
        }
    }
}

TEST (SoundDecoder, AMutatedCompressedStreamEndsRefusedOrPlaysBoundedSamples)
{
    // Seeded changes to an ID3v2 tag's header, FLAC metadata blocks and
    // STREAMINFO's fields, to Ogg page headers, segment tables, serial
    // numbers, Vorbis's identification header and its setup header's
    // codebooks, and bytes anywhere: each decode ends (a hang fails the run)
    // refused, or with bounded finite samples at a trusted rate, no more
    // than the cap allows, read the same whatever the storage held before.
    decodeMutations (fixtures::compressedSeeds(), 20261216, 3000 / sanitizerSlowdown, mutatedStream, [] (const juce::MemoryBlock&, const Decoded& decoded)
                     {
        ASSERT_GT (decoded.sampleRate, 0.0);
        EXPECT_LE (decoded.audio.getNumSamples(), (int) std::ceil (decoded.sampleRate * kit::KitLoader::longestSeconds)); });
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

TEST (SoundDecoder, AnOggStreamWithHugeCodebooksIsRefusedByTheLoaderAndTheCharacterThread)
{
    // libvorbis sets up a stream's codebooks on its first decode with stack
    // in proportion to a book's entries: one book of 2^20 entries overflows
    // a thread's stack and ends the process, and hundreds of large ones take
    // a gigabyte. Each such stream is read in a child process of its own,
    // where a crash ends only the child: the loader's decode and the pack's
    // character thread, each on a thread as they run, refuse it (a chain
    // whose second stream has such a book plays its first).
    const fixtures::TempFolder temp;

    for (const auto& hostile : fixtures::oggsWithHugeCodebooks())
    {
        SCOPED_TRACE (hostile.name);
        const auto plays = juce::String (hostile.name).startsWith ("Chained");
        const auto file = temp.writeSparse ("Pack/Kicks/Hostile.wav", hostile.bytes, (juce::int64) hostile.bytes.getSize());

        EXPECT_TRUE (passesInAChildProcess ([&]
                                            {
            const auto outcome = decodedOnAThread (file);
            const auto measured = measuredByTheCharacterThread (temp["Pack"], "Kicks/Hostile.wav");
            const auto passed = outcome == (plays ? Outcome::sound : Outcome::unreadable) && measured == plays;

            if (! passed)
                std::fprintf (stderr, "%s: the loader's decode %s, the character thread %s it\n", hostile.name, outcome == Outcome::sound ? "plays it" : "refuses it", measured ? "measures" : "refuses");

            return passed; }));
    }
}

TEST (SoundDecoder, AnOggFileHidingAStreamWithHugeCodebooksPlaysItsFirstStreamOrIsRefused)
{
    // A second stream whose setup header has a book of 2^20 entries, behind
    // a first stream that flags its pages as beginning a stream or that has
    // the second's pages interleaved: libvorbisfile never sets the second
    // up. Read in a child process, the loader's decode and the character
    // thread, each on a thread as they run, both play the first stream or
    // both refuse the file; neither ends the process.
    const fixtures::TempFolder temp;

    for (const auto& hidden : fixtures::oggsHidingAHugeCodebookInASecondStream())
    {
        SCOPED_TRACE (hidden.name);
        const auto file = temp.writeSparse ("Pack/Kicks/Hidden.wav", hidden.bytes, (juce::int64) hidden.bytes.getSize());
        const auto firstLink = temp.writeSparse ("First link.wav", hidden.firstLink, (juce::int64) hidden.firstLink.getSize());

        EXPECT_TRUE (passesInAChildProcess ([&]
                                            {
            const auto outcome = decodedOnAThread (file);
            const auto measured = measuredByTheCharacterThread (temp["Pack"], "Kicks/Hidden.wav");

            // Played, it is the first stream alone.
            const auto decoded = decodeOver (file, 0.0f);
            const auto alone = decodeOver (firstLink, 0.0f);
            const auto passed = (outcome == Outcome::sound || outcome == Outcome::unreadable) && measured == (outcome == Outcome::sound)
                                && decoded.outcome == alone.outcome && (decoded.outcome != Outcome::sound || fixtures::sameBits (decoded.audio, alone.audio));

            if (! passed)
                std::fprintf (stderr, "%s: the loader's decode %s, the character thread %s it\n", hidden.name, outcome == Outcome::sound ? "plays it" : "refuses it", measured ? "measures" : "refuses");

            return passed; }));
    }
}
} // namespace sounddecodertest
} // namespace
