#include "HalfBandOversampler.h"

#include <algorithm>
#include <cmath>

namespace dsp
{
// Named, not unnamed: the stage below, a member of a class every file can
// see, holds these types.
namespace halfband
{
constexpr int lanes = 8; // output samples summed side by side

// One term of a half-band filter's sum for output sample i: the input
// samples `far` and `near` samples before i, added, times a coefficient.
struct Term
{
    int far;
    int near;
    float coefficient;
};

// The framework's stage holds its input in a state of N entries, the newest
// at N - 1, and moves it along by two entries per output sample; entry k then
// holds the input (N - 1 - k) / 2 samples back, and entries at odd distances
// from N - 1 stay 0. Its sum runs over even k below N / 2, pairing entry k
// with entry N - 1 - k.
std::vector<Term> termsOf (const juce::dsp::FIR::Coefficients<float>& coefficients)
{
    const auto n = (int) coefficients.getFilterOrder() + 1;
    jassert (n % 2 == 1);
    std::vector<Term> terms;

    for (int k = 0; k < n / 2; k += 2)
        terms.push_back ({ (n - 1 - k) / 2, k / 2, coefficients.getRawCoefficients()[k] });

    return terms;
}

// Output samples start to end - 1 of sum + odd term, `count` lanes at a
// time; `line` holds the input with its history, line[i] being input sample
// i of the block. Each lane adds its terms in the framework's order.
template <int count, typename OddTerm>
void sumTerms (const std::vector<Term>& terms, const float* line, int i, float* sums, OddTerm&& oddTerm) noexcept
{
    float s[count] {};

    const auto* term = terms.data();

    for (const auto* end = term + terms.size(); term != end; ++term)
    {
        const auto* far = line + i - term->far;
        const auto* near = line + i - term->near;

        for (int j = 0; j < count; ++j)
            s[j] += (far[j] + near[j]) * term->coefficient;
    }

    for (int j = 0; j < count; ++j)
        sums[j] = oddTerm (s[j], i + j);
}

template <typename OddTerm>
void sumAll (const std::vector<Term>& terms, const float* line, int numSamples, float* sums, OddTerm&& oddTerm) noexcept
{
    int i = 0;

    for (; i + lanes <= numSamples; i += lanes)
        sumTerms<lanes> (terms, line, i, sums + i, oddTerm);

    for (; i < numSamples; ++i)
        sumTerms<1> (terms, line, i, sums + i, oddTerm);
}

// A line of input with the last `history` samples of the previous block in
// front of it.
struct Line
{
    std::vector<float> samples;
    int history = 0;

    void prepare (int historyLength, int maxBlockSize)
    {
        history = historyLength;
        samples.assign ((size_t) (history + maxBlockSize), 0.0f);
    }

    void clear() noexcept { std::fill (samples.begin(), samples.end(), 0.0f); }

    float* block() noexcept { return samples.data() + history; }

    // Keeps the last `history` samples for the next block.
    void moveOn (int numSamples) noexcept
    {
        std::copy (samples.begin() + numSamples, samples.begin() + numSamples + history, samples.begin());
    }
};
} // namespace halfband

struct HalfBandOversampler::Stage
{
    Stage (float transitionWidthUp, float stopbandUpDb, float transitionWidthDown, float stopbandDownDb)
    {
        using Design = juce::dsp::FilterDesign<float>;
        const auto up = Design::designFIRLowpassHalfBandEquirippleMethod (transitionWidthUp, stopbandUpDb);
        const auto down = Design::designFIRLowpassHalfBandEquirippleMethod (transitionWidthDown, stopbandDownDb);

        upTerms = halfband::termsOf (*up);
        downTerms = halfband::termsOf (*down);

        // The up-sampler's odd outputs are entry N / 2 + 1 of its state times
        // the middle coefficient; the down-sampler takes its odd inputs through
        // a ring of N / 4 + 1 entries, so each comes back that many samples
        // later to meet the middle coefficient.
        const auto upTaps = (int) up->getFilterOrder() + 1;
        const auto downTaps = (int) down->getFilterOrder() + 1;
        jassert ((upTaps - 2 - upTaps / 2) % 2 == 0);
        upOddDistance = (upTaps - 2 - upTaps / 2) / 2;
        upMiddle = up->getRawCoefficients()[upTaps / 2];
        downOddDistance = downTaps / 4 + 1;
        downMiddle = down->getRawCoefficients()[downTaps / 2];

        latency = (float) (up->getFilterOrder() + down->getFilterOrder()) * 0.5f;
    }

    void prepare (int maxInputSamples)
    {
        for (int c = 0; c < numChannels; ++c)
        {
            upLines[(size_t) c].prepare (upTerms.front().far, maxInputSamples);
            evenLines[(size_t) c].prepare (downTerms.front().far, maxInputSamples);
            oddLines[(size_t) c].prepare (downOddDistance, maxInputSamples);
        }

        output.setSize (numChannels, 2 * maxInputSamples);
        reset();
    }

    void reset() noexcept
    {
        for (int c = 0; c < numChannels; ++c)
        {
            upLines[(size_t) c].clear();
            evenLines[(size_t) c].clear();
            oddLines[(size_t) c].clear();
        }

        output.clear();
    }

    // Twice as many samples into `output`.
    void processUp (const juce::dsp::AudioBlock<const float>& block) noexcept
    {
        const auto numSamples = (int) block.getNumSamples();

        for (int c = 0; c < numChannels; ++c)
        {
            auto& line = upLines[(size_t) c];
            auto* x = line.block();
            const auto* in = block.getChannelPointer ((size_t) c);
            auto* out = output.getWritePointer (c);

            for (int i = 0; i < numSamples; ++i)
                x[i] = 2 * in[i];

            // Even outputs into the second half, then interleaved with the odd
            // ones from the front.
            auto* even = out + numSamples;
            halfband::sumAll (upTerms, x, numSamples, even, [] (float sum, int)
                              { return sum; });

            for (int i = 0; i < numSamples; ++i)
            {
                const auto odd = x[i - upOddDistance] * upMiddle;
                out[2 * i] = even[i];
                out[2 * i + 1] = odd;
            }

            line.moveOn (numSamples);
        }
    }

    // From `output` (twice numSamples) into the block.
    void processDown (juce::dsp::AudioBlock<float>& block) noexcept
    {
        const auto numSamples = (int) block.getNumSamples();

        for (int c = 0; c < numChannels; ++c)
        {
            auto& evenLine = evenLines[(size_t) c];
            auto& oddLine = oddLines[(size_t) c];
            auto* even = evenLine.block();
            auto* odd = oddLine.block();
            const auto* in = output.getReadPointer (c);

            for (int i = 0; i < numSamples; ++i)
            {
                even[i] = in[2 * i];
                odd[i] = in[2 * i + 1];
            }

            const auto distance = downOddDistance;
            const auto middle = downMiddle;
            halfband::sumAll (downTerms, even, numSamples, block.getChannelPointer ((size_t) c), [odd, distance, middle] (float sum, int i)
                              { return sum + odd[i - distance] * middle; });

            evenLine.moveOn (numSamples);
            oddLine.moveOn (numSamples);
        }
    }

    std::vector<halfband::Term> upTerms, downTerms;
    int upOddDistance = 0;
    float upMiddle = 0.0f;
    int downOddDistance = 0;
    float downMiddle = 0.0f;
    float latency = 0.0f; // at the stage's own rate

    std::array<halfband::Line, numChannels> upLines, evenLines, oddLines;
    juce::AudioBuffer<float> output;
};

HalfBandOversampler::HalfBandOversampler() = default;
HalfBandOversampler::~HalfBandOversampler() = default;

void HalfBandOversampler::addStage (float transitionWidthUp, float stopbandUpDb, float transitionWidthDown, float stopbandDownDb)
{
    stages.push_back (std::make_unique<Stage> (transitionWidthUp, stopbandUpDb, transitionWidthDown, stopbandDownDb));

    // As the framework counts it, in float: each stage's latency at the
    // outer rate, then the fractional delay that rounds the total up to a
    // whole number of samples (at least 0.618 of one, for the all-pass).
    latency = 0.0f;
    float order = 1.0f;

    for (const auto& stage : stages)
    {
        order *= 2.0f;
        latency += stage->latency / order;
    }

    fractionalDelay = 1.0f - (latency - std::floor (latency));

    if (fractionalDelay == 1.0f)
        fractionalDelay = 0.0f;
    else if (fractionalDelay < 0.618f)
        fractionalDelay += 1.0f;

    // The framework's delay line makes this delay a Thiran all-pass with no
    // whole-sample part: y[n] = x[n - 1] + a (x[n] - y[n - 1]).
    const auto whole = std::floor (fractionalDelay);
    auto fraction = fractionalDelay - whole;

    if (fraction < 0.618f && whole >= 1.0f)
        fraction += 1.0f;

    allpassCoefficient = (1.0f - fraction) / (1.0f + fraction);
}

void HalfBandOversampler::prepare (int maxBlockSize)
{
    auto samples = std::max (1, maxBlockSize);

    for (auto& stage : stages)
    {
        stage->prepare (samples);
        samples *= 2;
    }

    reset();
}

void HalfBandOversampler::reset() noexcept
{
    for (auto& stage : stages)
        stage->reset();

    lastInput = {};
    lastOutput = {};
}

juce::dsp::AudioBlock<float> HalfBandOversampler::processSamplesUp (const juce::dsp::AudioBlock<const float>& block) noexcept
{
    auto up = block;
    juce::dsp::AudioBlock<float> result;

    for (auto& stage : stages)
    {
        stage->processUp (up);
        result = juce::dsp::AudioBlock<float> (stage->output).getSubBlock (0, 2 * up.getNumSamples());
        up = result;
    }

    return result;
}

void HalfBandOversampler::processSamplesDown (juce::dsp::AudioBlock<float>& block) noexcept
{
    jassert (! stages.empty());
    const auto numSamples = block.getNumSamples();

    for (auto s = stages.size() - 1; s > 0; --s)
    {
        auto into = juce::dsp::AudioBlock<float> (stages[s - 1]->output).getSubBlock (0, numSamples << s);
        stages[s]->processDown (into);
    }

    stages.front()->processDown (block);

    if (fractionalDelay > 0.0f)
    {
        for (int c = 0; c < numChannels; ++c)
        {
            auto* x = block.getChannelPointer ((size_t) c);
            auto previousInput = lastInput[(size_t) c];
            auto previousOutput = lastOutput[(size_t) c];

            for (size_t i = 0; i < numSamples; ++i)
            {
                const auto input = x[i];
                previousOutput = previousInput + allpassCoefficient * (input - previousOutput);
                previousInput = input;
                x[i] = previousOutput;
            }

            lastInput[(size_t) c] = previousInput;
            lastOutput[(size_t) c] = previousOutput;
        }
    }
}

} // namespace dsp
