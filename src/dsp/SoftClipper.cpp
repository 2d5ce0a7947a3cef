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

// How much input the oversampler's filters depend on, with a wide margin:
// the up-sampling stages remember about 73 input samples, the down-sampling
// stages about 50 input samples' worth of their own input, and the fractional
// delay behind them forgets a difference by a factor of 5 per sample, so
// after the remaining 130 or so samples nothing of its earlier state is left
// in a float.
constexpr int rememberedInput = 256;
} // namespace

SoftClipper::SoftClipper()
{
    // Two half-band FIR stages at the framework's best quality; the integer
    // latency keeps the dry path a whole number of samples behind.
    oversampling.addStage (0.05f, -90.0f, 0.06f, -75.0f);
    oversampling.addStage (0.10f, -80.0f, 0.12f, -65.0f);
}

// Members go in reverse order: the dry buffer, the dry delay, then the
// oversampler.
SoftClipper::~SoftClipper() = default;

void SoftClipper::prepare (double sampleRate, int samplesPerBlock)
{
    maxBlockSize = std::max (1, samplesPerBlock);

    oversampling.prepare (maxBlockSize);
    latency = juce::roundToInt (oversampling.getLatencyInSamples());

    dryDelay.prepare (2, latency);
    dryBuffer.setSize (2, maxBlockSize);
    recentInput.setSize (2, rememberedInput);
    recentInput.clear();
    oversamplerBehind = false;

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

bool SoftClipper::isResting() const noexcept
{
    return ! mix.isSmoothing() && mix.getCurrentValue() == 0.0f && ! driveGain.isSmoothing() && ! makeupGain.isSmoothing();
}

void SoftClipper::processChunk (juce::dsp::AudioBlock<float> chunk) noexcept
{
    const auto numSamples = (int) chunk.getNumSamples();

    if (isResting())
    {
        remember (chunk);

        for (int c = 0; c < 2; ++c)
            dryDelay.process (c, chunk.getChannelPointer ((size_t) c), numSamples);

        oversamplerBehind = true;
        return;
    }

    if (oversamplerBehind)
    {
        catchUp();
        oversamplerBehind = false;
    }

    remember (chunk);

    for (int c = 0; c < 2; ++c)
    {
        auto* dry = dryBuffer.getWritePointer (c);
        juce::FloatVectorOperations::copy (dry, chunk.getChannelPointer ((size_t) c), numSamples);
        dryDelay.process (c, dry, numSamples);
    }

    auto up = oversampling.processSamplesUp (chunk);
    auto* left = up.getChannelPointer (0);
    auto* right = up.getChannelPointer (1);

    for (size_t i = 0; i < up.getNumSamples(); ++i)
    {
        const auto g = driveGain.getNextValue();
        left[i] = std::tanh (left[i] * g);
        right[i] = std::tanh (right[i] * g);
    }

    oversampling.processSamplesDown (chunk);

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

void SoftClipper::remember (const juce::dsp::AudioBlock<float>& chunk) noexcept
{
    const auto numSamples = (int) chunk.getNumSamples();
    const auto kept = std::max (0, rememberedInput - numSamples);

    for (int c = 0; c < 2; ++c)
    {
        auto* recent = recentInput.getWritePointer (c);
        const auto* in = chunk.getChannelPointer ((size_t) c);

        std::copy (recent + rememberedInput - kept, recent + rememberedInput, recent);
        std::copy (in + numSamples - (rememberedInput - kept), in + numSamples, recent + kept);
    }
}

void SoftClipper::catchUp() noexcept
{
    // While resting the drive gain sat at its target; the glide a new target
    // starts begins with the first sample that is heard.
    const auto g = driveGain.getCurrentValue();

    for (int start = 0; start < rememberedInput; start += maxBlockSize)
    {
        const auto numSamples = std::min (maxBlockSize, rememberedInput - start);
        auto scratch = juce::dsp::AudioBlock<float> (dryBuffer).getSubBlock (0, (size_t) numSamples);
        scratch.copyFrom (juce::dsp::AudioBlock<const float> (recentInput).getSubBlock ((size_t) start, (size_t) numSamples));

        auto up = oversampling.processSamplesUp (scratch);

        for (size_t c = 0; c < 2; ++c)
        {
            auto* x = up.getChannelPointer (c);

            for (size_t i = 0; i < up.getNumSamples(); ++i)
                x[i] = std::tanh (x[i] * g);
        }

        oversampling.processSamplesDown (scratch);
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
