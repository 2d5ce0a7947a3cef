#pragma once

#include "Kit.h"
#include "SoundMailbox.h"

#include <dsp/SoftRender.h>
#include <library/Pack.h>
#include <library/StopBeforeExit.h>

#include <array>
#include <atomic>
#include <vector>

namespace kit
{

// Turns the wanted kit into playable sounds on the "ZVR-1 loader" thread:
// decodes at most 60 s of each changed pad's file, resamples it to the host
// rate, makes it stereo, fades its end, soft-renders it and hands it to the
// audio thread through the mailbox. Everything slow happens here, never on
// the audio thread; sounds the audio thread retires are deleted here too.
//
// Threads: setWanted, setSampleRate, setSoftLevel and reloadAll come from the
// message thread (the kit model calls setWanted with its own lock held, so
// the model's lock is always taken before this one). getOverview and
// `missing` are read by the editor. Only the loader thread loads.
//
// A pass loads the pads whose sound, rate or recipe differs from what they
// were last given, in pad order. Another kit, another rate or a reload
// request ends a pass under way between two pads, and the next pass starts
// with what is wanted now: a project whose host state arrives while the
// default kit loads gets its own sounds first, and pads already given a
// sound that is still wanted keep it.
class KitLoader : private juce::Thread
{
public:
    // A pad's waveform: 200 peaks from 0 to 1, or none.
    struct Overview
    {
        std::vector<float> peaks;
        double seconds = 0.0;
    };

    static constexpr int overviewPeaks = 200;
    static constexpr double longestSeconds = 60.0;

    // Delivered samples are finite, never subnormal, and within
    // +-largestSample: far above any real recording, low enough that no sum
    // of voices can overflow.
    static constexpr float largestSample = 64.0f;

    KitLoader (const library::Pack& pack, SoundMailbox& mailbox);
    ~KitLoader() override;

    void setWanted (const Kit& kit);

    // A rate other than the stored one reloads every pad at the next pass.
    void setSampleRate (double hz);

    // The soft level parameter's raw value; read on every pass.
    void setSoftLevel (const std::atomic<float>* rawValue);

    // Loads every pad again at the next pass (after a pack change).
    void reloadAll();

    Overview getOverview (int pad) const;

    // A pad that has a sound id but no readable sound.
    std::array<std::atomic<bool>, numPads> missing {};

private:
    void run() override;

    dsp::SoftRecipe currentRecipe() const;

    // Loader thread only.
    bool needsLoad (int pad, const juce::String& soundId, double rate, const dsp::SoftRecipe& passRecipe) const;
    bool isUpToDate (const Kit& kit, double rate, const dsp::SoftRecipe& passRecipe) const;

    // Loads one pad and delivers its sound. Returns false when the thread was
    // asked to stop before the pad was finished; nothing is delivered then.
    bool loadPad (int pad, const juce::String& soundId, double rate, int fadeLength, const dsp::SoftRender& render);

    // First, so the thread is stopped before anything it uses goes at exit.
    library::StopBeforeExit stopBeforeExit { *this };

    const library::Pack& pack;
    SoundMailbox& mailbox;

    juce::CriticalSection lock;
    Kit wanted;
    double sampleRate = 0.0;
    const dsp::SoftRecipe recipe = dsp::softRecipes::off;
    bool reloadRequested = false;
    std::atomic<const std::atomic<float>*> softLevel { nullptr };

    // Moves on, under `lock`, with every change that ends a pass under way:
    // another kit, another rate, a reload request.
    std::atomic<juce::uint32> changes { 0 };

    // Loader thread only: what each pad was last given. A pass that ends
    // early leaves the pads it did not reach as they were.
    struct Delivered
    {
        juce::String soundId;
        double sampleRate = 0.0;
        dsp::SoftRecipe recipe = dsp::softRecipes::off;
        bool reloadRequested = false;
    };

    std::array<Delivered, numPads> delivered;

    mutable juce::CriticalSection overviewLock;
    std::array<Overview, numPads> overviews;

    std::atomic<bool> settled { false };
};

} // namespace kit
