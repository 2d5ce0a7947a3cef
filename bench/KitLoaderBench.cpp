/*
 * Times the kit loader turning a written pack of one hit per pad into sounds: from handing it the
 * wanted kit until the mailbox has given up every pad's sound. Each iteration makes a new mailbox
 * and loader, so nothing decoded before is reused. The loader is given its soft level, the kit and
 * the sample rate, and then the pads are polled in order. Two cases: the 44.1 kHz files loaded at
 * 48 kHz with a soft level of 3, and at their own rate with the level at 0.
 */
#include <kit/KitLoader.h>
#include <library/PackReader.h>

#include <support/Fixtures.h>

#include <benchmark/benchmark.h>

namespace
{
// 32 stereo one-second hits at 44.1 kHz.
const fixtures::TempFolder& loaderPack()
{
    static const fixtures::TempFolder pack;
    static const bool made = [] (const fixtures::TempFolder& temp)
    {
        fixtures::AudioSpec audioSpec;
        audioSpec.sampleRate = 44100.0;
        audioSpec.lengthSamples = 44100;
        audioSpec.channels = 2;
        audioSpec.signal.kind = fixtures::Signal::Kind::decay;

        for (int i = 0; i < kit::numPads; ++i)
        {
            // Each pad's hit gets its own pitch (pad 0 at 60 Hz, pad 1 at 110 Hz), so no two
            // sounds are alike.
            audioSpec.signal.frequency = 60.0f + 50.0f * (float) i;
            temp.writeAudio ("Percussion/Hit " + juce::String (i) + ".wav", audioSpec);
        }

        return true;
    }(pack);

    juce::ignoreUnused (made);
    return pack;
}

// Loads the whole kit once per iteration on the loader's own thread and
// waits for every pad: real time is what a user waits for.
void loadKit (benchmark::State& state, double sampleRate, float softLevel)
{
    const auto& folder = loaderPack();
    library::Pack pack;
    pack.replace (folder.root(), { "vol1", "Vol. 1" }, library::readPack (folder.root()));

    kit::Kit kit;
    for (int i = 0; i < kit::numPads; ++i)
        kit.sounds[(size_t) i] = "Percussion/Hit " + juce::String (i) + ".wav";

    // Passed by address to every loader the loop makes, so it must live as long as the loop.
    std::atomic<float> level { softLevel };
    double soundBytes = 0.0;

    for (auto _ : state)
    {
        SoundMailbox mailbox;
        kit::KitLoader loader (pack, mailbox);
        loader.setSoftLevel (&level);
        loader.setWanted (kit);
        loader.setSampleRate (sampleRate);

        soundBytes = 0.0;

        // A pad counts only once its own sound is taken, so the pads are waited for in order.
        for (int pad = 0; pad < kit::numPads;)
        {
            if (auto* sound = mailbox.take (pad))
            {
                soundBytes += (double) sound->buffer.getNumSamples() * sound->buffer.getNumChannels() * sizeof (float);
                // Each sound taken from the mailbox is the benchmark's to delete.
                delete sound;
                ++pad;
            }
            else
            {
                juce::Thread::sleep (1);
            }
        }
    }

    // Each iteration yields one second of audio per pad; inverted, the rate reads as real seconds
    // per second of audio.
    state.counters["rt_fraction"] = benchmark::Counter ((double) state.iterations() * (double) kit::numPads, // seconds of audio
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The bytes of the last iteration's sounds: samples × channels × 4.
    state.counters["sounds_MB"] = soundBytes / (1024.0 * 1024.0);
}
} // namespace

static void BM_LoadKit_resample_heavy (benchmark::State& state) { loadKit (state, 48000.0, 3.0f); }
static void BM_LoadKit_same_rate_off (benchmark::State& state) { loadKit (state, 44100.0, 0.0f); }

BENCHMARK (BM_LoadKit_resample_heavy)->Name ("BM_LoadKit/resample_heavy")->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_LoadKit_same_rate_off)->Name ("BM_LoadKit/same_rate_off")->Unit (benchmark::kMillisecond)->UseRealTime();
