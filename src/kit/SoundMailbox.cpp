#include "SoundMailbox.h"

SoundMailbox::~SoundMailbox()
{
    freeRetired();

    for (auto& entry : incoming)
        delete entry.exchange (nullptr);
}

void SoundMailbox::deliver (int pad, Sound* sound)
{
    if (! juce::isPositiveAndBelow (pad, numPads))
    {
        // Ownership was handed over with the call, so it cannot just be dropped.
        jassertfalse;
        delete sound;
        return;
    }

    delete incoming[(size_t) pad].exchange (sound);
}

Sound* SoundMailbox::take (int pad) noexcept
{
    if (! juce::isPositiveAndBelow (pad, numPads))
        return nullptr;

    // Most blocks find no sound: a load sees that without the cost of an
    // exchange, and a sound delivered just after it waits for the next block.
    if (incoming[(size_t) pad].load (std::memory_order_relaxed) == nullptr)
        return nullptr;

    return incoming[(size_t) pad].exchange (nullptr);
}

bool SoundMailbox::retire (Sound* sound) noexcept
{
    if (retireFifo.getFreeSpace() < 1)
        return false;

    // The pointer is stored before the write is finished, so the reader never
    // sees a position whose entry is not there yet.
    const auto scope = retireFifo.write (1);
    scope.forEach ([this, sound] (int index)
                   { retireRing[(size_t) index] = sound; });
    return true;
}

void SoundMailbox::freeRetired()
{
    const auto scope = retireFifo.read (retireFifo.getNumReady());

    scope.forEach ([this] (int index)
                   {
                       delete retireRing[(size_t) index];
                       retireRing[(size_t) index] = nullptr; });
}
