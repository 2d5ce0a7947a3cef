#pragma once

#include <vector>

namespace dsp
{

// A delay of a whole number of samples for many channels at once, each
// channel on its own: a channel left out of a block keeps its history until
// it is given samples again. A block at least as long as the delay moves as
// a whole; a shorter one is swapped through the ring a stretch at a time. A channel whose ring and incoming block
// hold nothing but silence (+0.0) is passed over: what would come out is
// what goes in.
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

    // The same for a block the caller knows to hold silence (+0.0) only: it
    // is not even read while the channel's ring holds silence too.
    void processSilence (int channel, float* samples, int numSamples) noexcept;

    int getDelay() const noexcept { return delay; }

private:
    // Channel c's ring is rings[c * delay, (c + 1) * delay); positions[c] is
    // its oldest sample, the next one to leave. quietFor[c] counts the
    // samples that went in since the last one that was not silence, up to
    // `delay`: at `delay` the ring holds silence only.
    std::vector<float> rings;
    std::vector<int> positions;
    std::vector<int> quietFor;
    std::vector<float> spare; // a block's newest samples on their way into a ring
    int delay = 0;
};

} // namespace dsp
