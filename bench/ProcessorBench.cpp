#include <support/Fixtures.h>
#include <support/ProcessorProbe.h>

#include <benchmark/benchmark.h>

namespace
{
constexpr double benchRate = 48000.0;

// A Vol. 8 folder whose default kit fills every pad: two-second hits at the
// bench rate, in the categories of the pads' home slots.
const fixtures::TempFolder& playingPack()
{
    static const fixtures::TempFolder pack;
    static const bool made = [] (const fixtures::TempFolder& temp)
    {
        fixtures::AudioSpec audioSpec;
        audioSpec.sampleRate = benchRate;
        audioSpec.lengthSamples = (int) benchRate * 2;
        audioSpec.channels = 2;
        audioSpec.signal.kind = fixtures::Signal::Kind::decay;
        audioSpec.signal.decaySeconds = 1.0f;

        const char* folders[] = { "Kicks", "Snares", "HiHats", "Percussion", "Foley" };

        for (int i = 0; i < 40; ++i)
        {
            audioSpec.signal.frequency = 80.0f + 40.0f * (float) i;
            const juce::String name = i % 10 == 9 ? "Open Hat " : "Hit ";
            temp.writeAudio (juce::String (folders[i % 5]) + "/" + name + juce::String (i) + ".wav", audioSpec);
        }

        return true;
    }(pack);

    juce::ignoreUnused (made);
    return pack;
}

// 1,000 sound files (empty: the constructor only lists them) in the Vol. 8
// category folders.
const fixtures::TempFolder& largePack()
{
    static const fixtures::TempFolder pack;
    static const bool made = [] (const fixtures::TempFolder& temp)
    {
        const char* folders[] = { "Kicks", "Snares", "HiHats", "Percussion", "Foley", "FX", "Movie Dialogue" };
        juce::StringArray files;

        for (int i = 0; i < 1000; ++i)
            files.add (juce::String (folders[i % 7]) + "/Q.Zan V8 - Sound " + juce::String (i) + ".wav");

        temp.makeFiles (files);
        return true;
    }(pack);

    juce::ignoreUnused (made);
    return pack;
}

enum class ProcessorScene
{
    typical, // 8 pads hit once a second, main output only, no drive
    outputs, // the typical hits with all 33 outputs on, no drive
    worst // all 96 voices sounding, a note every 32 samples, all 33 outputs, 50 % drive
};

void BM_ProcessBlock (benchmark::State& state, ProcessorScene scene)
{
    const auto blockSize = (int) state.range (0);
    PluginProcessor processor { playingPack().root() };

    if (scene == ProcessorScene::typical)
    {
        auto layout = processor.getBusesLayout();

        for (int bus = 1; bus < layout.outputBuses.size(); ++bus)
            layout.outputBuses.getReference (bus) = juce::AudioChannelSet::disabled();

        processor.setBusesLayout (layout);
    }

    ProcessorProbe::setRaw (processor, params::driveId, scene == ProcessorScene::worst ? 50.0f : 0.0f);
    processor.prepareToPlay (benchRate, blockSize);

    if (! ProcessorProbe::waitUntilLoaded (processor))
    {
        state.SkipWithError ("the kit did not load");
        return;
    }

    // The MIDI of every block is made up front: building a buffer of many
    // events costs more than playing them.
    std::vector<juce::MidiBuffer> blocks;
    const auto notePeriod = 32 * 32; // one note every 32 samples, cycling through the pads

    if (scene == ProcessorScene::worst)
    {
        for (int start = 0; start < juce::jmax (notePeriod, blockSize); start += blockSize)
        {
            juce::MidiBuffer midi;

            for (int at = 0; at < blockSize; at += 32)
            {
                const auto elapsed = start + at;

                // Two strikes per pad every 128 samples keep one voice playing
                // and two fading (a fade lasts 144 samples).
                if (elapsed % 128 == 0)
                    for (int pad = 0; pad < 32; ++pad)
                        for (int strike = 0; strike < 2; ++strike)
                            midi.addEvent (juce::MidiMessage::noteOn (1, 36 + pad, (juce::uint8) 90), at);

                midi.addEvent (juce::MidiMessage::noteOn (1, 36 + (elapsed / 32) % 32, (juce::uint8) 127), at);
            }

            blocks.push_back (midi);
        }
    }
    else
    {
        juce::MidiBuffer hits;

        for (int pad = 0; pad < 8; ++pad)
            hits.addEvent (juce::MidiMessage::noteOn (1, 36 + pad, (juce::uint8) 100), pad * 3);

        blocks = { hits, juce::MidiBuffer() };
    }

    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), blockSize);
    juce::int64 position = 0;
    size_t blockIndex = 0;

    for (auto _ : state)
    {
        auto& midi = scene == ProcessorScene::worst ? blocks[blockIndex++ % blocks.size()]
                                                    : blocks[position % (juce::int64) benchRate < blockSize ? 0 : 1];
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        position += blockSize;
    }

    state.counters["rt_fraction"] = benchmark::Counter ((double) state.iterations() * blockSize / benchRate,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// No pack anywhere: what a host meets on a machine without them.
const fixtures::TempFolder& noPack()
{
    static const fixtures::TempFolder empty;
    return empty;
}

// Hosts build an instance to list the plug-in and again for every track.
void BM_Instantiate (benchmark::State& state, const fixtures::TempFolder& (*packFolder)())
{
    const auto& root = packFolder().root();

    for (auto _ : state)
    {
        auto processor = std::make_unique<PluginProcessor> (root);
        benchmark::DoNotOptimize (processor.get());

        state.PauseTiming();
        processor.reset();
        state.ResumeTiming();
    }
}
} // namespace

BENCHMARK_CAPTURE (BM_ProcessBlock, typical, ProcessorScene::typical)->Arg (64)->Arg (512);
BENCHMARK_CAPTURE (BM_ProcessBlock, outputs, ProcessorScene::outputs)->Arg (64)->Arg (512);
BENCHMARK_CAPTURE (BM_ProcessBlock, worst, ProcessorScene::worst)->Arg (64)->Arg (512);
BENCHMARK_CAPTURE (BM_Instantiate, large_pack, largePack)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE (BM_Instantiate, no_pack, noPack)->Unit (benchmark::kMillisecond)->UseRealTime();
