#include "CompressedSound.h"

#include "VorbisSetup.h"

#include <FLAC/stream_decoder.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

namespace library
{
namespace
{
// Real FLAC files hold a handful of metadata blocks; more than this is no
// sound (and a gigabyte of empty blocks would take seconds to walk).
constexpr int mostFlacBlocks = 1024;

constexpr int streamInfoBytes = 34;

constexpr int id3HeaderBytes = 10; // and as many in a footer

// A decoder that neither reads nor gives a frame this many times in a row
// has stopped, whatever it says.
constexpr int mostIdleDecodes = 1 << 16;

// Vorbis hands out what one packet decodes to; this only bounds a request.
constexpr int vorbisFramesPerDecode = 8192;

// The frames [from, from + count) of every channel a reader is asked for
// read as silence.
void clearFrames (int* const* destination, int channels, int from, int count)
{
    for (int channel = 0; channel < channels; ++channel)
        if (destination[channel] != nullptr)
            std::fill_n (destination[channel] + from, count, 0);
}

// ---------------------------------------------------------------------------

class FlacStreamReader final : public CompressedStreamReader
{
public:
    FlacStreamReader (std::unique_ptr<juce::InputStream> stream, const FlacStreamInfo& info)
        : CompressedStreamReader (std::move (stream), "FLAC file")
        , streamStart (info.start)
    {
        sampleRate = (double) info.sampleRate;
        numChannels = (unsigned int) info.channels;
        bitsPerSample = (unsigned int) info.bitsPerSample;
        lengthInSamples = (juce::int64) info.statedFrames;
    }

    ~FlacStreamReader() override { closeDecoder(); }

    // Opens the decoder and has it read the metadata; false when it cannot.
    bool openDecoder()
    {
        closeDecoder();

        // From "fLaC" on, as the metadata was checked: past an ID3v2 tag,
        // libFLAC would search for the stream by itself.
        if (! input->setPosition (streamStart))
            return false;

        decoder = FLAC__stream_decoder_new();

        if (decoder == nullptr)
            return false;

        if (FLAC__stream_decoder_init_stream (decoder, readBytes, nullptr, nullptr, nullptr, endOfBytes, writeFrame, nullptr, noteError, this)
            != FLAC__STREAM_DECODER_INIT_STATUS_OK)
            return false;

        return FLAC__stream_decoder_process_until_end_of_metadata (decoder)
               && FLAC__stream_decoder_get_state (decoder) == FLAC__STREAM_DECODER_SEARCH_FOR_FRAME_SYNC;
    }

private:
    bool decodeMore() override
    {
        decodedFrames = 0;

        for (int idle = 0; idle < mostIdleDecodes;)
        {
            bytesRead = 0;

            if (! FLAC__stream_decoder_process_single (decoder))
                return false;

            if (decodedFrames > 0)
                return true;

            // Searching for a frame or reading one: anything past that is
            // the end of the data or a decoder that cannot go on.
            if (FLAC__stream_decoder_get_state (decoder) > FLAC__STREAM_DECODER_READ_FRAME)
                return false;

            idle = bytesRead > 0 ? 0 : idle + 1;
        }

        return false;
    }

    bool decodeFromStart() override { return openDecoder(); }

    void closeDecoder()
    {
        if (decoder != nullptr)
            FLAC__stream_decoder_delete (decoder);

        decoder = nullptr;
    }

    static FLAC__StreamDecoderReadStatus readBytes (const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* self)
    {
        auto& reader = *static_cast<FlacStreamReader*> (self);
        const auto got = reader.input->read (buffer, (int) juce::jmin (*bytes, (size_t) INT_MAX));
        *bytes = got > 0 ? (size_t) got : 0;
        reader.bytesRead += *bytes;
        return *bytes > 0 ? FLAC__STREAM_DECODER_READ_STATUS_CONTINUE : FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
    }

    static FLAC__bool endOfBytes (const FLAC__StreamDecoder*, void* self)
    {
        return static_cast<FlacStreamReader*> (self)->input->isExhausted();
    }

    // A frame's own header gives its channels and depth; channels the
    // stream's header does not have are left out, channels the frame lacks
    // read as silence.
    static FLAC__StreamDecoderWriteStatus writeFrame (const FLAC__StreamDecoder*, const FLAC__Frame* frame, const FLAC__int32* const buffer[], void* self)
    {
        auto& reader = *static_cast<FlacStreamReader*> (self);
        const auto frames = (int) frame->header.blocksize;
        const auto channels = (int) reader.numChannels;
        const auto bits = juce::jlimit (1, 32, (int) frame->header.bits_per_sample);
        const auto scale = std::ldexp (1.0f, 1 - bits);
        auto* const* storage = reader.storageFor (frames);

        for (int channel = 0; channel < channels; ++channel)
        {
            auto* out = storage[channel];

            if (channel < (int) frame->header.channels && buffer[channel] != nullptr)
                for (int i = 0; i < frames; ++i)
                    out[i] = (float) buffer[channel][i] * scale;
            else
                std::fill_n (out, frames, 0.0f);
        }

        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    }

    // The decoder searches for the next frame after a damaged one by itself.
    static void noteError (const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

    const juce::int64 streamStart;
    FLAC__StreamDecoder* decoder = nullptr;
    size_t bytesRead = 0;
};

// ---------------------------------------------------------------------------

class VorbisStreamReader final : public CompressedStreamReader
{
public:
    explicit VorbisStreamReader (std::unique_ptr<juce::InputStream> stream)
        : CompressedStreamReader (std::move (stream), "Ogg-Vorbis file")
    {
        bitsPerSample = 32;
    }

    ~VorbisStreamReader() override { closeFile(); }

    // Reads the first stream's headers: its channels and rate; false when
    // no Vorbis stream starts the file.
    bool openFile()
    {
        closeFile();

        // No seek: the file is read in order, never from its end, and its
        // chain of streams is not looked for.
        const ov_callbacks callbacks { readItems, nullptr, nullptr, nullptr };

        // libvorbis builds what the setup header describes at the first
        // decode (codebooks partly on the stack, residue tables), after it
        // has read it all into memory: it is checked before libvorbis sees
        // it.
        if (! input->setPosition (0) || ! readVorbisSetup (*input).has_value() || ! input->setPosition (0))
            return false;

        firstLink.restart();

        if (ov_open_callbacks (this, &file, nullptr, 0, callbacks) != 0)
            return false;

        isOpen = true;
        const auto* info = ov_info (&file, -1);

        if (info == nullptr || info->channels < 1 || info->rate < 1)
            return false;

        if (numChannels == 0)
        {
            numChannels = (unsigned int) info->channels;
            sampleRate = (double) info->rate;
        }

        return (unsigned int) info->channels == numChannels && (double) info->rate == sampleRate;
    }

private:
    bool decodeMore() override
    {
        decodedFrames = 0;

        for (int idle = 0; idle < mostIdleDecodes;)
        {
            float** pcm = nullptr;
            int link = -1;
            const auto position = input->getPosition();
            const auto got = ov_read_float (&file, &pcm, vorbisFramesPerDecode, &link);

            if (got > 0)
            {
                // Read in order, the file's first stream is link 0; what
                // follows it is another stream of a chain, whose channels
                // may differ: the sound ends with the first.
                const auto* info = ov_info (&file, -1);

                if (link != 0 || pcm == nullptr || info == nullptr || (unsigned int) info->channels != numChannels)
                    return false;

                const auto frames = (int) got;
                auto* const* storage = storageFor (frames);

                for (int channel = 0; channel < (int) numChannels; ++channel)
                    std::copy_n (pcm[channel], frames, storage[channel]);

                return true;
            }

            // A hole (pages missing or damaged) is passed over; the end of
            // the file or anything else ends the sound.
            if (got != OV_HOLE)
                return false;

            idle = input->getPosition() != position ? 0 : idle + 1;
        }

        return false;
    }

    bool decodeFromStart() override { return openFile(); }

    void closeFile()
    {
        if (isOpen)
            ov_clear (&file);

        isOpen = false;
    }

    static size_t readItems (void* destination, size_t size, size_t count, void* self)
    {
        if (size == 0)
            return 0;

        return static_cast<VorbisStreamReader*> (self)->firstLink.read (destination, size * count) / size;
    }

    OggFirstLink firstLink { *input };
    OggVorbis_File file {};
    bool isOpen = false;
};

bool readBytesAt (juce::InputStream& stream, juce::int64 position, void* destination, int bytes)
{
    return stream.setPosition (position) && stream.read (destination, bytes) == bytes;
}

// Where a FLAC stream starts: at the file's start, or after an ID3v2 tag
// that some taggers put before "fLaC" (libFLAC and libsndfile pass over
// it). Nothing for a file that starts with "ID3" but no whole tag: a header
// of "ID3", two version bytes below 0xff, flags and a size in four 7-bit
// bytes, then the tag, then its footer ("3DI"...) when the flags say so.
// libFLAC skips the header and the size whatever the flags, so a tag whose
// flags claim a footer it lacks still has its stream right after it.
std::optional<juce::int64> flacStreamStart (juce::InputStream& stream, juce::int64 size)
{
    unsigned char header[id3HeaderBytes] = {};

    if (! readBytesAt (stream, 0, header, 3) || std::memcmp (header, "ID3", 3) != 0)
        return 0;

    if (! readBytesAt (stream, 0, header, id3HeaderBytes) || header[3] == 0xff || header[4] == 0xff)
        return std::nullopt;

    juce::int64 tagBytes = 0;

    for (int i = 6; i < id3HeaderBytes; ++i)
    {
        if (header[i] >= 0x80)
            return std::nullopt;

        tagBytes = (tagBytes << 7) | header[i];
    }

    auto start = id3HeaderBytes + tagBytes;
    unsigned char footer[3] = {};

    if ((header[5] & 0x10) != 0 && readBytesAt (stream, start, footer, 3) && std::memcmp (footer, "3DI", 3) == 0)
        start += id3HeaderBytes;

    if (start > size)
        return std::nullopt;

    return start;
}

juce::uint32 flacBlockLength (const unsigned char* header)
{
    return ((juce::uint32) header[1] << 16) | ((juce::uint32) header[2] << 8) | header[3];
}

FlacStreamInfo streamInfoFrom (const unsigned char* b)
{
    FlacStreamInfo info;
    info.sampleRate = ((juce::uint32) b[10] << 12) | ((juce::uint32) b[11] << 4) | ((juce::uint32) b[12] >> 4);
    info.channels = ((b[12] >> 1) & 7) + 1;
    info.bitsPerSample = (((b[12] & 1) << 4) | (b[13] >> 4)) + 1;
    info.statedFrames = ((juce::uint64) (b[13] & 0x0f) << 32) | juce::ByteOrder::bigEndianInt (b + 14);
    return info;
}
} // namespace

CompressedStreamReader::CompressedStreamReader (std::unique_ptr<juce::InputStream> stream, const juce::String& format)
    : juce::AudioFormatReader (stream.release(), format)
{
    usesFloatingPointData = true;
}

CompressedStreamReader::~CompressedStreamReader() = default;

bool CompressedStreamReader::readSamples (int* const* destSamples, int numDestChannels, int startOffsetInDestBuffer, juce::int64 startSampleInFile, int numSamples)
{
    auto start = startSampleInFile;
    auto offset = startOffsetInDestBuffer;
    auto remaining = numSamples;

    while (remaining > 0)
    {
        if (end.has_value() && start >= *end)
            break;

        if (start < decodedStart)
        {
            decodedStart = 0;
            decodedFrames = 0;
            end.reset();

            if (! decodeFromStart())
            {
                end = 0;
                clearFrames (destSamples, numDestChannels, offset, remaining);
                return false;
            }
        }

        if (start >= decodedStart + decodedFrames)
        {
            decodedStart += decodedFrames;
            decodedFrames = 0;

            // A block the read wants whole is decoded into its destination;
            // what fails to decode is left there for the clearing below.
            destination = { destSamples, numDestChannels, offset, start == decodedStart ? remaining : 0 };
            const auto decodedMore = decodeMore();
            const auto atDestination = std::exchange (blockAtDestination, false);
            destination = {};

            if (! decodedMore)
            {
                decodedFrames = 0;
                end = decodedStart;
            }
            else if (atDestination)
            {
                decodedStart += decodedFrames;
                start += decodedFrames;
                offset += decodedFrames;
                remaining -= decodedFrames;
                decodedFrames = 0;
            }

            continue;
        }

        const auto from = (int) (start - decodedStart);
        const auto count = juce::jmin (remaining, decodedFrames - from);

        for (int channel = 0; channel < numDestChannels; ++channel)
            if (destSamples[channel] != nullptr)
                std::memcpy (destSamples[channel] + offset, decoded.getReadPointer (channel, from), (size_t) count * sizeof (float));

        start += count;
        offset += count;
        remaining -= count;
    }

    clearFrames (destSamples, numDestChannels, offset, remaining);
    return true;
}

float* const* CompressedStreamReader::storageFor (int frames)
{
    const auto channels = (int) numChannels;
    blockAtDestination = frames <= destination.frames;
    decodedFrames = frames;
    decoded.setSize (channels, frames, false, false, true);
    blockChannels.resize ((size_t) channels);

    for (int channel = 0; channel < channels; ++channel)
    {
        auto* const target = blockAtDestination && channel < destination.channelCount ? destination.channels[channel] : nullptr;
        blockChannels[(size_t) channel] = target != nullptr ? reinterpret_cast<float*> (target) + destination.offset : decoded.getWritePointer (channel);
    }

    return blockChannels.data();
}

std::optional<FlacStreamInfo> readFlacStreamInfo (juce::InputStream& stream)
{
    const auto size = stream.getTotalLength();
    const auto start = size < 0 ? std::nullopt : flacStreamStart (stream, size);
    unsigned char header[4] = {};
    unsigned char info[streamInfoBytes] = {};

    // Positions from "fLaC" on.
    const auto readAt = [&stream, offset = start.value_or (0)] (juce::int64 position, void* destination, int bytes)
    { return readBytesAt (stream, offset + position, destination, bytes); };

    if (! start.has_value() || ! readAt (0, header, 4) || std::memcmp (header, "fLaC", 4) != 0)
        return std::nullopt;

    // STREAMINFO comes first, and only there.
    if (! readAt (4, header, 4) || (header[0] & 0x7f) != 0 || flacBlockLength (header) != streamInfoBytes || ! readAt (8, info, streamInfoBytes))
        return std::nullopt;

    auto result = streamInfoFrom (info);
    result.start = *start;

    if (result.sampleRate == 0 || result.bitsPerSample < 4)
        return std::nullopt;

    juce::int64 position = 8 + streamInfoBytes;

    for (int blocks = 1; (header[0] & 0x80) == 0; ++blocks)
    {
        if (blocks >= mostFlacBlocks || ! readAt (position, header, 4))
            return std::nullopt;

        const auto type = header[0] & 0x7f;

        // 127 marks no block; a second STREAMINFO is no stream.
        if (type == 0 || type == 127)
            return std::nullopt;

        position += 4 + (juce::int64) flacBlockLength (header);

        if (*start + position > size)
            return std::nullopt;
    }

    // The first frame's 14-bit sync code and its reserved 0 bit.
    unsigned char sync[2] = {};

    if (! readAt (position, sync, 2) || sync[0] != 0xff || (sync[1] & 0xfe) != 0xf8)
        return std::nullopt;

    return result;
}

std::unique_ptr<CompressedStreamReader> openFlacStream (std::unique_ptr<juce::InputStream> stream)
{
    const auto info = readFlacStreamInfo (*stream);

    if (! info.has_value())
        return nullptr;

    auto reader = std::make_unique<FlacStreamReader> (std::move (stream), *info);

    if (! reader->openDecoder())
        return nullptr;

    return reader;
}

std::unique_ptr<CompressedStreamReader> openVorbisStream (std::unique_ptr<juce::InputStream> stream)
{
    auto reader = std::make_unique<VorbisStreamReader> (std::move (stream));

    if (! reader->openFile())
        return nullptr;

    return reader;
}

} // namespace library
