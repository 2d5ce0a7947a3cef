#pragma once

#include <kit/Sound.h>
#include <kit/SoundMailbox.h>
#include <processor/PadActivity.h>

#include <array>
#include <memory>

namespace dsp
{

// Adds `count` source frames from sourceStart to the main output and, when
// given, the pad output, from `start`, under a gain going linearly from
// startGain towards endGain: for each output channel the samples of the
// framework's AudioBuffer::addFromWithRamp, with the gain steps taken once
// for all of them.
void mixWithRamp (const juce::AudioBuffer<float>& source,
                  int sourceStart,
                  juce::AudioBuffer<float>& main,
                  juce::AudioBuffer<float>* pad,
                  int start,
                  int count,
                  float startGain,
                  float endGain) noexcept;

// The real-time one-shot player behind the 32 pads.
//
// Everything runs on the audio thread except prepare() and destruction, which
// the host thread runs while no block is processed. Nothing on the audio
// thread locks, allocates or frees: sounds arrive through the mailbox, move
// between a slot's places, and leave through the mailbox's retire ring.
//
// Per block, in this order: setPad for every pad, pickUpSounds, beginBlock,
// trigger/fadeAll/render as the block's events come, finishBlock.
class PadPlayer
{
public:
    static constexpr int numPads = 32;
    static constexpr int voicesPerPad = 3;
    static constexpr int retiredPerPad = 4;

    struct Voice
    {
        // Owned by the same slot, as its sound or one of its retired ones;
        // null means the voice is free.
        const Sound* sound = nullptr;
        int position = 0;
        float gain = 0.0f;
        int fadeRemaining = 0;
        bool fading = false;
    };

    // The pad gain across one block: from at sample 0, to at sample length.
    struct GainRamp
    {
        float from = 1.0f;
        float to = 1.0f;
        int length = 1;
    };

    PadPlayer (SoundMailbox& mailbox, PadActivity& activity);
    ~PadPlayer();

    PadPlayer (const PadPlayer&) = delete;
    PadPlayer& operator= (const PadPlayer&) = delete;

    // Host thread, no block running: stops every voice at once, frees the
    // replaced sounds and any sound rendered for another rate.
    void prepare (double sampleRate);

    // A non-finite gain is silence.
    void setPad (int pad, float gain, int chokeGroup) noexcept;

    void pickUpSounds() noexcept;
    void beginBlock (int numSamples) noexcept;
    void trigger (int pad, float gain) noexcept;
    void fadeAll() noexcept;

    // Renders block samples start to start + count. padOutputs must be given;
    // a null entry sends that pad to the main output only.
    void render (juce::AudioBuffer<float>& main,
                 const std::array<juce::AudioBuffer<float>*, numPads>* padOutputs,
                 int start,
                 int count) noexcept;

    void render (Voice& voice,
                 const GainRamp& ramp,
                 juce::AudioBuffer<float>& main,
                 juce::AudioBuffer<float>* pad,
                 int start,
                 int count) const noexcept;

    void finishBlock() noexcept;

    // True when a voice of the pad played during the block begun last; a
    // pad that did not left its pad output as it was.
    bool soundedThisBlock (int pad) const noexcept;

    int getFadeSamples() const noexcept { return fadeSamples; }
    int getRampSamples() const noexcept { return rampSamples; }

    // For inspection; out-of-range indexes give a free voice.
    const Voice& getVoice (int pad, int index) const noexcept;

private:
    struct Slot
    {
        std::unique_ptr<Sound> sound;
        std::array<Voice, voicesPerPad> voices {};
        std::array<Sound*, retiredPerPad> retired {};
        int chokeGroup = 0;
        float currentGain = 1.0f;
        float targetGain = 1.0f;
        GainRamp ramp;
        bool sounded = false; // this block

        bool isPlaying (const Sound* s) const noexcept;
    };

    void startFade (Voice& voice) const noexcept;

    // Every sounding voice of the slot that is not fading yet starts to.
    void fadeOut (Slot& slot) const noexcept;
    bool playsAtOurRate (const Sound& sound) const noexcept;

    SoundMailbox& mailbox;
    PadActivity& activity;
    std::array<Slot, numPads> slots;
    double sampleRate = 0.0;
    int fadeSamples = 1;
    int rampSamples = 1;
};

} // namespace dsp
