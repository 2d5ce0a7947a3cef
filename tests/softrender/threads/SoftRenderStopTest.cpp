#include <dsp/SoftRender.h>

#include <support/Patience.h>

#include <gtest/gtest.h>

#include <atomic>

namespace
{
namespace softrenderstoptest
{
namespace
{
// Renders one long sound on its own thread, the way the kit loader does,
// handing the thread's exit flag to the render.
class RenderThread final : public juce::Thread
{
public:
    explicit RenderThread (juce::AudioBuffer<float> soundToRender)
        : juce::Thread ("ZVR-1 loader")
        , sound (std::move (soundToRender))
    {
    }

    ~RenderThread() override { stopThread (5000); }

    void run() override
    {
        const dsp::SoftRender render (48000.0, dsp::softRecipes::heavy);
        const auto finished = render.apply (sound, [this]
                                            {
                                                started = true;
                                                return threadShouldExit(); });
        abandoned = ! finished;
    }

    std::atomic<bool> started { false }, abandoned { false };

private:
    juce::AudioBuffer<float> sound;
};

juce::AudioBuffer<float> minuteOfNoise()
{
    juce::AudioBuffer<float> noise (2, 48000 * 60);
    juce::Random random (9);

    for (int channel = 0; channel < noise.getNumChannels(); ++channel)
        for (int i = 0; i < noise.getNumSamples(); ++i)
            noise.setSample (channel, i, random.nextFloat() - 0.5f);

    return noise;
}
} // namespace

TEST (SoftRenderThreads, ALongRenderStopsSoonAfterTheThreadIsAskedToExit)
{
    RenderThread thread (minuteOfNoise());
    thread.startThread();

    while (! thread.started)
        juce::Thread::sleep (1);

    const auto askedAt = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (thread.stopThread (5000));
    const auto stoppedAfterMs = juce::Time::getMillisecondCounterHiRes() - askedAt;

    EXPECT_TRUE (thread.abandoned);
    // One chunk of work at most stands between the request and the stop.
    EXPECT_LT (stoppedAfterMs, fixtures::promptStopMs);
}
} // namespace softrenderstoptest
} // namespace
