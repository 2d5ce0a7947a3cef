#include <library/PackCharacter.h>
#include <library/PackReader.h>
#include <library/SoundFile.h>

#include <support/Fixtures.h>
#include <support/ForcedStops.h>
#include <support/Patience.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
namespace packcharacterthreadstest
{
using namespace library;

namespace
{
// A pack of many short hits, so that a run takes long enough to be caught
// in the middle.
void writeHits (const fixtures::TempFolder& temp, const juce::String& folder, int count)
{
    fixtures::AudioSpec audioSpec;
    audioSpec.lengthSamples = 13230;
    audioSpec.signal.kind = fixtures::Signal::Kind::decay;

    for (int i = 0; i < count; ++i)
    {
        audioSpec.signal.frequency = 50.0f + 37.0f * (float) i;
        temp.writeAudio (folder + "/Kicks/Kick " + juce::String (i) + ".wav", audioSpec);
    }
}

bool waitUntil (const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (fixtures::patientWaitMs);

    while (! condition())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;

        juce::Thread::sleep (5);
    }

    return true;
}
} // namespace

TEST (PackCharacterThreads, ReadersSeeNoScoresOrAllOfThem)
{
    fixtures::TempFolder temp;
    writeHits (temp, "One", 60);

    Pack pack;
    pack.replace (temp["One"], { "vol1", "Vol. 1" }, readPack (temp["One"]));
    PackCharacter character (pack);

    std::atomic<bool> done { false };
    std::atomic<int> partial { 0 };

    // Odd while a restart runs: only a restart drops scores, so a pair of
    // reads with no restart around it can only see them appear, never vanish.
    std::atomic<int> restarts { 0 };

    std::thread reader ([&]
                        {
        while (! done)
        {
            // The first and the last sound are published together or not at all.
            const auto before = restarts.load();
            const auto first = character.softnessOf ("Kicks/Kick 0.wav").has_value();
            const auto last = character.softnessOf ("Kicks/Kick 59.wav").has_value();

            if (first && ! last && before % 2 == 0 && restarts.load() == before)
                ++partial;
        } });

    character.start();

    for (int i = 0; i < 5; ++i)
    {
        juce::Thread::sleep (3);
        ++restarts;
        character.restart(); // drops whatever the running analysis had
        ++restarts;
    }

    EXPECT_TRUE (waitUntil ([&]
                            { return character.isReady(); }));
    done = true;
    reader.join();

    EXPECT_EQ (partial.load(), 0);
    EXPECT_TRUE (character.softnessOf ("Kicks/Kick 59.wav").has_value());
}

TEST (PackCharacterThreads, DestroyingItMidRunStopsPromptly)
{
    fixtures::TempFolder temp;
    writeHits (temp, "Big", 200);

    Pack pack;
    pack.replace (temp["Big"], { "vol1", "Vol. 1" }, readPack (temp["Big"]));

    const auto started = std::chrono::steady_clock::now();

    {
        PackCharacter character (pack);
        character.start();
        juce::Thread::sleep (5);
    }

    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_LT (elapsed.count(), fixtures::promptStopMs);
}
TEST (PackCharacterThreads, StopsPromptlyInTheMiddleOfAHugeFileThatIsNoSound)
{
    // Refusing a gigabyte named like a sound may take longer than a stop may:
    // the stop must come first, and JUCE must never have to kill the thread.
    const fixtures::ForcedStops forcedStops;

    for (const auto& junk : fixtures::hugeNonSounds())
    {
        SCOPED_TRACE (junk.name);
        fixtures::TempFolder temp;
        temp.writeSparse (juce::String ("Kicks/") + junk.name, junk.head, fixtures::hugeFileSize);

        Pack pack;
        pack.replace (temp.root(), { "vol1", "Vol. 1" }, readPack (temp.root()));
        auto character = std::make_unique<PackCharacter> (pack);
        character->start();
        juce::Thread::sleep (100); // into the file

        const auto started = std::chrono::steady_clock::now();
        character.reset();
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
        EXPECT_LT (elapsed.count(), fixtures::promptStopMs);
        EXPECT_EQ (forcedStops.count(), 0);
    }
}
TEST (PackCharacterThreads, MeasuresAPackOfDamagedSoundsAndStopsPromptlyInTheMiddle)
{
    // Sounds cut short by an interrupted copy and sounds whose chunk sizes
    // lie: the analysis gets through all of them, and a stop in the middle
    // comes promptly.
    fixtures::TempFolder temp;
    fixtures::writeDamagedSounds (temp, "Kicks");
    Pack pack;
    pack.replace (temp.root(), { "vol1", "Vol. 1" }, readPack (temp.root()));

    {
        PackCharacter character (pack);
        character.start();
        EXPECT_TRUE (waitUntil ([&]
                                { return character.isReady(); }));
    }

    PackCharacter character (pack);
    character.start();
    juce::Thread::sleep (5);

    const auto started = std::chrono::steady_clock::now();
    character.restart();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_LT (elapsed.count(), fixtures::promptStopMs);
}

TEST (PackCharacterThreads, APackSwitchAwayFromASoundWithACueListCutShortKeepsTheProcessAlive)
{
    // A sample editor's cue labels after the audio, cut short by an
    // interrupted copy: a walk through them that never ends would hold the
    // thread until the switch killed it, and the kill takes the process down.
    fixtures::TempFolder temp;
    writeHits (temp, "Pack", 2);

    for (const auto& sound : fixtures::soundsWithEveryChunk())
    {
        if (juce::String (sound.name) != "Metadata after the audio.wav")
            continue;

        for (const auto& chunk : sound.chunks)
            if (chunk.type == "labl")
                temp.writeSparse ("Pack/Kicks/Cut.wav", juce::MemoryBlock (sound.bytes.getData(), chunk.start + 10), (juce::int64) chunk.start + 10);
    }

    Pack pack;
    pack.replace (temp["Pack"], { "vol1", "Vol. 1" }, readPack (temp["Pack"]));
    ASSERT_TRUE (pack.fileFor ("Kicks/Cut.wav").existsAsFile());

    PackCharacter character (pack);
    character.start();
    juce::Thread::sleep (100); // into the cut sound

    const auto started = std::chrono::steady_clock::now();
    character.restart();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_LT (elapsed.count(), fixtures::promptStopMs);

    // Its audio is whole, so it is measured like any sound.
    EXPECT_TRUE (waitUntil ([&]
                            { return character.isReady(); }));
    EXPECT_TRUE (character.softnessOf ("Kicks/Cut.wav").has_value());
}

TEST (PackCharacterThreads, MeasuresAPackWithAChainedOggWhoseFirstStreamIsShort)
{
    // A chained Ogg under a sound's name (0.1 s of stereo, then a mono
    // stream) among ordinary sounds, on no pad: the first 0.3 s the analysis
    // reads run past the first stream, and the run must still finish and
    // publish, the chain measured by the frames its first stream plays. It
    // shares a category only with those frames, written exactly: the same
    // measure gives both the same score, another gives them two.
    fixtures::TempFolder temp;
    writeHits (temp, "Pack", 2);

    fixtures::AudioSpec first;
    first.channels = 2;
    first.lengthSamples = 4410;
    first.signal.kind = fixtures::Signal::Kind::decay;
    auto second = first;
    second.channels = 1;
    second.lengthSamples = 44100;
    const auto chain = fixtures::chainedOgg (fixtures::synthesise (first), fixtures::synthesise (second), first.sampleRate);
    temp.writeSparse ("Pack/Kicks/Chain.wav", chain, (juce::int64) chain.getSize());
    temp.writeSparse ("Pack/Snares/Chain.wav", chain, (juce::int64) chain.getSize());

    // What the first stream alone plays of the 0.3 s the analysis reads of
    // its first channel, as a 32-bit float WAV.
    {
        const auto alone = fixtures::encodeAudio ("First.ogg", fixtures::synthesise (first), first.sampleRate, 24, 1);
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        const auto reader = openSoundFile (formats, temp.writeSparse ("First stream.ogg", alone, (juce::int64) alone.getSize()));
        ASSERT_NE (reader, nullptr);

        juce::AudioBuffer<float> played (1, (int) reader->framesWithin (0.3));
        reader->read (&played, 0, played.getNumSamples(), 0, true, false);
        ASSERT_TRUE (reader->framesHeld().has_value());
        ASSERT_LT (*reader->framesHeld(), played.getNumSamples());
        played.setSize (1, (int) *reader->framesHeld(), true);
        ASSERT_TRUE (fixtures::writeAudioFile (temp["Pack/Snares/First stream's frames.wav"], played, first.sampleRate, 32));
    }

    Pack pack;
    pack.replace (temp["Pack"], { "vol1", "Vol. 1" }, readPack (temp["Pack"]));
    ASSERT_TRUE (pack.fileFor ("Kicks/Chain.wav").existsAsFile());

    PackCharacter character (pack);
    character.start();
    ASSERT_TRUE (waitUntil ([&]
                            { return character.isReady(); }));

    for (const auto* id : { "Kicks/Kick 0.wav", "Kicks/Kick 1.wav", "Kicks/Chain.wav", "Snares/Chain.wav" })
        EXPECT_TRUE (character.softnessOf (id).has_value()) << id;

    EXPECT_EQ (character.softnessOf ("Snares/Chain.wav"), character.softnessOf ("Snares/First stream's frames.wav"));
}

TEST (PackCharacterThreads, StopsPromptlyInASoundWithACueListOfAGigabyte)
{
    fixtures::TempFolder temp;
    temp.writeSparse ("Kicks/Cue list.wav", fixtures::hugeCueListHead(), fixtures::hugeFileSize);
    Pack pack;
    pack.replace (temp.root(), { "vol1", "Vol. 1" }, readPack (temp.root()));

    auto character = std::make_unique<PackCharacter> (pack);
    character->start();
    juce::Thread::sleep (100); // into the list

    const auto started = std::chrono::steady_clock::now();
    character.reset();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_LT (elapsed.count(), fixtures::promptStopMs);
}
} // namespace packcharacterthreadstest
} // namespace
