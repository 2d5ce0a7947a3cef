#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>

namespace kit
{

// What decoding a pad's sound file came to.
struct DecodedSound
{
    enum class Outcome
    {
        sound, // the audio holds it
        unreadable, // no sound: the file cannot be read
        stopped // the thread was asked to stop; nothing is known of the file
    };

    Outcome outcome = Outcome::unreadable;
    double sampleRate = 0.0; // the file's own, for a sound
};

// Decodes the first KitLoader::longestSeconds of `file`, its first one or
// two channels, into `audio`, which then holds exactly the frames the file
// holds: a WAV or AIFF file's whole frames, a compressed stream's frames up
// to the end of its data, whatever its header claims. No frame comes from
// what `audio` held before.
//
// The sound's storage is taken once, for the length the file states when
// that is known to hold: a WAV or AIFF file's at once, a compressed
// stream's (a hint, never more than the cap) at once when it is short and
// otherwise once the decode has confirmed a sixteenth of it; `audio`'s own
// storage serves where large enough. Frames decoded before that, or past a
// stated length, wait in pieces that are copied once into storage of
// exactly the sound's frames at the end. Samples are made playable as they
// are read. Checks `shouldExit` between reads of at most 65,536 frames.
DecodedSound decodeSound (const juce::File& file, juce::AudioBuffer<float>& audio, const std::function<bool()>& shouldExit);

// Sample values from files are not trusted: NaN, infinities and subnormals
// become silence and every other value is held within
// +-KitLoader::largestSample. For frames [start, start + count).
void makePlayable (juce::AudioBuffer<float>& audio, int start, int count) noexcept;

} // namespace kit
