#pragma once

#include "CompressedSound.h"
#include "SoundHeader.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <optional>

namespace library
{

// A pack's sound file opened for reading. Whatever the format's reader does
// with a damaged file, every frame asked of this reader is written: frames
// the file does not hold read as silence, never as what the destination held
// before.
class SoundReader final : public juce::AudioFormatReader
{
public:
    // A WAV or AIFF file's reader, given a header checked against the file.
    explicit SoundReader (std::unique_ptr<juce::AudioFormatReader> reader);

    // A compressed stream's reader; an Ogg stream's file, whose last page
    // states the stream's length.
    explicit SoundReader (std::unique_ptr<CompressedStreamReader> reader, const juce::File& oggFile = {});

    ~SoundReader() override;

    // True when the length is the number of whole frames the file holds
    // (WAV and AIFF). A compressed stream's length is only what its header
    // states, if anything: its end is found by decoding it.
    bool lengthIsExact() const noexcept { return compressed == nullptr; }

    // The frames to read for at most `seconds` of the sound: a WAV or AIFF
    // file's whole frames up to that; all of that time for a compressed
    // stream, whose end is known once a read has come to it (framesHeld).
    juce::int64 framesWithin (double seconds) const noexcept;

    // The frames the file holds: a WAV or AIFF file's from the start, a
    // compressed stream's once a read has come to the end of its data.
    std::optional<juce::int64> framesHeld() const noexcept;

    // What the file states of its length in frames: a WAV or AIFF file's
    // whole frames; for a compressed stream only a hint that decoding
    // confirms or not, its STREAMINFO total (FLAC) or the granule position
    // of its last page (Ogg Vorbis, read from the end of the file when
    // asked); 0 when it states none.
    juce::int64 framesStated() const;

    bool readSamples (int* const* destSamples, int numDestChannels, int startOffsetInDestBuffer, juce::int64 startSampleInFile, int numSamples) override;

private:
    std::unique_ptr<juce::AudioFormatReader> reader;
    CompressedStreamReader* compressed = nullptr; // the same reader, for a compressed stream
    juce::File oggFile;
};

// Opens a pack's sound file with the reader of the format its first bytes
// announce (RIFF/RF64/BW64 WAVE, FORM AIFF/AIFC, fLaC or an ID3v2 tag,
// OggS), whatever its extension says; a file that starts like none of them,
// or is shorter than 12 bytes, is refused without a reader looking at it. Only regular files
// are opened (a FIFO named like a sound would block the reading thread for
// good).
//
// A WAV or AIFF file's header is read and checked here (SoundHeader.h) and
// its reader sees only a header written from that check and the audio: it
// reads exactly the whole frames the file holds, and a header a reader could
// not take safely is refused. A FLAC or Ogg Vorbis stream is decoded by a
// reader of our own (CompressedSound.h), after a FLAC stream's metadata is
// checked. Any reader whose header claims no channels or more than 64,
// samples of more than 64 bits or a sample rate outside the trusted range is
// refused.
//
// Opened on a juce::Thread, the file reads as if it had ended once that
// thread is asked to exit, so neither opening nor reading outlasts its stop;
// keep the reader on that thread. Callers check for the exit themselves: a
// stopped read leaves silence.
std::unique_ptr<SoundReader> openSoundFile (juce::AudioFormatManager& formats, const juce::File& file);

} // namespace library
