#include "SoundDecoder.h"

#include "KitLoader.h"

#include <library/SoundFile.h>

#include <cmath>
#include <limits>

namespace kit
{
namespace
{
constexpr int framesPerRead = 1 << 16;
} // namespace

void makePlayable (juce::AudioBuffer<float>& audio, int start, int count) noexcept
{
    constexpr auto bound = KitLoader::largestSample;
    constexpr auto smallestNormal = std::numeric_limits<float>::min();

    // Subnormals become silence too: the audio thread may copy a sound's
    // samples straight to an output, where no flush-to-zero mode touches them.
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
    {
        auto* x = audio.getWritePointer (channel, start);

        for (int i = 0; i < count; ++i)
            x[i] = std::isfinite (x[i]) && std::abs (x[i]) >= smallestNormal ? juce::jlimit (-bound, bound, x[i]) : 0.0f;
    }
}

DecodedSound decodeSound (const juce::File& file, juce::AudioBuffer<float>& audio, const std::function<bool()>& shouldExit)
{
    const DecodedSound stopped { DecodedSound::Outcome::stopped, 0.0 };

    // A stop request also makes the file read as if it had ended: what
    // failed then says nothing about the sound.
    const auto unreadable = [&shouldExit, &stopped]
    { return shouldExit() ? stopped : DecodedSound {}; };

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const auto reader = library::openSoundFile (formats, file);

    if (reader == nullptr)
        return unreadable();

    const auto most = reader->framesWithin (KitLoader::longestSeconds);

    if (most < 1)
        return unreadable();

    // A length checked against the file gets its storage at once; a
    // compressed stream's storage grows with what it decodes.
    const auto channels = (int) juce::jmin (reader->numChannels, 2u);
    auto capacity = reader->lengthIsExact() ? most : juce::jmin (most, (juce::int64) framesPerRead);
    audio.setSize (channels, (int) capacity, false, false, true);
    juce::int64 frames = 0;

    while (frames < most)
    {
        if (shouldExit())
            return stopped;

        const auto count = (int) juce::jmin ((juce::int64) framesPerRead, most - frames);

        if (frames + count > capacity)
        {
            capacity = juce::jmin (most, juce::jmax (2 * capacity, frames + count));
            audio.setSize (channels, (int) capacity, true, false, true);
        }

        if (! reader->read (&audio, (int) frames, count, frames, true, channels == 2))
            return unreadable();

        // Before anything computes with them: a NaN would spread through the
        // resampler and a value near the float limit overflow in it.
        makePlayable (audio, (int) frames, count);
        frames += count;

        // A compressed stream ends where its decoder found the end of its
        // data; what was read past it is silence that is not the sound's.
        if (const auto held = reader->framesHeld(); held.has_value() && *held <= frames)
        {
            frames = juce::jmax ((juce::int64) 0, *held);
            break;
        }
    }

    if (shouldExit())
        return stopped;

    if (frames < 1)
        return unreadable();

    if (frames < audio.getNumSamples())
        audio.setSize (channels, (int) frames, true, false, false);

    return { DecodedSound::Outcome::sound, reader->sampleRate };
}

} // namespace kit
