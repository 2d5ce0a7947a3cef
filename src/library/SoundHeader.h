#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

namespace library
{

// Sample rates a sound file may claim; headers outside this range are not
// trusted.
inline constexpr double lowestSampleRate = 1.0;
inline constexpr double highestSampleRate = 768000.0;

// JUCE's WAV and AIFF readers read through a buffer of 5760 bytes and loop
// for ever on a larger frame; at most 64 channels of at most 8 bytes keep
// every frame within 512.
inline constexpr unsigned int mostChannels = 64;

// What a WAV (RIFF, RF64, BW64) or AIFF/AIFF-C file's header says of its
// audio, checked against the file itself. JUCE's WAV and AIFF readers trust
// every number of a header: they divide by a frame size that can be 0, loop
// on one that wraps, convert only some sample depths and leave the rest of
// their output unwritten, read an AIFF's rate and data start from wherever
// a cut-short file ends, and walk metadata chunks by sizes that lie. So the
// header is read here, once, and a reader only ever sees one written afresh
// from this record.
struct SoundLayout
{
    enum class Container
    {
        wav,
        aiff
    };

    Container container = Container::wav;
    int channels = 0; // 1 to 64
    int bytesPerSample = 0; // 1 to 4: the sample's bits rounded up to whole bytes
    bool floatingPoint = false; // 32-bit IEEE floats
    bool littleEndian = true; // AIFF's samples are big-endian, but for AIFF-C "sowt"
    juce::uint32 sampleRate = 0; // whole hertz, within the trusted range
    juce::int64 audioStart = 0; // where frame 0 lies in the file
    juce::int64 frames = 0; // the whole frames that lie in the file, as many as its header claims at most

    int bytesPerFrame() const noexcept { return channels * bytesPerSample; }
    bool operator== (const SoundLayout&) const;
};

// The layout of the sound in a file that starts like a WAV or AIFF file, or
// nothing when its header cannot be played safely: no format or no audio
// chunk, a format chunk cut short, a frame that disagrees with its channels
// and bits, a sample format the readers cannot convert (64-bit samples,
// compressed AIFF-C), more than 64 channels, a rate out of the trusted
// range, or more chunks before the audio than any sound file holds.
//
// Samples of 1 to 32 bits lie left-justified in whole bytes, so a depth of
// 12 or 20 bits reads as the 16 or 24 bits it is stored in. The walk stops
// once it has found the format and the audio (so padding or metadata after
// them is never visited), steps forward by at least 8 bytes, and goes no
// further than the file's end: its time is bounded by the file's size,
// whatever the sizes in it say.
std::optional<SoundLayout> readSoundLayout (juce::InputStream& file);

// `file`'s audio as `layout` places it, behind a header written afresh from
// the layout in the file's own container (WAV or AIFF-C): a reader given
// this stream reads the layout's frames and nothing else. A layout too large
// for a 32-bit header (over 2 GiB of audio) is cut to the frames that fit.
std::unique_ptr<juce::InputStream> withWrittenHeader (std::unique_ptr<juce::InputStream> file, const SoundLayout& layout);

} // namespace library
