#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>
#include <vector>

namespace dsp
{

// Oversampling of two channels through cascaded 2x half-band FIR stages,
// giving the samples of juce::dsp::Oversampling<float> built from
// filterHalfBandFIREquiripple stages with integer latency: the same filter
// designs, every output sample summed in the same order, the same fractional
// delay after the last down-sampling stage. Where the framework shifts each
// stage's state along by a sample for every sample, each stage here keeps its
// recent input in one line per channel, and eight neighbouring output samples
// are summed side by side, which the compiler turns into vector instructions.
//
// addStage and prepare run while no block is processed; the process calls
// neither allocate nor lock.
class HalfBandOversampler
{
public:
    static constexpr int numChannels = 2;

    HalfBandOversampler();
    ~HalfBandOversampler();

    HalfBandOversampler (const HalfBandOversampler&) = delete;
    HalfBandOversampler& operator= (const HalfBandOversampler&) = delete;

    // Adds a 2x stage, as the framework's addOversamplingStage does.
    void addStage (float transitionWidthUp, float stopbandUpDb, float transitionWidthDown, float stopbandDownDb);

    // Sizes everything for blocks of up to maxBlockSize samples and clears
    // the filters.
    void prepare (int maxBlockSize);

    void reset() noexcept;

    int getFactor() const noexcept { return 1 << (int) stages.size(); }

    // In samples at the outer rate, the fractional delay included, so a
    // whole number.
    float getLatencyInSamples() const noexcept { return latency + fractionalDelay; }

    // Up-samples a block of both channels; the result lives in the
    // oversampler until the next call and may be changed in place.
    juce::dsp::AudioBlock<float> processSamplesUp (const juce::dsp::AudioBlock<const float>& block) noexcept;

    // Down-samples what processSamplesUp returned into the block, which must
    // have as many samples as the up-sampled one had.
    void processSamplesDown (juce::dsp::AudioBlock<float>& block) noexcept;

private:
    struct Stage;

    std::vector<std::unique_ptr<Stage>> stages;
    float latency = 0.0f; // before the fractional delay
    float fractionalDelay = 0.0f;
    float allpassCoefficient = 0.0f;
    std::array<float, numChannels> lastInput {}, lastOutput {};
};

} // namespace dsp
