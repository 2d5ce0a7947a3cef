#include <library/PackReader.h>

#include <support/Fixtures.h>

#include <benchmark/benchmark.h>

namespace
{
// 10,000 empty sound files in 200 folders: half named by category, half
// left to the files' own names, grouped under container folders.
const fixtures::TempFolder& generatedPack()
{
    static const fixtures::TempFolder pack;
    static const bool made = [] (const fixtures::TempFolder& temp)
    {
        const char* folders[] = { "Kicks", "Snares & Claps", "Hi-Hats", "Percussion", "Foley", "FX", "Drum Hits", "Misc", "Vocals", "Toms" };
        const char* sounds[] = { "Kick", "Snare", "Hat", "Shaker", "Texture", "Riser", "Clap", "Rim", "Vox", "Tom" };

        for (int folder = 0; folder < 200; ++folder)
        {
            const auto path = "Set " + juce::String (folder / 10) + "/" + folders[folder % 10] + "/";

            for (int file = 0; file < 50; ++file)
            {
                // Mostly one kind per folder, so folders without a category
                // name are placed by their files' names.
                const auto kind = sounds[file % 5 == 0 ? (folder + file) % 10 : folder % 10];
                temp.root().getChildFile (path + "Q.Zan V8 - " + kind + " " + juce::String (folder * 100 + file) + ".wav").create();
            }
        }

        return true;
    }(pack);

    juce::ignoreUnused (made);
    return pack;
}
} // namespace

static void BM_ReadPack (benchmark::State& state)
{
    const auto& pack = generatedPack();
    size_t sounds = 0;

    for (auto _ : state)
    {
        const auto contents = library::readPack (pack.root());
        sounds = contents.sounds.size();
        benchmark::DoNotOptimize (sounds);
    }

    state.SetItemsProcessed ((int64_t) state.iterations() * 10000);
    state.counters["sounds"] = (double) sounds;
}

BENCHMARK (BM_ReadPack)->Unit (benchmark::kMillisecond);
