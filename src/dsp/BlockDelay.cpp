#include "BlockDelay.h"

#include <algorithm>

namespace dsp
{

void BlockDelay::prepare (int numChannels, int delaySamples)
{
    delay = std::max (0, delaySamples);
    rings.assign ((size_t) std::max (0, numChannels) * (size_t) delay, 0.0f);
    positions.assign ((size_t) std::max (0, numChannels), 0);
}

void BlockDelay::process (int channel, float* samples, int numSamples) noexcept
{
    if (channel < 0 || (size_t) channel >= positions.size() || delay == 0)
        return;

    auto* ring = rings.data() + (size_t) channel * (size_t) delay;
    auto& position = positions[(size_t) channel];

    // Swapping a stretch of the block with the oldest stretch of the ring
    // sends out what came in `delay` samples ago and keeps the new samples
    // in its place.
    for (int done = 0; done < numSamples;)
    {
        const auto length = std::min (delay - position, numSamples - done);
        auto* held = ring + position;
        auto* given = samples + done;

        for (int i = 0; i < length; ++i)
        {
            const auto oldest = held[i];
            held[i] = given[i];
            given[i] = oldest;
        }
        done += length;
        position += length;

        if (position == delay)
            position = 0;
    }
}

} // namespace dsp
