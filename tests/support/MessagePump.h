#pragma once

#include <support/Patience.h>

#include <juce_events/juce_events.h>

#include <functional>

namespace juce
{
// Defined in JUCE's Linux message loop; its declaration is hidden while modal
// loops are off, and it is the only way to pump messages without them.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace fixtures
{

inline double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

// Dispatches messages until `done` holds or the time is up.
inline void pumpMessagesUntil (const std::function<bool()>& done, int timeoutMs)
{
    const auto deadline = nowMs() + timeoutMs;

    while (! done() && nowMs() < deadline)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

inline void pumpMessagesFor (int ms)
{
    pumpMessagesUntil ([]
                       { return false; },
                       ms);
}

} // namespace fixtures
