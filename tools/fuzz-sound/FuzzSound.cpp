// A libFuzzer target for the ways a pack's sound file is opened and read,
// by the loader and by the pack's character thread: each input is a file's
// bytes. It stops on a crash, a sanitizer report, a hang (libFuzzer's
// -timeout), or a decode that depends on what its storage held before, plays
// more frames than the checked header allows, or gives samples the audio
// thread cannot take. Built with -DZVR_FUZZ=ON (clang); see the README's
// developer section.

#include <kit/KitLoader.h>
#include <kit/SoundDecoder.h>
#include <library/SoundFile.h>
#include <library/SoundHeader.h>

#include <support/Fixtures.h>

#include <cmath>
#include <cstdint>
#include <unistd.h>

namespace
{
const juce::File& inputFile()
{
    static const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zvr-fuzz-" + juce::String (getpid()) + ".wav");
    return file;
}

juce::AudioBuffer<float> storageHolding (float value)
{
    juce::AudioBuffer<float> audio (2, 1 << 16);

    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::fill (audio.getWritePointer (channel), value, audio.getNumSamples());

    return audio;
}

void fail (const char* why)
{
    std::fprintf (stderr, "zvr_fuzz_sound: %s\n", why);
    __builtin_trap();
}
} // namespace

// "--seeds=<folder>" writes the seed sounds there first (WAV and AIFF, then
// FLAC and Ogg Vorbis streams, a chained one and a FLAC after an ID3v2 tag
// among them, and an Ogg Vorbis stream with a codebook of 2^20 entries), as
// a corpus to start from.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i)
    {
        const juce::String argument ((*argv)[i]);

        if (argument.startsWith ("--seeds="))
        {
            const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argument.fromFirstOccurrenceOf ("=", false, false)));
            folder.createDirectory();

            for (const auto& seed : fixtures::seedSounds())
                folder.getChildFile (seed.name).replaceWithData (seed.bytes.getData(), seed.bytes.getSize());

            for (const auto& seed : fixtures::compressedSeeds())
                folder.getChildFile (seed.name).replaceWithData (seed.bytes.getData(), seed.bytes.getSize());

            const auto hugeBook = fixtures::oggsWithHugeCodebooks().front();
            folder.getChildFile (hugeBook.name).replaceWithData (hugeBook.bytes.getData(), hugeBook.bytes.getSize());
        }
    }

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto& file = inputFile();
    file.replaceWithData (data, size);

    // What the pack's character thread reads of every sound of a pack: the
    // first 0.3 s of its first channel.
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();

        if (const auto reader = library::openSoundFile (formats, file))
        {
            const auto frames = (int) juce::jmax ((juce::int64) 1, reader->framesWithin (0.3));
            juce::AudioBuffer<float> start (1, frames);
            reader->read (&start, 0, frames, 0, true, false);
        }
    }

    const auto never = []
    { return false; };
    auto first = storageHolding (0.5f);
    auto second = storageHolding (-0.25f);
    const auto decoded = kit::decodeSound (file, first, never);

    if (kit::decodeSound (file, second, never).outcome != decoded.outcome)
        fail ("two decodes of one file came to different ends");

    if (decoded.outcome != kit::DecodedSound::Outcome::sound)
        return 0;

    if (! fixtures::sameBits (first, second))
        fail ("a frame kept what the storage held before");

    for (int channel = 0; channel < first.getNumChannels(); ++channel)
        for (int i = 0; i < first.getNumSamples(); ++i)
            if (! std::isfinite (first.getSample (channel, i)) || std::abs (first.getSample (channel, i)) > kit::KitLoader::largestSample)
                fail ("a sample the audio thread cannot take");

    juce::MemoryInputStream stream (data, size, false);

    if (const auto layout = library::readSoundLayout (stream))
        if (first.getNumSamples() > layout->frames)
            fail ("more frames than the header checked against the file allows");

    return 0;
}
