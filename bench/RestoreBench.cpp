#include <support/RestoreScene.h>

#include <benchmark/benchmark.h>

// A project opening: a fresh processor prepared at 48 kHz, then the host's
// state naming a kit other than the default one, timed until every pad of
// the saved kit has been delivered.
static void BM_RestoreKit (benchmark::State& state)
{
    static const RestoreScene scene;
    constexpr double rate = 48000.0;

    for (auto _ : state)
    {
        auto processor = std::make_unique<PluginProcessor> (scene.folder.root());
        processor->prepareToPlay (rate, 512);
        processor->setStateInformation (scene.state.getData(), (int) scene.state.getSize());
        RestoreScene::Deliveries deliveries;

        while (! deliveries.allSaved())
        {
            deliveries.take (*processor, rate);
            juce::Thread::sleep (1);
        }

        state.PauseTiming();
        processor.reset();
        state.ResumeTiming();
    }
}

BENCHMARK (BM_RestoreKit)->Unit (benchmark::kMillisecond)->UseRealTime();
