/*
 * Times how long a worker takes to stop when its owner destroys it mid-work. Each pack folder is
 * written once, on first use, and shared by every iteration. Each iteration builds the worker,
 * gives it a short head start, and then times only the destruction, reported through manual time.
 */
#include <kit/KitLoader.h>
#include <library/PackCharacter.h>
#include <library/PackReader.h>

#include <support/Fixtures.h>

#include <benchmark/benchmark.h>

#include <chrono>

// How long a worker takes to stop once its owner asks, in the middle of its
// longest work: the time a host waits when it removes the plug-in.
namespace
{
using Clock = std::chrono::steady_clock;

double secondsSince (Clock::time_point started)
{
    return std::chrono::duration<double> (Clock::now() - started).count();
}

// A minute-long stereo sound: loading it at another rate and rendering it
// soft is the loader's longest work.
const fixtures::TempFolder& minutePack()
{
    static const fixtures::TempFolder pack;
    // The immediately invoked lambda runs once, when `made` is first initialised, so the file is
    // written only on the first call.
    static const bool made = [] (const fixtures::TempFolder& temp)
    {
        fixtures::AudioSpec audioSpec;
        // 60 * 44100 = 2,646,000 frames, a minute at 44.1 kHz.
        audioSpec.lengthSamples = 60 * 44100;
        audioSpec.channels = 2;
        audioSpec.bitsPerSample = 32;
        audioSpec.signal.kind = fixtures::Signal::Kind::constant;
        temp.writeAudio ("FX/Minute.wav", audioSpec);
        return true;
    }(pack);

    juce::ignoreUnused (made);
    return pack;
}

// 200 short hits: the character thread scores them one by one.
const fixtures::TempFolder& hitsPack()
{
    static const fixtures::TempFolder pack;
    static const bool made = [] (const fixtures::TempFolder& temp)
    {
        fixtures::AudioSpec audioSpec;
        audioSpec.lengthSamples = 13230;
        audioSpec.signal.kind = fixtures::Signal::Kind::decay;

        for (int i = 0; i < 200; ++i)
        {
            // Step 37 from 50 Hz gives each hit a different pitch; the last (i = 199) is 7413 Hz.
            audioSpec.signal.frequency = 50.0f + 37.0f * (float) i;
            temp.writeAudio ("Kicks/Kick " + juce::String (i) + ".wav", audioSpec);
        }

        return true;
    }(pack);

    juce::ignoreUnused (made);
    return pack;
}
} // namespace

static void BM_StopLoader (benchmark::State& state)
{
    const auto& folder = minutePack();
    library::Pack pack;
    pack.replace (folder.root(), { "vol1", "Vol. 1" }, library::readPack (folder.root()));

    kit::Kit kit;
    kit.packId = "vol1";
    for (int pad = 0; pad < 3; ++pad)
        kit.sounds[(size_t) pad] = "FX/Minute.wav";

    // Declared outside the loop so it outlives every loader that holds its address.
    std::atomic<float> heavy { 3.0f };

    for (auto _ : state)
    {
        // Declared before the loader, so it would be destroyed after the loader even without the
        // explicit reset.
        SoundMailbox mailbox;
        auto loader = std::make_unique<kit::KitLoader> (pack, mailbox);
        loader->setSoftLevel (&heavy);
        loader->setWanted (kit);
        loader->setSampleRate (48000.0);
        // The 80 ms head start lets loading begin, so the stop lands in the middle of the work.
        juce::Thread::sleep (80);

        const auto started = Clock::now();
        loader.reset();
        // With UseManualTime, only this span is reported; setup and sleep are left out.
        state.SetIterationTime (secondsSince (started));
    }
}

static void BM_StopPackCharacter (benchmark::State& state)
{
    const auto& folder = hitsPack();
    library::Pack pack;
    pack.replace (folder.root(), { "vol1", "Vol. 1" }, library::readPack (folder.root()));

    for (auto _ : state)
    {
        auto character = std::make_unique<library::PackCharacter> (pack);
        character->start();
        // A 5 ms head start lets scoring begin before the stop.
        juce::Thread::sleep (5);

        const auto started = Clock::now();
        character.reset();
        state.SetIterationTime (secondsSince (started));
    }
}

BENCHMARK (BM_StopLoader)->Unit (benchmark::kMillisecond)->UseManualTime();
BENCHMARK (BM_StopPackCharacter)->Unit (benchmark::kMillisecond)->UseManualTime();
