#pragma once

#include <support/ProcessorProbe.h>

#include <DemoPack.h>
#include <platform/UserFolders.h>

#include <gtest/gtest.h>

#include <vector>

// The starter kit in this test process's ~/Music, written once: with the
// default Vol. 8 folder missing, every processor starts with it.
inline void installStarterKit()
{
    static const bool installed = demo::writeStarterKit (platform::userMusicFolder()) != juce::File();
    ASSERT_TRUE (installed);
}

// A processor playing the starter kit, prepared, with every pad's sound
// waiting in the mailbox. Blocks are rendered into a buffer with one pair of
// channels per enabled output bus, the way hosts pass them.
struct ProcessorRig
{
    // The soft level is set before the first preparation, so the first load
    // already renders with it.
    explicit ProcessorRig (double rate = 44100.0, int blockSize = 512, bool padOutputs = true, float softLevel = 0.0f)
    {
        installStarterKit();
        processor = std::make_unique<PluginProcessor> (juce::File());

        if (! padOutputs)
            mainOnly();

        setRaw (params::softLevelId, softLevel);

        processor->prepareToPlay (rate, blockSize);
        loaded = ProcessorProbe::waitUntilLoaded (*processor);
    }

    void mainOnly()
    {
        auto layout = processor->getBusesLayout();

        for (int bus = 1; bus < layout.outputBuses.size(); ++bus)
            layout.outputBuses.getReference (bus) = juce::AudioChannelSet::disabled();

        processor->setBusesLayout (layout);
    }

    void setRaw (const juce::String& id, float value) { ProcessorProbe::setRaw (*processor, id, value); }

    // One block; events are (sample position, message).
    juce::AudioBuffer<float>& block (int numSamples, const std::vector<std::pair<int, juce::MidiMessage>>& events = {})
    {
        buffer.setSize (processor->getTotalNumOutputChannels(), numSamples);
        buffer.clear();
        juce::MidiBuffer midi;

        for (const auto& [position, message] : events)
            midi.addEvent (message, position);

        processor->processBlock (buffer, midi);
        return buffer;
    }

    // Several blocks of blockSize, appended per channel.
    juce::AudioBuffer<float> render (int numBlocks, int blockSize, const std::vector<std::pair<int, juce::MidiMessage>>& firstBlockEvents = {})
    {
        juce::AudioBuffer<float> out (processor->getTotalNumOutputChannels(), numBlocks * blockSize);

        for (int b = 0; b < numBlocks; ++b)
        {
            const auto& audio = block (blockSize, b == 0 ? firstBlockEvents : std::vector<std::pair<int, juce::MidiMessage>> {});

            for (int c = 0; c < out.getNumChannels(); ++c)
                out.copyFrom (c, b * blockSize, audio, c, 0, blockSize);
        }

        return out;
    }

    std::unique_ptr<PluginProcessor> processor;
    juce::AudioBuffer<float> buffer;
    bool loaded = false;
};

inline juce::MidiMessage noteOn (int note, int velocity = 127, int channel = 1)
{
    return juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity);
}

// Largest magnitude of a pad's output bus (pad p is on channels 2p + 2, 2p + 3).
inline float padPeak (const juce::AudioBuffer<float>& audio, int pad, int start = 0, int length = -1)
{
    if (length < 0)
        length = audio.getNumSamples() - start;

    return juce::jmax (audio.getMagnitude (2 * pad + 2, start, length), audio.getMagnitude (2 * pad + 3, start, length));
}

inline float mainPeak (const juce::AudioBuffer<float>& audio, int start = 0, int length = -1)
{
    if (length < 0)
        length = audio.getNumSamples() - start;

    return juce::jmax (audio.getMagnitude (0, start, length), audio.getMagnitude (1, start, length));
}

// The first sample at or after `from` where the pad's output is not zero, or -1.
inline int padOnset (const juce::AudioBuffer<float>& audio, int pad, int from = 0)
{
    for (int i = from; i < audio.getNumSamples(); ++i)
        if (audio.getSample (2 * pad + 2, i) != 0.0f || audio.getSample (2 * pad + 3, i) != 0.0f)
            return i;

    return -1;
}
