#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <initializer_list>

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

// Writes with JUCE's WAV or AIFF writer, chosen by the file's extension.
bool writeAudioFile (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample = 24);

// Empty files below `folder`, with the folders they need; an empty path or
// one ending in "/" makes a folder. A path that cannot be made throws
// (the running test fails). Pack discovery and reading go by names alone, so empty files
// make a pack for them.
void makeFiles (const juce::File& folder, const juce::StringArray& relativePaths);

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

    // Writes a real audio file below the root; the extension picks the format.
    juce::File writeAudio (const juce::String& relativePath, const AudioSpec& audioSpec = {}) const;

private:
    juce::File folder;
};

} // namespace fixtures
