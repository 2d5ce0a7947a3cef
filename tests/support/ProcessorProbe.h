#pragma once

#include <processor/PluginProcessor.h>

#include <support/Patience.h>

#include <chrono>
#include <thread>

// What tests and benchmarks need to see of a processor's insides.
struct ProcessorProbe
{
    static juce::AudioProcessorValueTreeState& parameters (PluginProcessor& p) { return p.parameters; }
    static library::Pack& pack (PluginProcessor& p) { return p.pack; }
    static kit::KitModel& model (PluginProcessor& p) { return p.model; }
    static kit::KitLoader& loader (PluginProcessor& p) { return p.loader; }
    static PadActivity& activity (PluginProcessor& p) { return p.activity; }
    static SoundMailbox& mailbox (PluginProcessor& p) { return p.mailbox; }
    static bool hostPlaying (const PluginProcessor& p) { return p.hostPlaying.load(); }

    static bool takeAwaitingKit (PluginProcessor& p)
    {
        const juce::ScopedLock sl (p.packChangeLock);
        return p.takeAwaitingKit();
    }

    // A deep copy; invalid when no kit waits.
    static juce::ValueTree awaitingKit (PluginProcessor& p)
    {
        const juce::ScopedLock sl (p.awaitingKitLock);
        return p.awaitingKit.createCopy();
    }

    // As a host state leaves it: waiting in place of the kit that plays.
    static void setAwaitingKit (PluginProcessor& p, const juce::ValueTree& kitTree)
    {
        const auto standIn = p.model.getGeneration();
        const juce::ScopedLock sl (p.awaitingKitLock);
        p.awaitingKit = kitTree.createCopy();
        p.awaitingKitGeneration = standIn;
    }

    static void onAwaitingKitHandOver (PluginProcessor& p, std::function<void()> hook) { p.onAwaitingKitHandOver = std::move (hook); }

    static const std::map<juce::String, int>& soundCountCache (const PluginProcessor& p) { return p.soundCountCache; }
    static bool findVol8Folder (PluginProcessor& p) { return p.findVol8Folder(); }
    static juce::StringArray addPacksFolder (PluginProcessor& p, const juce::File& folder) { return p.addPacksFolder (folder); }

    static std::function<float (const juce::String&)> score (PluginProcessor& p)
    {
        const juce::ScopedLock sl (p.model.lock);
        return p.model.score;
    }

    // Writes a parameter's raw value as the host's automation would leave it.
    static void setRaw (PluginProcessor& p, const juce::String& id, float value)
    {
        p.parameters.getRawParameterValue (id)->store (value);
    }

    // True once every pad with a sound has been through the loader at the
    // prepared rate. The sounds sit in the mailbox until the next block.
    static bool waitUntilLoaded (PluginProcessor& p, int timeoutMs = fixtures::patientWaitMs)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (juce::Time::getMillisecondCounter() < deadline)
        {
            const auto kit = p.model.currentKit();
            bool loaded = true;

            for (int pad = 0; pad < kit::numPads && loaded; ++pad)
                loaded = kit.sounds[(size_t) pad].isEmpty() || p.loader.missing[(size_t) pad].load()
                         || ! p.loader.getOverview (pad).peaks.empty();

            if (loaded)
            {
                // The overview is published just before the sound is delivered.
                std::this_thread::sleep_for (std::chrono::milliseconds (50));
                return true;
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }

        return false;
    }
};
