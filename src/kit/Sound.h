#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// One decoded pad sound, rendered for one sample rate. The loader creates it
// with new; from then on exactly one place owns it at a time (see
// SoundMailbox), and only the loader side ever deletes it.
struct Sound
{
    // Always two channels; an empty pad gets two channels of zero samples.
    juce::AudioBuffer<float> buffer;

    // The rate the samples were rendered for. The player plays a sound only
    // at exactly this rate.
    double sampleRate = 0.0;
};
