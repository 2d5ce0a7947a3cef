#include "BlockDelay.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace dsp
{
namespace
{
// The index of the last sample that is not +0.0, bit for bit (a -0.0 must
// travel through the ring like any other value), or -1 for a silent block.
// From the end: a sounding block usually stops the search at once.
int lastSoundingSample (const float* samples, int numSamples) noexcept
{
    for (int i = numSamples; --i >= 0;)
    {
        std::uint32_t bits;
        std::memcpy (&bits, samples + i, sizeof (bits));

        if (bits != 0)
            return i;
    }

    return -1;
}
} // namespace

void BlockDelay::prepare (int numChannels, int delaySamples)
{
    delay = std::max (0, delaySamples);
    rings.assign ((size_t) std::max (0, numChannels) * (size_t) delay, 0.0f);
    positions.assign ((size_t) std::max (0, numChannels), 0);
    quietFor.assign ((size_t) std::max (0, numChannels), delay);
    spare.assign ((size_t) delay, 0.0f);
}

void BlockDelay::process (int channel, float* samples, int numSamples) noexcept
{
    if (channel < 0 || (size_t) channel >= positions.size() || delay == 0)
        return;

    auto& quiet = quietFor[(size_t) channel];
    const auto lastSounding = lastSoundingSample (samples, numSamples);

    if (lastSounding < 0 && quiet >= delay)
        return;

    quiet = lastSounding < 0 ? std::min (delay, quiet + numSamples) : std::min (delay, numSamples - 1 - lastSounding);

    auto* ring = rings.data() + (size_t) channel * (size_t) delay;
    auto& position = positions[(size_t) channel];

    // A block at least as long as the delay: the ring's samples, oldest
    // first, lead the block, the block moves on by `delay`, and its last
    // `delay` samples become the ring, oldest at the start.
    if (numSamples >= delay)
    {
        auto* newest = spare.data();
        std::memcpy (newest, samples + numSamples - delay, (size_t) delay * sizeof (float));
        std::memmove (samples + delay, samples, (size_t) (numSamples - delay) * sizeof (float));
        std::memcpy (samples, ring + position, (size_t) (delay - position) * sizeof (float));
        std::memcpy (samples + delay - position, ring, (size_t) position * sizeof (float));
        std::memcpy (ring, newest, (size_t) delay * sizeof (float));
        position = 0;
        return;
    }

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

void BlockDelay::processSilence (int channel, float* samples, int numSamples) noexcept
{
    if (channel >= 0 && (size_t) channel < quietFor.size() && quietFor[(size_t) channel] >= delay)
        return;

    process (channel, samples, numSamples);
}

} // namespace dsp
