#pragma once

#include <library/SoundFile.h>

#include <benchmark/benchmark.h>

namespace bench
{

// Each iteration opens `file` as the loader opens a pack's sound and reads
// its first `frames` frames of the first channel; an error, and the end of
// the run, when it does not open.
inline void openAndRead (benchmark::State& state, const juce::File& file, int frames, const char* whenNotOpened)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    juce::AudioBuffer<float> samples (1, frames);

    for (auto _ : state)
    {
        const auto reader = library::openSoundFile (formats, file);

        if (reader == nullptr)
        {
            state.SkipWithError (whenNotOpened);
            break;
        }

        reader->read (&samples, 0, samples.getNumSamples(), 0, true, false);
        benchmark::DoNotOptimize (samples.getReadPointer (0));
    }
}

// Each iteration opens `file` as the loader opens a pack's sound, which
// must refuse it; an error when it opens.
inline void openAndRefuse (benchmark::State& state, const juce::File& file, const char* whenOpened)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    for (auto _ : state)
        if (library::openSoundFile (formats, file) != nullptr)
            state.SkipWithError (whenOpened);
}

} // namespace bench
