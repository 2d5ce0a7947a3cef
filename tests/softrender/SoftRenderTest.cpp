/*
 * Tests dsp::recipeFor, SoftRecipe and SoftRender: a level picks a recipe, and SoftRender applies
 * that recipe in place to a buffer through a high shelf, repeated low-pass passes, a trim that
 * only cuts, and an optional loudness match bounded by the peak. The helpers make a drum hit and
 * white noise from fixed seeds, so results repeat from run to run, and they measure peak, RMS,
 * crest factor and the energy above about 6 kHz. Wherever a recipe, sample rate or input should
 * change nothing, the tests demand bit-identical output through fixtures::sameBits. apply can also
 * take a stop predicate, which it asks along the way through long sounds.
 */
#include <dsp/SoftRender.h>

#include <support/Fixtures.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
namespace softrendertest
{
using dsp::SoftRecipe;
using dsp::SoftRender;
namespace softRecipes = dsp::softRecipes;

namespace
{
constexpr double rate = 48000.0;

// A drum hit with a hard edge: a 120 Hz body under a 150 ms decay plus a
// click of noise that dies within a few milliseconds. The right channel is a
// quieter, differently seeded copy, so the channels are not identical.
juce::AudioBuffer<float> drumHit (double sampleRate = rate, double seconds = 1.0)
{
    // The frame count is truncated; the default 48000 × 1.0 gives 48000 frames.
    const auto numFrames = (int) (sampleRate * seconds);
    juce::AudioBuffer<float> hit (2, numFrames);

    for (int channel = 0; channel < 2; ++channel)
    {
        // Seeds 17 and 18 give the two channels different clicks.
        juce::Random noise (17 + channel);
        auto* samples = hit.getWritePointer (channel);
        const auto amplitude = channel == 0 ? 0.9f : 0.7f;

        for (int i = 0; i < numFrames; ++i)
        {
            const auto t = (double) i / sampleRate;
            // The body falls to e^-1, about 0.37, at 150 ms; the click's 3 ms constant leaves
            // about 0.0067 (e^-5) by 15 ms.
            const auto body = std::sin (2.0 * juce::MathConstants<double>::pi * 120.0 * t) * std::exp (-t / 0.15);
            const auto click = (noise.nextDouble() * 2.0 - 1.0) * std::exp (-t / 0.003);
            // Both parts lie in [-1, 1] and each is weighted by 0.5, so |sample| never exceeds the
            // channel's amplitude.
            samples[i] = amplitude * (float) (0.5 * body + 0.5 * click);
        }
    }

    return hit;
}

// Uniform samples in [-1, 1); one generator runs through every channel in turn, so the channels
// differ.
juce::AudioBuffer<float> whiteNoise (int channels, int numFrames, int seed = 3)
{
    juce::AudioBuffer<float> buffer (channels, numFrames);
    juce::Random random (seed);

    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < numFrames; ++i)
            buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

    return buffer;
}

// Takes the sound by value and renders the copy in place; apply's return value is ignored here.
juce::AudioBuffer<float> rendered (juce::AudioBuffer<float> sound, const SoftRecipe& recipe, double sampleRate = rate)
{
    SoftRender (sampleRate, recipe).apply (sound);
    return sound;
}

// The largest absolute sample across all channels.
float peakOf (const juce::AudioBuffer<float>& buffer)
{
    return buffer.getMagnitude (0, buffer.getNumSamples());
}

double rmsOf (const juce::AudioBuffer<float>& buffer)
{
    double sum = 0.0;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);

    // One RMS pooled over every channel and sample.
    return std::sqrt (sum / (buffer.getNumChannels() * buffer.getNumSamples()));
}

double crestFactor (const juce::AudioBuffer<float>& buffer)
{
    // Peak over RMS: a sharp click raises it, so softening must lower it.
    return peakOf (buffer) / rmsOf (buffer);
}

// Energy above about 6 kHz, through JUCE's own fourth-order high-pass.
double highBandEnergy (juce::AudioBuffer<float> buffer, double sampleRate = rate)
{
    // The default-Q high-pass at 6 kHz, run twice per channel to give a fourth-order slope; each
    // stage builds a fresh filter, so every run starts from cleared state. The result is the mean
    // square of what passes.
    const auto highPass = juce::dsp::IIR::Coefficients<float>::makeHighPass (sampleRate, 6000.0f);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        for (int stage = 0; stage < 2; ++stage)
        {
            juce::dsp::IIR::Filter<float> filter (highPass);
            auto* samples = buffer.getWritePointer (channel);

            for (int i = 0; i < buffer.getNumSamples(); ++i)
                samples[i] = filter.processSample (samples[i]);
        }
    }

    const auto rms = rmsOf (buffer);
    return rms * rms;
}

void expectCoefficientsNear (const juce::dsp::IIR::Coefficients<float>& actual,
                             const juce::dsp::IIR::Coefficients<float>& expected,
                             const std::string& what)
{
    // Both designs must be biquads, which are stored as five coefficients.
    ASSERT_EQ (actual.coefficients.size(), 5) << what;
    ASSERT_EQ (expected.coefficients.size(), 5) << what;

    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR (actual.coefficients[i], expected.coefficients[i], 2.0e-5f * std::max (1.0f, std::abs (expected.coefficients[i])))
            << what << " coefficient " << i;
}

// The fields, in the order listed further down, are transient 0.25, shelf -1 dB at 1000 Hz,
// low-pass 900 Hz with 3 passes, trim -2 dB, no match; it differs from every named recipe, so a
// case that returns it cannot be mistaken for one.
const SoftRecipe fallback { 0.25f, -1.0f, 1000.0f, 900.0f, 3, -2.0f, false };
} // namespace

TEST (SoftRecipe, RecipeForRoundsTheLevelHalfToEven)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    struct Case
    {
        std::optional<float> level;
        SoftRecipe expected;
    };

    // Levels round half to even: 0.5 goes to 0 and gives the fallback, 1.5 and 2.5 go to 2 and
    // give medium, 2.51 goes to 3 and gives heavy, 3.5 goes to 4 and gives off. So 1 gives light,
    // 2 medium, 3 heavy, 4 or more off, and 0 or less, or no level at all, the fallback.
    const Case cases[] = {
        { std::nullopt, fallback },
        { 0.0f, fallback },
        { 0.5f, fallback },
        { -1.0f, fallback },
        { -1.0e30f, fallback },
        { 0.6f, softRecipes::light },
        { 1.0f, softRecipes::light },
        { 1.5f, softRecipes::medium },
        { 2.0f, softRecipes::medium },
        { 2.5f, softRecipes::medium },
        { 2.51f, softRecipes::heavy },
        { 3.0f, softRecipes::heavy },
        { 3.5f, softRecipes::off },
        { 4.0f, softRecipes::off },
        { 1.0e30f, softRecipes::off },
        // Non-finite levels count as no value at all.
        { nan, fallback },
        { inf, fallback },
        { -inf, fallback },
    };

    for (const auto& c : cases)
        EXPECT_TRUE (dsp::recipeFor (c.level, fallback) == c.expected) << (c.level ? *c.level : -999.0f);
}

TEST (SoftRecipe, EqualityAndWhatCountsAsRendering)
{
    // Off is the default-constructed recipe.
    EXPECT_TRUE (softRecipes::off == SoftRecipe {});
    EXPECT_FALSE (softRecipes::off.rendersAnything());
    EXPECT_TRUE (softRecipes::light.rendersAnything());
    EXPECT_TRUE (softRecipes::medium.rendersAnything());
    EXPECT_TRUE (softRecipes::heavy.rendersAnything());

    struct Case
    {
        SoftRecipe recipe;
        bool renders;
    };

    // Each is the off recipe with one field changed.
    const Case cases[] = {
        // transient, shelf dB, shelf Hz, low-pass Hz, passes, trim dB, match
        { { 0.1f, 0.0f, 7000.0f, 0.0f, 1, 0.0f, false }, true },
        { { 0.0f, -1.0f, 7000.0f, 0.0f, 1, 0.0f, false }, true },
        { { 0.0f, 3.0f, 7000.0f, 0.0f, 1, 0.0f, false }, true },
        { { 0.0f, 0.0f, 7000.0f, 100.0f, 1, 0.0f, false }, true },
        { { 0.0f, 0.0f, 7000.0f, 0.0f, 1, -1.0f, false }, true },
        { { 0.0f, 0.0f, 100.0f, 0.0f, 1, 0.0f, false }, false },
        { { 0.0f, 0.0f, 7000.0f, 0.0f, 4, 0.0f, false }, false },
        { { 0.0f, 0.0f, 7000.0f, 0.0f, 1, 0.0f, true }, false },
    };

    // The last three cases each change a field that only acts together with another: a shelf
    // frequency with no shelf gain, passes with no low-pass frequency, and a match with nothing to
    // undo. They differ from off yet render nothing.
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.recipe.rendersAnything(), c.renders);
        EXPECT_TRUE (c.recipe != softRecipes::off);
        EXPECT_TRUE (c.recipe == SoftRecipe (c.recipe));
    }
}

TEST (SoftRender, OffLeavesASoundBitExact)
{
    const auto hit = drumHit();
    auto offWithMatch = softRecipes::off;
    // Loudness matching alone does not make a recipe render.
    offWithMatch.matchLoudness = true;

    // recipeFor (0, off) returns the off fallback, and recipeFor (4, fallback) returns off.
    for (const auto& recipe : { softRecipes::off, offWithMatch, dsp::recipeFor (0.0f, softRecipes::off), dsp::recipeFor (4.0f, fallback) })
    {
        EXPECT_FALSE (SoftRender (rate, recipe).rendersAnything());
        EXPECT_TRUE (fixtures::sameBits (rendered (hit, recipe), hit));
    }
}

TEST (SoftRender, PositiveShelfGainRunsTheChainButNoFilter)
{
    auto recipe = softRecipes::off;
    recipe.shelfGainDb = 3.0f;
    recipe.matchLoudness = true;

    const SoftRender render (rate, recipe);
    EXPECT_TRUE (render.rendersAnything());
    // A positive shelf gain counts as rendering, yet no shelf filter is designed for it and no
    // low-pass is designed either.
    EXPECT_EQ (render.getShelfCoefficients(), nullptr);
    EXPECT_EQ (render.getLowPassCoefficients(), nullptr);

    // Measured and matched with nothing changed: the match gain is exactly 1.
    const auto hit = drumHit();
    EXPECT_TRUE (fixtures::sameBits (rendered (hit, recipe), hit));
}

TEST (SoftRender, FilterCoefficientsAgreeWithJuceDesigns)
{
    for (const auto sampleRate : { 8000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        for (const auto& recipe : { softRecipes::light, softRecipes::medium, softRecipes::heavy })
        {
            const SoftRender render (sampleRate, recipe);
            // Corners are capped at 0.45 × rate; at 22050 Hz that is 9922.5 Hz. Both designs use Q
            // 0.707.
            const auto ceiling = (float) (0.45 * sampleRate);
            const auto what = std::to_string (sampleRate) + " Hz, shelf at " + std::to_string (recipe.shelfFrequency);

            ASSERT_NE (render.getShelfCoefficients(), nullptr);
            ASSERT_NE (render.getLowPassCoefficients(), nullptr);

            const auto shelf = juce::dsp::IIR::Coefficients<float>::makeHighShelf (sampleRate,
                                                                                   std::min (ceiling, recipe.shelfFrequency),
                                                                                   0.707f,
                                                                                   juce::Decibels::decibelsToGain (recipe.shelfGainDb));
            const auto lowPass = juce::dsp::IIR::Coefficients<float>::makeLowPass (sampleRate, std::min (ceiling, recipe.lowPassFrequency), 0.707f);

            expectCoefficientsNear (*render.getShelfCoefficients(), *shelf, what);
            expectCoefficientsNear (*render.getLowPassCoefficients(), *lowPass, what);
        }
    }
}

TEST (SoftRender, FrequenciesAreCappedBelowNyquist)
{
    // At 8 kHz both of the light recipe's corners sit at 0.45 × 8000 = 3600 Hz.
    const SoftRender render (8000.0, softRecipes::light);
    const auto shelf = juce::dsp::IIR::Coefficients<float>::makeHighShelf (8000.0, 3600.0f, 0.707f, juce::Decibels::decibelsToGain (-6.0f));
    const auto lowPass = juce::dsp::IIR::Coefficients<float>::makeLowPass (8000.0, 3600.0f, 0.707f);

    expectCoefficientsNear (*render.getShelfCoefficients(), *shelf, "shelf");
    expectCoefficientsNear (*render.getLowPassCoefficients(), *lowPass, "low-pass");

    const auto gainAt = [] (const juce::dsp::IIR::Coefficients<float>& c, double frequency)
    { return c.getMagnitudeForFrequency (frequency, 8000.0); };

    // At its corner a Q 0.707 low-pass is down about 3 dB, a gain of √0.5 ≈ 0.707.
    EXPECT_NEAR (gainAt (*render.getLowPassCoefficients(), 3600.0), std::sqrt (0.5), 0.01);
    // Just under Nyquist the shelf's response must still be finite.
    EXPECT_TRUE (std::isfinite (gainAt (*render.getShelfCoefficients(), 3999.0)));
}

TEST (SoftRender, FilterMatchesJuceFilterPerChannelFromAClearedState)
{
    const auto coefficients = SoftRender (rate, softRecipes::medium).getLowPassCoefficients();
    auto noise = whiteNoise (2, 5000);
    // Channel 1 is overwritten with channel 0.
    noise.copyFrom (1, 0, noise, 0, 0, noise.getNumSamples()); // two equal channels

    auto expected = noise;
    // The reference filter runs over channel 0 only.
    juce::dsp::IIR::Filter<float> oracle (coefficients);
    auto* samples = expected.getWritePointer (0);

    for (int i = 0; i < expected.getNumSamples(); ++i)
        samples[i] = oracle.processSample (samples[i]);

    // Channel 1 can match the filtered channel 0 exactly only if dsp::filter clears the filter
    // state before each channel.
    dsp::filter (noise, coefficients);

    for (int i = 0; i < noise.getNumSamples(); ++i)
    {
        ASSERT_EQ (noise.getSample (0, i), expected.getSample (0, i)) << i;
        // No state carried over from the first channel.
        ASSERT_EQ (noise.getSample (1, i), expected.getSample (0, i)) << i;
    }

    // Only biquads: a first-order design has too few values to run.
    const auto unfiltered = noise;
    // A first-order design has only three coefficients; dsp::filter must leave the buffer
    // bit-identical when given one.
    dsp::filter (noise, juce::dsp::IIR::Coefficients<float>::makeFirstOrderLowPass (rate, 1000.0f));
    EXPECT_TRUE (fixtures::sameBits (noise, unfiltered));
}

TEST (SoftRender, LowPassRunsItsPassesEachFromAClearedState)
{
    const auto noise = whiteNoise (2, 3000);

    for (const auto passes : { 0, 1, 2, 3 })
    {
        SoftRecipe recipe;
        recipe.lowPassFrequency = 3500.0f;
        recipe.lowPassPasses = passes;

        const SoftRender render (rate, recipe);
        auto expected = noise;

        // Zero passes behaves like one: std::max (1, passes).
        for (int pass = 0; pass < std::max (1, passes); ++pass)
            dsp::filter (expected, render.getLowPassCoefficients());

        // The render's output must equal that many separate dsp::filter runs, each from cleared
        // state.
        EXPECT_TRUE (fixtures::sameBits (rendered (noise, recipe), expected)) << passes << " passes";
    }
}

TEST (SoftRender, TrimScalesAndTheMatchUndoesIt)
{
    const auto hit = drumHit();
    SoftRecipe recipe;
    recipe.trimDb = -6.0f;

    // -6 dB is a gain of about 0.501.
    const auto gain = juce::Decibels::decibelsToGain (-6.0f);
    const auto trimmed = rendered (hit, recipe);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < hit.getNumSamples(); i += 97)
            ASSERT_EQ (trimmed.getSample (channel, i), hit.getSample (channel, i) * gain);

    recipe.matchLoudness = true;
    const auto matched = rendered (hit, recipe);
    // The match brings the RMS back to within 1e-6 and must not push the peak above the original.
    EXPECT_NEAR (rmsOf (matched), rmsOf (hit), 1.0e-6);
    EXPECT_LE (peakOf (matched), peakOf (hit));

    recipe.trimDb = 3.0f; // a boost is never applied
    recipe.matchLoudness = false;
    // A positive trim alone leaves the sound bit-identical.
    EXPECT_TRUE (fixtures::sameBits (rendered (hit, recipe), hit));
}

TEST (SoftRender, EveryLevelSoftensASharpHitAtMatchedLoudness)
{
    const auto hit = drumHit();
    const auto crestBefore = crestFactor (hit);
    const auto highBefore = highBandEnergy (hit);

    struct Case
    {
        const char* name;
        SoftRecipe recipe;
    };

    const Case cases[] = {
        { "light", softRecipes::light },
        { "medium", softRecipes::medium },
        { "heavy", softRecipes::heavy },
    };

    // Starts at the original's energy, so each level must be darker than the one before it: light,
    // then medium, then heavy.
    auto previousHigh = highBefore;

    for (const auto& c : cases)
    {
        const auto soft = rendered (hit, c.recipe);
        const auto crestAfter = crestFactor (soft);
        const auto highAfter = highBandEnergy (soft);

        // The crest factor must drop by more than 10%, the high band must lose over half its
        // energy, and the RMS must stay within 0.01% of the original.
        EXPECT_LT (crestAfter, 0.9 * crestBefore) << c.name;
        EXPECT_LT (highAfter, 0.5 * highBefore) << c.name;
        EXPECT_LT (highAfter, previousHigh) << c.name << " is not darker than the level below";
        EXPECT_NEAR (rmsOf (soft), rmsOf (hit), 1.0e-4 * rmsOf (hit)) << c.name;
        EXPECT_LE (peakOf (soft), peakOf (hit)) << c.name;
        previousHigh = highAfter;
    }
}

TEST (SoftRender, MatchNeverLiftsThePeak)
{
    // Square waves: the low-pass takes away loudness and adds overshoot, so
    // matching the RMS would push the peak up; the peak ratio bounds the gain
    // instead, and peak after × (peak before / peak after) must not round
    // above peak before either. Many amplitudes catch that rounding.
    for (int step = 0; step < 40; ++step)
    {
        // Amplitudes run from 0.31 to about 0.985, and half periods from 23 to 296 samples.
        const auto amplitude = 0.31f + 0.0173f * (float) step;
        const auto halfPeriod = 23 + 7 * step;
        juce::AudioBuffer<float> square (2, 4800);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < square.getNumSamples(); ++i)
                square.setSample (channel, i, (i / halfPeriod) % 2 == 0 ? amplitude : -amplitude);

        for (const auto& recipe : { softRecipes::light, softRecipes::medium, softRecipes::heavy })
        {
            const auto soft = rendered (square, recipe);
            // The failure message gives the amplitude and half period of the first square that
            // breaks the rule.
            ASSERT_LE (peakOf (soft), amplitude) << amplitude << ", " << halfPeriod;
            ASSERT_LT (rmsOf (soft), rmsOf (square)) << amplitude << ", " << halfPeriod;
        }
    }

    // A trim undone by the match: gain × peak lands one rounding step above
    // the original peak for some amplitudes and trims, unless guarded.
    for (int step = 0; step < 2000; ++step)
    {
        // Amplitudes run from 0.25 to about 1.004, and trims from -0.5 to about -14.69 dB.
        const auto amplitude = 0.25f + 0.000377f * (float) step;
        // An 8-sample mono pulse: the peak at sample 0 and a negative half-size sample at 3.
        juce::AudioBuffer<float> pulse (1, 8);
        pulse.clear();
        pulse.setSample (0, 0, amplitude);
        pulse.setSample (0, 3, -0.5f * amplitude);

        SoftRecipe recipe;
        recipe.trimDb = -0.5f - 0.0071f * (float) step;
        recipe.matchLoudness = true;
        ASSERT_LE (peakOf (rendered (pulse, recipe)), amplitude) << amplitude << ", " << recipe.trimDb;
    }
}

TEST (SoftRender, NothingToRenderLeavesTheBufferAlone)
{
    juce::AudioBuffer<float> silence (2, 4800);
    silence.clear();
    // A silent buffer must stay bit-identical even under the heavy recipe.
    EXPECT_TRUE (fixtures::sameBits (rendered (silence, softRecipes::heavy), silence));

    juce::AudioBuffer<float> empty (2, 0);
    // An empty buffer still counts as a completed render: apply returns true.
    EXPECT_TRUE (SoftRender (rate, softRecipes::heavy).apply (empty));

    const auto hit = drumHit();

    // A zero, negative, NaN or infinite sample rate turns off all rendering.
    for (const auto sampleRate : { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        EXPECT_FALSE (SoftRender (sampleRate, softRecipes::heavy).rendersAnything()) << sampleRate;
        EXPECT_TRUE (fixtures::sameBits (rendered (hit, softRecipes::heavy, sampleRate), hit)) << sampleRate;
    }
}

TEST (SoftRender, NonFiniteSamplesRenderAsSilence)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    auto broken = drumHit();
    auto zeroed = broken;
    broken.setSample (0, 100, nan);
    broken.setSample (0, 2000, inf);
    broken.setSample (1, 3000, -inf);

    for (const auto& where : { std::pair { 0, 100 }, std::pair { 0, 2000 }, std::pair { 1, 3000 } })
        zeroed.setSample (where.first, where.second, 0.0f);

    for (const auto& recipe : { softRecipes::light, softRecipes::heavy })
    {
        const auto soft = rendered (broken, recipe);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < soft.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (soft.getSample (channel, i))) << channel << ", " << i;

        // The result must equal rendering the same sound with those three samples set to 0, so
        // each non-finite sample is treated as 0.
        EXPECT_TRUE (fixtures::sameBits (soft, rendered (zeroed, recipe)));
    }
}

TEST (SoftRender, StopsWhenAskedInsideALongSound)
{
    const auto longHit = drumHit (rate, 10.0);
    const SoftRender render (rate, softRecipes::heavy);

    // Asked to stop at the fifth check: it stops there and says so.
    auto sound = longHit;
    int asks = 0;
    // The predicate returns true on its fifth call; apply then returns false and asks no more.
    EXPECT_FALSE (render.apply (sound, [&]
                                { return ++asks == 5; }));
    EXPECT_EQ (asks, 5);

    // Never asked to stop: the same samples as without a predicate, and the
    // question came up many times along the way.
    sound = longHit;
    asks = 0;
    // With 4096-sample chunks, the 480000-frame hit gives (480000 + 4095) / 4096 = 118 chunks, so
    // asks must exceed 944.
    const auto chunksPerStage = (longHit.getNumSamples() + 4095) / 4096;
    EXPECT_TRUE (render.apply (sound, [&]
                               { return ++asks < 0; }));
    EXPECT_GT (asks, 8 * chunksPerStage);
    // Asking along the way must not change the output compared with a render that has no
    // predicate.
    EXPECT_TRUE (fixtures::sameBits (sound, rendered (longHit, softRecipes::heavy)));
}
} // namespace softrendertest
} // namespace
