#include "SoundChunks.h"

#include <algorithm>
#include <cstring>

namespace library
{
namespace
{
// Real sound files hold a handful of chunks; a list of more is no sound.
constexpr int mostChunks = 1024;

constexpr char filler[4] = { 'J', 'U', 'N', 'K' };

bool isType (const char* bytes, const char* type)
{
    return std::memcmp (bytes, type, 4) == 0;
}

juce::uint32 littleEndian32 (const char* bytes)
{
    return juce::ByteOrder::littleEndianInt (bytes);
}

juce::uint32 bigEndian32 (const char* bytes)
{
    return juce::ByteOrder::bigEndianInt (bytes);
}

// Reads up to `size` bytes at `position`; how many came.
int readAt (juce::InputStream& file, juce::int64 position, char* destination, int size)
{
    if (! file.setPosition (position))
        return 0;

    return juce::jmax (0, file.read (destination, size));
}

struct Walk
{
    juce::int64 listStart = 12; // the first chunk after the container's header
    juce::int64 listEnd = 0; // where the reader stops walking
    bool bigEndian = false;
    bool aiff = false;
    juce::int64 rf64AudioBytes = 0; // the audio's size from RF64's ds64 chunk
};

// The chunk list the reader walks, from the container's header. Nothing
// when the reader walks no chunks at all.
std::optional<Walk> chunkListOf (juce::InputStream& file)
{
    char head[28] = {};

    if (readAt (file, 0, head, 12) != 12)
        return std::nullopt;

    Walk walk;

    if (isType (head, "RIFF") && isType (head + 8, "WAVE"))
    {
        walk.listEnd = 8 + (juce::int64) littleEndian32 (head + 4);
        return walk;
    }

    if (isType (head, "RF64") && isType (head + 8, "WAVE"))
    {
        // The reader walks only after a ds64 chunk of at least 28 bytes,
        // which holds the container's and the audio's 64-bit sizes.
        if (readAt (file, 12, head, 28) != 28 || ! isType (head, "ds64"))
            return std::nullopt;

        const auto size = littleEndian32 (head + 4);

        if (size < 28)
            return std::nullopt;

        walk.listStart = 12 + 8 + (juce::int64) size + (size & 1);
        walk.listEnd = 8 + (juce::int64) juce::ByteOrder::littleEndianInt64 (head + 8);
        walk.rf64AudioBytes = (juce::int64) juce::ByteOrder::littleEndianInt64 (head + 16);
        return walk;
    }

    if (isType (head, "FORM") && (isType (head + 8, "AIFF") || isType (head + 8, "AIFC")))
    {
        walk.aiff = true;
        walk.bigEndian = true;
        walk.listEnd = 8 + (juce::int64) (juce::int32) bigEndian32 (head + 4); // signed, as the reader takes it
        return walk;
    }

    return std::nullopt;
}

// The chunks a reader needs for the sound: its format and its audio.
bool carriesSound (const Walk& walk, const char* type)
{
    if (walk.aiff)
        return isType (type, "COMM") || isType (type, "SSND") || isType (type, "FVER");

    return isType (type, "fmt ") || isType (type, "data");
}

// How many bytes of a sound chunk's body the reader takes, whatever the
// chunk's size says.
juce::int64 recordSize (const Walk& walk, const char* type, juce::int64 size)
{
    if (walk.aiff)
    {
        if (isType (type, "COMM"))
            return size > 18 ? 22 : 18; // the compression type follows when there is room
        return 4; // FVER's version, SSND's offset
    }

    return isType (type, "fmt ") ? 16 : 0;
}

class SkippingStream final : public juce::InputStream
{
public:
    SkippingStream (std::unique_ptr<juce::InputStream> sourceToRead, std::vector<juce::int64> starts)
        : source (std::move (sourceToRead))
        , chunkStarts (std::move (starts))
    {
    }

    juce::int64 getTotalLength() override { return source->getTotalLength(); }
    bool isExhausted() override { return source->isExhausted(); }
    juce::int64 getPosition() override { return source->getPosition(); }
    bool setPosition (juce::int64 position) override { return source->setPosition (position); }

    int read (void* destination, int bytes) override
    {
        const auto start = source->getPosition();
        const auto got = source->read (destination, bytes);

        if (got <= 0 || chunkStarts.empty())
            return got;

        // Only chunk types that overlap the bytes read change.
        const auto end = start + got;
        auto* out = static_cast<char*> (destination);

        for (auto it = std::lower_bound (chunkStarts.begin(), chunkStarts.end(), start - 3); it != chunkStarts.end() && *it < end; ++it)
            for (juce::int64 i = juce::jmax (*it, start); i < juce::jmin (*it + 4, end); ++i)
                out[i - start] = filler[i - *it];

        return got;
    }

private:
    std::unique_ptr<juce::InputStream> source;
    std::vector<juce::int64> chunkStarts;
};
} // namespace

std::optional<std::vector<juce::int64>> chunksToSkip (juce::InputStream& file)
{
    std::vector<juce::int64> starts;
    const auto walk = chunkListOf (file);

    if (! walk.has_value())
        return starts;

    const auto fileSize = file.getTotalLength();
    auto position = walk->listStart;

    // The walk follows the reader's: each chunk's header, then its size
    // (padded to even) up to the next. Both stop where the file ends.
    for (int count = 0; position < walk->listEnd && position < fileSize; ++count)
    {
        if (count == mostChunks)
            return std::nullopt;

        char header[8] = {};
        const auto got = readAt (file, position, header, 8);

        if (got < 8)
        {
            // A header cut by the end of the file: the reader sees its type,
            // then nothing. A read that stopped before the end is no walk.
            if (position + got < fileSize)
                return std::nullopt;

            if (got >= 4 && ! carriesSound (*walk, header))
                starts.push_back (position);

            break;
        }

        const auto size = (juce::int64) (walk->bigEndian ? bigEndian32 (header + 4) : littleEndian32 (header + 4));

        // A format chunk too short for its record would be read into the
        // chunks after it.
        if (carriesSound (*walk, header) && size < recordSize (*walk, header, size))
            return std::nullopt;

        auto next = position + 8 + size;

        if (! walk->aiff && walk->rf64AudioBytes > 0 && isType (header, "data"))
            next = position + 8 + walk->rf64AudioBytes;

        // WAV sizes leave out the pad byte of an odd chunk; AIFF aligns the
        // next chunk to an even position.
        next += walk->aiff ? (next & 1) : ((next - position) & 1);

        // The WAV reader ends its walk at an empty chunk of a type it does
        // not know, and reads at most a short record after an empty one it
        // knows: those stay as they are.
        if (! carriesSound (*walk, header) && (walk->aiff || size > 0))
            starts.push_back (position);

        position = next;
    }

    return starts;
}

std::unique_ptr<juce::InputStream> withChunksSkipped (std::unique_ptr<juce::InputStream> file, std::vector<juce::int64> chunkStarts)
{
    return std::make_unique<SkippingStream> (std::move (file), std::move (chunkStarts));
}

} // namespace library
