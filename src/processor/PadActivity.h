#pragma once

#include <array>
#include <atomic>
#include <cstddef>

// Pad triggers from the editor to the audio thread, and hit counts back.
// Every field is an atomic: the audio thread takes and counts without waiting.
struct PadActivity
{
    static constexpr int numPads = 32;

    // Velocity the editor asked for; 0 means no request. Requests made between
    // two blocks collapse into one trigger at the value stored last.
    std::array<std::atomic<float>, numPads> pending {};

    // Sounds started per pad; readers notice hits by comparing with the count
    // they saw last.
    std::array<std::atomic<int>, numPads> hits {};

    // Any thread.
    void request (int pad, float velocity) noexcept
    {
        if (isPad (pad))
            pending[(size_t) pad].exchange (velocity);
    }

    // Audio thread, once per block: the velocity to trigger with, or 0 for
    // none. The request is cleared either way.
    float takeRequest (int pad) noexcept
    {
        if (! isPad (pad))
            return 0.0f;

        // Most blocks find no request: a load sees that without the cost of
        // an exchange, and a request stored just after it waits for the next
        // block as it would after an exchange.
        if (pending[(size_t) pad].load (std::memory_order_relaxed) == 0.0f)
            return 0.0f;

        const auto velocity = pending[(size_t) pad].exchange (0.0f);
        return velocity > 0.0f ? velocity : 0.0f;
    }

    // Audio thread.
    void countHit (int pad) noexcept
    {
        if (isPad (pad))
            hits[(size_t) pad].fetch_add (1);
    }

    int hitCount (int pad) const noexcept { return isPad (pad) ? hits[(size_t) pad].load() : 0; }

    static constexpr bool isPad (int pad) noexcept { return pad >= 0 && pad < numPads; }
};
