/*
 * Checks the project's half-band oversampler against the framework's Oversampling class built from
 * the same equiripple FIR stages. Each case prepares both, feeds 60 blocks of noise up, shapes the
 * oversampled signal with tanh, brings it down, and demands identical samples, latency and factor.
 * A second test pins the latency and factor of the clipper's two stages.
 */
#include <dsp/HalfBandOversampler.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
namespace halfbandoversamplertest
{
namespace
{
// The soft clipper's stages.
struct StageSpec
{
    // Transition widths and stopband levels in dB for one stage's up and down filters, in the
    // order addStage and addOversamplingStage take them.
    float transitionUp, stopbandUp, transitionDown, stopbandDown;
};

const StageSpec clipperStages[] = { { 0.05f, -90.0f, 0.06f, -75.0f }, { 0.10f, -80.0f, 0.12f, -65.0f } };

// Compares two channels with exact equality, so any rounding difference fails.
void expectSameSamples (const juce::dsp::AudioBlock<float>& a, const juce::dsp::AudioBlock<float>& b, const char* what, int block)
{
    ASSERT_EQ (a.getNumSamples(), b.getNumSamples()) << what;

    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 0; i < a.getNumSamples(); ++i)
            ASSERT_EQ (a.getSample ((int) c, (int) i), b.getSample ((int) c, (int) i)) << what << ", block " << block << ", channel " << c << ", sample " << i;
}
} // namespace

TEST (HalfBandOversampler, GivesTheFrameworksOversamplerSamples)
{
    // Blocks of changing sizes, a curve applied to the oversampled signal in
    // between as the clipper does, and a fresh preparation half way.
    struct Case
    {
        int prepared;
        std::vector<int> blocks;
        int stages;
    };

    const Case cases[] = {
        { 512, { 512, 1, 3, 64, 500, 7 }, 2 },
        { 64, { 64, 5, 63 }, 2 },
        { 1, { 1 }, 2 },
        { 256, { 256, 17 }, 1 },
    };

    for (const auto& c : cases)
    {
        juce::dsp::Oversampling<float> framework { 2 };
        dsp::HalfBandOversampler ours;
        framework.clearOversamplingStages();

        for (int s = 0; s < c.stages; ++s)
        {
            const auto& stage = clipperStages[s];
            framework.addOversamplingStage (juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple, stage.transitionUp, stage.stopbandUp, stage.transitionDown, stage.stopbandDown);
            ours.addStage (stage.transitionUp, stage.stopbandUp, stage.transitionDown, stage.stopbandDown);
        }

        // The framework then reports a whole-sample latency, which ours must match.
        framework.setUsingIntegerLatency (true);
        juce::Random random (c.prepared);
        juce::AudioBuffer<float> input (2, c.prepared), expected (2, c.prepared), output (2, c.prepared);

        for (int b = 0; b < 60; ++b)
        {
            // Preparing again at block 30 checks that both restart in the same state.
            if (b == 0 || b == 30)
            {
                framework.initProcessing ((size_t) c.prepared);
                ours.prepare (c.prepared);
                EXPECT_EQ (ours.getLatencyInSamples(), framework.getLatencyInSamples());
                EXPECT_EQ (ours.getFactor(), (int) framework.getOversamplingFactor());
            }

            // Sizes cycle through the case's list, capped at the prepared size: in the first case
            // block 6 is 512 again.
            const auto size = std::min (c.prepared, c.blocks[(size_t) b % c.blocks.size()]);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < size; ++i)
                    input.setSample (ch, i, (random.nextFloat() * 2.0f - 1.0f) * (b % 5 == 4 ? 0.0f : 1.5f));

            const auto in = juce::dsp::AudioBlock<const float> (input).getSubBlock (0, (size_t) size);
            auto frameworkUp = framework.processSamplesUp (in);
            auto ourUp = ours.processSamplesUp (in);
            expectSameSamples (ourUp, frameworkUp, "up", b);

            // The same tanh curve is applied in place to both up-sampled blocks, so both
            // down-samplers get equal input.
            for (auto* up : { &frameworkUp, &ourUp })
                for (size_t ch = 0; ch < 2; ++ch)
                    for (size_t i = 0; i < up->getNumSamples(); ++i)
                        up->getChannelPointer (ch)[i] = std::tanh (up->getChannelPointer (ch)[i] * 1.7f);

            auto expectedBlock = juce::dsp::AudioBlock<float> (expected).getSubBlock (0, (size_t) size);
            auto outputBlock = juce::dsp::AudioBlock<float> (output).getSubBlock (0, (size_t) size);
            framework.processSamplesDown (expectedBlock);
            ours.processSamplesDown (outputBlock);
            expectSameSamples (outputBlock, expectedBlock, "down", b);
        }
    }
}

TEST (HalfBandOversampler, TheClippersStagesLagByAWhole61Samples)
{
    dsp::HalfBandOversampler ours;

    for (const auto& stage : clipperStages)
        ours.addStage (stage.transitionUp, stage.stopbandUp, stage.transitionDown, stage.stopbandDown);

    ours.prepare (128);
    // Two stages double twice, a factor of 4, and their combined lag is exactly 61 base-rate
    // samples.
    EXPECT_EQ (ours.getLatencyInSamples(), 61.0f);
    EXPECT_EQ (ours.getFactor(), 4);
}
} // namespace halfbandoversamplertest
} // namespace
