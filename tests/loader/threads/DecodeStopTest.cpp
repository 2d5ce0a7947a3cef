#include <kit/SoundDecoder.h>

#include <support/Fixtures.h>

#include <gtest/gtest.h>

#include <limits>

namespace
{
namespace decodestoptest
{
namespace
{
using Outcome = kit::DecodedSound::Outcome;

// Decodes a file on a thread of its own that is asked to stop at the
// decode's k-th look at the stop request: the look sees it, or the stop
// comes just after the look and the next read of the file meets it first
// (the file reads as ended from then on), as when the loader's owner stops
// it in the middle of a read. Each k puts the stop at another point.
class StoppedDecode final : private juce::Thread
{
public:
    StoppedDecode (const juce::File& fileToDecode, int stopAtLook, bool lookSeesTheStop = true)
        : juce::Thread ("decode")
        , file (fileToDecode)
        , stopAt (stopAtLook)
        , seenAtOnce (lookSeesTheStop)
    {
        startThread();
        waitForThreadToExit (-1);
    }

    ~StoppedDecode() override { stopThread (-1); }

    Outcome outcome = Outcome::unreadable;
    juce::AudioBuffer<float> audio;
    int looks = 0;

private:
    void run() override
    {
        outcome = kit::decodeSound (file, audio, [this]
                                    {
                                        if (++looks != stopAt)
                                            return threadShouldExit();

                                        signalThreadShouldExit();
                                        return seenAtOnce; })
                      .outcome;
    }

    juce::File file;
    int stopAt;
    bool seenAtOnce;
};
} // namespace

TEST (DecodeStop, AStopAtAnyPointOfADecodeEndsItStoppedNeverWithWhatWasReadSoFar)
{
    // Three decode chunks and a bit, so that a stop falls before, between
    // and after reads.
    const fixtures::TempFolder temp;
    fixtures::AudioSpec audioSpec;
    audioSpec.channels = 2;
    audioSpec.lengthSamples = 3 * 65536 + 1000;
    audioSpec.bitsPerSample = 16;
    audioSpec.signal.kind = fixtures::Signal::Kind::noise;

    for (const auto* name : { "Noise.wav", "Noise.flac", "Noise.ogg" })
    {
        SCOPED_TRACE (name);
        const auto file = temp.writeAudio (name, audioSpec);

        const StoppedDecode whole (file, std::numeric_limits<int>::max());
        ASSERT_EQ (whole.outcome, Outcome::sound);
        ASSERT_GE (whole.looks, 5);

        for (int k = 1; k <= whole.looks; ++k)
        {
            const StoppedDecode seen (file, k);
            EXPECT_EQ (seen.outcome, Outcome::stopped) << "stopped at look " << k << " of " << whole.looks;

            // After the last look nothing is read: the sound is whole.
            const StoppedDecode metInARead (file, k, false);
            EXPECT_EQ (metInARead.outcome, k < whole.looks ? Outcome::stopped : Outcome::sound) << "stopped after look " << k << " of " << whole.looks;

            if (metInARead.outcome == Outcome::sound)
            {
                EXPECT_TRUE (fixtures::sameBits (metInARead.audio, whole.audio));
            }
        }
    }
}
} // namespace decodestoptest
} // namespace
