#include "SoundFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace library
{
namespace
{
// RIFF and AIFF files name their format in their first 12 bytes; FLAC and
// Ogg need only the first 4.
constexpr int signatureBytes = 12;

constexpr unsigned int mostBitsPerSample = 64;

// Header walks read a few bytes at a time: served from memory, a walk over a
// gigabyte of empty chunks takes seconds instead of minutes of system calls.
constexpr int bufferBytes = 1 << 16;

// The extension under which the basic formats register the format whose
// files start with these bytes; empty when they start like none of them.
juce::String extensionOfFormatStartingWith (const char (&head)[signatureBytes])
{
    const auto is = [&head] (int offset, const char* tag)
    { return std::memcmp (head + offset, tag, 4) == 0; };

    if ((is (0, "RIFF") || is (0, "RF64") || is (0, "BW64")) && is (8, "WAVE"))
        return ".wav";

    if (is (0, "FORM") && (is (8, "AIFF") || is (8, "AIFC")))
        return ".aiff";

    // Here an ID3v2 tag may only come before a FLAC stream.
    if (is (0, "fLaC") || std::memcmp (head, "ID3", 3) == 0)
        return ".flac";

    if (is (0, "OggS"))
        return ".ogg";

    return {};
}

// Reads as if the file had ended once the thread that opened it is asked to
// exit. Every reader stops at the end of its data, so neither a header walk
// nor a search through a huge file outlasts its thread's stop.
class StopAwareStream final : public juce::InputStream
{
public:
    StopAwareStream (std::unique_ptr<juce::InputStream> sourceToRead, const juce::Thread* threadThatReads)
        : source (std::move (sourceToRead))
        , thread (threadThatReads)
    {
    }

    juce::int64 getTotalLength() override { return source->getTotalLength(); }
    bool isExhausted() override { return stopRequested() || source->isExhausted(); }
    juce::int64 getPosition() override { return source->getPosition(); }
    bool setPosition (juce::int64 position) override { return source->setPosition (position); }

    int read (void* destination, int bytes) override
    {
        return stopRequested() ? 0 : source->read (destination, bytes);
    }

private:
    bool stopRequested() const { return thread != nullptr && thread->threadShouldExit(); }

    std::unique_ptr<juce::InputStream> source;
    const juce::Thread* thread;
};

// The granule position (the frames it states, as Vorbis counts them) of the
// page that ends the Ogg stream the file starts with, when that page lies
// whole within the longest page's length of the file's end; 0 when none
// does (a chain goes on with a long stream, a stream cut short has no last
// page).
juce::int64 lastOggGranule (const juce::File& file)
{
    // An Ogg page: a header of 27 bytes ("OggS", version 0, flags, the
    // granule position, the serial number, the page number, the CRC, the
    // number of lacing values), the lacing values, then the segments they
    // measure.
    constexpr int oggHeaderBytes = 27;
    constexpr int longestOggPage = oggHeaderBytes + 255 + 255 * 255;
    constexpr unsigned char oggLastPage = 4;

    juce::FileInputStream stream (file);
    unsigned char first[oggHeaderBytes] = {};

    if (! stream.openedOk() || stream.read (first, oggHeaderBytes) != oggHeaderBytes || std::memcmp (first, "OggS", 4) != 0)
        return 0;

    const auto serial = juce::ByteOrder::littleEndianInt (first + 14);
    const auto tailStart = juce::jmax ((juce::int64) 0, stream.getTotalLength() - longestOggPage);
    juce::HeapBlock<unsigned char> tail (longestOggPage);
    const auto size = stream.setPosition (tailStart) ? stream.read (tail, longestOggPage) : 0;

    for (auto at = size - oggHeaderBytes; at >= 0; --at)
    {
        const auto* page = tail + at;

        if (std::memcmp (page, "OggS", 4) != 0 || page[4] != 0 || (page[5] & oggLastPage) == 0
            || juce::ByteOrder::littleEndianInt (page + 14) != serial || at + oggHeaderBytes + page[26] > size)
            continue;

        auto end = at + oggHeaderBytes + page[26];

        for (int segment = 0; segment < page[26]; ++segment)
            end += page[oggHeaderBytes + segment];

        if (end <= size)
            return juce::jmax ((juce::int64) 0, (juce::int64) juce::ByteOrder::littleEndianInt64 (page + 6));
    }

    return 0;
}
} // namespace

SoundReader::SoundReader (std::unique_ptr<juce::AudioFormatReader> readerToWrap)
    : juce::AudioFormatReader (nullptr, readerToWrap->getFormatName())
    , reader (std::move (readerToWrap))
{
    sampleRate = reader->sampleRate;
    bitsPerSample = reader->bitsPerSample;
    lengthInSamples = reader->lengthInSamples;
    numChannels = reader->numChannels;
    usesFloatingPointData = reader->usesFloatingPointData;
}

SoundReader::SoundReader (std::unique_ptr<CompressedStreamReader> readerToWrap, const juce::File& oggFileToRead)
    : SoundReader (std::unique_ptr<juce::AudioFormatReader> (std::move (readerToWrap)))
{
    compressed = static_cast<CompressedStreamReader*> (reader.get());
    oggFile = oggFileToRead;
}

SoundReader::~SoundReader() = default;

juce::int64 SoundReader::framesWithin (double seconds) const noexcept
{
    const auto most = (juce::int64) (sampleRate * seconds);
    return lengthIsExact() ? juce::jmin (lengthInSamples, most) : most;
}

std::optional<juce::int64> SoundReader::framesHeld() const noexcept
{
    if (compressed != nullptr)
        return compressed->framesFound();

    return lengthInSamples;
}

juce::int64 SoundReader::framesStated() const
{
    return oggFile == juce::File() ? lengthInSamples : lastOggGranule (oggFile);
}

bool SoundReader::readSamples (int* const* destSamples, int numDestChannels, int startOffsetInDestBuffer, juce::int64 startSampleInFile, int numSamples)
{
    std::array<int*, mostChannels> channels {};
    const auto count = juce::jmin (numDestChannels, (int) channels.size());

    for (int channel = 0; channel < count; ++channel)
        channels[(size_t) channel] = destSamples[channel] != nullptr ? destSamples[channel] + startOffsetInDestBuffer : nullptr;

    // A compressed stream's reader writes every frame it is asked for, and
    // knows where its data ends, whatever its header stated.
    if (compressed != nullptr)
        return reader->read (channels.data(), count, startSampleInFile, numSamples, false);

    // A WAV or AIFF reader given a written header converts every frame it is
    // asked for within its length (and reads what the file no longer holds
    // as zeros); past its length, frames read as silence.
    const auto available = (int) juce::jlimit ((juce::int64) 0, (juce::int64) numSamples, lengthInSamples - startSampleInFile);

    for (int channel = 0; channel < numDestChannels; ++channel)
        if (destSamples[channel] != nullptr)
            std::fill_n (destSamples[channel] + startOffsetInDestBuffer + available, numSamples - available, 0);

    if (available == 0)
        return true;

    return reader->read (channels.data(), count, startSampleInFile, available, false);
}

std::unique_ptr<SoundReader> openSoundFile (juce::AudioFormatManager& formats, const juce::File& file)
{
    std::error_code error;

    if (file.getFullPathName().isEmpty()
        || ! std::filesystem::is_regular_file (std::filesystem::path (file.getFullPathName().toStdString()), error))
        return nullptr;

    auto fileStream = file.createInputStream();

    if (fileStream == nullptr)
        return nullptr;

    std::unique_ptr<juce::InputStream> stream = std::make_unique<juce::BufferedInputStream> (
        new StopAwareStream (std::move (fileStream), juce::Thread::getCurrentThread()),
        bufferBytes,
        true);

    // Packs hold files whose data is another format than their extension
    // says (AIFF data in a ".wav"), so the data picks the reader. Only the
    // reader of the format the file starts like gets it: given anything
    // else, the FLAC reader searches the whole file for a frame.
    char head[signatureBytes] = {};

    if (stream->read (head, signatureBytes) != signatureBytes || ! stream->setPosition (0))
        return nullptr;

    const auto extension = extensionOfFormatStartingWith (head);
    std::unique_ptr<SoundReader> reader;
    std::optional<SoundLayout> layout;

    if (extension == ".flac" || extension == ".ogg")
    {
        auto compressed = extension == ".flac" ? openFlacStream (std::move (stream)) : openVorbisStream (std::move (stream));

        if (compressed == nullptr)
            return nullptr;

        reader = std::make_unique<SoundReader> (std::move (compressed), extension == ".ogg" ? file : juce::File());
    }
    else if (auto* format = extension.isEmpty() ? nullptr : formats.findFormatForFileExtension (extension))
    {
        // A WAV or AIFF reader gets only a header written from what was
        // checked here, and the audio.
        layout = readSoundLayout (*stream);

        if (! layout.has_value())
            return nullptr;

        std::unique_ptr<juce::AudioFormatReader> plain (format->createReaderFor (withWrittenHeader (std::move (stream), *layout).release(), true));

        if (plain == nullptr)
            return nullptr;

        reader = std::make_unique<SoundReader> (std::move (plain));
    }
    else
    {
        return nullptr;
    }

    const auto rate = reader->sampleRate;

    if (! std::isfinite (rate) || rate < lowestSampleRate || rate > highestSampleRate
        || reader->numChannels == 0 || reader->numChannels > mostChannels
        || reader->bitsPerSample > mostBitsPerSample || reader->lengthInSamples < 0)
        return nullptr;

    // The reader took the written header as it was written.
    if (layout.has_value()
        && ((int) reader->numChannels != layout->channels || rate != (double) layout->sampleRate
            || (int) reader->bitsPerSample != 8 * layout->bytesPerSample || reader->lengthInSamples > layout->frames))
        return nullptr;

    return reader;
}

} // namespace library
