#include "VorbisSetup.h"

#include <ogg/ogg.h>

#include <cmath>
#include <cstring>

namespace library
{
// The whole pages of a source, found as libvorbisfile finds them
// (ogg_sync_pageseek: the capture pattern and a right CRC; bytes between
// pages are skipped).
class OggPages final
{
public:
    explicit OggPages (juce::InputStream& sourceToRead)
        : source (sourceToRead)
    {
        ogg_sync_init (&sync);
    }

    ~OggPages() { ogg_sync_clear (&sync); }

    OggPages (const OggPages&) = delete;
    OggPages& operator= (const OggPages&) = delete;

    void restart() { ogg_sync_reset (&sync); }

    // The next page; false at the end of the data.
    bool next (ogg_page& page)
    {
        for (;;)
        {
            const auto found = ogg_sync_pageseek (&sync, &page);

            if (found > 0)
                return true;

            if (found < 0)
                continue;

            auto* buffer = ogg_sync_buffer (&sync, chunkBytes);
            const auto got = buffer != nullptr ? source.read (buffer, chunkBytes) : 0;

            if (got <= 0 || ogg_sync_wrote (&sync, got) != 0)
                return false;
        }
    }

private:
    static constexpr int chunkBytes = 4096;

    juce::InputStream& source;
    ogg_sync_state sync {};
};

namespace
{
constexpr long syncPattern = 0x564342;

// Bits to write `v` (0 for 0), as libvorbis counts them.
int bitsFor (juce::int64 v)
{
    int bits = 0;

    for (; v > 0; v >>= 1)
        ++bits;

    return bits;
}

// The largest v with v^dimensions <= entries: the values of each dimension
// of a lattice book (lookup type 1). entries >= 1, dimensions >= 1.
juce::int64 latticeValues (juce::int64 entries, long dimensions)
{
    const auto fits = [entries, dimensions] (juce::int64 v)
    {
        juce::int64 product = 1;

        for (long i = 0; i < dimensions; ++i)
        {
            if (product > entries / v)
                return false;

            product *= v;
        }

        return true;
    };

    auto v = juce::jmax ((juce::int64) 1, (juce::int64) std::floor (std::pow ((double) entries, 1.0 / (double) dimensions)));

    while (v > 1 && ! fits (v))
        --v;

    while (fits (v + 1))
        ++v;

    return v;
}

// The bytes left to read after what a read has begun, as libvorbis weighs
// a list against them before it reads it.
long bytesLeft (oggpack_buffer& bits, long storage)
{
    return storage - oggpack_bytes (&bits);
}

// One codebook, from its sync pattern on; adds it to `books`. The checks
// and their order are libvorbis's (vorbis_staticbook_unpack), with the
// limits checked before anything is read by a book's entries.
bool readBook (oggpack_buffer& bits, long storage, const VorbisBookLimits& limits, VorbisBooks& books)
{
    if (oggpack_read (&bits, 24) != syncPattern)
        return false;

    const auto dimensions = oggpack_read (&bits, 16);
    const auto entries = (juce::int64) oggpack_read (&bits, 24);

    if (dimensions < 0 || entries < 0 || bitsFor (dimensions) + bitsFor (entries) > 24)
        return false;

    if (entries > limits.entriesPerBook || books.entries + entries > limits.entries)
        return false;

    books.largestEntries = juce::jmax (books.largestEntries, entries);
    books.entries += entries;

    switch (oggpack_read (&bits, 1))
    {
        case 0:
        {
            // One length (5 bits) per entry, each after a "used" flag when
            // the book has unused entries.
            const auto sparse = oggpack_read (&bits, 1);

            if (sparse < 0 || (entries * (sparse != 0 ? 1 : 5) + 7) / 8 > bytesLeft (bits, storage))
                return false;

            for (juce::int64 i = 0; i < entries; ++i)
            {
                const auto used = sparse == 0 || oggpack_read (&bits, 1) != 0;

                if (used && oggpack_read (&bits, 5) < 0)
                    return false;
            }

            break;
        }
        case 1:
        {
            // Lengths in order from the first: how many entries have each
            // length, up to 32 bits, never more than a tree of that depth
            // can hold.
            auto length = oggpack_read (&bits, 5) + 1;

            if (length == 0)
                return false;

            for (juce::int64 i = 0; i < entries; ++length)
            {
                const auto count = (juce::int64) oggpack_read (&bits, bitsFor (entries - i));

                if (count < 0 || length > 32 || count > entries - i || (count > 0 && ((count - 1) >> (length - 1)) > 1))
                    return false;

                i += count;
            }

            break;
        }
        default:
            return false;
    }

    const auto lookup = oggpack_read (&bits, 4);

    if (lookup == 0)
        return true;

    if (lookup != 1 && lookup != 2)
        return false;

    // The minimum and step (32 bits each), the bits of a value, whether
    // values add up along a vector.
    oggpack_adv (&bits, 64);
    const auto valueBits = oggpack_read (&bits, 4) + 1;

    if (oggpack_read (&bits, 1) < 0)
        return false;

    // Values without dimensions: libvorbis finds no size for a lattice of
    // them, and such a book could only ever be read as nothing.
    if (dimensions == 0)
        return false;

    const auto values = entries * (juce::int64) dimensions;

    if (values > limits.valuesPerBook || books.values + values > limits.values)
        return false;

    books.largestValues = juce::jmax (books.largestValues, values);
    books.values += values;

    const auto listed = lookup == 1 ? (entries > 0 ? latticeValues (entries, dimensions) : 0) : values;

    if ((listed * valueBits + 7) / 8 > bytesLeft (bits, storage))
        return false;

    oggpack_adv (&bits, (int) (listed * valueBits));
    return true;
}

bool isHeader (const void* packet, long bytes, unsigned char type)
{
    return bytes >= 7 && *static_cast<const unsigned char*> (packet) == type && std::memcmp (static_cast<const char*> (packet) + 1, "vorbis", 6) == 0;
}

// The setup header of the Vorbis stream libvorbisfile plays, found in the
// order and by the rules of its header search (_fetch_headers): of the
// pages that begin streams at the start of the file, the first whose first
// packet is a Vorbis identification header; then that stream's pages from
// the next one of them on, whatever else lies between, up to its third
// packet.
// The packet points into `vorbis`.
bool findSetupHeader (OggPages& pages, ogg_stream_state& vorbis, ogg_packet& packet)
{
    ogg_page page {};
    bool found = false;

    if (! pages.next (page))
        return false;

    while (ogg_page_bos (&page) != 0)
    {
        if (! found)
        {
            ogg_stream_reset_serialno (&vorbis, ogg_page_serialno (&page));
            ogg_stream_pagein (&vorbis, &page);
            found = ogg_stream_packetout (&vorbis, &packet) == 1 && packet.b_o_s != 0 && isHeader (packet.packet, packet.bytes, 1);
        }

        if (! pages.next (page))
            return false;

        if (found && ogg_page_serialno (&page) == vorbis.serialno)
        {
            ogg_stream_pagein (&vorbis, &page);
            break;
        }
    }

    if (! found)
        return false;

    for (int headers = 0;;)
    {
        for (int got; (got = ogg_stream_packetout (&vorbis, &packet)) != 0;)
        {
            // A page missing between the headers: libvorbisfile refuses it.
            if (got < 0)
                return false;

            if (++headers == 2)
                return true;
        }

        do
        {
            if (! pages.next (page))
                return false;
        } while (ogg_page_serialno (&page) != vorbis.serialno);

        ogg_stream_pagein (&vorbis, &page);
    }
}
} // namespace

std::optional<VorbisBooks> readVorbisBooks (const void* packet, size_t bytes, const VorbisBookLimits& limits)
{
    if (! isHeader (packet, (long) bytes, 5))
        return std::nullopt;

    const auto storage = (long) bytes;
    oggpack_buffer bits;
    oggpack_readinit (&bits, static_cast<unsigned char*> (const_cast<void*> (packet)), storage);
    oggpack_adv (&bits, 7 * 8);

    VorbisBooks books;
    books.count = (int) oggpack_read (&bits, 8) + 1;

    if (books.count == 0)
        return std::nullopt;

    for (int book = 0; book < books.count; ++book)
        if (! readBook (bits, storage, limits, books))
            return std::nullopt;

    books.endBit = (juce::int64) oggpack_bits (&bits);
    return books;
}

std::optional<VorbisBooks> readVorbisSetup (juce::InputStream& stream, const VorbisBookLimits& limits)
{
    OggPages pages (stream);
    ogg_stream_state vorbis {};
    ogg_stream_init (&vorbis, 0);

    ogg_packet packet {};
    std::optional<VorbisBooks> books;

    if (findSetupHeader (pages, vorbis, packet))
        books = readVorbisBooks (packet.packet, (size_t) packet.bytes, limits);

    ogg_stream_clear (&vorbis);
    return books;
}

// ---------------------------------------------------------------------------

struct OggFirstLink::Pages
{
    explicit Pages (juce::InputStream& source)
        : ogg (source)
    {
    }

    OggPages ogg;

    // The page being handed out, and how much of it has been.
    juce::MemoryBlock page;
    size_t pageBytes = 0;
    size_t handedOut = 0;
    bool dataBegan = false;
    bool ended = false;
};

OggFirstLink::OggFirstLink (juce::InputStream& source)
    : pages (std::make_unique<Pages> (source))
{
}

OggFirstLink::~OggFirstLink() = default;

void OggFirstLink::restart()
{
    pages->ogg.restart();
    pages->pageBytes = 0;
    pages->handedOut = 0;
    pages->dataBegan = false;
    pages->ended = false;
}

size_t OggFirstLink::read (void* destination, size_t bytes)
{
    auto& p = *pages;
    size_t done = 0;

    while (done < bytes)
    {
        if (p.handedOut == p.pageBytes)
        {
            ogg_page page {};

            if (p.ended || ! p.ogg.next (page) || (ogg_page_bos (&page) != 0 && p.dataBegan))
            {
                p.ended = true;
                break;
            }

            p.dataBegan = p.dataBegan || ogg_page_bos (&page) == 0;
            p.pageBytes = (size_t) (page.header_len + page.body_len);
            p.handedOut = 0;
            p.page.ensureSize (p.pageBytes);
            p.page.copyFrom (page.header, 0, (size_t) page.header_len);
            p.page.copyFrom (page.body, (int) page.header_len, (size_t) page.body_len);
        }

        const auto count = juce::jmin (bytes - done, p.pageBytes - p.handedOut);
        std::memcpy (static_cast<char*> (destination) + done, static_cast<const char*> (p.page.getData()) + p.handedOut, count);
        done += count;
        p.handedOut += count;
    }

    return done;
}

} // namespace library
