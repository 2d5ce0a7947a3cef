#pragma once

#include "SoundHeader.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace library
{

// A pack's sound file opened for reading. Whatever the format's reader does
// with a damaged file, every frame asked of this reader is written: frames
// the file does not hold read as silence, never as what the destination held
// before.
class SoundReader final : public juce::AudioFormatReader
{
public:
    class EndWatch;

    SoundReader (std::unique_ptr<juce::AudioFormatReader> reader, EndWatch& end, bool lengthIsExact);
    ~SoundReader() override;

    // True when the length is the number of whole frames the file holds
    // (WAV and AIFF); a compressed stream's length is only what its header
    // claims.
    bool lengthIsExact() const noexcept { return exact; }

    // True once the reader has come to the end of the file's data, while it
    // opened or since: what a compressed stream claims beyond it reads as
    // silence. (Some readers look at the end while they open.)
    bool ranOutOfData() const noexcept;

    // How often the reader has gone to the file since it was opened: reads,
    // seeks and questions about its end. A compressed stream's reader that
    // gives frames without going to the file serves them from what it
    // decoded before, or, when they are silent, has stopped decoding.
    juce::uint64 fileAccesses() const noexcept;

    bool readSamples (int* const* destSamples, int numDestChannels, int startOffsetInDestBuffer, juce::int64 startSampleInFile, int numSamples) override;

private:
    std::unique_ptr<juce::AudioFormatReader> reader;
    EndWatch& end;
    bool exact;
};

// Opens a pack's sound file with the reader of the format its first bytes
// announce (RIFF/RF64/BW64 WAVE, FORM AIFF/AIFC, fLaC, OggS), whatever its
// extension says; a file that starts like none of them, or is shorter than
// 12 bytes, is refused without a reader looking at it. Only regular files
// are opened (a FIFO named like a sound would block the reading thread for
// good).
//
// A WAV or AIFF file's header is read and checked here (SoundHeader.h) and
// its reader sees only a header written from that check and the audio: it
// reads exactly the whole frames the file holds, and a header a reader could
// not take safely is refused. Any reader whose header claims no channels or
// more than 64, samples of more than 64 bits, a negative length or a sample
// rate outside the trusted range is refused.
//
// Opened on a juce::Thread, the file reads as if it had ended once that
// thread is asked to exit, so neither opening nor reading outlasts its stop;
// keep the reader on that thread. Callers check for the exit themselves: a
// stopped read leaves silence.
std::unique_ptr<SoundReader> openSoundFile (juce::AudioFormatManager& formats, const juce::File& file);

} // namespace library
