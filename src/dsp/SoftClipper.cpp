#include "SoftClipper.h"

#include <algorithm>
#include <cmath>

namespace dsp
{
namespace
{
constexpr double smoothingSeconds = 0.02;
constexpr float maxDriveDb = 18.0f;
constexpr int oversamplingFactor = 4;

// How many of a chunk's last oversampled samples the down-sampler still
// depends on: its two FIR stages and the fractional delay behind them (which
// forgets a difference by a factor of 5 per sample) carry under 200 of them
// into the following output, bit for bit. Clipping at least this tail keeps
// their state exact while the clipped signal is not heard.
constexpr size_t rememberedSamples = 512;
} // namespace

SoftClipper::SoftClipper()
{
    using Filter = juce::dsp::Oversampling<float>::FilterType;

    // Two half-band FIR stages at the framework's best quality; the integer
    // latency keeps the dry path a whole number of samples behind.
    oversampling.clearOversamplingStages();
    oversampling.addOversamplingStage (Filter::filterHalfBandFIREquiripple, 0.05f, -90.0f, 0.06f, -75.0f);
    oversampling.addOversamplingStage (Filter::filterHalfBandFIREquiripple, 0.10f, -80.0f, 0.12f, -65.0f);
    oversampling.setUsingIntegerLatency (true);
}

// Members go in reverse order: the dry buffer, the dry delay, then the
// oversampler.
SoftClipper::~SoftClipper() = default;

void SoftClipper::prepare (double sampleRate, int samplesPerBlock)
{
    maxBlockSize = std::max (1, samplesPerBlock);

    oversampling.initProcessing ((size_t) maxBlockSize);

    // Only valid once initProcessing has sized the compensation delay.
    latency = juce::roundToInt (oversampling.getLatencyInSamples());

    dryDelay.prepare ({ sampleRate, (juce::uint32) maxBlockSize, 2 });
    dryDelay.setMaximumDelayInSamples (std::max (1, latency));
    dryDelay.setDelay ((float) latency);
    dryDelay.reset();

    dryBuffer.setSize (2, maxBlockSize);

    mix.reset (sampleRate, smoothingSeconds);
    makeupGain.reset (sampleRate, smoothingSeconds);
    driveGain.reset (sampleRate * oversamplingFactor, smoothingSeconds);
}

void SoftClipper::process (juce::AudioBuffer<float>& buffer, float drivePercent) noexcept
{
    const auto numSamples = buffer.getNumSamples();

    if (maxBlockSize <= 0 || buffer.getNumChannels() < 2 || numSamples <= 0)
        return;

    const auto drive = juce::jlimit (0.0f, 1.0f, std::isfinite (drivePercent) ? drivePercent / 100.0f : 0.0f);

    mix.setTargetValue (drive > 0.0f ? 1.0f : 0.0f);
    driveGain.setTargetValue (juce::Decibels::decibelsToGain (maxDriveDb * drive, -1000.0f));
    makeupGain.setTargetValue (juce::Decibels::decibelsToGain (-makeupDb (drive), -1000.0f));

    auto stereo = juce::dsp::AudioBlock<float> (buffer).getSubsetChannelBlock (0, 2);

    for (int start = 0; start < numSamples; start += maxBlockSize)
        processChunk (stereo.getSubBlock ((size_t) start, (size_t) std::min (maxBlockSize, numSamples - start)));
}

void SoftClipper::processChunk (juce::dsp::AudioBlock<float> chunk) noexcept
{
    const auto numSamples = (int) chunk.getNumSamples();

    for (int c = 0; c < 2; ++c)
    {
        const auto* in = chunk.getChannelPointer ((size_t) c);
        auto* dry = dryBuffer.getWritePointer (c);

        for (int i = 0; i < numSamples; ++i)
        {
            dryDelay.pushSample (c, in[i]);
            dry[i] = dryDelay.popSample (c);
        }
    }

    auto up = oversampling.processSamplesUp (chunk);
    auto* left = up.getChannelPointer (0);
    auto* right = up.getChannelPointer (1);
    const auto upSamples = up.getNumSamples();

    // With the mix resting at 0 the clipped signal is never heard, so only
    // the tail the down-sampler keeps is clipped: enough for a later switch
    // to the clipped signal to find the filters as if every sample had been.
    const auto silentWet = ! mix.isSmoothing() && mix.getCurrentValue() == 0.0f && ! driveGain.isSmoothing()
                           && ! makeupGain.isSmoothing();
    const auto firstClipped = silentWet && upSamples > rememberedSamples ? upSamples - rememberedSamples : 0;

    for (size_t i = firstClipped; i < upSamples; ++i)
    {
        const auto g = driveGain.getNextValue();
        left[i] = std::tanh (left[i] * g);
        right[i] = std::tanh (right[i] * g);
    }

    oversampling.processSamplesDown (chunk);

    if (silentWet)
    {
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::copy (chunk.getChannelPointer ((size_t) c), dryBuffer.getReadPointer (c), numSamples);

        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const auto m = mix.getNextValue();
        const auto k = makeupGain.getNextValue();

        for (int c = 0; c < 2; ++c)
        {
            auto& wet = chunk.getChannelPointer ((size_t) c)[i];
            const auto dry = dryBuffer.getSample (c, i);
            wet = dry + (wet * k - dry) * m;
        }
    }
}

float SoftClipper::makeupDb (float driveFraction) noexcept
{
    static constexpr float measured[] = { 0.0f, 2.44f, 4.87f, 6.5f, 7.72f };

    const auto scaled = 4.0f * juce::jlimit (0.0f, 1.0f, std::isfinite (driveFraction) ? driveFraction : 0.0f);
    const auto i = std::min (3, (int) scaled);
    const auto t = scaled - (float) i;
    return measured[i] + (measured[i + 1] - measured[i]) * t;
}

} // namespace dsp
