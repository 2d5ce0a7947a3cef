#include <dsp/PadPlayer.h>
#include <dsp/SoftClipper.h>
#include <support/Fixtures.h>

#include <benchmark/benchmark.h>

#include <memory>

// The pad player and the soft clipper as block processing drives them, at
// 48 kHz. rt_fraction is CPU time over the duration of the audio rendered.
//
// typical: 8 pads each keep one voice sounding, main output only, drive 0 %.
// worst:   all 32 pads keep all 3 voices sounding (every 128 samples each pad
//          is struck twice, leaving one playing and two fading voices, and a
//          fade lasts 144 samples), all 33 outputs, drive 50 %, and on top of
//          that one MIDI-like trigger every 32 samples.
namespace
{
constexpr double rate = 48000.0;
constexpr int numPads = dsp::PadPlayer::numPads;

enum class Scene
{
    typical,
    worst
};

class EngineRun
{
public:
    EngineRun (Scene sceneToRun, int blockSize)
        : scene (sceneToRun)
        , main (2, blockSize)
    {
        player.prepare (rate);
        clipper.prepare (rate, blockSize);

        const auto soundPads = scene == Scene::typical ? 8 : numPads;

        for (int pad = 0; pad < soundPads; ++pad)
        {
            fixtures::AudioSpec audioSpec;
            audioSpec.sampleRate = rate;
            audioSpec.channels = 2;
            audioSpec.lengthSamples = (int) rate; // one second: longer than any refill period
            audioSpec.signal.kind = fixtures::Signal::Kind::decay;
            audioSpec.signal.frequency = 60.0f + 40.0f * (float) pad;
            audioSpec.signal.amplitude = 0.3f;

            auto* sound = new Sound;
            sound->buffer = fixtures::synthesise (audioSpec);
            sound->sampleRate = rate;
            mailbox.deliver (pad, sound);
        }

        if (scene == Scene::worst)
            for (int pad = 0; pad < numPads; ++pad)
            {
                padBuffers[(size_t) pad].setSize (2, blockSize);
                padOutputs[(size_t) pad] = &padBuffers[(size_t) pad];
            }
    }

    void processBlock()
    {
        const auto n = main.getNumSamples();
        main.clear();

        for (auto* padOutput : padOutputs)
            if (padOutput != nullptr)
                padOutput->clear();

        for (int pad = 0; pad < numPads; ++pad)
            player.setPad (pad, 0.8f, 0);

        player.pickUpSounds();
        player.beginBlock (n);

        if (scene == Scene::typical)
            renderTypical (n);
        else
            renderWorst (n);

        player.finishBlock();
        clipper.process (main, scene == Scene::typical ? 0.0f : 50.0f);
        mailbox.freeRetired();
    }

private:
    // A voice that reached its end is struck again at the start of a block.
    void renderTypical (int n)
    {
        for (int pad = 0; pad < 8; ++pad)
            if (player.getVoice (pad, 0).sound == nullptr && player.getVoice (pad, 1).sound == nullptr
                && player.getVoice (pad, 2).sound == nullptr)
                player.trigger (pad, 0.9f);

        player.render (main, &padOutputs, 0, n);
    }

    void renderWorst (int n)
    {
        for (int start = 0; start < n; start += 32, elapsed += 32)
        {
            if (elapsed % 128 == 0)
                for (int pad = 0; pad < numPads; ++pad)
                    for (int strike = 0; strike < (elapsed == 0 ? 3 : 2); ++strike)
                        player.trigger (pad, 0.7f);

            player.trigger ((int) (elapsed / 32) % numPads, 1.0f);
            player.render (main, &padOutputs, start, std::min (32, n - start));

            if (countingVoices)
                fewestVoices = std::min (fewestVoices, soundingVoices());
        }
    }

    int soundingVoices() const
    {
        int count = 0;

        for (int pad = 0; pad < numPads; ++pad)
            for (int v = 0; v < dsp::PadPlayer::voicesPerPad; ++v)
                count += player.getVoice (pad, v).sound != nullptr ? 1 : 0;

        return count;
    }

public:
    // Checks the scene while warming up: the fewest voices left sounding at
    // the end of any stretch.
    bool countingVoices = false;
    int fewestVoices = numPads * dsp::PadPlayer::voicesPerPad;

private:
    Scene scene;
    SoundMailbox mailbox;
    PadActivity activity;
    dsp::PadPlayer player { mailbox, activity };
    dsp::SoftClipper clipper;
    juce::AudioBuffer<float> main;
    std::array<juce::AudioBuffer<float>, numPads> padBuffers;
    std::array<juce::AudioBuffer<float>*, numPads> padOutputs {};
    juce::int64 elapsed = 0;
};

void BM_Engine (benchmark::State& state, Scene scene)
{
    const auto blockSize = (int) state.range (0);
    auto run = std::make_unique<EngineRun> (scene, blockSize);

    // Past the first blocks, where the clipper's mix is still gliding in.
    run->countingVoices = scene == Scene::worst;

    for (int i = 0; i < 100; ++i)
        run->processBlock();

    run->countingVoices = false;

    for (auto _ : state)
        run->processBlock();

    state.counters["rt_fraction"] = benchmark::Counter ((double) blockSize / rate,
                                                        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);

    if (scene == Scene::worst)
        state.counters["min_voices"] = run->fewestVoices;
}
} // namespace

BENCHMARK_CAPTURE (BM_Engine, typical, Scene::typical)->Arg (64)->Arg (512);
BENCHMARK_CAPTURE (BM_Engine, worst, Scene::worst)->Arg (64)->Arg (512);
