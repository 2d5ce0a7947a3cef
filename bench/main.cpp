#include "ShortRun.h"

#include <EditorScene.h>

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
bool shortRun = false;
} // namespace

bool bench::isShortRun() { return shortRun; }

int main (int argc, char** argv)
{
    // Read before benchmark::Initialize takes the flags out of argv.
    for (int i = 1; i < argc; ++i)
        if (const juce::String argument (argv[i]); argument.startsWith ("--benchmark_min_time="))
            shortRun = argument.fromFirstOccurrenceOf ("=", false, false).getDoubleValue() < 0.1;

    // Nothing a benchmark installs or remembers reaches the user's folders.
    const scene::FreshHome home;
    juce::ScopedJuceInitialiser_GUI juce;

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
