#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <functional>
#include <optional>

namespace dsp
{

// How the soft mode renders a sound: rounder transients, a darker top, the
// same loudness. Defaults are the values of softRecipes::off.
struct SoftRecipe
{
    float transientAmount = 0.0f; // softener exponent, clamped to at most 1; 0 is off
    float shelfGainDb = 0.0f; // high shelf runs only below 0
    float shelfFrequency = 7000.0f; // Hz
    float lowPassFrequency = 0.0f; // Hz; 0 is off
    int lowPassPasses = 1; // at least one when the low-pass runs
    float trimDb = 0.0f; // applied only below 0
    bool matchLoudness = false;

    // Frequencies, passes and the match on their own change nothing.
    bool rendersAnything() const noexcept;

    bool operator== (const SoftRecipe& other) const noexcept;
    bool operator!= (const SoftRecipe& other) const noexcept { return ! operator== (other); }
};

namespace softRecipes
{
inline constexpr SoftRecipe light { 0.6f, -6.0f, 6000.0f, 8000.0f, 1, 0.0f, true };
inline constexpr SoftRecipe medium { 0.9f, -10.0f, 4000.0f, 5000.0f, 2, 0.0f, true };
inline constexpr SoftRecipe heavy { 0.95f, -12.0f, 3000.0f, 3500.0f, 2, 0.0f, true };
inline constexpr SoftRecipe off { 0.0f, 0.0f, 7000.0f, 0.0f, 1, 0.0f, false };
} // namespace softRecipes

// The recipe for a soft level (the soft level parameter's raw value), rounded
// half to even: 1 light, 2 medium, 3 heavy, 4 and above off. No value, a
// non-finite value and levels of 0 or below give the fallback.
SoftRecipe recipeFor (std::optional<float> softLevel, const SoftRecipe& fallback);

// Runs a biquad over every channel in place, transposed direct form II, each
// channel from a cleared state.
void filter (juce::AudioBuffer<float>& buffer, const juce::ReferenceCountedObjectPtr<juce::dsp::IIR::Coefficients<float>>& coefficients);

// A recipe prepared for one sample rate: everything the chain derives from
// them is computed here once and reused for every sound of a loader pass.
class SoftRender
{
public:
    // Asked between chunks of work; returning true abandons the render.
    using ShouldExit = std::function<bool()>;

    SoftRender (double sampleRate, const SoftRecipe& recipe);

    // Renders one sound in place. Returns false when shouldExit asked to stop;
    // the buffer is then half-rendered and must be discarded. Non-finite
    // samples are rendered as silence.
    bool apply (juce::AudioBuffer<float>& sound, const ShouldExit& shouldExit = {}) const;

    const SoftRecipe& getRecipe() const noexcept { return recipe; }
    bool rendersAnything() const noexcept { return renders; }

    // Null when the recipe does not run the stage.
    const juce::dsp::IIR::Coefficients<float>::Ptr& getShelfCoefficients() const noexcept { return shelf; }
    const juce::dsp::IIR::Coefficients<float>::Ptr& getLowPassCoefficients() const noexcept { return lowPass; }

private:
    struct Follower
    {
        float attack = 0.0f;
        float release = 0.0f;
    };

    // The transient softener's running state, carried from chunk to chunk.
    struct Softener
    {
        float fast = 0.0f;
        float slow = 0.0f;
        float gain = 1.0f;
    };

    void softenChunk (float* const* channels, int numChannels, int start, int count, Softener& state) const noexcept;
    bool softenTransients (juce::AudioBuffer<float>& sound, const ShouldExit& shouldExit) const;

    SoftRecipe recipe;
    bool renders = false;
    Follower fast, slow;
    float gainSmoothing = 0.0f;
    float softenerExponent = 0.0f;
    juce::dsp::IIR::Coefficients<float>::Ptr shelf, lowPass;
    int passes = 1;
    float trimGain = 1.0f;
};

} // namespace dsp
