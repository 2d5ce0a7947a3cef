#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <memory>
#include <numeric>
#include <vector>

namespace dsp
{

// Resampling with the framework's windowed-sinc interpolator
// (juce::WindowedSincInterpolator), sample for sample: the same kernel table,
// the same sub-sample positions, the same silence before the first input
// sample and after the last one, and every output sample summed in the same
// order. Only the layout differs, for speed: the kernel weights of an output
// sample are gathered once for all channels, in one pass over a table
// arranged so that the pass reads it in order, and eight output samples are
// summed side by side, each in its own vector lane.
//
// Like the interpolator, the output carries a delay of `delay` input samples.
class SincResampler
{
public:
    static constexpr int delay = 100; // in input samples
    static constexpr int taps = 2 * delay;
    static constexpr int lanes = 8; // output samples summed side by side

    // ratio: input samples per output sample, above 0.
    explicit SincResampler (double ratio);

    // Moves on by `count` output samples without computing them.
    void skip (int count) noexcept;

    // Computes the next `count` output samples of every channel. The input is
    // the whole stream: numInputs samples per channel, silence after them.
    void process (const float* const* input, int numInputs, float* const* output, int numChannels, int count) noexcept;

private:
    // Lanes whose windows start further apart than this are summed one by
    // one; only a ratio above about 8 gets there.
    static constexpr int widestSpread = 64;
    static constexpr int widestSpan = taps + widestSpread;
    static constexpr int laneLength = widestSpread + taps + widestSpread;

    // Moves on to the next output sample, stepping the position the way the
    // interpolator does; returns the output sample's sub-sample offset.
    float advance() noexcept;

    // The weights the interpolator gives the 200 input samples it remembers,
    // oldest first, at this sub-sample offset (0 to 1).
    static void gatherWeights (float offset, float* weights) noexcept;

    struct SpanStep;

    // The span weights of the group of `count` lanes just stepped to, from
    // those kept for its place in the period when they match, else gathered.
    const SpanStep* weightsFor (int count) noexcept;

    void sumLanes (const SpanStep* weights, const float* const* input, int numInputs, float* const* output, int numChannels, int done, int count) noexcept;
    void sumOneByOne (const float* const* input, int numInputs, float* const* output, int numChannels, int done, int count) noexcept;

    // The input from `first` on, or a copy of it with the silence before and
    // after the stream filled in.
    const float* windowFrom (const float* input, int numInputs, juce::int64 first, int length, float* copy) const noexcept;

    double ratio;
    double position = 1.0;
    juce::int64 consumed = 0; // input samples taken in so far

    // Per lane: its sub-sample offset, where its 200 input samples start,
    // and their weights between widestSpread zeros on either side.
    std::array<float, lanes> laneOffsets {};
    std::array<juce::int64, lanes> laneFirst {};
    std::vector<float> laneWeights;

    // Every lane's weight for each input sample from the first lane's first
    // one on: step s, lane j at [s].lane[j], aligned for vector loads.
    struct alignas (32) SpanStep
    {
        float lane[lanes];
    };

    std::vector<SpanStep> spanWeights;
    std::vector<float> windows;

    // When the ratio repeats after a few output samples (from 44.1 to 48 kHz
    // every 160), the groups of lanes repeat their offsets and spreads too.
    // The span weights of each group of one period are kept, and a group
    // that finds its offsets and spreads equal to those of its place in the
    // period uses them again.
    static constexpr int mostGroupsKept = 160;

    struct GroupKey
    {
        std::array<float, lanes> offsets {};
        std::array<juce::int64, lanes> spreads {};
        bool valid = false;

        bool operator== (const GroupKey& other) const noexcept { return valid == other.valid && offsets == other.offsets && spreads == other.spreads; }
    };

    int groupsKept = 0;
    juce::int64 groupsDone = 0;
    std::vector<GroupKey> keptKeys;
    std::unique_ptr<SpanStep[]> keptWeights; // left unset until a group's weights go in
};

} // namespace dsp
