#pragma once

#include "Pack.h"
#include "StopBeforeExit.h"

#include <atomic>
#include <map>
#include <optional>

namespace library
{

// How a sound's first 0.3 s measures: brightness is the energy of its
// sample-to-sample differences over its energy, crest the peak of its first
// 50 ms over its RMS.
struct Character
{
    float brightness = 0.0f;
    float crest = 0.0f;
};

Character measureCharacter (const float* samples, int numSamples, double sampleRate);

// Softness scores from 0 to 1 within each category: 1 for the darkest sound
// with the softest attack. Pairs of (id, character) in measuring order.
std::map<juce::String, float> rankCategory (const std::vector<std::pair<juce::String, Character>>& measured);

// Measures every sound of the playing pack once per pack change on the
// "ZVR-1 character" thread and publishes all scores at once. Readers see
// either no scores or the complete scores of the current pack.
class PackCharacter : private juce::Thread
{
public:
    explicit PackCharacter (const Pack& pack);
    ~PackCharacter() override;

    // Starts the analysis unless it runs or has finished.
    void start();

    // Drops the scores and analyses the pack again (after a pack change).
    void restart();

    // The published score of a sound, or nothing.
    std::optional<float> softnessOf (const juce::String& soundId) const;

    bool isReady() const noexcept { return ready.load(); }

private:
    void run() override;

    // First, so the thread is stopped before anything it uses goes at exit.
    StopBeforeExit stopBeforeExit { *this };

    const Pack& pack;
    juce::CriticalSection lock;
    std::map<juce::String, float> softness;
    std::atomic<bool> ready { false };
};

} // namespace library
