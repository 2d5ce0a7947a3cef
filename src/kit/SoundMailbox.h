#pragma once

#include "Sound.h"

#include <array>
#include <atomic>

// The lock-free road of sounds between the loader thread and the audio thread.
//
// Loader -> audio thread: one atomic slot per pad. The loader exchanges a new
// sound in, the audio thread exchanges it out; whatever an exchange hands back
// is owned by the side that received it.
//
// Audio thread -> loader: a single-producer, single-consumer ring of sounds
// the player no longer plays. The audio thread never frees memory, so every
// sound it lets go of ends here and is deleted on the loader thread.
class SoundMailbox
{
public:
    static constexpr int numPads = 32;
    static constexpr int ringSize = 64;

    SoundMailbox() = default;
    ~SoundMailbox();

    SoundMailbox (const SoundMailbox&) = delete;
    SoundMailbox& operator= (const SoundMailbox&) = delete;

    // Loader thread. Takes ownership of the sound; an earlier one the audio
    // thread never picked up is deleted here.
    void deliver (int pad, Sound* sound);

    // Audio thread. The caller owns what comes back; null when nothing waits.
    Sound* take (int pad) noexcept;

    // Audio thread. On true the ring owns the sound; on false (63 sounds
    // already wait) the caller keeps it and offers it again later.
    bool retire (Sound* sound) noexcept;

    // Loader thread (and the destructor): deletes every sound in the ring.
    void freeRetired();

private:
    std::array<std::atomic<Sound*>, numPads> incoming {};
    juce::AbstractFifo retireFifo { ringSize };
    std::array<Sound*, ringSize> retireRing {};
};
