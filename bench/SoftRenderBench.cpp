#include <dsp/SoftRender.h>

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// One second of a stereo drum hit at 48 kHz: a decaying body plus a noise
// click, so the softener and the filters see a real transient and a tail.
juce::AudioBuffer<float> oneSecondHit (double sampleRate)
{
    const auto numFrames = (int) sampleRate;
    juce::AudioBuffer<float> hit (2, numFrames);
    juce::Random noise (5);

    for (int channel = 0; channel < 2; ++channel)
    {
        for (int i = 0; i < numFrames; ++i)
        {
            const auto t = (double) i / sampleRate;
            const auto body = std::sin (2.0 * juce::MathConstants<double>::pi * 110.0 * t) * std::exp (-t / 0.2);
            const auto click = (noise.nextDouble() * 2.0 - 1.0) * std::exp (-t / 0.004);
            hit.setSample (channel, i, (float) (0.45 * body + 0.45 * click));
        }
    }

    return hit;
}
} // namespace

// Renders a fresh copy of the hit each iteration, as the loader renders each
// decoded sound once; the copy is part of the measured time.
static void BM_SoftRender (benchmark::State& state)
{
    constexpr double sampleRate = 48000.0;
    const auto hit = oneSecondHit (sampleRate);
    const dsp::SoftRender render (sampleRate, dsp::softRecipes::heavy);
    juce::AudioBuffer<float> sound (hit.getNumChannels(), hit.getNumSamples());

    for (auto _ : state)
    {
        sound.makeCopyOf (hit, true);
        render.apply (sound);
        benchmark::DoNotOptimize (sound.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    const auto seconds = hit.getNumSamples() / sampleRate;
    state.counters["rt_fraction"] = benchmark::Counter (seconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK (BM_SoftRender)->Unit (benchmark::kMillisecond);
