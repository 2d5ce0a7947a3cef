#include "OpenSound.h"

#include <library/SoundFile.h>

#include <support/Fixtures.h>

#include <benchmark/benchmark.h>

#include <algorithm>

// What opening a pack's file costs the loader and the character thread: a
// gigabyte named like a sound that is none (refused), and a short hit
// opened and read whole: plain, with metadata after its audio, and
// compressed.
namespace
{
const fixtures::TempFolder& hugeFiles()
{
    static const fixtures::TempFolder folder;
    static const bool made = [] (const fixtures::TempFolder& temp)
    {
        for (const auto& junk : fixtures::hugeNonSounds())
            temp.writeSparse (junk.name, junk.head, fixtures::hugeFileSize);

        temp.writeSparse ("Cue list of a gigabyte.wav", fixtures::hugeCueListHead(), fixtures::hugeFileSize);

        return true;
    }(folder);

    juce::ignoreUnused (made);
    return folder;
}

// A hit of half a second, written by JUCE's writer of the format that
// `name`'s extension names.
juce::File writtenHit (const char* name)
{
    static const fixtures::TempFolder folder;
    fixtures::AudioSpec audioSpec;
    audioSpec.lengthSamples = 22050;
    audioSpec.bitsPerSample = 16;
    audioSpec.signal.kind = fixtures::Signal::Kind::decay;
    return folder.writeAudio (name, audioSpec);
}

const juce::File& hit()
{
    static const auto file = writtenHit ("Hit.wav");
    return file;
}

// The hit as FLAC, as FLAC whose STREAMINFO states no length, and as Ogg
// Vorbis.
const juce::File& compressedHit (int kind)
{
    static const auto flac = writtenHit ("Hit.flac");
    static const auto unstated = []
    {
        juce::MemoryBlock bytes;
        flac.loadFileAsData (bytes);

        // STREAMINFO's 36-bit frame count starts in the low nibble of byte 21.
        bytes[21] = (char) (bytes[21] & 0xf0);
        std::fill_n (static_cast<char*> (bytes.getData()) + 22, 4, 0);

        const auto target = flac.getSiblingFile ("Hit stating no length.flac");
        target.replaceWithData (bytes.getData(), bytes.getSize());
        return target;
    }();
    static const auto ogg = writtenHit ("Hit.ogg");

    return kind == 0 ? flac : kind == 1 ? unstated
                                        : ogg;
}

// The same hit with a sample editor's metadata after its audio: broadcast,
// loop and instrument records, cue points and their labels, iXML.
const juce::File& hitWithMetadata()
{
    static const auto file = []
    {
        const auto& plain = hit();
        const auto tagged = fixtures::soundsWithEveryChunk()[0]; // metadata after the audio
        juce::MemoryBlock bytes;
        plain.loadFileAsData (bytes);
        bytes.append (static_cast<const char*> (tagged.bytes.getData()) + tagged.audioEnd, tagged.bytes.getSize() - tagged.audioEnd);
        const auto riffSize = juce::ByteOrder::swapIfBigEndian ((juce::uint32) bytes.getSize() - 8);
        bytes.copyFrom (&riffSize, 4, 4);

        const auto target = plain.getSiblingFile ("Tagged hit.wav");
        target.replaceWithData (bytes.getData(), bytes.getSize());
        return target;
    }();

    return file;
}
} // namespace

static void BM_RefuseHugeNonSound (benchmark::State& state)
{
    const auto junk = fixtures::hugeNonSounds()[(size_t) state.range (0)];
    const auto file = hugeFiles()[junk.name];
    state.SetLabel (junk.name);
    bench::openAndRefuse (state, file, "a file that is no sound was opened");
}

static void BM_OpenAndReadHit (benchmark::State& state)
{
    static const char* const labels[] = { "plain", "with metadata", "FLAC", "FLAC stating no length", "Ogg Vorbis" };
    const auto kind = (int) state.range (0);
    const auto& file = kind == 0 ? hit() : kind == 1 ? hitWithMetadata()
                                                     : compressedHit (kind - 2);
    state.SetLabel (labels[kind]);
    bench::openAndRead (state, file, 22050, "the hit did not open");
}

// A gigabyte that is a sound: a short hit, then a cue-label list that claims
// the rest of the file.
static void BM_OpenAndReadHugeSound (benchmark::State& state)
{
    const auto file = hugeFiles()["Cue list of a gigabyte.wav"];
    bench::openAndRead (state, file, 64, "the sound did not open");
}

BENCHMARK (BM_RefuseHugeNonSound)->DenseRange (0, 2)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_OpenAndReadHit)->DenseRange (0, 4)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_OpenAndReadHugeSound)->Unit (benchmark::kMicrosecond);
