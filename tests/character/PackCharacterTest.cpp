/*
 * Tests how each sound of a pack gets a softness score. measureCharacter reads brightness and
 * crest from the first 0.3 s of a buffer, and rankCategory turns those measures within one
 * category into scores from 1 down to 0. PackCharacter applies both to a Pack once start() is
 * called, and the tests poll isReady() before reading softnessOf. Replacing the pack and calling
 * restart() must drop the old scores and measure the new pack.
 */
#include <library/PackCharacter.h>
#include <library/PackReader.h>

#include <support/Fixtures.h>
#include <support/Patience.h>
#include <support/Printers.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
namespace packcharactertest
{
using namespace library;

namespace
{
// Polls every 5 ms until the scores are ready or patientWaitMs has passed. A failed ASSERT_TRUE
// returns only from this helper, so the calling test records the failure and goes on.
void waitForScores (const PackCharacter& character)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) fixtures::patientWaitMs;

    while (! character.isReady() && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (5);

    ASSERT_TRUE (character.isReady());
}

// 22050 samples at 44.1 kHz is half a second, which is longer than the 0.3 s the measure reads.
fixtures::AudioSpec hit (float frequency, float decaySeconds)
{
    fixtures::AudioSpec audioSpec;
    audioSpec.sampleRate = 44100.0;
    audioSpec.lengthSamples = 22050;
    audioSpec.signal.kind = fixtures::Signal::Kind::decay;
    audioSpec.signal.frequency = frequency;
    audioSpec.signal.decaySeconds = decaySeconds;
    return audioSpec;
}

// Dark with a slow decay, against bright with a snappy one.
const auto softHit = hit (60.0f, 1.0f);
const auto sharpHit = hit (8000.0f, 0.02f);
} // namespace

TEST (PackCharacter, MeasuresBrightnessAndCrestOfTheFirstSamples)
{
    // A constant signal: no difference energy; the first sample adds no
    // energy but counts in the mean.
    const std::vector<float> flat (1000, 0.5f);
    // At 1 kHz, 0.3 s is 300 samples. The peak of 0.5 over a mean square of 0.25 · 299/300 gives
    // the expected crest.
    const auto flatCharacter = measureCharacter (flat.data(), (int) flat.size(), 1000.0);
    EXPECT_FLOAT_EQ (flatCharacter.brightness, 0.0f);
    EXPECT_FLOAT_EQ (flatCharacter.crest, (float) (1.0 / std::sqrt (299.0 / 300.0))); // 0.3 s at 1 kHz

    // Alternating +-1: every difference is 2, so D / E = 4.
    std::vector<float> alternating (1000);
    for (size_t i = 0; i < alternating.size(); ++i)
        alternating[i] = i % 2 == 0 ? 1.0f : -1.0f;
    EXPECT_FLOAT_EQ (measureCharacter (alternating.data(), 1000, 1000.0).brightness, 4.0f);

    // Only the first 0.3 s count: at 100 Hz that is 30 samples, and the
    // attack window 5 samples. A spike at sample 40 is never seen.
    std::vector<float> late (100, 0.0f);
    // This sample lies inside the 5-sample attack window, so it sets the peak and is the only
    // energy seen.
    late[2] = 1.0f;
    late[40] = 100.0f;
    const auto lateCharacter = measureCharacter (late.data(), 100, 100.0);
    // E = 1 over 30 samples; P = 1 in the attack window: crest = 1 / sqrt(1/30).
    EXPECT_FLOAT_EQ (lateCharacter.crest, (float) std::sqrt (30.0));
    // The differences around sample 2 are +1 and -1, so D = 1 + 1 = 2 against E = 1.
    EXPECT_FLOAT_EQ (lateCharacter.brightness, 2.0f);

    // Too short or silent: zero.
    const std::vector<float> one { 1.0f };
    // A single sample has no difference to measure and gives zero, not a division by zero.
    EXPECT_FLOAT_EQ (measureCharacter (one.data(), 1, 44100.0).crest, 0.0f);
    const std::vector<float> silence (500, 0.0f);
    const auto silent = measureCharacter (silence.data(), 500, 44100.0);
    EXPECT_FLOAT_EQ (silent.brightness, 0.0f);
    EXPECT_FLOAT_EQ (silent.crest, 0.0f);
}

TEST (PackCharacter, RanksWithinACategory)
{
    // Brightness rises while crest falls, so the two measures disagree and every sound lands in
    // the middle at 0.5.
    const auto scores = rankCategory ({ { "a", { 0.1f, 5.0f } }, { "b", { 0.2f, 4.0f } }, { "c", { 0.3f, 3.0f } } });
    for (const auto& id : { "a", "b", "c" })
        EXPECT_FLOAT_EQ (scores.at (id), 0.5f) << id;

    // Both measures rise together: the least bright sound with the lowest crest scores 1, the
    // softest, and the other end scores 0.
    const auto ordered = rankCategory ({ { "dull", { 0.1f, 1.0f } }, { "mid", { 0.2f, 2.0f } }, { "sharp", { 0.3f, 3.0f } } });
    EXPECT_FLOAT_EQ (ordered.at ("dull"), 1.0f);
    EXPECT_FLOAT_EQ (ordered.at ("mid"), 0.5f);
    EXPECT_FLOAT_EQ (ordered.at ("sharp"), 0.0f);

    // A category of one sound scores 1, whatever its measures are.
    EXPECT_FLOAT_EQ (rankCategory ({ { "only", { 9.0f, 9.0f } } }).at ("only"), 1.0f);

    // Equal measures share a score, and here both rank above the brighter, spikier z.
    const auto tied = rankCategory ({ { "x", { 0.5f, 2.0f } }, { "y", { 0.5f, 2.0f } }, { "z", { 0.9f, 9.0f } } });
    EXPECT_FLOAT_EQ (tied.at ("x"), tied.at ("y"));
    EXPECT_FLOAT_EQ (tied.at ("x"), 1.0f);
    EXPECT_FLOAT_EQ (tied.at ("z"), 0.0f);
}

TEST (PackCharacter, ScoresEveryReadableSoundOfThePack)
{
    fixtures::TempFolder temp;
    temp.writeAudio ("Kicks/Soft Kick.wav", softHit);
    temp.writeAudio ("Kicks/Sharp Kick.wav", sharpHit);
    temp.writeAudio ("Snares/Only Snare.aif", sharpHit);
    // A file with no bytes gets no reader and must be passed over without a score.
    temp.makeFiles ({ "Kicks/Broken Kick.wav" }); // empty: no reader
    // A named pipe under a sound's name holds no audio; the analysis must neither score it nor
    // stall on it.
    ASSERT_EQ (mkfifo (temp["Kicks/Fifo Kick.wav"].getFullPathName().toRawUTF8(), 0600), 0);

    Pack pack;
    pack.replace (temp.root(), { "vol1", "Vol. 1" }, readPack (temp.root()));
    temp.writeAudio ("Kicks/Vanished Kick.wav", softHit);
    temp["Kicks/Vanished Kick.wav"].deleteFile();

    PackCharacter character (pack);
    // Before start() nothing has been measured, so every lookup is empty.
    EXPECT_FALSE (character.softnessOf ("Kicks/Soft Kick.wav").has_value());
    character.start();
    waitForScores (character);

    EXPECT_FLOAT_EQ (*character.softnessOf ("Kicks/Soft Kick.wav"), 1.0f);
    EXPECT_FLOAT_EQ (*character.softnessOf ("Kicks/Sharp Kick.wav"), 0.0f);
    // The snare is alone in its category, so it scores 1 even though it is the same sharp hit that
    // scores 0 among the kicks.
    EXPECT_FLOAT_EQ (*character.softnessOf ("Snares/Only Snare.aif"), 1.0f);
    EXPECT_FALSE (character.softnessOf ("Kicks/Broken Kick.wav").has_value());
    EXPECT_FALSE (character.softnessOf ("Kicks/Fifo Kick.wav").has_value());
    // An id that is not in the pack has no score.
    EXPECT_FALSE (character.softnessOf ("Kicks/Nothing.wav").has_value());
}

TEST (PackCharacter, AnEmptyPackPublishesNoScores)
{
    Pack pack;
    PackCharacter character (pack);
    character.start();
    waitForScores (character);
    // An empty pack still reaches ready, with nothing to look up.
    EXPECT_FALSE (character.softnessOf ("").has_value());
}

TEST (PackCharacter, RestartMeasuresTheNewPack)
{
    fixtures::TempFolder temp;
    temp.writeAudio ("One/Kicks/Kick.wav", softHit);
    temp.writeAudio ("Two/Snares/Snare.wav", sharpHit);

    Pack pack;
    pack.replace (temp["One"], { "vol1", "Vol. 1" }, readPack (temp["One"]));
    PackCharacter character (pack);
    character.start();
    waitForScores (character);
    EXPECT_TRUE (character.softnessOf ("Kicks/Kick.wav").has_value());

    pack.replace (temp["Two"], { "vol2", "Vol. 2" }, readPack (temp["Two"]));
    character.restart();
    waitForScores (character);
    // restart() drops the scores of the first pack, so its kick is gone even though its file is
    // still on disk.
    EXPECT_FALSE (character.softnessOf ("Kicks/Kick.wav").has_value());
    EXPECT_TRUE (character.softnessOf ("Snares/Snare.wav").has_value());
}
} // namespace packcharactertest
} // namespace
