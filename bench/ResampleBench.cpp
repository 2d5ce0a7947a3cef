#include <dsp/SincResampler.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

// One second of stereo noise from a file rate to a host rate, the way the
// loader resamples a sound: the framework's interpolator one channel at a
// time, and the resampler that gives the same samples. rt_fraction is CPU
// time over the second of audio.
namespace
{
struct Stereo
{
    std::vector<float> left, right;
};

Stereo oneSecond (double rate)
{
    Stereo s;
    juce::Random random (3);

    for (int i = 0; i < (int) rate; ++i)
    {
        s.left.push_back (random.nextFloat() * 2.0f - 1.0f);
        s.right.push_back (random.nextFloat() * 2.0f - 1.0f);
    }

    return s;
}

void BM_Resample (benchmark::State& state, bool framework)
{
    const auto fileRate = (double) state.range (0);
    const auto hostRate = (double) state.range (1);
    const auto ratio = fileRate / hostRate;
    const auto input = oneSecond (fileRate);
    const auto n = (int) input.left.size();
    const auto m = (int) std::ceil (n / ratio);
    const auto skipped = (int) std::round (dsp::SincResampler::delay / ratio);
    std::vector<float> left ((size_t) (m + skipped)), right ((size_t) (m + skipped));

    for (auto _ : state)
    {
        if (framework)
        {
            for (auto* channel : { &input.left, &input.right })
            {
                juce::WindowedSincInterpolator interpolator;
                interpolator.process (ratio, channel->data(), (channel == &input.left ? left : right).data(), m + skipped, n, 0);
            }
        }
        else
        {
            dsp::SincResampler resampler (ratio);
            resampler.skip (skipped);
            const float* in[] = { input.left.data(), input.right.data() };
            float* out[] = { left.data(), right.data() };
            resampler.process (in, n, out, 2, m);
        }

        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }

    state.counters["rt_fraction"] = benchmark::Counter (1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK_CAPTURE (BM_Resample, ours, false)->Args ({ 44100, 48000 })->Args ({ 96000, 44100 })->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (BM_Resample, framework, true)->Args ({ 44100, 48000 })->Args ({ 96000, 44100 })->Unit (benchmark::kMillisecond);
