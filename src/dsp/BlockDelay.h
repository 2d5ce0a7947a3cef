#pragma once

#include <vector>

namespace dsp
{

// A delay of a whole number of samples for many channels at once, each
// channel on its own: a channel left out of a block keeps its history until
// it is given samples again. Samples move through each channel's ring a
// stretch at a time, not one by one.
//
// prepare runs on the host thread while no block is processed; process on the
// audio thread, where it neither allocates nor locks.
class BlockDelay
{
public:
    // Sizes every channel's ring and fills it with silence.
    void prepare (int numChannels, int delaySamples);

    // Replaces the samples of one channel, in place, with those given
    // `delaySamples` earlier. Channels outside the prepared range are left
    // untouched.
    void process (int channel, float* samples, int numSamples) noexcept;

    int getDelay() const noexcept { return delay; }

private:
    // Channel c's ring is rings[c * delay, (c + 1) * delay); positions[c] is
    // its oldest sample, the next one to leave.
    std::vector<float> rings;
    std::vector<int> positions;
    int delay = 0;
};

} // namespace dsp
