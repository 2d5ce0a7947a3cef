#include <library/SoundFile.h>

#include <support/Fixtures.h>

#include <benchmark/benchmark.h>

// What opening a pack's file costs the loader and the character thread: a
// gigabyte named like a sound that is none (refused), and a short hit
// opened and read whole.
namespace
{
const fixtures::TempFolder& hugeFiles()
{
    static const fixtures::TempFolder folder;
    static const bool made = [] (const fixtures::TempFolder& temp)
    {
        for (const auto& junk : fixtures::hugeNonSounds())
            temp.writeSparse (junk.name, junk.head, fixtures::hugeFileSize);

        return true;
    }(folder);

    juce::ignoreUnused (made);
    return folder;
}

const juce::File& hit()
{
    static const fixtures::TempFolder folder;
    static const auto file = [] (const fixtures::TempFolder& temp)
    {
        fixtures::AudioSpec audioSpec;
        audioSpec.lengthSamples = 22050;
        audioSpec.bitsPerSample = 16;
        audioSpec.signal.kind = fixtures::Signal::Kind::decay;
        return temp.writeAudio ("Hit.wav", audioSpec);
    }(folder);

    return file;
}
} // namespace

static void BM_RefuseHugeNonSound (benchmark::State& state)
{
    const auto junk = fixtures::hugeNonSounds()[(size_t) state.range (0)];
    const auto file = hugeFiles()[junk.name];
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    state.SetLabel (junk.name);

    for (auto _ : state)
    {
        auto reader = library::openSoundFile (formats, file);

        if (reader != nullptr)
            state.SkipWithError ("a file that is no sound was opened");
    }
}

static void BM_OpenAndReadHit (benchmark::State& state)
{
    const auto& file = hit();
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    juce::AudioBuffer<float> samples (1, 22050);

    for (auto _ : state)
    {
        const auto reader = library::openSoundFile (formats, file);

        if (reader == nullptr)
        {
            state.SkipWithError ("the hit did not open");
            break;
        }

        reader->read (&samples, 0, samples.getNumSamples(), 0, true, false);
        benchmark::DoNotOptimize (samples.getReadPointer (0));
    }
}

BENCHMARK (BM_RefuseHugeNonSound)->DenseRange (0, 2)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_OpenAndReadHit)->Unit (benchmark::kMicrosecond);
