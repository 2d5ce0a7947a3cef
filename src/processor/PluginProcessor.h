#pragma once

// Threads of the plug-in, and what each of them may touch.
//
// Host audio thread: processBlock and nothing else. It reads the parameters
//   through the cached raw-value pointers (padValues, driveValue) and the kit
//   model's choke groups, takes sounds from the mailbox and editor requests
//   from the pad activity block with atomic exchanges, counts hits, writes
//   hostPlaying and hands retired sounds back through the mailbox's ring. It
//   never locks, allocates or frees.
//
// Message thread (or whichever thread the host creates, prepares and destroys
//   the instance on): construction and destruction, prepareToPlay, state,
//   pack switches, every kit model change, and the editor with its
//   references to the parameters, pack, model, loader and pad activity.
//
// "ZVR-1 loader" (kit::KitLoader): reads the pack and the wanted kit under
//   the loader's lock, decodes, resamples and soft-renders sounds, delivers
//   them into the mailbox and frees the sounds the audio thread retired.
//
// "ZVR-1 character" (library::PackCharacter): reads the pack and publishes
//   softness scores under its own lock; the shuffle's score function reads
//   them from whichever thread shuffles.
//
// Locks, outermost first: packChangeLock, then awaitingKitLock, then the
// pack's own lock, which is innermost (nothing is locked while it is held).
// The parameter tree's lock (copyState, replaceState) and the kit model's
// lock are taken under packChangeLock or alone, never one inside the
// other; the model's lock is taken before the loader's lock. Setting a
// host state, saving one and switching packs each hold packChangeLock from
// start to end, so a save on any thread sees a state or a switch whole:
// parameters, kit, waiting kit and preset name all from before it or all
// from after. A musician's kit edit takes packChangeLock and
// awaitingKitLock (the model's onEdit) only after the model's lock is
// released. The loader's overview lock and the character's score lock are
// always taken alone. Every lock is re-entrant.
//
// Both worker threads are stopped (5 s at most each, in practice within
// milliseconds) by their owners' destructors, which run before the pack and
// the mailbox they use are destroyed.

#include "PadActivity.h"
#include "Parameters.h"

#include <dsp/BlockDelay.h>
#include <dsp/PadPlayer.h>
#include <dsp/SoftClipper.h>
#include <kit/KitLoader.h>
#include <kit/KitModel.h>
#include <kit/SoundMailbox.h>
#include <library/Pack.h>
#include <library/PackCharacter.h>
#include <library/PackDiscovery.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <vector>

// One pad's parameters as the audio thread reads them: pointers to the raw
// values inside the parameter tree, looked up once.
struct PadValues
{
    std::atomic<float>* level = nullptr; // dB, -60 to +6
    std::atomic<float>* mute = nullptr; // 0 or 1
    std::atomic<float>* solo = nullptr; // 0 or 1
};

// A pad level's gain, taken again only when the level changes (audio thread).
struct LevelGain
{
    float levelDb = std::numeric_limits<float>::quiet_NaN(); // none yet
    float gain = 0.0f;

    float gainFor (float level) noexcept
    {
        if (level != levelDb)
        {
            levelDb = level;
            gain = std::pow (10.0f, level * 0.05f);
        }

        return gain;
    }
};

class PluginProcessor : public juce::AudioProcessor
{
public:
    static constexpr int numPads = 32;

    // Scans packRoot as the Vol. 8 one-shots folder; quick and quiet with no
    // packs, no display and no home folder.
    explicit PluginProcessor (const juce::File& packRoot);
    ~PluginProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const juce::AudioProcessor::BusesLayout& layout) const override;

    // Pack selection. Message thread, or the host's thread for construction
    // and state; never the audio thread. A false result changes nothing.

    // Plays the pack whose folder this is (named like a pack, with sounds).
    bool playPack (const juce::File& folder);

    // Plays the Vol. 8 one-shots folder the musician chose, at or just under
    // `folder`, and remembers it; keeps the playing kit where it can. A kit
    // that waited for another pack waits no more.
    bool setPackFolder (const juce::File& folder);

    // Plays the installed pack with this id.
    bool playPackId (const juce::String& id);

    // The pack shelf: installed packs with sounds, the Vol. 8 row, then the
    // known packs that are not installed, in pack order.
    std::vector<library::PackChoice> getPackChoices() const;

private:
    // "Main", then one stereo output per pad named after it; no input.
    static BusesProperties makeBuses();

    // The starter pack, when one is installed under the default search roots,
    // replaces an empty playing pack. Nothing changes when there is none.
    void playStarterPackIfEmpty();

    // Installs the kit that waits for its pack when that pack now plays with
    // sounds; otherwise leaves it waiting. The caller holds packChangeLock.
    bool takeAwaitingKit();

    // After a switch: restarts the analysis, installs the waiting kit or the
    // pack's default kit and reloads every pad. The caller holds packChangeLock.
    void startNewPack();

    // Whether the musician chose a Vol. 8 folder or the app found it on its
    // own (the window's search, adding a folder of packs while nothing
    // plays): only a choice ends the wait of a kit saved for another pack.
    enum class Adoption
    {
        chosen,
        automatic
    };

    bool adoptVol8Folder (const juce::File& folder, Adoption adoption);

    // No kit waits any more; the state writer saves the playing kit.
    void dropAwaitingKit();

    // A kit that waits, waits in place of the kit the model holds now: an
    // edit of that kit ends the wait. The caller holds packChangeLock.
    void standInForAwaitingKit();

    // The musician changed the kit of that model generation: a kit that
    // waits in place of that kit waits no more. One that a host state left
    // waiting after the edit (in place of a newer kit) stays.
    void kitEdited (std::uint64_t editedGeneration);

    // Editor services beyond forwarding: see createEditor.
    bool findVol8Folder();
    juce::StringArray addPacksFolder (const juce::File& folder);

    float score (const juce::String& soundId, const std::atomic<float>* softLevel) const;

    // Member order is construction order; the workers (loader, character)
    // come after the pack and the mailbox they use, so they stop first.
    juce::AudioProcessorValueTreeState parameters;
    std::array<PadValues, numPads> padValues {};
    std::array<LevelGain, numPads> levelGains {};
    std::atomic<float>* driveValue = nullptr;
    std::atomic<bool> hostPlaying { false };
    SoundMailbox mailbox;
    PadActivity activity;
    dsp::PadPlayer player;
    dsp::SoftClipper clipper;
    juce::AudioBuffer<float> mainView;
    std::array<juce::AudioBuffer<float>, numPads> padViews;
    dsp::BlockDelay padDelay; // pad p on channels 2p and 2p + 1
    juce::CriticalSection packChangeLock;
    // Message thread only (pack shelf and the add-folder service).
    mutable std::map<juce::String, int> soundCountCache;
    library::Pack pack;
    kit::KitLoader loader;
    kit::KitModel model;
    library::PackCharacter character;
    // A host state's kit (with a sound) for a pack that does not play, saved
    // in place of the playing kit until its pack plays, the musician makes
    // another pack play, or changes the playing kit.
    juce::ValueTree awaitingKit;
    // The model generation of the kit that plays while awaitingKit waits.
    std::uint64_t awaitingKitGeneration = 0;
    juce::CriticalSection awaitingKitLock;
    // Called where the awaiting kit has left awaitingKit and is not yet in
    // the model, with packChangeLock held; empty but in tests, which look at
    // what another thread sees at that point.
    std::function<void()> onAwaitingKitHandOver;

    // Tests and benchmarks look inside through this.
    friend struct ProcessorProbe;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};
