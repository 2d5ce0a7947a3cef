#include <dsp/SincResampler.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
namespace sincresamplertest
{
namespace
{
// What the framework's interpolator gives for a whole stream: `count` output
// samples after reset, fed the input in pieces of `piece` outputs and then
// silence, as a caller that watches for a stop request between pieces does.
std::vector<float> frameworkOutput (const std::vector<float>& input, double ratio, int count, int piece)
{
    juce::WindowedSincInterpolator interpolator;
    std::vector<float> output ((size_t) count);
    const auto n = (int) input.size();
    static constexpr float silence = 0.0f;
    int consumed = 0;

    for (int produced = 0; produced < count; produced += piece)
    {
        const auto size = std::min (piece, count - produced);

        if (consumed < n)
            consumed += interpolator.process (ratio, input.data() + consumed, output.data() + produced, size, n - consumed, 0);
        else
            interpolator.process (ratio, &silence, output.data() + produced, size, 1, 0);
    }

    return output;
}

// Ours, for the same outputs: the first `skipped` only stepped over, the rest
// computed two channels at once (the second the negated first), in one piece
// or in pieces of varying size.
std::vector<float> ourOutput (const std::vector<float>& input, double ratio, int count, int skipped, bool inPieces = true)
{
    dsp::SincResampler resampler (ratio);
    resampler.skip (skipped);

    std::vector<float> negated (input.size());
    for (size_t i = 0; i < input.size(); ++i)
        negated[i] = -input[i];

    std::vector<float> output ((size_t) count, 0.0f), second ((size_t) count, 0.0f);
    const float* in[] = { input.data(), negated.data() };
    int produced = skipped;

    for (int piece = 1; produced < count; piece = piece * 3 + 1)
    {
        const auto size = inPieces ? std::min (piece, count - produced) : count - produced;
        float* out[] = { output.data() + produced, second.data() + produced };
        resampler.process (in, (int) input.size(), out, 2, size);
        produced += size;
    }

    for (int i = skipped; i < count; ++i)
        EXPECT_EQ (second[(size_t) i], -output[(size_t) i]) << "the channels share one kernel";

    return output;
}

enum class Signal
{
    noise,
    sine,
    impulses,
    dc
};

std::vector<float> makeSignal (Signal signal, int length, double rate)
{
    std::vector<float> x ((size_t) length, 0.0f);
    juce::Random random (length);

    for (int i = 0; i < length; ++i)
    {
        switch (signal)
        {
            case Signal::noise:
                x[(size_t) i] = random.nextFloat() * 2.0f - 1.0f;
                break;
            case Signal::sine:
                x[(size_t) i] = (float) std::sin (juce::MathConstants<double>::twoPi * 3001.0 * i / rate);
                break;
            case Signal::impulses:
                x[(size_t) i] = i % 997 == 0 ? 1.0f : (i % 997 == 1 ? -1.0f : 0.0f);
                break;
            case Signal::dc:
                x[(size_t) i] = 1.0f;
                break;
        }
    }

    return x;
}
} // namespace

TEST (SincResampler, GivesTheFrameworksInterpolatorOutput)
{
    const char* names[] = { "noise", "sine", "impulses", "dc" };
    const double fileRates[] = { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0 };
    const double hostRates[] = { 44100.0, 48000.0, 96000.0 };

    for (const auto fileRate : fileRates)
        for (const auto hostRate : hostRates)
            for (const auto signal : { Signal::noise, Signal::sine, Signal::impulses, Signal::dc })
            {
                const auto ratio = fileRate / hostRate;
                const auto input = makeSignal (signal, 5000, fileRate);

                // Far enough past the end that the kernel has left the input.
                const auto count = (int) std::ceil (input.size() / ratio) + (int) std::round (200.0 / ratio);
                const auto skipped = (int) std::round (100.0 / ratio);

                const auto expected = frameworkOutput (input, ratio, count, 1000);

                // Whole, the groups of lanes meet their place in a repeating
                // ratio's period again; in pieces they fall out of step.
                for (const auto inPieces : { false, true })
                {
                    const auto output = ourOutput (input, ratio, count, skipped, inPieces);
                    int differing = 0;
                    int firstDiffering = -1;

                    for (int i = skipped; i < count; ++i)
                        if (output[(size_t) i] != expected[(size_t) i])
                            firstDiffering = differing++ == 0 ? i : firstDiffering;

                    EXPECT_EQ (differing, 0) << names[(int) signal] << " " << fileRate << " -> " << hostRate << (inPieces ? " in pieces" : " whole") << ", first at " << firstDiffering;
                }
            }
}

TEST (SincResampler, GivesTheFrameworksInterpolatorOutputAtFarAndNearlyEqualRates)
{
    // Far ratios sum lanes one by one; rates a hair apart put every output
    // sample right at the edge of a crossing, where the interpolator's float
    // counting decides which table entries it takes.
    const struct
    {
        double fileRate;
        double hostRate;
    } cases[] = {
        { 768000.0, 44100.0 },
        { 384000.0, 22050.0 },
        { 8000.0, 96000.0 },
        { 44100.0, 44100.00001 },
        { 44100.00001, 44100.0 },
        { 44100.0, 47999.0 },
    };

    for (const auto& c : cases)
        for (const auto signal : { Signal::noise, Signal::impulses })
        {
            const auto ratio = c.fileRate / c.hostRate;
            const auto input = makeSignal (signal, 20000, c.fileRate);
            const auto count = (int) std::ceil (input.size() / ratio) + (int) std::round (200.0 / ratio);
            const auto skipped = (int) std::round (100.0 / ratio);

            const auto expected = frameworkOutput (input, ratio, count, 777);
            const auto output = ourOutput (input, ratio, count, skipped);

            for (int i = skipped; i < count; ++i)
                ASSERT_EQ (output[(size_t) i], expected[(size_t) i]) << c.fileRate << " -> " << c.hostRate << " at " << i;
        }
}
} // namespace sincresamplertest
} // namespace
