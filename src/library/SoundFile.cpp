#include "SoundFile.h"

#include "SoundChunks.h"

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

// JUCE's WAV and AIFF readers read through a buffer of 5760 bytes and loop
// for ever on a frame larger than that (4096 channels of 32 bits, say, from
// a damaged channel count); these bounds keep a frame within 520 bytes.
constexpr unsigned int mostChannels = 64;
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

    if (is (0, "fLaC"))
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
} // namespace

std::unique_ptr<juce::AudioFormatReader> openSoundFile (juce::AudioFormatManager& formats, const juce::File& file)
{
    std::error_code error;

    if (file.getFullPathName().isEmpty()
        || ! std::filesystem::is_regular_file (std::filesystem::path (file.getFullPathName().toStdString()), error))
        return nullptr;

    auto fileStream = file.createInputStream();

    if (fileStream == nullptr)
        return nullptr;

    auto stream = std::make_unique<juce::BufferedInputStream> (new StopAwareStream (std::move (fileStream), juce::Thread::getCurrentThread()),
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
    auto* format = extension.isEmpty() ? nullptr : formats.findFormatForFileExtension (extension);

    if (format == nullptr)
        return nullptr;

    // The readers see only the chunks that carry the sound: their walks
    // through metadata trust its sizes (see SoundChunks.h).
    const auto skipped = chunksToSkip (*stream);

    if (! skipped.has_value() || ! stream->setPosition (0))
        return nullptr;

    std::unique_ptr<juce::AudioFormatReader> reader (format->createReaderFor (withChunksSkipped (std::move (stream), *skipped).release(), true));

    if (reader == nullptr)
        return nullptr;

    const auto rate = reader->sampleRate;

    if (! std::isfinite (rate) || rate < lowestSampleRate || rate > highestSampleRate
        || reader->numChannels == 0 || reader->numChannels > mostChannels
        || reader->bitsPerSample > mostBitsPerSample || reader->lengthInSamples < 0)
        return nullptr;

    return reader;
}

} // namespace library
