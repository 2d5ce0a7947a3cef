#include <dsp/SoftClipper.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
namespace softclippertest
{
namespace
{
constexpr int latency = 61;

// Deterministic stereo material: a different signal per channel.
juce::AudioBuffer<float> makeNoise (int numSamples, float level = 0.8f, int seed = 1)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    juce::Random random (seed);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, level * (2.0f * random.nextFloat() - 1.0f));

    return buffer;
}

juce::AudioBuffer<float> makeSine (int numSamples, float level, double frequency, double rate)
{
    juce::AudioBuffer<float> buffer (2, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto value = level * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate);
        buffer.setSample (0, i, value);
        buffer.setSample (1, i, -value);
    }

    return buffer;
}

// Runs the signal through the clipper in blocks of the given sizes (cycled),
// with the drive the function gives for each block's start sample.
template <typename Clipper, typename DriveAt>
juce::AudioBuffer<float> clip (Clipper& clipper, const juce::AudioBuffer<float>& input, std::vector<int> blockSizes, DriveAt driveAt)
{
    juce::AudioBuffer<float> output (input);
    const auto total = input.getNumSamples();
    size_t next = 0;

    for (int start = 0; start < total;)
    {
        const auto size = std::min (blockSizes[next++ % blockSizes.size()], total - start);
        juce::AudioBuffer<float> view (output.getArrayOfWritePointers(), 2, start, size);
        clipper.process (view, driveAt (start));
        start += size;
    }

    return output;
}

juce::AudioBuffer<float> clip (dsp::SoftClipper& clipper, const juce::AudioBuffer<float>& input, std::vector<int> blockSizes, float drive)
{
    return clip (clipper, input, std::move (blockSizes), [drive] (int)
                 { return drive; });
}

// The clipper as written out plainly: every sample goes through the dry
// delay, the oversampler and the curve, whatever the drive. What the clipper
// under test skips while the clipped signal is not heard must not change a
// sample of its output.
class PlainClipper
{
public:
    PlainClipper (double rate, int blockSize)
        : maxBlockSize (blockSize)
    {
        using Filter = juce::dsp::Oversampling<float>::FilterType;
        oversampling.clearOversamplingStages();
        oversampling.addOversamplingStage (Filter::filterHalfBandFIREquiripple, 0.05f, -90.0f, 0.06f, -75.0f);
        oversampling.addOversamplingStage (Filter::filterHalfBandFIREquiripple, 0.10f, -80.0f, 0.12f, -65.0f);
        oversampling.setUsingIntegerLatency (true);
        oversampling.initProcessing ((size_t) blockSize);

        dryDelay.prepare ({ rate, (juce::uint32) blockSize, 2 });
        dryDelay.setMaximumDelayInSamples (latency);
        dryDelay.setDelay ((float) latency);
        dryDelay.reset();
        dry.setSize (2, blockSize);

        mix.reset (rate, 0.02);
        makeupGain.reset (rate, 0.02);
        driveGain.reset (rate * 4.0, 0.02);
    }

    void process (juce::AudioBuffer<float>& buffer, float drivePercent)
    {
        const auto drive = juce::jlimit (0.0f, 1.0f, drivePercent / 100.0f);
        mix.setTargetValue (drive > 0.0f ? 1.0f : 0.0f);
        driveGain.setTargetValue (juce::Decibels::decibelsToGain (18.0f * drive, -1000.0f));
        makeupGain.setTargetValue (juce::Decibels::decibelsToGain (-dsp::SoftClipper::makeupDb (drive), -1000.0f));

        for (int start = 0; start < buffer.getNumSamples(); start += maxBlockSize)
        {
            const auto n = std::min (maxBlockSize, buffer.getNumSamples() - start);
            auto chunk = juce::dsp::AudioBlock<float> (buffer).getSubsetChannelBlock (0, 2).getSubBlock ((size_t) start, (size_t) n);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                {
                    dryDelay.pushSample (c, chunk.getSample (c, i));
                    dry.setSample (c, i, dryDelay.popSample (c));
                }

            auto up = oversampling.processSamplesUp (chunk);

            for (size_t i = 0; i < up.getNumSamples(); ++i)
            {
                const auto g = driveGain.getNextValue();

                for (size_t c = 0; c < 2; ++c)
                    up.getChannelPointer (c)[i] = std::tanh (up.getChannelPointer (c)[i] * g);
            }

            oversampling.processSamplesDown (chunk);

            for (int i = 0; i < n; ++i)
            {
                const auto m = mix.getNextValue();
                const auto k = makeupGain.getNextValue();

                for (int c = 0; c < 2; ++c)
                {
                    const auto d = dry.getSample (c, i);
                    chunk.setSample (c, i, d + (chunk.getSample (c, i) * k - d) * m);
                }
            }
        }
    }

private:
    int maxBlockSize;
    juce::dsp::Oversampling<float> oversampling { 2 };
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::None> dryDelay;
    juce::AudioBuffer<float> dry;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> mix { 0.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> driveGain { 1.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> makeupGain { 1.0f };
};

void expectDelayedCopy (const juce::AudioBuffer<float>& output, const juce::AudioBuffer<float>& input)
{
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < output.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (c, i), i < latency ? 0.0f : input.getSample (c, i - latency)) << "channel " << c << " sample " << i;
}

void expectSame (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    ASSERT_EQ (a.getNumSamples(), b.getNumSamples());

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            ASSERT_EQ (a.getSample (c, i), b.getSample (c, i)) << "channel " << c << " sample " << i;
}
} // namespace

TEST (SoftClipper, LatencyIs61SamplesOncePrepared)
{
    dsp::SoftClipper clipper;
    EXPECT_EQ (clipper.getLatencySamples(), 0);

    for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        for (int block : { 1, 64, 512, 4096 })
        {
            clipper.prepare (rate, block);
            EXPECT_EQ (clipper.getLatencySamples(), latency) << rate << " / " << block;
        }
}

TEST (SoftClipper, AtZeroDriveTheOutputIsTheInputDelayedBy61Samples)
{
    struct Case
    {
        double rate;
        int prepared;
        std::vector<int> blocks;
        float drive;
    };

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    const Case cases[] = {
        { 44100.0, 512, { 512 }, 0.0f },
        { 48000.0, 64, { 64, 13, 1, 50 }, 0.0f },
        { 96000.0, 256, { 1000, 3 }, 0.0f }, // larger than prepared: chunked
        { 44100.0, 128, { 128 }, -20.0f }, // clamped to 0 %
        { 44100.0, 128, { 100 }, nan }, // non-finite drive is 0 %
        { 44100.0, 128, { 100 }, inf },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        dsp::SoftClipper clipper;
        clipper.prepare (c.rate, c.prepared);
        const auto input = makeNoise (5000);
        expectDelayedCopy (clip (clipper, input, c.blocks, c.drive), input);
    }
}

TEST (SoftClipper, OneLargeBlockEqualsSeveralPreparedSizeBlocks)
{
    // With a drive change inside, so the smoothers also have to carry over.
    const auto input = makeNoise (3000, 1.2f, 7);
    const auto driveAt = [] (int start)
    { return start < 1024 ? 30.0f : 90.0f; };

    dsp::SoftClipper whole, pieces;
    whole.prepare (48000.0, 512);
    pieces.prepare (48000.0, 512);

    expectSame (clip (whole, input, { 1024, 1976 }, driveAt), clip (pieces, input, { 512 }, driveAt));
}

TEST (SoftClipper, OutputDoesNotDependOnThePreparedBlockSize)
{
    // Drive switched on, off and on again after long rests at 0 %: small
    // prepared blocks and large ones must give the same samples. Chunks of 16
    // are too short for the clipper to skip any clipping while the clipped
    // signal is not heard; larger ones skip all but their tail.
    const auto input = makeNoise (12000, 1.0f, 11);
    const auto driveAt = [] (int start)
    {
        if (start < 3000)
            return 0.0f;

        if (start < 4500)
            return 60.0f;

        return start < 9000 ? 0.0f : 100.0f;
    };

    for (int large : { 512, 1024, 4096 })
    {
        dsp::SoftClipper small, big;
        small.prepare (44100.0, 16);
        big.prepare (44100.0, large);

        SCOPED_TRACE (large);
        expectSame (clip (big, input, { 500 }, driveAt), clip (small, input, { 500 }, driveAt));
    }
}

TEST (SoftClipper, SwitchingOnAfterAnyRestGivesTheSamplesOfAClipperThatNeverRests)
{
    // Rests at 0 % shorter and longer than what the filters remember, ended
    // by switching on inside a block and at its edge, at prepared sizes from
    // one sample to more than the blocks, and blocks larger than prepared.
    struct Case
    {
        int prepared;
        std::vector<int> blocks;
        std::vector<int> switches; // the drive flips between 0 % and 70 % at these samples
    };

    const Case cases[] = {
        { 512, { 512 }, { 3000, 4500, 9000 } },
        { 64, { 64 }, { 640, 1984, 2048, 2112, 6000 } },
        { 64, { 64, 13, 1, 50 }, { 700, 1500, 1530, 4000, 4100 } },
        { 1, { 1, 2, 3 }, { 400, 900, 1000, 1500 } },
        { 256, { 1000, 3 }, { 2000, 5000, 5003, 8000 } },
        { 4096, { 4096 }, { 4096, 8192 } },
        { 16, { 500 }, { 20, 1200, 1300, 1310, 3000 } },
    };

    const double rate = 44100.0;
    const auto input = makeNoise (12000, 1.0f, 5);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.prepared);
        const auto driveAt = [&c] (int start)
        {
            const auto flips = std::count_if (c.switches.begin(), c.switches.end(), [start] (int at)
                                              { return at <= start; });
            return flips % 2 == 1 ? 70.0f : 0.0f;
        };

        dsp::SoftClipper clipper;
        clipper.prepare (rate, c.prepared);
        PlainClipper plain (rate, c.prepared);

        // Blocks start on the switches, so both see the same drive per block.
        std::vector<int> blocks;

        for (int start = 0; start < input.getNumSamples();)
        {
            auto size = c.blocks[blocks.size() % c.blocks.size()];

            for (auto at : c.switches)
                if (at > start && at < start + size)
                    size = at - start;

            blocks.push_back (size);
            start += size;
        }

        const auto expected = clip (plain, input, blocks, driveAt);
        const auto output = clip (clipper, input, blocks, driveAt);
        expectSame (output, expected);
    }
}

TEST (SoftClipper, MakeupFollowsTheMeasuredTable)
{
    struct Case
    {
        float drive;
        float db;
    };

    const Case cases[] = {
        { 0.0f, 0.0f },
        { 0.1f, 0.976f },
        { 0.25f, 2.44f },
        { 0.5f, 4.87f },
        { 0.625f, 5.685f },
        { 0.75f, 6.5f },
        { 1.0f, 7.72f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (dsp::SoftClipper::makeupDb (c.drive), c.db, 1.0e-4f) << c.drive;
}

TEST (SoftClipper, FullDriveFlattensAFullScaleSineToTheMakeupLevel)
{
    const double rate = 44100.0;
    dsp::SoftClipper clipper;
    clipper.prepare (rate, 512);

    const auto output = clip (clipper, makeSine (44100, 1.0f, 100.0, rate), { 512 }, 100.0f);
    const auto settled = output.getMagnitude (0, 22050, 22050);
    EXPECT_NEAR (settled, 0.411f, 0.01f);
}

TEST (SoftClipper, ClippedPathIsAlignedWithTheDryPath)
{
    // A quiet sine stays in the linear part of tanh, so at full drive the wet
    // path is the dry path times drive and makeup gain: any misalignment
    // between the oversampler and the dry delay would show as a large error.
    const double rate = 48000.0;
    dsp::SoftClipper clipper;
    clipper.prepare (rate, 256);

    const auto input = makeSine (24000, 0.001f, 1000.0, rate);
    const auto output = clip (clipper, input, { 256 }, 100.0f);
    const auto gain = std::pow (10.0f, 18.0f / 20.0f) * std::pow (10.0f, -7.72f / 20.0f);

    for (int i = 12000; i < 24000; ++i)
        ASSERT_NEAR (output.getSample (0, i), gain * input.getSample (0, i - latency), 0.001f * gain * 0.01f) << i;
}

TEST (SoftClipper, SwitchingOffCrossfadesBackToDryIn20Milliseconds)
{
    // Back to 0 % after running at 50 %: the mix reaches 0 on exactly the
    // 882nd sample at 44.1 kHz, and from there the output is the dry signal
    // bit for bit.
    const double rate = 44100.0;
    dsp::SoftClipper clipper;
    clipper.prepare (rate, 441);

    const auto input = makeNoise (8820, 0.9f, 3);
    const auto switchAt = 4410;
    const auto output = clip (clipper, input, { 441 }, [switchAt] (int start)
                              { return start < switchAt ? 50.0f : 0.0f; });

    const auto differs = [&] (int i)
    { return output.getSample (0, i) != input.getSample (0, i - latency); };

    EXPECT_TRUE (differs (switchAt - 1));
    EXPECT_TRUE (differs (switchAt + 880));

    for (int i = switchAt + 881; i < 8820; ++i)
        ASSERT_FALSE (differs (i)) << i;
}

TEST (SoftClipper, LeavesBuffersAloneWhenItCannotWork)
{
    const auto input = makeNoise (64);

    dsp::SoftClipper unprepared;
    auto untouched = input;
    unprepared.process (untouched, 50.0f);
    expectSame (untouched, input);

    dsp::SoftClipper clipper;
    clipper.prepare (44100.0, 64);
    juce::AudioBuffer<float> mono (1, 64);
    mono.copyFrom (0, 0, input, 0, 0, 64);
    clipper.process (mono, 50.0f);

    for (int i = 0; i < 64; ++i)
        ASSERT_EQ (mono.getSample (0, i), input.getSample (0, i));

    juce::AudioBuffer<float> empty (2, 0);
    clipper.process (empty, 50.0f);
}
} // namespace softclippertest
} // namespace
