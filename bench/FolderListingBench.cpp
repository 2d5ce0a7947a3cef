#include <library/FolderListing.h>

#include <support/Fixtures.h>

#include <benchmark/benchmark.h>

namespace
{
// A downloads folder: 20,000 files beside 20 folders.
const fixtures::TempFolder& crowdedFolder()
{
    static const fixtures::TempFolder folder;
    static const bool made = [] (const fixtures::TempFolder& temp)
    {
        for (int i = 0; i < 20000; ++i)
            temp.root().getChildFile ("Download " + juce::String (i) + ".zip").create();

        for (int i = 0; i < 20; ++i)
            temp.makeFolder ("Folder " + juce::String (i));

        return true;
    }(folder);

    juce::ignoreUnused (made);
    return folder;
}
} // namespace

// Every entry, sorted: what a pack walk needs.
static void BM_ListFolder (benchmark::State& state)
{
    const auto& folder = crowdedFolder();

    for (auto _ : state)
        benchmark::DoNotOptimize (library::listFolder (folder.root()).folders.size());
}

BENCHMARK (BM_ListFolder)->Unit (benchmark::kMillisecond);

// The child folders alone: what the Vol. 8 search needs of each folder.
static void BM_ListSubfoldersWithoutLinks (benchmark::State& state)
{
    const auto& folder = crowdedFolder();

    for (auto _ : state)
        benchmark::DoNotOptimize (library::listSubfoldersWithoutLinks (folder.root()).size());
}

BENCHMARK (BM_ListSubfoldersWithoutLinks)->Unit (benchmark::kMillisecond);
