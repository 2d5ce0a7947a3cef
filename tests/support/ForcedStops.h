#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

namespace fixtures
{

// How many threads JUCE has killed in this process so far because they were
// still running when their owner's time-out ran out: juce::Thread::stopThread
// logs a line just before it kills one. A killed thread may leave a lock
// held, or abort the process when its cancellation unwinds through JUCE's
// thread entry, so every stop must come before that. The count comes from a
// logger installed on first use (the test main does so before any test)
// that stays for the whole process; every log line still goes to the
// standard error stream, as it does with no logger set.
inline int forcedStopsSoFar();

// The threads JUCE killed by force since this object was made. The test main
// also fails every test during which one was killed.
class ForcedStops
{
public:
    ForcedStops()
        : before (forcedStopsSoFar())
    {
    }

    ForcedStops (const ForcedStops&) = delete;
    ForcedStops& operator= (const ForcedStops&) = delete;

    int count() const { return forcedStopsSoFar() - before; }

private:
    int before;
};

namespace detail
{
class ForcedStopLog final : private juce::Logger
{
public:
    static ForcedStopLog& instance()
    {
        static ForcedStopLog log;
        return log;
    }

    int count() const noexcept { return kills.load(); }

private:
    ForcedStopLog() { juce::Logger::setCurrentLogger (this); }

    ~ForcedStopLog() override
    {
        if (juce::Logger::getCurrentLogger() == this)
            juce::Logger::setCurrentLogger (nullptr);
    }

    void logMessage (const juce::String& message) override
    {
        if (message.contains ("killing thread by force"))
            ++kills;

        juce::Logger::outputDebugString (message);
    }

    std::atomic<int> kills { 0 };
};
} // namespace detail

inline int forcedStopsSoFar()
{
    return detail::ForcedStopLog::instance().count();
}

} // namespace fixtures
