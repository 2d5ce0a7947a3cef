#include <dsp/BlockDelay.h>

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
using SampleDelay = juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::None>;

constexpr int numChannels = 6;

void prepareSampleDelay (SampleDelay& delay, int delaySamples)
{
    delay.prepare ({ 48000.0, 512, (juce::uint32) numChannels });
    delay.setMaximumDelayInSamples (juce::jmax (1, delaySamples));
    delay.setDelay ((float) delaySamples);
    delay.reset();
}

// The same stream through a block delay and through the framework's delay
// line one sample at a time: every channel, every block, every sample equal.
// Channel 3 sits out every third block and channel 5 every other one, as the
// outputs of disabled pads do; their history must wait for them.
void expectSameAsSampleDelay (int delaySamples, int blockSize, int numBlocks, int preparedAgainAt)
{
    dsp::BlockDelay blockDelay;
    SampleDelay sampleDelay;
    blockDelay.prepare (numChannels, delaySamples);
    prepareSampleDelay (sampleDelay, delaySamples);

    juce::Random random (blockSize * 31 + delaySamples);
    std::vector<float> blockSamples ((size_t) blockSize);

    for (int b = 0; b < numBlocks; ++b)
    {
        if (b == preparedAgainAt)
        {
            blockDelay.prepare (numChannels, delaySamples);
            prepareSampleDelay (sampleDelay, delaySamples);
        }

        for (int channel = 0; channel < numChannels; ++channel)
        {
            if ((channel == 3 && b % 3 == 2) || (channel == 5 && b % 2 == 1))
                continue;

            for (auto& s : blockSamples)
                s = random.nextFloat() * 2.0f - 1.0f;

            auto expected = blockSamples;

            for (auto& s : expected)
            {
                sampleDelay.pushSample (channel, s);
                s = sampleDelay.popSample (channel);
            }

            blockDelay.process (channel, blockSamples.data(), blockSize);

            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (blockSamples[(size_t) i], expected[(size_t) i])
                    << "delay " << delaySamples << ", block size " << blockSize << ", block " << b << ", channel " << channel << ", sample " << i;
        }
    }
}
} // namespace

TEST (BlockDelay, GivesTheSamplesOfTheFrameworksDelayLine)
{
    for (const int blockSize : { 1, 7, 64, 512, 2048 })
        for (const int delaySamples : { 61, 0, 1, 2048 })
            expectSameAsSampleDelay (delaySamples, blockSize, juce::jmax (12, 6000 / blockSize), 5);
}

TEST (BlockDelay, OutOfRangeChannelsAndEmptyBlocksChangeNothing)
{
    dsp::BlockDelay delay;
    delay.prepare (2, 3);

    std::vector<float> samples { 1.0f, 2.0f, 3.0f, 4.0f };
    delay.process (2, samples.data(), 4);
    delay.process (-1, samples.data(), 4);
    delay.process (0, samples.data(), 0);
    EXPECT_EQ (samples, (std::vector<float> { 1.0f, 2.0f, 3.0f, 4.0f }));

    delay.process (0, samples.data(), 4);
    EXPECT_EQ (samples, (std::vector<float> { 0.0f, 0.0f, 0.0f, 1.0f }));

    dsp::BlockDelay unprepared;
    unprepared.process (0, samples.data(), 4);
    EXPECT_EQ (samples, (std::vector<float> { 0.0f, 0.0f, 0.0f, 1.0f }));
}
