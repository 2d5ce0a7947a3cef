#include "SoftRender.h"

#include <cmath>

namespace dsp
{

namespace
{
// Frames between two checks of the caller's exit request: small enough that a
// long sound stops within a fraction of a millisecond, large enough that the
// check costs nothing.
constexpr int chunkFrames = 4096;

using Coefficients = juce::dsp::IIR::Coefficients<float>;

float envelopeCoefficient (double sampleRate, double seconds)
{
    return (float) std::exp (-1.0 / (sampleRate * seconds));
}

float decibelsToGain (float decibels)
{
    return juce::Decibels::decibelsToGain (decibels, -100.0f);
}

Coefficients::Ptr makeCoefficients (float b0, float b1, float b2, float a0, float a1, float a2)
{
    return Coefficients::Ptr (new Coefficients (b0, b1, b2, a0, a1, a2));
}

// Audio EQ Cookbook high shelf.
Coefficients::Ptr makeShelf (double sampleRate, float ceiling, const SoftRecipe& recipe)
{
    constexpr float q = 0.707f;
    const auto f = std::max (2.0f, std::min (ceiling, recipe.shelfFrequency));
    const auto w0 = 2.0f * juce::MathConstants<float>::pi * f / (float) sampleRate;
    const auto a = std::sqrt (std::max (1.0e-15f, decibelsToGain (recipe.shelfGainDb)));
    const auto cosW0 = std::cos (w0);
    const auto beta = std::sqrt (a) * std::sin (w0) / q;

    const auto a0 = (a + 1.0f) - (a - 1.0f) * cosW0 + beta;
    return makeCoefficients (a * ((a + 1.0f) + (a - 1.0f) * cosW0 + beta) / a0,
                             -2.0f * a * ((a - 1.0f) + (a + 1.0f) * cosW0) / a0,
                             a * ((a + 1.0f) + (a - 1.0f) * cosW0 - beta) / a0,
                             1.0f,
                             2.0f * ((a - 1.0f) - (a + 1.0f) * cosW0) / a0,
                             ((a + 1.0f) - (a - 1.0f) * cosW0 - beta) / a0);
}

// Second-order Butterworth-like low-pass by the bilinear transform.
Coefficients::Ptr makeLowPass (double sampleRate, float ceiling, const SoftRecipe& recipe)
{
    constexpr float inverseQ = 1.4144272f; // 1 / 0.707 in single precision
    const auto f = std::min (ceiling, recipe.lowPassFrequency);
    const auto k = 1.0f / std::tan (juce::MathConstants<float>::pi * f / (float) sampleRate);
    const auto kOverQ = k * inverseQ;
    const auto c = 1.0f / (1.0f + kOverQ + k * k);

    return makeCoefficients (c, 2.0f * c, c, 1.0f, 2.0f * c * (1.0f - k * k), c * (1.0f - kOverQ + k * k));
}

struct BiquadState
{
    float s1 = 0.0f;
    float s2 = 0.0f;
};

// Same operation order as juce::dsp::IIR::Filter, so both give the same samples.
void runBiquad (float* samples, int numFrames, const float* c, BiquadState& state) noexcept
{
    const auto b0 = c[0], b1 = c[1], b2 = c[2], a1 = c[3], a2 = c[4];
    auto s1 = state.s1, s2 = state.s2;

    for (int i = 0; i < numFrames; ++i)
    {
        const auto x = samples[i];
        const auto y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        samples[i] = y;
    }

    state = { s1, s2 };
}

bool shouldStop (const SoftRender::ShouldExit& shouldExit)
{
    return shouldExit != nullptr && shouldExit();
}

// Runs work (start, count) over the frames in chunks, asking between chunks
// whether to stop. False when abandoned.
template <typename Work>
bool inChunks (int numFrames, const SoftRender::ShouldExit& shouldExit, Work&& work)
{
    for (int start = 0; start < numFrames; start += chunkFrames)
    {
        if (shouldStop (shouldExit))
            return false;

        work (start, std::min (chunkFrames, numFrames - start));
    }

    return true;
}

bool filterInChunks (juce::AudioBuffer<float>& sound, const Coefficients& coefficients, const SoftRender::ShouldExit& shouldExit)
{
    // Anything but a biquad has fewer than the five stored values read below.
    if (coefficients.getFilterOrder() != 2)
    {
        jassertfalse;
        return true;
    }

    const auto* c = coefficients.getRawCoefficients();

    for (int channel = 0; channel < sound.getNumChannels(); ++channel)
    {
        auto* samples = sound.getWritePointer (channel);
        BiquadState state;

        if (! inChunks (sound.getNumSamples(), shouldExit, [&] (int start, int count)
                        { runBiquad (samples + start, count, c, state); }))
            return false;
    }

    return true;
}

void scale (juce::AudioBuffer<float>& sound, float gain)
{
    for (int channel = 0; channel < sound.getNumChannels(); ++channel)
        juce::FloatVectorOperations::multiply (sound.getWritePointer (channel), gain, sound.getNumSamples());
}

struct Level
{
    double rms = 0.0;
    double meanSquaredChannelRms = 0.0;
    float peak = 0.0f;
};

// Adds the chunk's squares (each in float, summed in double) and raises the
// peak. Non-finite samples are replaced by silence on the way, so no NaN or
// infinity can leak into the envelopes, the filter states or the match gain.
void measureChunk (float* samples, int count, double& sumOfSquares, float& peak) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        auto x = samples[i];

        if (! std::isfinite (x))
            samples[i] = x = 0.0f;

        sumOfSquares += (double) (x * x);
        peak = std::max (peak, std::abs (x));
    }
}

// Per-channel RMS rounded to float, combined as the root of the mean of their
// squares; the peak over all channels.
std::optional<Level> measure (juce::AudioBuffer<float>& sound, const SoftRender::ShouldExit& shouldExit)
{
    const auto numChannels = sound.getNumChannels();
    const auto numFrames = sound.getNumSamples();
    Level level;
    double sumOfChannelSquares = 0.0;

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = sound.getWritePointer (channel);
        double sum = 0.0;

        if (! inChunks (numFrames, shouldExit, [&] (int start, int count)
                        { measureChunk (samples + start, count, sum, level.peak); }))
            return std::nullopt;

        const auto channelRms = (double) (float) std::sqrt (sum / numFrames);
        sumOfChannelSquares += channelRms * channelRms;
    }

    level.meanSquaredChannelRms = sumOfChannelSquares / std::max (1, numChannels);
    level.rms = std::sqrt (level.meanSquaredChannelRms);
    return level;
}
} // namespace

bool SoftRecipe::rendersAnything() const noexcept
{
    return transientAmount != 0.0f || shelfGainDb != 0.0f || lowPassFrequency != 0.0f || trimDb != 0.0f;
}

bool SoftRecipe::operator== (const SoftRecipe& other) const noexcept
{
    return transientAmount == other.transientAmount
           && shelfGainDb == other.shelfGainDb
           && shelfFrequency == other.shelfFrequency
           && lowPassFrequency == other.lowPassFrequency
           && lowPassPasses == other.lowPassPasses
           && trimDb == other.trimDb
           && matchLoudness == other.matchLoudness;
}

SoftRecipe recipeFor (std::optional<float> softLevel, const SoftRecipe& fallback)
{
    if (! softLevel.has_value() || ! std::isfinite (*softLevel))
        return fallback;

    // nearbyint in the default rounding mode: halves go to the even neighbour,
    // so 2.5 is 2 and 1.5 is 2. Compared as floats, so no level overflows an int.
    const auto level = std::nearbyint (*softLevel);

    if (level >= 4.0f)
        return softRecipes::off;
    if (level >= 3.0f)
        return softRecipes::heavy;
    if (level >= 2.0f)
        return softRecipes::medium;
    if (level >= 1.0f)
        return softRecipes::light;

    return fallback;
}

void filter (juce::AudioBuffer<float>& buffer, const juce::ReferenceCountedObjectPtr<juce::dsp::IIR::Coefficients<float>>& coefficients)
{
    jassert (coefficients != nullptr);

    if (coefficients != nullptr)
        filterInChunks (buffer, *coefficients, {});
}

SoftRender::SoftRender (double sampleRate, const SoftRecipe& recipeToUse)
    : recipe (recipeToUse)
{
    renders = recipe.rendersAnything() && std::isfinite (sampleRate) && sampleRate > 0.0;

    if (! renders)
        return;

    fast = { envelopeCoefficient (sampleRate, 0.0005), envelopeCoefficient (sampleRate, 0.015) };
    slow = { envelopeCoefficient (sampleRate, 0.012), envelopeCoefficient (sampleRate, 0.06) };
    gainSmoothing = envelopeCoefficient (sampleRate, 0.001);
    softenerExponent = std::min (1.0f, recipe.transientAmount);
    passes = std::max (1, recipe.lowPassPasses);
    trimGain = decibelsToGain (recipe.trimDb);

    const auto ceiling = (float) (0.45 * sampleRate);

    if (recipe.shelfGainDb < 0.0f)
        shelf = makeShelf (sampleRate, ceiling, recipe);

    if (recipe.lowPassFrequency > 0.0f)
        lowPass = makeLowPass (sampleRate, ceiling, recipe);
}

void SoftRender::softenChunk (float* const* channels, int numChannels, int start, int count, Softener& state) const noexcept
{
    const auto follow = [] (float envelope, float peak, const Follower& follower)
    { return peak + (envelope - peak) * (envelope < peak ? follower.attack : follower.release); };

    for (int i = start; i < start + count; ++i)
    {
        float peak = 0.0f;

        for (int channel = 0; channel < numChannels; ++channel)
            peak = std::max (peak, std::abs (channels[channel][i]));

        state.fast = follow (state.fast, peak, fast);
        state.slow = follow (state.slow, peak, slow);

        // Only while the fast follower is ahead, i.e. on an attack, is the
        // gain pulled down, by how far ahead it is.
        const auto target = state.fast > state.slow && state.fast > 1.0e-6f
                                ? std::pow (state.slow / state.fast, softenerExponent)
                                : 1.0f;
        state.gain = target + (state.gain - target) * gainSmoothing;

        for (int channel = 0; channel < numChannels; ++channel)
            channels[channel][i] *= state.gain;
    }
}

bool SoftRender::softenTransients (juce::AudioBuffer<float>& sound, const ShouldExit& shouldExit) const
{
    auto* const* channels = sound.getArrayOfWritePointers();
    const auto numChannels = sound.getNumChannels();
    Softener state;

    return inChunks (sound.getNumSamples(), shouldExit, [&] (int start, int count)
                     { softenChunk (channels, numChannels, start, count, state); });
}

bool SoftRender::apply (juce::AudioBuffer<float>& sound, const ShouldExit& shouldExit) const
{
    if (! renders || sound.getNumSamples() < 1)
        return true;

    // Long decaying tails would otherwise crawl through denormals in the filters.
    const juce::ScopedNoDenormals noDenormals;

    const auto before = measure (sound, shouldExit);

    if (! before.has_value())
        return false;

    if (recipe.transientAmount > 0.0f && ! softenTransients (sound, shouldExit))
        return false;

    if (shelf != nullptr && ! filterInChunks (sound, *shelf, shouldExit))
        return false;

    if (lowPass != nullptr)
        for (int pass = 0; pass < passes; ++pass)
            if (! filterInChunks (sound, *lowPass, shouldExit))
                return false;

    if (recipe.trimDb < 0.0f)
        scale (sound, trimGain);

    if (! recipe.matchLoudness)
        return true;

    const auto after = measure (sound, shouldExit);

    if (! after.has_value())
        return false;

    if (after->meanSquaredChannelRms > 0.0 && after->peak > 0.0f)
    {
        const auto peakRatio = before->peak / after->peak;
        auto gain = std::min (peakRatio, (float) (before->rms / after->rms));

        // peak after × (peak before / peak after) can round one step above
        // peak before; the match must never lift the peak.
        while (gain > 0.0f && after->peak * gain > before->peak)
            gain = std::nextafter (gain, 0.0f);

        scale (sound, gain);
    }

    return true;
}

} // namespace dsp
