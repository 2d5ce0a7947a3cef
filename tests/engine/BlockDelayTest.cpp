#include <dsp/BlockDelay.h>

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
namespace blockdelaytest
{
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
// outputs of disabled pads do; their history must wait for them. Block b has
// blockSizes[b % blockSizes.size()] samples.
void expectSameAsSampleDelay (int delaySamples, const std::vector<int>& blockSizes, int numBlocks, int preparedAgainAt)
{
    dsp::BlockDelay blockDelay;
    SampleDelay sampleDelay;
    blockDelay.prepare (numChannels, delaySamples);
    prepareSampleDelay (sampleDelay, delaySamples);

    juce::Random random (blockSizes.front() * 31 + delaySamples);

    for (int b = 0; b < numBlocks; ++b)
    {
        const auto blockSize = blockSizes[(size_t) b % blockSizes.size()];
        std::vector<float> blockSamples ((size_t) blockSize);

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
            expectSameAsSampleDelay (delaySamples, { blockSize }, juce::jmax (12, 6000 / blockSize), 5);
}

TEST (BlockDelay, BlockSizesThatChangeFromBlockToBlockGiveTheFrameworksSamples)
{
    // Hosts may give any block size up to the prepared one, block by block:
    // a long block may find the ring's oldest sample anywhere in it.
    const std::vector<int> blockSizes { 7, 64, 30, 512, 1, 61, 100, 60, 62, 13, 13, 200 };

    for (const int delaySamples : { 61, 1, 2, 100, 2048 })
        expectSameAsSampleDelay (delaySamples, blockSizes, 60, 30);
}

TEST (BlockDelay, ChannelsThatFallSilentAndSoundAgainGiveTheFrameworksSamples)
{
    // Pad outputs are mostly silence. Each block of a pattern is silence
    // ('0'), noise ('L'), a single sample at its start ('f') or at its end
    // ('l'), or negative zeros ('n'), which must come out as the framework
    // gives them, bit for bit. The patterns put the last loud sample just
    // inside and just outside the delay's reach.
    struct Case
    {
        int delaySamples;
        int blockSize;
        const char* pattern;
    };

    const Case cases[] = {
        { 61, 64, "L000L0" },
        { 61, 30, "l000" }, // the sample leaves 61 later: in the fourth block
        { 61, 61, "l0l00" }, // ... at the same place in the next block
        { 61, 62, "f0" }, // ... one before the end of the next block
        { 61, 60, "0f00l00" },
        { 61, 7, "f0000000000L0000000000l0000000000" },
        { 61, 512, "L00L0f0" },
        { 61, 16, "n0L0000n000" },
        { 1, 1, "L0L00fl0" },
        { 1, 4, "l0f0L00" },
        { 2048, 64, "L0000000000000000000000000000000l0000000000000000000000000000000L" },
        { 0, 8, "L0l" },
    };

    const auto bitsOf = [] (float sample)
    {
        juce::uint32 bits;
        std::memcpy (&bits, &sample, sizeof (bits));
        return bits;
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.delaySamples) + " samples late, blocks of " + juce::String (c.blockSize) + ", " + c.pattern);
        dsp::BlockDelay blockDelay;
        SampleDelay sampleDelay;
        blockDelay.prepare (numChannels, c.delaySamples);
        prepareSampleDelay (sampleDelay, c.delaySamples);

        juce::Random random (c.blockSize);
        std::vector<float> block ((size_t) c.blockSize);

        for (int b = 0; c.pattern[b] != 0; ++b)
        {
            const auto kind = c.pattern[b];

            for (int i = 0; i < c.blockSize; ++i)
            {
                const auto edge = (kind == 'f' && i == 0) || (kind == 'l' && i == c.blockSize - 1);
                block[(size_t) i] = kind == 'L' ? random.nextFloat() * 2.0f - 1.0f : edge      ? 0.5f
                                                                                 : kind == 'n' ? -0.0f
                                                                                               : 0.0f;
            }

            // Channel 0 plays the pattern, channel 1 its mirror image, and
            // channel 2 the pattern again with its silent blocks given as
            // known silence.
            for (int channel = 0; channel < 3; ++channel)
            {
                auto samples = block;

                if (channel == 1)
                    std::reverse (samples.begin(), samples.end());

                auto expected = samples;

                for (auto& s : expected)
                {
                    sampleDelay.pushSample (channel, s);
                    s = sampleDelay.popSample (channel);
                }

                if (channel == 2 && kind == '0')
                    blockDelay.processSilence (channel, samples.data(), c.blockSize);
                else
                    blockDelay.process (channel, samples.data(), c.blockSize);

                for (int i = 0; i < c.blockSize; ++i)
                    ASSERT_EQ (bitsOf (samples[(size_t) i]), bitsOf (expected[(size_t) i])) << "block " << b << ", channel " << channel << ", sample " << i;
            }
        }
    }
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
} // namespace blockdelaytest
} // namespace
