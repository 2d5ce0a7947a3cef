#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <initializer_list>
#include <vector>

namespace fixtures
{

// A synthesised test signal. Every kind is deterministic: the same audioSpec
// always gives the same samples.
struct Signal
{
    enum class Kind
    {
        sine,
        noise, // white noise burst, seeded
        impulse, // one sample at the amplitude, then silence
        decay, // sine under an exponential decay, like a drum hit
        constant // every sample at the amplitude (exact expected outputs)
    };

    Kind kind = Kind::sine;
    float amplitude = 0.5f;
    float frequency = 440.0f; // sine and decay
    float decaySeconds = 0.15f; // time constant of the decay
    juce::int64 seed = 1; // noise
};

struct AudioSpec
{
    double sampleRate = 44100.0;
    int channels = 1;
    int lengthSamples = 4410;
    int bitsPerSample = 24;
    Signal signal;
};

juce::AudioBuffer<float> synthesise (const AudioSpec& audioSpec);

// Writes with JUCE's WAV, AIFF, FLAC or Ogg Vorbis writer, chosen by the
// file's extension (WAV for any other name).
bool writeAudioFile (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample = 24);

// Empty files below `folder`, with the folders they need; an empty path or
// one ending in "/" makes a folder. A path that cannot be made throws
// (the running test fails). Pack discovery and reading go by names alone, so empty files
// make a pack for them.
void makeFiles (const juce::File& folder, const juce::StringArray& relativePaths);

// Files of a gigabyte named like sounds that are none, as heads for
// TempFolder::writeSparse: zeros, a megabyte of noise before the zeros, and
// an AIFF header that claims the whole file over zeros. Readers that search
// such a file for something they know take seconds over it.
struct HugeNonSound
{
    const char* name;
    juce::MemoryBlock head;
};

inline constexpr juce::int64 hugeFileSize = (juce::int64) 1 << 30;

std::vector<HugeNonSound> hugeNonSounds();

// A fresh folder in the temp directory, removed with everything in it when
// the object goes.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();

    TempFolder (const TempFolder&) = delete;
    TempFolder& operator= (const TempFolder&) = delete;

    const juce::File& root() const { return folder; }
    juce::File operator[] (const juce::String& relativePath) const { return folder.getChildFile (relativePath); }

    // Creates a folder (and its parents) below the root.
    juce::File makeFolder (const juce::String& relativePath) const;

    // Creates empty files (and their folders) below the root. A path ending
    // in "/" makes an empty folder.
    void makeFiles (const juce::StringArray& relativePaths) const;
    void makeFiles (std::initializer_list<const char*> relativePaths) const;

    // A sparse file below the root: `head`, then zeros up to `size` bytes
    // that take no disk (a gigabyte costs nothing). Throws when it cannot be
    // made.
    juce::File writeSparse (const juce::String& relativePath, const juce::MemoryBlock& head, juce::int64 size) const;

    // Writes a real audio file below the root; the extension picks the format.
    juce::File writeAudio (const juce::String& relativePath, const AudioSpec& audioSpec = {}) const;

private:
    juce::File folder;
};

} // namespace fixtures
