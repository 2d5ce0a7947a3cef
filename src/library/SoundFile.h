#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace library
{

// Sample rates a sound file may claim; headers outside this range are not
// trusted.
inline constexpr double lowestSampleRate = 1.0;
inline constexpr double highestSampleRate = 768000.0;

// Opens a pack's sound file for reading with the reader of the format its
// first bytes announce (RIFF/RF64/BW64 WAVE, FORM AIFF/AIFC, fLaC, OggS),
// whatever its extension says; a file that starts like none of them, or is
// shorter than 12 bytes, is refused without a reader looking at it. Only
// regular files are opened (a FIFO named like a sound would block the
// reading thread for good), and a reader whose header claims no channels or
// more than 64, samples of more than 64 bits, a negative length or a sample
// rate outside the trusted range is refused. WAV and AIFF readers see only
// the chunks that describe and hold the audio (SoundChunks.h), so a file cut
// short or with sizes that lie opens in time bounded by its size, and one
// whose metadata alone is damaged plays.
//
// Opened on a juce::Thread, the file reads as if it had ended once that
// thread is asked to exit, so neither opening nor reading outlasts its stop;
// keep the reader on that thread. Callers check for the exit themselves: a
// stopped read leaves zeros.
std::unique_ptr<juce::AudioFormatReader> openSoundFile (juce::AudioFormatManager& formats, const juce::File& file);

} // namespace library
