#include "SoundFile.h"

#include <cmath>
#include <filesystem>

namespace library
{

std::unique_ptr<juce::AudioFormatReader> openSoundFile (juce::AudioFormatManager& formats, const juce::File& file)
{
    std::error_code error;

    if (file.getFullPathName().isEmpty()
        || ! std::filesystem::is_regular_file (std::filesystem::path (file.getFullPathName().toStdString()), error))
        return nullptr;

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    // The manager asks only the format the extension names; packs hold files
    // whose data is another format (AIFF data in a ".wav"), so every format
    // gets a try at the data.
    if (reader == nullptr)
        reader.reset (formats.createReaderFor (file.createInputStream()));

    if (reader == nullptr)
        return nullptr;

    const auto rate = reader->sampleRate;

    if (! std::isfinite (rate) || rate < lowestSampleRate || rate > highestSampleRate
        || reader->numChannels == 0 || reader->lengthInSamples < 0)
        return nullptr;

    return reader;
}

} // namespace library
