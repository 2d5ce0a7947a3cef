#include <kit/Shuffle.h>

#include <benchmark/benchmark.h>
#include <support/MemoryPack.h>

namespace
{
// A large pack of 5,000 sounds, none of them named in a default-kit table, so
// every table row walks its whole category before the random step runs.
const library::Pack& bigPack()
{
    static const auto pack = []
    {
        struct Share
        {
            const char* category;
            const char* prefix;
            int count;
        };

        const Share shares[] = {
            { "Kicks", "Kick", 800 },
            { "Snares", "Snare", 800 },
            { "HiHats", "Hat", 600 },
            { "HiHats", "Hat Open", 300 },
            { "Percussion", "Perc", 900 },
            { "Foley", "Foley", 600 },
            { "FX", "Riser", 500 },
            { "Vox", "Vocal", 500 },
        };

        juce::StringArray ids;

        for (const auto& share : shares)
            for (int i = 0; i < share.count; ++i)
                ids.add (juce::String (share.category) + "/Q.Zan - " + share.prefix + " " + juce::String (i).paddedLeft ('0', 4) + ".wav");

        auto made = std::make_unique<library::Pack>();
        fixtures::fillPack (*made, library::vol8PackId, ids);
        return made;
    }();

    return *pack;
}

void BM_DefaultKit (benchmark::State& state)
{
    const auto& pack = bigPack();

    for (auto _ : state)
        benchmark::DoNotOptimize (kit::defaultKit (pack));
}

// A kit shuffle: every pad in order, each pick seeing the picks before it,
// with a score function as the soft mode installs.
void BM_ShuffleKit (benchmark::State& state)
{
    const auto& pack = bigPack();
    const auto start = kit::defaultKit (pack);
    const kit::ScoreFunction score = [] (const juce::String& id)
    { return (float) (id.hashCode() & 0xffff); };
    juce::Random random (42);

    for (auto _ : state)
    {
        auto shuffled = start;

        for (int pad = 0; pad < kit::numPads; ++pad)
            shuffled.sounds[(size_t) pad] = kit::randomSound (shuffled, pad, pack, random, score);

        benchmark::DoNotOptimize (shuffled);
    }
}
} // namespace

BENCHMARK (BM_DefaultKit)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ShuffleKit)->Unit (benchmark::kMillisecond);
