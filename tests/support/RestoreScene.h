#pragma once

#include "Fixtures.h"
#include "ProcessorProbe.h"

#include <kit/Kit.h>
#include <library/Pack.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>

// A project opening: a Vol. 8 folder of stereo 44.1 kHz hits, and a host
// state naming 32 of them that the folder's default kit does not hold. The
// saved kit's hits last 1 s, the default kit's 1.1 s, so the length of a
// delivered sound tells which kit it belongs to.
struct RestoreScene
{
    static constexpr double fileRate = 44100.0;
    static constexpr int savedFrames = 44100;
    static constexpr int defaultFrames = 48510;

    fixtures::TempFolder folder;
    kit::Kit defaultKit;
    kit::Kit savedKit;
    juce::MemoryBlock state;

    RestoreScene()
    {
        const char* categories[] = { "Kicks", "Snares", "HiHats", "Percussion", "Foley" };

        for (int i = 0; i < 100; ++i)
        {
            const auto name = juce::String (i % 10 == 9 ? "Open Hat " : "Hit ") + juce::String (i);
            writeHit (juce::String (categories[i % 5]) + "/" + name + ".wav", savedFrames, i);
        }

        library::Pack pack;
        pack.scan (folder.root());
        defaultKit = kit::defaultKit (pack);

        for (int pad = 0; pad < kit::numPads; ++pad)
            if (defaultKit.sounds[(size_t) pad].isNotEmpty())
                writeHit (defaultKit.sounds[(size_t) pad], defaultFrames, pad);

        // Every other sound goes to the saved kit, in the folder's order.
        savedKit = defaultKit;
        int pad = 0;

        for (const auto& category : pack.getCategories())
            for (const auto& id : category.sounds)
                if (pad < kit::numPads && std::find (defaultKit.sounds.begin(), defaultKit.sounds.end(), id) == defaultKit.sounds.end())
                    savedKit.sounds[(size_t) pad++] = id;

        jassert (pad == kit::numPads);

        PluginProcessor saving { folder.root() };
        ProcessorProbe::model (saving).restore (savedKit);
        saving.getStateInformation (state);
    }

    void writeHit (const juce::String& path, int frames, int seed) const
    {
        fixtures::AudioSpec audioSpec;
        audioSpec.sampleRate = fileRate;
        audioSpec.lengthSamples = frames;
        audioSpec.channels = 2;
        audioSpec.signal.kind = fixtures::Signal::Kind::decay;
        audioSpec.signal.frequency = 60.0f + 17.0f * (float) seed;
        folder.writeAudio (path, audioSpec);
    }

    // What a file of `frames` frames becomes at the host rate.
    static int framesAt (int frames, double hostRate) { return (int) std::ceil (frames / (fileRate / hostRate)); }

    // Plays the audio thread's part: takes every sound the loader delivered
    // and notes, per pad, whether the latest one belongs to the saved kit.
    // Counts the default kit's sounds among them.
    struct Deliveries
    {
        std::array<bool, kit::numPads> saved {};
        int defaultSounds = 0;
        int total = 0;

        void take (PluginProcessor& processor, double hostRate)
        {
            auto& mailbox = ProcessorProbe::mailbox (processor);

            for (int pad = 0; pad < kit::numPads; ++pad)
            {
                if (const std::unique_ptr<Sound> sound { mailbox.take (pad) })
                {
                    const auto frames = sound->buffer.getNumSamples();
                    saved[(size_t) pad] = frames == framesAt (savedFrames, hostRate) && sound->sampleRate == hostRate;
                    defaultSounds += frames == framesAt (defaultFrames, hostRate) ? 1 : 0;
                    ++total;
                }
            }
        }

        bool allSaved() const
        {
            return std::all_of (saved.begin(), saved.end(), [] (bool s)
                                { return s; });
        }
    };
};
