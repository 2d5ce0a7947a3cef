#include "HeapCount.h"
#include "ShortRun.h"

#include <kit/SoundDecoder.h>

#include <support/Fixtures.h>
#include <support/InterposedHeap.h>

#include <benchmark/benchmark.h>

#include <FLAC/stream_decoder.h>
#include <sndfile.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <malloc.h>
#include <memory>
#include <sys/resource.h>

// What decoding a long sound costs the kit loader (kit::decodeSound) against
// the plain library decoding the same file into float memory of its own, in
// the same run: libFLAC's stream decoder, libvorbisfile's ov_read_float and
// libsndfile's sf_readf_float, each told the length first and given its
// memory at once. The files are a drum loop of 50 s (20 s at 96 kHz) written
// by JUCE's writers; 2 s (0.8 s) in a short run. The time is ours; counters:
// the library's and libsndfile's times, ours against the library's
// (libsndfile's for WAV) in time and in pages touched first, and the most
// heap the decode held at once against the sound it gave (an allocation hook
// of this program counts it: the storage, the decoder's state, the
// buffers).
namespace
{
namespace decodebench
{
// The heap this thread holds while a decode is counted: every block that
// malloc, calloc and realloc give and free takes back, by its usable size
// (the sound's storage, the decoder's state, the file's buffers).
thread_local bool countingHeap = false;
thread_local std::int64_t heldBytes = 0;
thread_local std::int64_t mostHeldBytes = 0;

void noteTaken (void* block)
{
    if (countingHeap && block != nullptr)
    {
        heldBytes += (std::int64_t) malloc_usable_size (block);
        mostHeldBytes = std::max (mostHeldBytes, heldBytes);
    }
}

void noteGiven (void* block)
{
    if (countingHeap && block != nullptr)
        heldBytes -= (std::int64_t) malloc_usable_size (block);
}

// What one decode took: its wall time, and the pages it touched first (a
// page fault each, which the kernel serves: most of a long decode's time on
// some machines, and what storage that grows by copying costs most).
struct Spent
{
    double seconds = 0.0;
    double pageFaults = 0.0;

    Spent& operator+= (const Spent& other)
    {
        seconds += other.seconds;
        pageFaults += other.pageFaults;
        return *this;
    }
};

double pageFaultsSoFar()
{
    rusage usage {};
    getrusage (RUSAGE_THREAD, &usage);
    return (double) usage.ru_minflt;
}

// Every decode starts on memory the system has yet to hand over, as a
// tool's one decode and the loader's storage for each sound do: what the
// heap kept from the decode before goes back first, so that each decode
// pays for the pages it touches and for none that another left it.
template <typename Decode>
Spent timeDecode (Decode&& decode)
{
    malloc_trim (0);
    const auto faults = pageFaultsSoFar();
    const auto started = std::chrono::steady_clock::now();
    decode();
    return { std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count(), pageFaultsSoFar() - faults };
}

struct Measured
{
    const char* label;
    enum class Library
    {
        libFlac,
        vorbisfile,
        sndfile
    } library;
};

// In the order of fixtures::writeMeasuredSounds.
const Measured measured[] = {
    { "FLAC 16-bit level 5", Measured::Library::libFlac },
    { "FLAC 24-bit 96 kHz", Measured::Library::libFlac },
    { "Ogg Vorbis q5", Measured::Library::vorbisfile },
    { "WAV 16-bit", Measured::Library::sndfile },
};

const std::vector<juce::File>& measuredSounds()
{
    static const fixtures::TempFolder folder;
    static const auto files = fixtures::writeMeasuredSounds (folder.root(), bench::isShortRun() ? 2.0 : 50.0);
    return files;
}

// Float memory a library decodes into: one block, channel after channel.
struct FloatMemory
{
    void take (int channelCount, std::int64_t length)
    {
        channels = channelCount;
        capacity = std::max ((std::int64_t) 0, length);
        samples.reset (new float[(size_t) (channels * capacity)]);
    }

    float* channel (int index) { return samples.get() + index * capacity; }

    std::unique_ptr<float[]> samples;
    int channels = 0;
    std::int64_t capacity = 0;
    std::int64_t frames = 0;
};

// libFLAC reading the file itself; each frame's samples become floats as
// JUCE scales them.
std::int64_t decodeWithLibFlac (const juce::File& file)
{
    FloatMemory memory;

    const auto onMetadata = [] (const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* client)
    {
        if (metadata->type == FLAC__METADATA_TYPE_STREAMINFO)
            static_cast<FloatMemory*> (client)->take ((int) metadata->data.stream_info.channels, (std::int64_t) metadata->data.stream_info.total_samples);
    };

    const auto onFrame = [] (const FLAC__StreamDecoder*, const FLAC__Frame* frame, const FLAC__int32* const buffer[], void* client)
    {
        auto& into = *static_cast<FloatMemory*> (client);
        const auto count = std::min ((std::int64_t) frame->header.blocksize, into.capacity - into.frames);
        const auto scale = std::ldexp (1.0f, 1 - (int) frame->header.bits_per_sample);

        for (int channel = 0; channel < into.channels; ++channel)
        {
            auto* out = into.channel (channel) + into.frames;

            for (std::int64_t i = 0; i < count; ++i)
                out[i] = (float) buffer[channel][i] * scale;
        }

        into.frames += count;
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    };

    const auto onError = [] (const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {};

    auto* decoder = FLAC__stream_decoder_new();

    if (FLAC__stream_decoder_init_file (decoder, file.getFullPathName().toRawUTF8(), onFrame, onMetadata, onError, &memory) == FLAC__STREAM_DECODER_INIT_STATUS_OK)
        FLAC__stream_decoder_process_until_end_of_stream (decoder);

    FLAC__stream_decoder_delete (decoder);
    return memory.frames;
}

// libvorbisfile opening the file for seeking, which reads its length.
std::int64_t decodeWithVorbisfile (const juce::File& file)
{
    OggVorbis_File vorbis;

    if (ov_fopen (file.getFullPathName().toRawUTF8(), &vorbis) != 0)
        return 0;

    FloatMemory memory;
    memory.take (ov_info (&vorbis, -1)->channels, (std::int64_t) ov_pcm_total (&vorbis, -1));

    for (;;)
    {
        float** pcm = nullptr;
        int link = 0;
        const auto got = std::min ((std::int64_t) ov_read_float (&vorbis, &pcm, 4096, &link), memory.capacity - memory.frames);

        if (got <= 0)
            break;

        for (int channel = 0; channel < memory.channels; ++channel)
            std::copy_n (pcm[channel], got, memory.channel (channel) + memory.frames);

        memory.frames += got;
    }

    ov_clear (&vorbis);
    return memory.frames;
}

// libsndfile's frames, as it reads them: interleaved.
std::int64_t decodeWithSndfile (const juce::File& file)
{
    SF_INFO info {};
    auto* sound = sf_open (file.getFullPathName().toRawUTF8(), SFM_READ, &info);

    if (sound == nullptr)
        return 0;

    FloatMemory memory;
    memory.take (1, (std::int64_t) info.frames * info.channels);
    const auto frames = (std::int64_t) sf_readf_float (sound, memory.samples.get(), info.frames);
    sf_close (sound);
    return frames;
}

std::int64_t decodeWith (Measured::Library library, const juce::File& file)
{
    switch (library)
    {
        case Measured::Library::libFlac:
            return decodeWithLibFlac (file);
        case Measured::Library::vorbisfile:
            return decodeWithVorbisfile (file);
        case Measured::Library::sndfile:
            break;
    }

    return decodeWithSndfile (file);
}
} // namespace decodebench
} // namespace

namespace bench
{
void countHeap()
{
    decodebench::heldBytes = decodebench::mostHeldBytes = 0;
    decodebench::countingHeap = true;
}

std::int64_t mostHeapHeld()
{
    decodebench::countingHeap = false;
    return decodebench::mostHeldBytes;
}
} // namespace bench

static void BM_DecodeSound (benchmark::State& state)
{
    using namespace decodebench;
    const auto& sound = measured[state.range (0)];
    const auto& files = measuredSounds();

    if (files.size() != std::size (measured))
    {
        state.SkipWithError ("the sounds could not be written");
        return;
    }

    const auto& file = files[(size_t) state.range (0)];
    state.SetLabel (sound.label);
    Spent ours, library, sndfile;
    double mostHeld = 0.0;

    for (auto _ : state)
    {
        std::int64_t frames = 0;

        // The sound goes before the libraries decode.
        {
            juce::AudioBuffer<float> audio;
            kit::DecodedSound decoded;
            heldBytes = mostHeldBytes = 0;
            countingHeap = true;
            const auto spent = timeDecode ([&]
                                           { decoded = kit::decodeSound (file, audio, []
                                                                         { return false; }); });
            countingHeap = false;

            if (decoded.outcome != kit::DecodedSound::Outcome::sound)
            {
                state.SkipWithError ("the loader refused the sound");
                break;
            }

            state.SetIterationTime (spent.seconds);
            ours += spent;
            frames = audio.getNumSamples();
            mostHeld = std::max (mostHeld, (double) mostHeldBytes / ((double) frames * audio.getNumChannels() * sizeof (float)));
        }

        std::int64_t libraryFrames = 0, sndfileFrames = 0;
        library += timeDecode ([&]
                               { libraryFrames = decodeWith (sound.library, file); });
        sndfile += timeDecode ([&]
                               { sndfileFrames = decodeWithSndfile (file); });

        if (libraryFrames != frames || sndfileFrames != frames)
        {
            state.SkipWithError ("a library decoded another length");
            break;
        }
    }

    state.counters["library_ms"] = benchmark::Counter (1000.0 * library.seconds, benchmark::Counter::kAvgIterations);
    state.counters["libsndfile_ms"] = benchmark::Counter (1000.0 * sndfile.seconds, benchmark::Counter::kAvgIterations);
    state.counters["ours_vs_library"] = library.seconds > 0.0 ? ours.seconds / library.seconds : 0.0;
    state.counters["pages_vs_library"] = library.pageFaults > 0.0 ? ours.pageFaults / library.pageFaults : 0.0;
    state.counters["peak_vs_sound"] = mostHeld;
}

BENCHMARK (BM_DecodeSound)->DenseRange (0, 3)->Unit (benchmark::kMillisecond)->UseManualTime();

// Counts the heap the decode holds; glibc's own functions do the work. A
// sanitizer owns the heap in its builds: nothing is counted there (the peak
// reads 0).
#ifndef ZVR_SANITIZER_OWNS_MALLOC

extern "C"
{
    void* malloc (std::size_t size)
    {
        auto* block = __libc_malloc (size);
        decodebench::noteTaken (block);
        return block;
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        auto* block = __libc_calloc (count, size);
        decodebench::noteTaken (block);
        return block;
    }

    void* realloc (void* block, std::size_t size)
    {
        decodebench::noteGiven (block);
        auto* moved = __libc_realloc (block, size);
        decodebench::noteTaken (moved != nullptr || size == 0 ? moved : block);
        return moved;
    }

    void free (void* block)
    {
        decodebench::noteGiven (block);
        __libc_free (block);
    }
}

#endif
