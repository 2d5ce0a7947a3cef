#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace library
{

// Sample rates a sound file may claim; headers outside this range are not
// trusted.
inline constexpr double lowestSampleRate = 1.0;
inline constexpr double highestSampleRate = 768000.0;

// Opens a pack's sound file for reading, by its data when its extension
// names another format. Only regular files are opened (a
// FIFO named like a sound would block the reading thread for good), and a
// reader whose header claims no channels, a negative length or a sample rate
// outside the trusted range is refused.
std::unique_ptr<juce::AudioFormatReader> openSoundFile (juce::AudioFormatManager& formats, const juce::File& file);

} // namespace library
