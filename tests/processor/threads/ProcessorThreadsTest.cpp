#include <support/Fixtures.h>
#include <support/ProcessorProbe.h>

#include <gtest/gtest.h>

namespace
{
// Long 96 kHz hits, so that a 44.1 kHz host keeps the loader busy decoding
// and resampling for far longer than the test waits.
const fixtures::TempFolder& slowPack()
{
    static const fixtures::TempFolder pack;
    static const bool made = [] (const fixtures::TempFolder& temp)
    {
        fixtures::AudioSpec spec;
        spec.sampleRate = 96000.0;
        spec.lengthSamples = 96000 * 20;
        spec.bitsPerSample = 16;
        spec.signal.kind = fixtures::Signal::Kind::noise;

        for (const auto* name : { "Kicks/Kick Dusty.wav", "Snares/Snare Crusty.wav", "HiHats/Hat Tape Closed.wav", "HiHats/Open Hat Wide.wav", "Percussion/Shaker Slow.wav", "Foley/Keys Drop.wav" })
            temp.writeAudio (name, spec);

        return true;
    }(pack);

    juce::ignoreUnused (made);
    return pack;
}
} // namespace

TEST (ProcessorThreads, DestroyingWhileTheLoaderWorksStopsItQuickly)
{
    for (const int waitMs : { 0, 5, 50 })
    {
        auto processor = std::make_unique<PluginProcessor> (slowPack().root());
        ASSERT_FALSE (ProcessorProbe::pack (*processor).isEmpty());
        processor->prepareToPlay (44100.0, 512);
        juce::Thread::sleep (waitMs);

        const auto started = juce::Time::getMillisecondCounterHiRes();
        processor.reset();
        const auto elapsed = juce::Time::getMillisecondCounterHiRes() - started;

        EXPECT_LT (elapsed, 1000.0) << "after " << waitMs << " ms of loading";
    }
}

TEST (ProcessorThreads, BlocksRunWhileTheKitAndTheRateChange)
{
    // The audio thread plays while the message thread changes kits and the
    // loader delivers; ThreadSanitizer checks the hand-overs.
    PluginProcessor processor { slowPack().root() };
    processor.prepareToPlay (96000.0, 256);
    std::atomic<bool> stop { false };

    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 256);
                           juce::MidiBuffer midi;
                           int round = 0;

                           while (! stop.load())
                           {
                               midi.clear();
                               midi.addEvent (juce::MidiMessage::noteOn (1, 36 + round++ % 32, (juce::uint8) 100), 0);
                               processor.processBlock (buffer, midi);
                           } });

    auto& model = ProcessorProbe::model (processor);

    for (int i = 0; i < 10; ++i)
    {
        auto kit = model.currentKit();
        std::rotate (kit.sounds.begin(), kit.sounds.begin() + 1, kit.sounds.end());
        model.change (kit);
        juce::Thread::sleep (20);
    }

    stop = true;
    audio.join();
}
