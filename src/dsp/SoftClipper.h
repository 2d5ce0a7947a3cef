#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

namespace dsp
{

// A tanh saturator for the stereo main output, four times oversampled.
//
// The oversampler and the dry delay always run, even at 0 % drive, so the
// output latency is the same at every setting and matches what the host is
// told. The dry path is delayed by exactly that latency, which keeps the
// crossfade between dry and clipped signals free of comb filtering.
class SoftClipper
{
public:
    SoftClipper();
    ~SoftClipper();

    SoftClipper (const SoftClipper&) = delete;
    SoftClipper& operator= (const SoftClipper&) = delete;

    // Host thread, no block running. Sizes everything process() needs.
    void prepare (double sampleRate, int samplesPerBlock);

    int getLatencySamples() const noexcept { return latency; }

    // Audio thread, in place on the first two channels. Blocks longer than
    // prepared are processed in chunks. A non-finite drive counts as 0 %.
    void process (juce::AudioBuffer<float>& buffer, float drivePercent) noexcept;

    // The level reduction, in dB, that brings a drive fraction (0 to 1) back
    // to roughly the loudness of the dry signal.
    static float makeupDb (float driveFraction) noexcept;

private:
    void processChunk (juce::dsp::AudioBlock<float> chunk) noexcept;

    juce::dsp::Oversampling<float> oversampling { 2 };
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::None> dryDelay;
    juce::AudioBuffer<float> dryBuffer;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> mix { 0.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> driveGain { 1.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> makeupGain { 1.0f };
    int latency = 0;
    int maxBlockSize = 0;
};

} // namespace dsp
