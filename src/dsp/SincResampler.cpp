#include "SincResampler.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace dsp
{
namespace
{
constexpr int stepsPerCrossing = 100;
constexpr int crossings = SincResampler::delay;
constexpr int tableSize = stepsPerCrossing * crossings + 1;

// The framework's kernel table, computed as it was made (its copy is private
// to the interpolator): entry i is sin(pi x) / (pi x) with x = i / 99, under
// a Hann window that closes at entry 9900, in double and stored as float.
// The interpolator reads 100 entries per input sample, so the sinc's zero
// crossings fall a little short of whole samples. Where only the sine's
// rounding error is left (below 1e-17, near some zero crossings) the table
// holds 0.
std::vector<float> windowedSincTable()
{
    constexpr auto pi = juce::MathConstants<double>::pi;
    constexpr int entriesPerLobe = 99;
    constexpr int windowEnd = entriesPerLobe * crossings;
    std::vector<float> table ((size_t) tableSize, 0.0f);
    table[0] = 1.0f;

    for (int i = 1; i < windowEnd; ++i)
    {
        const auto x = i / (double) entriesPerLobe;
        const auto value = std::sin (pi * x) / (pi * x) * (0.5 + 0.5 * std::cos (pi * i / (double) windowEnd));
        table[(size_t) i] = std::abs (value) < 1.0e-17 ? 0.0f : (float) value;
    }

    return table;
}

// The kernel table regrouped by position inside a crossing, once in each
// direction: row r of `ahead` holds entries r, r + 100, r + 200, ... and row
// r of `behind` the same entries last to first, each beside the difference
// to the entry after it, as the interpolator computes it. The weights of one
// output sample step through the table 100 entries at a time, down on the
// side behind the output sample and up on the side ahead, so each side
// reads one row in order.
struct KernelRows
{
    static constexpr int rowLength = crossings;

    struct Rows
    {
        std::vector<float> values = std::vector<float> ((size_t) (stepsPerCrossing * rowLength));
        std::vector<float> slopes = std::vector<float> ((size_t) (stepsPerCrossing * rowLength));
    };

    Rows ahead, behind;

    static int aheadAt (int index) noexcept { return index % stepsPerCrossing * rowLength + index / stepsPerCrossing; }
    static int behindAt (int index) noexcept { return index % stepsPerCrossing * rowLength + rowLength - 1 - index / stepsPerCrossing; }

    KernelRows()
    {
        const auto table = windowedSincTable();

        for (int index = 0; index < stepsPerCrossing * rowLength; ++index)
        {
            const auto slope = table[(size_t) index + 1] - table[(size_t) index];
            ahead.values[(size_t) aheadAt (index)] = behind.values[(size_t) behindAt (index)] = table[(size_t) index];
            ahead.slopes[(size_t) aheadAt (index)] = behind.slopes[(size_t) behindAt (index)] = slope;
        }
    }

    static const KernelRows& get()
    {
        static const KernelRows rows;
        return rows;
    }
};

// A position in the kernel table as the interpolator finds it from a
// distance in input samples: whole entry and fraction, in float.
struct TablePosition
{
    int index;
    float fraction;

    explicit TablePosition (float distance) noexcept
    {
        const auto exact = std::abs (distance) * (float) stepsPerCrossing;
        const auto whole = std::floor (exact);
        index = (int) whole;
        fraction = exact - whole;
    }
};

} // namespace

SincResampler::SincResampler (double inputPerOutput)
    : ratio (inputPerOutput)
    , laneWeights ((size_t) (lanes * laneLength), 0.0f)
    , spanWeights ((size_t) widestSpan)
    , windows ((size_t) (2 * widestSpan), 0.0f)
{
    KernelRows::get();

    // The shortest period in output samples after which a whole number of
    // input samples has gone by; the groups repeat after the first multiple
    // of it that is a whole number of groups.
    for (int period = 1; period <= lanes * mostGroupsKept; ++period)
    {
        const auto inputs = ratio * period;

        if (std::abs (inputs - std::round (inputs)) < 1.0e-9 * inputs)
        {
            const auto groups = std::lcm (period, lanes) / lanes;

            if (groups <= mostGroupsKept)
            {
                groupsKept = groups;
                keptKeys.resize ((size_t) groups);
                keptWeights.reset (new SpanStep[(size_t) (groups * widestSpan)]);
            }

            break;
        }
    }
}

float SincResampler::advance() noexcept
{
    // The interpolator takes in one sample and subtracts 1 while its position
    // is 1 or more; taking the whole part at once is the same, exactly.
    if (position >= 1.0)
    {
        const auto whole = std::floor (position);
        consumed += (juce::int64) whole;
        position -= whole;
    }

    const auto offset = (float) position;
    position += ratio;
    return offset;
}

void SincResampler::skip (int count) noexcept
{
    for (int i = 0; i < count; ++i)
        advance();
}

void SincResampler::gatherWeights (float offset, float* weights) noexcept
{
    // Input sample t of the remembered 200 (oldest first) lies at distance
    // (1 - offset) + t - 100 from the output sample, counted in float as the
    // interpolator counts. It finds a table position once for the samples
    // behind the output sample, from the oldest, and once for those ahead,
    // from sample 100, and steps 100 entries per sample from each: along one
    // row of KernelRows. (When the offset is 0, sample 99 lies at distance 0
    // and the interpolator counts it from ahead; both land on the whole first
    // entry.)
    const auto& rows = KernelRows::get();
    const auto nearSide = 1.0f - offset;
    const auto oldestDistance = nearSide - (float) crossings;
    const auto newestDistance = nearSide + (float) (crossings - 1);

    // Samples t to end - 1 from one row, starting at `at`, the row position
    // of sample 0.
    const auto lerp = [weights] (const KernelRows::Rows& row, int at, float fraction, int t, int end)
    {
        const auto* values = row.values.data();
        const auto* slopes = row.slopes.data();

        for (; t < end; ++t)
            weights[t] = values[at + t] + fraction * slopes[at + t];
    };

    // The oldest and the newest sample count only when they lie inside the
    // kernel; float rounding can put them on its edge.
    const auto oldestInside = oldestDistance > -(float) crossings;
    const auto newestInside = newestDistance < (float) crossings;

    if (! oldestInside)
        weights[0] = 0.0f;

    if (! newestInside)
        weights[taps - 1] = 0.0f;

    const TablePosition behind (oldestDistance), ahead (nearSide);
    lerp (rows.behind, KernelRows::behindAt (behind.index), behind.fraction, oldestInside ? 0 : 1, crossings);
    lerp (rows.ahead, KernelRows::aheadAt (ahead.index) - crossings, ahead.fraction, crossings, newestInside ? taps : taps - 1);
}

void SincResampler::process (const float* const* input, int numInputs, float* const* output, int numChannels, int count) noexcept
{
    for (int done = 0; done < count; done += lanes)
    {
        const auto group = std::min (lanes, count - done);

        for (int j = 0; j < group; ++j)
        {
            laneOffsets[(size_t) j] = advance();
            laneFirst[(size_t) j] = consumed - taps;
        }

        if (laneFirst[(size_t) group - 1] - laneFirst[0] <= widestSpread)
        {
            sumLanes (weightsFor (group), input, numInputs, output, numChannels, done, group);
        }
        else
        {
            for (int j = 0; j < group; ++j)
                gatherWeights (laneOffsets[(size_t) j], laneWeights.data() + j * laneLength + widestSpread);

            sumOneByOne (input, numInputs, output, numChannels, done, group);
        }
    }
}

const SincResampler::SpanStep* SincResampler::weightsFor (int count) noexcept
{
    auto* weights = spanWeights.data();
    const auto first = laneFirst[0];

    if (groupsKept > 0 && count == lanes)
    {
        const auto place = (size_t) (groupsDone++ % groupsKept);
        GroupKey key;
        key.valid = true;
        key.offsets = laneOffsets;

        for (int j = 0; j < lanes; ++j)
            key.spreads[(size_t) j] = laneFirst[(size_t) j] - first;

        weights = keptWeights.get() + place * widestSpan;

        if (keptKeys[place] == key)
            return weights;

        keptKeys[place] = key;
    }

    // Spread each lane's weights over the span from the first lane's first
    // input sample, zeros outside the lane's own 200. Lanes past `count`
    // repeat the last one.
    const auto span = (int) (laneFirst[(size_t) count - 1] - first) + taps;
    const float* from[lanes];

    for (int j = 0; j < lanes; ++j)
    {
        const auto lane = std::min (j, count - 1);
        auto* laneStart = laneWeights.data() + lane * laneLength + widestSpread;

        if (lane == j)
            gatherWeights (laneOffsets[(size_t) j], laneStart);

        from[j] = laneStart - (int) (laneFirst[(size_t) lane] - first);
    }

    for (int s = 0; s < span; ++s)
        for (int j = 0; j < lanes; ++j)
            weights[s].lane[j] = from[j][s];

    return weights;
}

void SincResampler::sumLanes (const SpanStep* weights, const float* const* input, int numInputs, float* const* output, int numChannels, int done, int count) noexcept
{
    const auto first = laneFirst[0];
    const auto span = (int) (laneFirst[(size_t) count - 1] - first) + taps;

    // Each lane adds its terms in the interpolator's order; a zero weight
    // adds a zero, which leaves a sum unchanged. Two channels go together so
    // that the additions of four independent sums overlap. The framework's
    // native vector operations are inlined even in unoptimised builds.
    using Ops = juce::dsp::SIMDNativeOps<float>;
    using Vector = Ops::vSIMDType;
    constexpr auto perVector = (int) (sizeof (Vector) / sizeof (float));
    constexpr auto vectors = lanes / perVector;
    static_assert (lanes % perVector == 0 && alignof (SpanStep) % alignof (Vector) == 0);

    for (int channel = 0; channel < numChannels; channel += 2)
    {
        const auto pair = channel + 1 < numChannels;
        auto* scratch = windows.data();
        const auto* left = windowFrom (input[channel], numInputs, first, span, scratch);
        const auto* right = pair ? windowFrom (input[channel + 1], numInputs, first, span, scratch + widestSpan) : left;
        Vector sumsLeft[vectors], sumsRight[vectors];

        for (int v = 0; v < vectors; ++v)
            sumsLeft[v] = sumsRight[v] = Ops::expand (0.0f);

        for (int s = 0; s < span; ++s)
        {
            const auto l = Ops::expand (left[s]);
            const auto r = Ops::expand (right[s]);
            const auto* w = weights[s].lane;

            for (int v = 0; v < vectors; ++v)
            {
                const auto lane = Ops::load (w + v * perVector);
                sumsLeft[v] = Ops::add (sumsLeft[v], Ops::mul (l, lane));
                sumsRight[v] = Ops::add (sumsRight[v], Ops::mul (r, lane));
            }
        }

        alignas (SpanStep) float sums[2][lanes];

        for (int v = 0; v < vectors; ++v)
        {
            Ops::store (sumsLeft[v], sums[0] + v * perVector);
            Ops::store (sumsRight[v], sums[1] + v * perVector);
        }

        auto* outLeft = output[channel] + done;

        for (int j = 0; j < count; ++j)
            outLeft[j] = sums[0][j];

        if (pair)
        {
            auto* outRight = output[channel + 1] + done;

            for (int j = 0; j < count; ++j)
                outRight[j] = sums[1][j];
        }
    }
}

void SincResampler::sumOneByOne (const float* const* input, int numInputs, float* const* output, int numChannels, int done, int count) noexcept
{
    for (int j = 0; j < count; ++j)
    {
        const auto* w = laneWeights.data() + j * laneLength + widestSpread;

        for (int channel = 0; channel < numChannels; ++channel)
        {
            const auto* x = windowFrom (input[channel], numInputs, laneFirst[(size_t) j], taps, windows.data());
            float sum = 0.0f;

            for (int t = 0; t < taps; ++t)
                sum += x[t] * w[t];

            output[channel][done + j] = sum;
        }
    }
}

const float* SincResampler::windowFrom (const float* input, int numInputs, juce::int64 first, int length, float* copy) const noexcept
{
    if (first >= 0 && first + length <= numInputs)
        return input + first;

    for (int i = 0; i < length; ++i)
    {
        const auto at = first + i;
        copy[i] = at >= 0 && at < numInputs ? input[at] : 0.0f;
    }

    return copy;
}

} // namespace dsp
