/*
 * Reads a WAV (RIFF, RF64 or BW64) or AIFF/AIFC header by walking its top-level chunks for the
 * first format chunk and the first audio chunk, checks the format against fixed limits, and
 * records where the audio starts and how many whole frames the file holds. readSoundLayout checks
 * the 12-byte signature and hands it to walk, which parses the format chunk with wavFormat or
 * aiffFormat. withWrittenHeader then builds a canonical header of 44 (WAV) or 58 (AIFC) bytes from
 * that layout. WrittenHeaderStream serves that header followed by only the audio window of the
 * file, so a format reader never sees the file's own chunks.
 */
#include "SoundHeader.h"

#include <cstring>

namespace library
{
namespace
{
// Real sound files hold a handful of chunks before their audio; a list of
// more is no sound (and a gigabyte of 8-byte chunks would take seconds).
constexpr int mostChunks = 1024;

bool isType (const char* bytes, const char* type)
{
    return std::memcmp (bytes, type, 4) == 0;
}

// Reads exactly `size` bytes at `position`, or fails.
bool readAt (juce::InputStream& file, juce::int64 position, void* destination, int size)
{
    // Fails when the seek fails or fewer than `size` bytes arrive, so a truncated file is refused
    // rather than half-read.
    return file.setPosition (position) && file.read (destination, size) == size;
}

// Unsigned field readers for raw header bytes; callers guarantee the bytes are in bounds.
juce::uint16 le16 (const unsigned char* b) { return (juce::uint16) (b[0] | (b[1] << 8)); }
juce::uint32 le32 (const unsigned char* b) { return juce::ByteOrder::littleEndianInt (b); }
juce::uint64 le64 (const unsigned char* b) { return juce::ByteOrder::littleEndianInt64 (b); }
juce::uint16 be16 (const unsigned char* b) { return (juce::uint16) ((b[0] << 8) | b[1]); }
juce::uint32 be32 (const unsigned char* b) { return juce::ByteOrder::bigEndianInt (b); }

bool rateIsTrusted (juce::uint32 hz)
{
    return (double) hz >= lowestSampleRate && (double) hz <= highestSampleRate;
}

// The end of a container whose header gives `size` bytes after its first
// eight, held to the file: sizes near 2^64 neither wrap nor overflow.
juce::int64 containerEnd (juce::uint64 size, juce::int64 fileSize)
{
    // The unsigned comparison comes first so that a 64-bit size is never cast to a negative int64:
    // with fileSize 1000, a size of 0xFFFFFFFF gives 1000 and a size of 100 gives 108.
    return size >= (juce::uint64) fileSize ? fileSize : juce::jmin (fileSize, 8 + (juce::int64) size);
}

// The whole frames of `audioBytes` at `audioStart` that lie in the file.
juce::int64 wholeFrames (juce::uint64 audioBytes, juce::int64 audioStart, juce::int64 fileSize, int bytesPerFrame)
{
    // E.g. audioBytes 1000 at audioStart 44 in a 544-byte file: 500 bytes lie in the file, which
    // at 4 bytes per frame is 125 frames; a start past the end gives 0.
    const auto inFile = juce::jmax ((juce::int64) 0, fileSize - audioStart);
    const auto bytes = audioBytes >= (juce::uint64) inFile ? inFile : (juce::int64) audioBytes;
    return bytes / bytesPerFrame;
}

// What walk collects. Only the first format chunk and the first audio chunk count; any later ones
// are skipped like other chunks.
struct Found
{
    std::optional<SoundLayout> format; // all but where the audio is
    bool audio = false;
    juce::int64 audioStart = 0;
    juce::uint64 audioBytes = 0;
    std::optional<juce::uint64> claimedFrames; // AIFF's COMM says how many; WAV has only the data's size
};

// WAVE_FORMAT_EXTENSIBLE's sub-formats that hold plain samples.
bool isGuid (const unsigned char* b, juce::uint32 data1, juce::uint16 data2, juce::uint16 data3, const unsigned char (&data4)[8])
{
    // Compares a GUID stored as little-endian fields of 4, 2 and 2 bytes followed by 8 raw bytes.
    return le32 (b) == data1 && le16 (b + 4) == data2 && le16 (b + 6) == data3 && std::memcmp (b + 8, data4, 8) == 0;
}

// A WAV "fmt " chunk's body (its first 40 bytes at most) and its size.
std::optional<SoundLayout> wavFormat (const unsigned char* b, juce::uint32 size)
{
    // The plain PCM fields occupy the first 16 bytes.
    if (size < 16)
        return std::nullopt;

    const auto tag = le16 (b);
    const auto channels = (int) le16 (b + 2);
    const auto rate = le32 (b + 4);
    const auto blockAlign = (int) le16 (b + 12);
    auto bits = (int) le16 (b + 14);
    auto floatingPoint = tag == 3;

    // The extensible form needs 40 bytes. Its valid bits lie at offset 18 and its sub-format GUID
    // at 24; a float sub-format sets floatingPoint, one of the two integer ones keeps it false,
    // and any other is refused.
    if (tag == 0xfffe)
    {
        static const unsigned char common[8] = { 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };
        static const unsigned char ambisonic[8] = { 0x86, 0x44, 0xc8, 0xc1, 0xca, 0x00, 0x00, 0x00 };

        if (size < 40)
            return std::nullopt;

        const auto* guid = b + 24;
        floatingPoint = isGuid (guid, 3, 0, 0x10, common);

        if (! floatingPoint && ! isGuid (guid, 1, 0, 0x10, common) && ! isGuid (guid, 1, 0x0721, 0x11d3, ambisonic))
            return std::nullopt;

        // Here the bits are the container's; the valid bits, fewer, lie
        // left-justified in it.
        if (bits % 8 != 0 || (int) le16 (b + 18) > bits)
            return std::nullopt;
    }
    else if (tag != 1 && tag != 3)
    {
        return std::nullopt;
    }

    // Float data must be 32-bit. Integer widths round up to whole bytes, so 12 bits gives 2 bytes
    // per sample.
    if (channels < 1 || channels > (int) mostChannels || bits < 1 || bits > 32 || (floatingPoint && bits != 32) || ! rateIsTrusted (rate))
        return std::nullopt;

    SoundLayout layout;
    layout.container = SoundLayout::Container::wav;
    layout.channels = channels;
    layout.bytesPerSample = (bits + 7) / 8;
    layout.floatingPoint = floatingPoint;
    layout.littleEndian = true;
    layout.sampleRate = rate;

    // The frame the file lays out must be the one its channels and bits make.
    if (blockAlign != layout.bytesPerFrame())
        return std::nullopt;

    return layout;
}

// An AIFF "COMM" chunk's body: 18 bytes, and AIFF-C's compression type.
std::optional<SoundLayout> aiffFormat (const unsigned char* b, juce::uint32 size, Found& found)
{
    // COMM holds the channels at 0, the frame count at 2 (kept at the end as claimedFrames), the
    // bits at 6 and the rate at 8.
    const auto channels = (int) be16 (b);
    const auto bits = (int) be16 (b + 6);
    const auto* rate = b + 8; // 80-bit extended

    if (channels < 1 || channels > (int) mostChannels || bits < 1 || bits > 32)
        return std::nullopt;

    // The rate as the reader takes it: an exponent of 1 to 29, the
    // mantissa's top 32 bits shifted down to whole hertz.
    if (rate[0] != 0x40 || rate[1] > 0x1c)
        return std::nullopt;

    // E.g. 44100 Hz is stored with 0x0E in rate[1] and 0xAC440000 as the mantissa's top 32 bits;
    // shifting right by 30 - 14 = 16 gives 0xAC44, which is 44100. Capping rate[1] at 0x1c keeps
    // the shift at 2 or more.
    const auto hz = be32 (rate + 2) >> (30 - rate[1]);

    if (! rateIsTrusted (hz))
        return std::nullopt;

    SoundLayout layout;
    layout.container = SoundLayout::Container::aiff;
    layout.channels = channels;
    layout.bytesPerSample = (bits + 7) / 8;
    layout.littleEndian = false;
    layout.sampleRate = hz;

    // A longer COMM is AIFF-C's and must hold the four-character compression type. "sowt" marks
    // little-endian integers, "fl32" or "FL32" marks floats, "NONE" or "twos" marks big-endian
    // integers, and any other type is refused.
    if (size > 18)
    {
        const auto* type = reinterpret_cast<const char*> (b + 18);

        if (size < 22)
            return std::nullopt;

        if (isType (type, "sowt"))
            layout.littleEndian = true;
        else if (isType (type, "fl32") || isType (type, "FL32"))
            layout.floatingPoint = true;
        else if (! isType (type, "NONE") && ! isType (type, "twos"))
            return std::nullopt;

        if (layout.floatingPoint && bits != 32)
            return std::nullopt;
    }

    found.claimedFrames = be32 (b + 2);
    return layout;
}

// `head` is the signature already read. The walk starts after those 12 bytes and never goes past
// `end`, which is the container's end held to the file.
std::optional<SoundLayout> walk (juce::InputStream& file, const char (&head)[12])
{
    const auto fileSize = file.getTotalLength();
    const auto aiff = isType (head, "FORM");
    const auto rf64 = isType (head, "RF64") || isType (head, "BW64");
    const auto* sizeField = reinterpret_cast<const unsigned char*> (head + 4);

    juce::int64 position = 12;
    juce::int64 end = 0;
    juce::uint64 rf64AudioBytes = 0;

    if (rf64)
    {
        // The 64-bit sizes lie in a ds64 chunk that comes first.
        unsigned char ds64[36];

        // The 36 bytes read are the ds64 chunk header (8) and three 64-bit values: RIFF size, data
        // size and sample count. A body shorter than 28 cannot hold them.
        if (! readAt (file, 12, ds64, sizeof (ds64)) || ! isType (reinterpret_cast<const char*> (ds64), "ds64") || le32 (ds64 + 4) < 28)
            return std::nullopt;

        const auto size = le32 (ds64 + 4);
        end = containerEnd (le64 (ds64 + 8), fileSize);
        rf64AudioBytes = le64 (ds64 + 16);
        // Skips the ds64 chunk, padded to even: a size of 28 puts the next chunk at 48.
        position = 20 + (juce::int64) size + (size & 1);
    }
    else
    {
        end = containerEnd (aiff ? be32 (sizeField) : le32 (sizeField), fileSize);
    }

    Found found;

    // Ends once no whole 8-byte chunk header fits before `end`, or refuses the file at mostChunks.
    for (int count = 0; position + 8 <= end; ++count)
    {
        if (count == mostChunks)
            return std::nullopt;

        unsigned char header[8];

        if (! readAt (file, position, header, 8))
            return std::nullopt;

        const auto* type = reinterpret_cast<const char*> (header);
        const auto size = aiff ? be32 (header + 4) : le32 (header + 4);
        const auto body = position + 8;
        auto bytes = (juce::uint64) size;

        if (! found.format && isType (type, aiff ? "COMM" : "fmt "))
        {
            unsigned char format[40] = {};
            // AIFF reads 18 bytes, or 22 when a compression type follows. WAV reads the body up to
            // 40 bytes; a body under 16 bytes is refused before any read.
            const auto needed = aiff ? (size > 18 ? 22 : 18) : juce::jmin (40, (int) juce::jmin (size, 40u));

            if (size < (aiff ? 18u : 16u) || ! readAt (file, body, format, needed))
                return std::nullopt;

            found.format = aiff ? aiffFormat (format, size, found) : wavFormat (format, size);

            if (! found.format)
                return std::nullopt;
        }
        else if (! found.audio && isType (type, aiff ? "SSND" : "data"))
        {
            found.audio = true;

            if (aiff)
            {
                // An offset, a block size, then the samples from the offset on.
                unsigned char offsets[8];

                if (size < 8 || ! readAt (file, body, offsets, 8))
                    return std::nullopt;

                const auto offset = (juce::uint64) be32 (offsets);
                // E.g. an SSND size of 1008 with offset 0 gives 1000 audio bytes starting 8 bytes
                // into the body. An offset beyond the body leaves 0 bytes.
                found.audioStart = body + 8 + (juce::int64) offset;
                found.audioBytes = size - 8 > offset ? size - 8 - offset : 0;
            }
            else
            {
                // In RF64 the data chunk's own 32-bit size is replaced by the ds64 data size when
                // that is nonzero.
                if (rf64 && rf64AudioBytes > 0)
                    bytes = rf64AudioBytes;

                // No file is that large: the size is damaged, and where the
                // audio ends is unknown.
                if (bytes >> 63 != 0)
                    return std::nullopt;

                found.audioStart = body;
                found.audioBytes = bytes;
            }
        }

        // Chunks after the format and the audio are never read.
        if (found.format && found.audio)
            break;

        // A chunk that runs past the file's end hides nothing after it.
        if (bytes >= (juce::uint64) (fileSize - body))
            break;

        const auto next = body + (juce::int64) bytes;
        // AIFF pads to an even file offset and WAV pads after an odd size: a WAV body at 20 of 5
        // bytes puts the next chunk at 26.
        position = aiff ? next + (next & 1) : next + (juce::int64) (bytes & 1);
    }

    if (! found.format || ! found.audio)
        return std::nullopt;

    auto layout = *found.format;
    // Capping audioStart at the file's size keeps wholeFrames at 0 when an SSND offset points past
    // the end.
    layout.audioStart = juce::jmin (found.audioStart, fileSize);
    layout.frames = wholeFrames (found.audioBytes, layout.audioStart, fileSize, layout.bytesPerFrame());

    // For AIFF the frame count is the smaller of what the bytes hold and what COMM claims.
    if (found.claimedFrames && (juce::uint64) layout.frames > *found.claimedFrames)
        layout.frames = (juce::int64) *found.claimedFrames;

    return layout;
}

// The most frames a header of 32-bit sizes can state: the AIFF reader takes
// its sizes and frame count as signed.
juce::int64 framesThatFit (const SoundLayout& layout, int headerBytes)
{
    // E.g. WAV at 4 bytes per frame: (0xFFFFFFFF - 44) / 4 = 1073741812 frames at most.
    const auto mostBytes = layout.container == SoundLayout::Container::aiff ? (juce::int64) 0x7fffffff : (juce::int64) 0xffffffffu;
    return juce::jmin (layout.frames, (mostBytes - headerBytes) / layout.bytesPerFrame());
}

juce::MemoryBlock wavHeader (const SoundLayout& layout, juce::int64 frames)
{
    // This fits 32 bits because `frames` comes from framesThatFit.
    const auto audioBytes = (juce::uint32) (frames * layout.bytesPerFrame());
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    // The RIFF size counts from "WAVE": 4 bytes, then 8 + 16 for the fmt chunk and 8 for the data
    // chunk header, 36 in all, plus the audio.
    out.writeInt ((int) (36 + audioBytes));
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    out.writeShort (layout.floatingPoint ? 3 : 1);
    out.writeShort ((short) layout.channels);
    out.writeInt ((int) layout.sampleRate);
    out.writeInt ((int) (layout.sampleRate * (juce::uint32) layout.bytesPerFrame()));
    out.writeShort ((short) layout.bytesPerFrame());
    out.writeShort ((short) (8 * layout.bytesPerSample));
    out.write ("data", 4);
    out.writeInt ((int) audioBytes);
    return out.getMemoryBlock();
}

juce::MemoryBlock aiffHeader (const SoundLayout& layout, juce::int64 frames)
{
    const auto audioBytes = (juce::uint32) (frames * layout.bytesPerFrame());

    // The rate as an 80-bit extended: whole hertz are exact in it.
    const auto topBit = juce::findHighestSetBit (layout.sampleRate);
    unsigned char rate[10] = {};
    rate[0] = 0x40;
    // This is the inverse of the decoding in aiffFormat: 44100 has its top set bit at 15, so
    // rate[1] is 14 and the mantissa is 0xAC44 << 16, stored big-endian.
    rate[1] = (unsigned char) (topBit - 1);
    const auto mantissa = juce::ByteOrder::swapIfLittleEndian ((juce::uint32) (layout.sampleRate << (31 - topBit)));
    std::memcpy (rate + 2, &mantissa, 4);

    juce::MemoryOutputStream out;
    out.write ("FORM", 4);
    // 4 for "AIFC", 30 for COMM's header and 22-byte body, 16 for SSND's header, offset and block
    // size, then the audio.
    out.writeIntBigEndian ((int) (4 + 30 + 16 + audioBytes));
    out.write ("AIFCCOMM", 8);
    out.writeIntBigEndian (22);
    out.writeShortBigEndian ((short) layout.channels);
    out.writeIntBigEndian ((int) frames);
    out.writeShortBigEndian ((short) (8 * layout.bytesPerSample));
    out.write (rate, sizeof (rate));
    // Floats take "fl32"; otherwise little-endian integers take "sowt" and big-endian ones "NONE".
    out.write (layout.floatingPoint ? "fl32" : layout.littleEndian ? "sowt"
                                                                   : "NONE",
               4);
    out.write ("SSND", 4);
    out.writeIntBigEndian ((int) (8 + audioBytes));
    out.writeIntBigEndian (0);
    out.writeIntBigEndian (0);
    return out.getMemoryBlock();
}

// A header from memory, then a window of the file.
class WrittenHeaderStream final : public juce::InputStream
{
public:
    // The length is the header plus the audio window, so the file's bytes after the window are
    // never served.
    WrittenHeaderStream (std::unique_ptr<juce::InputStream> fileToRead, juce::MemoryBlock headerToServe, juce::int64 audioStart, juce::int64 audioBytes)
        : file (std::move (fileToRead))
        , header (std::move (headerToServe))
        , start (audioStart)
        , length ((juce::int64) header.getSize() + audioBytes)
    {
    }

    juce::int64 getTotalLength() override { return length; }
    bool isExhausted() override { return position >= length; }
    juce::int64 getPosition() override { return position; }

    bool setPosition (juce::int64 newPosition) override
    {
        // Positions are clamped and always accepted; the file is only sought in read.
        position = juce::jlimit ((juce::int64) 0, length, newPosition);
        return true;
    }

    int read (void* destination, int bytes) override
    {
        auto* out = static_cast<char*> (destination);
        // The request is clamped to what remains and a negative count reads nothing.
        auto wanted = (int) juce::jlimit ((juce::int64) 0, (juce::int64) juce::jmax (0, bytes), length - position);
        int got = 0;
        const auto headerSize = (juce::int64) header.getSize();

        if (position < headerSize)
        {
            const auto fromHeader = (int) juce::jmin ((juce::int64) wanted, headerSize - position);
            std::memcpy (out, static_cast<const char*> (header.getData()) + position, (size_t) fromHeader);
            got += fromHeader;
            wanted -= fromHeader;
            position += fromHeader;
        }

        if (wanted > 0)
        {
            // E.g. a 44-byte header, start 1000 and position 50 read from file offset 1006.
            const auto at = start + position - headerSize;

            // Seeks only when the file has moved, since a buffered file seeks cheaply only when it
            // stays put; if the seek fails, just the header bytes already copied are returned.
            if (file->getPosition() != at && ! file->setPosition (at))
                return got;

            // A short or failing read advances only by what arrived, with a negative result
            // counted as 0.
            const auto fromFile = juce::jmax (0, file->read (out + got, wanted));
            got += fromFile;
            position += fromFile;
        }

        return got;
    }

private:
    std::unique_ptr<juce::InputStream> file;
    juce::MemoryBlock header;
    juce::int64 start;
    juce::int64 length;
    juce::int64 position = 0;
};
} // namespace

bool SoundLayout::operator== (const SoundLayout& other) const
{
    return container == other.container && channels == other.channels && bytesPerSample == other.bytesPerSample
           && floatingPoint == other.floatingPoint && littleEndian == other.littleEndian && sampleRate == other.sampleRate
           && audioStart == other.audioStart && frames == other.frames;
}

std::optional<SoundLayout> readSoundLayout (juce::InputStream& file)
{
    char head[12];

    // The signature is read from offset 0 whatever the stream's current position.
    if (! readAt (file, 0, head, sizeof (head)))
        return std::nullopt;

    const auto wav = (isType (head, "RIFF") || isType (head, "RF64") || isType (head, "BW64")) && isType (head + 8, "WAVE");
    const auto aiff = isType (head, "FORM") && (isType (head + 8, "AIFF") || isType (head + 8, "AIFC"));

    if (! wav && ! aiff)
        return std::nullopt;

    return walk (file, head);
}

std::unique_ptr<juce::InputStream> withWrittenHeader (std::unique_ptr<juce::InputStream> file, const SoundLayout& layout)
{
    const auto aiff = layout.container == SoundLayout::Container::aiff;
    // 58 and 44 are the sizes of the headers aiffHeader and wavHeader write, so the sizes in those
    // headers stay within their 32-bit fields.
    const auto frames = framesThatFit (layout, aiff ? 58 : 44);
    auto header = aiff ? aiffHeader (layout, frames) : wavHeader (layout, frames);
    // The window holds only the frames that fit, so frames beyond the header's limit are not
    // served.
    return std::make_unique<WrittenHeaderStream> (std::move (file), std::move (header), layout.audioStart, frames * layout.bytesPerFrame());
}

} // namespace library
