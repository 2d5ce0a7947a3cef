#include "SoundDecoder.h"

#include "KitLoader.h"

#include <library/SoundFile.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace kit
{
namespace
{
constexpr int framesPerRead = 1 << 16;

// A compressed stream's stated length gets its storage once the decode has
// confirmed this share of it (1 / n): a header that lies costs at most n
// times what the stream holds, and the frames decoded until then are copied
// once, an n-th of the storage.
constexpr juce::int64 confirmedShare = 16;

// Where a sound's frames go while it is decoded: into `audio` once its
// length is known or trusted (storage taken once), before that, and past a
// stated length that the stream outruns, into pieces of one read each,
// copied once into storage of exactly the frames held at the end.
class SoundStorage
{
public:
    SoundStorage (juce::AudioBuffer<float>& audioToFill, int channelCount)
        : audio (audioToFill)
        , channels (channelCount)
    {
    }

    juce::int64 reserved() const noexcept { return capacity; }

    // Storage for `frames` frames, holding the frames read so far; only
    // once, and only while no more than that has been read.
    void reserve (juce::int64 frames)
    {
        jassert (capacity == 0 && held() <= frames);
        audio.setSize (channels, (int) frames, false, false, true);
        capacity = frames;
        int at = 0;

        for (const auto& piece : pieces)
        {
            for (int channel = 0; channel < channels; ++channel)
                audio.copyFrom (channel, at, piece, channel, 0, piece.getNumSamples());

            at += piece.getNumSamples();
        }

        pieces.clear();
    }

    // Where the frames [first, first + count) go, and from which of its
    // frames: count never crosses the end of the storage.
    std::pair<juce::AudioBuffer<float>*, int> roomFor (juce::int64 first, int count)
    {
        if (first + count <= capacity)
            return { &audio, (int) first };

        jassert (first == held());
        pieces.emplace_back (channels, count);
        return { &pieces.back(), 0 };
    }

    // `audio` holds exactly the first `frames` frames.
    void finish (juce::int64 frames)
    {
        if (frames <= capacity)
        {
            pieces.clear();

            if (frames < capacity)
                audio.setSize (channels, (int) frames, true, false, false);

            return;
        }

        juce::AudioBuffer<float> exact (channels, (int) frames);
        auto at = juce::jmin (capacity, frames);

        for (int channel = 0; channel < channels && at > 0; ++channel)
            exact.copyFrom (channel, 0, audio, channel, 0, (int) at);

        for (const auto& piece : pieces)
        {
            const auto count = (int) juce::jmin ((juce::int64) piece.getNumSamples(), frames - at);

            for (int channel = 0; channel < channels && count > 0; ++channel)
                exact.copyFrom (channel, (int) at, piece, channel, 0, count);

            at += count;
        }

        audio = std::move (exact);
    }

private:
    juce::int64 held() const noexcept
    {
        auto frames = capacity;

        for (const auto& piece : pieces)
            frames += piece.getNumSamples();

        return frames;
    }

    juce::AudioBuffer<float>& audio;
    int channels;
    juce::int64 capacity = 0; // frames of `audio` taken; the pieces follow them
    std::vector<juce::AudioBuffer<float>> pieces;
};
} // namespace

void makePlayable (juce::AudioBuffer<float>& audio, int start, int count) noexcept
{
    constexpr auto bound = KitLoader::largestSample;
    constexpr auto smallestNormal = std::numeric_limits<float>::min();
    constexpr auto largestFinite = std::numeric_limits<float>::max();

    // Subnormals become silence too: the audio thread may copy a sound's
    // samples straight to an output, where no flush-to-zero mode touches them.
    // NaN fails both comparisons. Written without branches, so that the
    // compiler takes several samples at a time.
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
    {
        auto* x = audio.getWritePointer (channel, start);

        for (int i = 0; i < count; ++i)
        {
            const auto magnitude = std::abs (x[i]);
            const auto bounded = std::min (std::max (x[i], -bound), bound);
            x[i] = (magnitude >= smallestNormal) & (magnitude <= largestFinite) ? bounded : 0.0f;
        }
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

    // A length checked against the file gets its storage at once. A
    // compressed stream's stated length is a hint: it gets storage (never
    // more than the cap) once a share of it has decoded, or at once when it
    // is no more than one read.
    const auto channels = (int) juce::jmin (reader->numChannels, 2u);
    const auto stated = reader->lengthIsExact() ? most : juce::jlimit ((juce::int64) 0, most, reader->framesStated());
    const auto confirmedAt = reader->lengthIsExact() || stated <= framesPerRead ? 0 : (stated + confirmedShare - 1) / confirmedShare;
    SoundStorage storage (audio, channels);
    juce::int64 frames = 0;

    while (frames < most)
    {
        if (shouldExit())
            return stopped;

        if (stated > 0 && storage.reserved() == 0 && frames >= confirmedAt && frames < stated)
            storage.reserve (stated);

        // Reads end where the storage does and at the share that confirms a
        // stated length; at the stated end, one frame more finds whether
        // the data ends there.
        auto count = (int) juce::jmin ((juce::int64) framesPerRead, most - frames);

        if (frames < storage.reserved())
            count = (int) juce::jmin ((juce::int64) count, storage.reserved() - frames);
        else if (frames < confirmedAt)
            count = (int) juce::jmin ((juce::int64) count, confirmedAt - frames);
        else if (stated > 0 && frames == stated)
            count = 1;

        const auto [buffer, at] = storage.roomFor (frames, count);

        if (! reader->read (buffer, at, count, frames, true, channels == 2))
            return unreadable();

        // Before anything computes with them: a NaN would spread through the
        // resampler and a value near the float limit overflow in it.
        makePlayable (*buffer, at, count);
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

    storage.finish (frames);
    return { DecodedSound::Outcome::sound, reader->sampleRate };
}

} // namespace kit
