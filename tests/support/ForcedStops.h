#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace fixtures
{

// Counts the threads that JUCE killed because they were still running when
// their owner's time-out ran out: juce::Thread::stopThread logs a line just
// before it kills one. A killed thread may leave a lock held, so every stop
// must come before that. Other log lines go to the standard error stream,
// as they do with no logger set.
class ForcedStops : private juce::Logger
{
public:
    ForcedStops()
        : previous (juce::Logger::getCurrentLogger())
    {
        juce::Logger::setCurrentLogger (this);
    }

    ~ForcedStops() override { juce::Logger::setCurrentLogger (previous); }

    ForcedStops (const ForcedStops&) = delete;
    ForcedStops& operator= (const ForcedStops&) = delete;

    int count() const noexcept { return kills.load(); }

private:
    void logMessage (const juce::String& message) override
    {
        if (message.contains ("killing thread by force"))
            ++kills;
        else
            juce::Logger::outputDebugString (message);
    }

    juce::Logger* previous;
    std::atomic<int> kills { 0 };
};

} // namespace fixtures
