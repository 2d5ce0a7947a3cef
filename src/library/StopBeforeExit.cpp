#include "StopBeforeExit.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace library
{
namespace
{
constexpr int longestStopMs = 5000;

struct Workers
{
    std::mutex lock;
    std::vector<juce::Thread*> threads;
};

// Never destroyed: the exit handler still finds it after every static of
// the program is gone.
Workers& workers()
{
    static auto* const all = new Workers();
    return *all;
}
} // namespace

void StopBeforeExit::stopAll()
{
    auto& all = workers();
    const std::lock_guard<std::mutex> held (all.lock);

    for (auto* thread : all.threads)
        thread->signalThreadShouldExit();

    for (auto* thread : all.threads)
        thread->waitForThreadToExit (longestStopMs);
}

StopBeforeExit::StopBeforeExit (juce::Thread& worker)
    : thread (worker)
{
    auto& all = workers();

    // Registered once, by the first worker: the handlers run in the reverse
    // order of their registration, so this one runs before the destruction
    // of every static built before it.
    static const bool registered = std::atexit (stopAll) == 0;
    juce::ignoreUnused (registered);

    const std::lock_guard<std::mutex> held (all.lock);
    all.threads.push_back (&thread);
}

StopBeforeExit::~StopBeforeExit()
{
    auto& all = workers();
    const std::lock_guard<std::mutex> held (all.lock);
    all.threads.erase (std::remove (all.threads.begin(), all.threads.end(), &thread), all.threads.end());
}

} // namespace library
