#pragma once

#include "EngineFixtures.h"

#include <dsp/PadPlayer.h>

#include <algorithm>
#include <optional>
#include <vector>

// Drives a pad player block by block the way block processing does: pad
// settings, pick-up, ramps, then events at their sample positions with the
// stretches between them rendered, then the end of the block.
struct PlayerRig
{
    struct Hit
    {
        int position;
        int pad;
        float velocity = 1.0f;
    };

    explicit PlayerRig (double rate = 44100.0)
        : sampleRate (rate)
    {
        player.prepare (rate);
        gains.fill (1.0f);
        chokeGroups.fill (0);
    }

    // Delivers a constant sound; the player installs it at its next block.
    Sound* deliver (int pad, float value, int length = 100000, std::optional<double> rate = {})
    {
        auto* sound = makeConstantSound (value, length, rate.value_or (sampleRate));
        mailbox.deliver (pad, sound);
        return sound;
    }

    // Adds an output buffer of its own for a pad.
    juce::AudioBuffer<float>& enablePadOutput (int pad)
    {
        padBuffers.emplace_back (std::make_unique<juce::AudioBuffer<float>>());
        padOutputs[(size_t) pad] = padBuffers.back().get();
        return *padBuffers.back();
    }

    // Runs one block and returns the main output's left channel.
    std::vector<float> block (int numSamples, std::vector<Hit> hits = {}, std::vector<int> fadeAllAt = {})
    {
        main.setSize (2, numSamples, false, false, true);
        main.clear();

        for (auto* pad : padOutputs)
            if (pad != nullptr)
            {
                pad->setSize (2, numSamples, false, false, true);
                pad->clear();
            }

        for (int p = 0; p < dsp::PadPlayer::numPads; ++p)
            player.setPad (p, gains[(size_t) p], chokeGroups[(size_t) p]);

        player.pickUpSounds();
        player.beginBlock (numSamples);

        struct Event
        {
            int position;
            int pad; // -1: fade all
            float velocity;
        };

        std::vector<Event> events;

        for (const auto& h : hits)
            events.push_back ({ h.position, h.pad, h.velocity });

        for (auto position : fadeAllAt)
            events.push_back ({ position, -1, 0.0f });

        std::stable_sort (events.begin(), events.end(), [] (const Event& a, const Event& b)
                          { return a.position < b.position; });

        int cursor = 0;

        for (const auto& e : events)
        {
            const auto position = std::clamp (e.position, cursor, numSamples);
            player.render (main, &padOutputs, cursor, position - cursor);
            cursor = position;

            if (e.pad < 0)
                player.fadeAll();
            else
                player.trigger (e.pad, e.velocity);
        }

        player.render (main, &padOutputs, cursor, numSamples - cursor);
        player.finishBlock();

        return { main.getReadPointer (0), main.getReadPointer (0) + numSamples };
    }

    // Left channel of several blocks of one size, back to back.
    std::vector<float> blocks (int count, int numSamples)
    {
        std::vector<float> out;

        for (int i = 0; i < count; ++i)
        {
            auto b = block (numSamples);
            out.insert (out.end(), b.begin(), b.end());
        }

        return out;
    }

    bool voiceIsFree (int pad, int voice) const { return player.getVoice (pad, voice).sound == nullptr; }

    double sampleRate;
    SoundMailbox mailbox;
    PadActivity activity;
    dsp::PadPlayer player { mailbox, activity };
    std::array<float, dsp::PadPlayer::numPads> gains {};
    std::array<int, dsp::PadPlayer::numPads> chokeGroups {};
    juce::AudioBuffer<float> main;
    std::array<juce::AudioBuffer<float>*, dsp::PadPlayer::numPads> padOutputs {};
    std::vector<std::unique_ptr<juce::AudioBuffer<float>>> padBuffers;
};
