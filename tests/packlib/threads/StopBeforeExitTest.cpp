#include <library/StopBeforeExit.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace stopbeforeexittest
{
namespace
{
// Works until it is asked to stop, as the loader and the character thread do.
class Worker final : public juce::Thread
{
public:
    Worker()
        : juce::Thread ("worker")
    {
        startThread();
    }

    ~Worker() override { stopThread (5000); }

    void run() override
    {
        while (! threadShouldExit())
            juce::Thread::sleep (1);
    }

private:
    // Made before the thread starts in the constructor's body.
    library::StopBeforeExit stopBeforeExit { *this };
};
} // namespace

TEST (StopBeforeExit, TheExitHandlerStopsTheWorkersThatLiveAndNoOther)
{
    // Both orders of a worker's end and the exit handler, on the test
    // thread: a worker still alive is stopped by it; one already gone is not
    // touched (AddressSanitizer would see it); a worker stopped by it goes
    // as usual afterwards.
    auto gone = std::make_unique<Worker>();
    auto alive = std::make_unique<Worker>();
    ASSERT_TRUE (gone->isThreadRunning());
    ASSERT_TRUE (alive->isThreadRunning());

    gone.reset();
    library::StopBeforeExit::stopAll();
    EXPECT_FALSE (alive->isThreadRunning());

    alive.reset();
    library::StopBeforeExit::stopAll();

    auto later = std::make_unique<Worker>();
    EXPECT_TRUE (later->isThreadRunning());
}
} // namespace stopbeforeexittest
} // namespace
