/*
 * Times a pack's character being worked out over 1,000 written mono hits, from start until it
 * reports ready. Each iteration makes a new analysis of the same pack, read once. The hits are
 * spread over five category folders by their index.
 */
#include <library/PackCharacter.h>
#include <library/PackReader.h>

#include <support/Fixtures.h>

#include <benchmark/benchmark.h>

namespace
{
// 1,000 half-second mono hits in five categories.
const fixtures::TempFolder& scoredPack()
{
    static const fixtures::TempFolder pack;
    static const bool made = [] (const fixtures::TempFolder& temp)
    {
        const char* folders[] = { "Kicks", "Snares", "HiHats", "Percussion", "FX" };
        fixtures::AudioSpec audioSpec;
        audioSpec.lengthSamples = 22050;
        audioSpec.bitsPerSample = 16;
        audioSpec.signal.kind = fixtures::Signal::Kind::decay;

        for (int i = 0; i < 1000; ++i)
        {
            audioSpec.signal.frequency = 40.0f + 13.0f * (float) i;
            // The decay cycles through 200 values, from 0.02 s up to 0.219 s.
            audioSpec.signal.decaySeconds = 0.02f + 0.001f * (float) (i % 200);
            temp.writeAudio (juce::String (folders[i % 5]) + "/Hit " + juce::String (i) + ".wav", audioSpec);
        }

        return true;
    }(pack);

    juce::ignoreUnused (made);
    return pack;
}
} // namespace

static void BM_PackCharacter (benchmark::State& state)
{
    const auto& folder = scoredPack();
    library::Pack pack;
    pack.replace (folder.root(), { "vol1", "Vol. 1" }, library::readPack (folder.root()));

    for (auto _ : state)
    {
        library::PackCharacter character (pack);
        character.start();

        // The work runs off this thread; the 1 ms sleep can add up to a millisecond to each time.
        while (! character.isReady())
            juce::Thread::sleep (1);
    }

    // One item per hit, so the rate reads as sounds per second.
    state.SetItemsProcessed ((int64_t) state.iterations() * 1000);
}

BENCHMARK (BM_PackCharacter)->Unit (benchmark::kMillisecond)->UseRealTime();
