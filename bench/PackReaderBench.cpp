#include <library/PackDiscovery.h>
#include <library/PackReader.h>

#include <support/Fixtures.h>

#include <benchmark/benchmark.h>

namespace
{
// 10,000 empty files in 200 folders: half named by category, half left to
// the files' own names, grouped under container folders. With sounds, a
// pack; without (the same names, no audio extension), a folder named like a
// pack that holds none, which a reader must walk to its end to know.
void makeGeneratedPack (const fixtures::TempFolder& temp, const char* extension)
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
            temp.root().getChildFile (path + "Q.Zan V8 - " + kind + " " + juce::String (folder * 100 + file) + extension).create();
        }
    }
}

const fixtures::TempFolder& generatedPack()
{
    static const fixtures::TempFolder pack;
    static const bool made = (makeGeneratedPack (pack, ".wav"), true);
    juce::ignoreUnused (made);
    return pack;
}

const fixtures::TempFolder& soundlessPack()
{
    static const fixtures::TempFolder pack;
    static const bool made = (makeGeneratedPack (pack, ".asd"), true);
    juce::ignoreUnused (made);
    return pack;
}

// A packs folder where a download's zip sits in one maker-named folder, found
// first, and the generated pack in another (a link to it).
const fixtures::TempFolder& downloadBesidePack()
{
    static const fixtures::TempFolder root;
    static const bool made = [] (const fixtures::TempFolder& temp)
    {
        temp.makeFiles ({ "Downloads/Q.Zan Vol 5/Q.Zan Vol 5.zip" });
        return generatedPack().root().createSymbolicLink (temp["Q.Zan Vol 5"], false);
    }(root);

    juce::ignoreUnused (made);
    return root;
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

// Whether a folder holds a sound: the generated pack (the walk ends at its
// first sound) and the same tree without audio (read to its end).
static void BM_HoldsSound (benchmark::State& state)
{
    const auto& folder = state.range (0) == 0 ? generatedPack() : soundlessPack();
    bool holds = false;

    for (auto _ : state)
    {
        holds = library::holdsSound (folder.root());
        benchmark::DoNotOptimize (holds);
    }

    state.counters["holds"] = holds ? 1.0 : 0.0;
}

BENCHMARK (BM_HoldsSound)->ArgName ("soundless")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

// Finding packs where two folders carry one pack's name: the empty one found
// first is walked, the generated pack only up to its first sound.
static void BM_FindInstalledPacksBesideADownload (benchmark::State& state)
{
    const auto& root = downloadBesidePack();
    std::vector<library::InstalledPack> packs;

    for (auto _ : state)
    {
        packs = library::findInstalledPacks ({ root.root() });
        benchmark::DoNotOptimize (packs.data());
    }

    // 1 when the pack found is the one with the sounds.
    state.counters["unpacked"] = packs.size() == 1 && packs[0].folder == root["Q.Zan Vol 5"] ? 1.0 : 0.0;
}

BENCHMARK (BM_FindInstalledPacksBesideADownload)->Unit (benchmark::kMillisecond);
