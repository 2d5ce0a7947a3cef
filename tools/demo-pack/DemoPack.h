#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <vector>

// Synthesised drum one-shots: the "ZVR-1 Starter Kit" that the app plays
// where none of the maker's packs is installed, and that tests read as a
// realistic pack.
namespace demo
{

inline constexpr const char* starterFolderName = "ZVR-1 Starter Kit";
inline constexpr double demoSampleRate = 44100.0;

// Every sound's peak, in dBFS. The headroom lets a kick, a snare and a hat
// that peak within a few milliseconds of each other, struck together at 0 dB
// as the app starts, stay below full scale, also resampled to 48 kHz.
inline constexpr float peakDb = -9.0f;

struct DemoSound
{
    const char* category; // the folder it is written to
    const char* name; // file name without extension
};

// Every sound of the starter kit, in the order they are written.
const std::vector<DemoSound>& starterSounds();

// Renders one sound as a stereo buffer at demoSampleRate. The same name
// always gives the same samples.
juce::AudioBuffer<float> render (const DemoSound& sound);

// Writes the starter kit below `parent` (as parent/"ZVR-1 Starter Kit") as
// 24-bit WAV files. Existing files of the same names are replaced; nothing
// else in the folder is touched. Returns the pack folder, or an empty file
// when a file could not be written.
juce::File writeStarterKit (const juce::File& parent);

} // namespace demo
