#pragma once

#include "BlockDelay.h"
#include "HalfBandOversampler.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

namespace dsp
{

// A tanh saturator for the stereo main output, four times oversampled.
//
// The output latency is the same at every setting, 0 % drive included, and
// matches what the host is told. The dry path is delayed by exactly that
// latency, which keeps the crossfade between dry and clipped signals free of
// comb filtering.
//
// While the clipped signal is not heard (0 % drive, nothing gliding) the
// oversampler rests and only the dry delay runs. The clipper keeps the input
// the oversampler's filters would remember, and feeds it to them before the
// clipped signal is heard again: the output is then the same, sample for
// sample, as if they had run all along.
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
    bool isResting() const noexcept;
    void processChunk (juce::dsp::AudioBlock<float> chunk) noexcept;
    void remember (const juce::dsp::AudioBlock<float>& chunk) noexcept;

    // Runs the remembered input through the oversampler and the curve,
    // throwing the result away: afterwards the filters hold what they would
    // hold had they never rested.
    void catchUp() noexcept;

    HalfBandOversampler oversampling;
    BlockDelay dryDelay;
    juce::AudioBuffer<float> dryBuffer;
    juce::AudioBuffer<float> recentInput; // the last input samples, oldest first
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> mix { 0.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> driveGain { 1.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> makeupGain { 1.0f };
    int latency = 0;
    int maxBlockSize = 0;
    bool oversamplerBehind = false; // it has missed input since the clipper came to rest
};

} // namespace dsp
