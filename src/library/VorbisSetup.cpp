#include "VorbisSetup.h"

#include <ogg/ogg.h>

#include <cmath>
#include <cstring>
#include <utility>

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

} // namespace

// libvorbisfile's header search (_fetch_headers), page by page, as it
// reads a file in order: of the pages that begin streams at the start of
// the file, the first whose first packet is a Vorbis identification header
// picks the stream played. The group of beginning pages ends at the first
// page that begins no stream or at the played stream's second page, whatever
// its flags. Then that stream's pages, whatever else lies between (a page
// that begins another stream is passed over once), up to its third packet.
class HeaderSearch final
{
public:
    enum class Stage
    {
        beginning,
        headers,
        data, // the three headers are out
        failed // libvorbisfile would refuse the file
    };

    HeaderSearch() { ogg_stream_init (&stream, 0); }
    ~HeaderSearch() { ogg_stream_clear (&stream); }

    HeaderSearch (const HeaderSearch&) = delete;
    HeaderSearch& operator= (const HeaderSearch&) = delete;

    void restart()
    {
        ogg_stream_reset_serialno (&stream, 0);
        stage = Stage::beginning;
        found = false;
        passedBeginning = false;
        packets = 0;
    }

    Stage current() const { return stage; }

    // Whether libvorbisfile, once it decodes, takes the page as the start of
    // the chain's next link (_fetch_and_process_packet): a page that begins a
    // stream other than the one played. Pages of the played stream are its
    // own whatever their flags; other streams' pages are passed over.
    bool beginsAnotherLink (ogg_page& page) const { return ogg_page_bos (&page) != 0 && ogg_page_serialno (&page) != stream.serialno; }

    // Takes the file's next page.
    void take (ogg_page& page)
    {
        if (stage == Stage::beginning)
            takeBeginning (page);
        else if (stage == Stage::headers)
            takeHeader (page);
    }

    // The identification and setup headers, once the search is at the data.
    const juce::MemoryBlock& identification() const { return identificationHeader; }
    const juce::MemoryBlock& setup() const { return setupHeader; }

private:
    void takeBeginning (ogg_page& page)
    {
        if (found && ogg_page_serialno (&page) == stream.serialno)
        {
            ogg_stream_pagein (&stream, &page);
            readHeaders();
            return;
        }

        if (ogg_page_bos (&page) == 0)
        {
            // Not taken: the search goes on from the page after it.
            if (found)
                readHeaders();
            else
                stage = Stage::failed;

            return;
        }

        if (! found)
        {
            ogg_packet packet {};
            ogg_stream_reset_serialno (&stream, ogg_page_serialno (&page));
            ogg_stream_pagein (&stream, &page);
            found = ogg_stream_packetout (&stream, &packet) == 1 && packet.b_o_s != 0 && isHeader (packet.packet, packet.bytes, 1);

            if (found)
            {
                identificationHeader = juce::MemoryBlock (packet.packet, (size_t) packet.bytes);
                packets = 1;
            }
        }
    }

    void takeHeader (ogg_page& page)
    {
        if (ogg_page_serialno (&page) == stream.serialno)
        {
            ogg_stream_pagein (&stream, &page);
            readHeaders();
        }
        else if (ogg_page_bos (&page) != 0)
        {
            // A second page that begins another stream before the headers
            // end: the link has none.
            if (std::exchange (passedBeginning, true))
                stage = Stage::failed;
        }
    }

    // The played stream's packets up to its third, from its pages so far.
    void readHeaders()
    {
        stage = Stage::headers;
        ogg_packet packet {};

        for (int got; packets < 3 && (got = ogg_stream_packetout (&stream, &packet)) != 0;)
        {
            // A page missing between the headers: libvorbisfile refuses it.
            if (got < 0)
            {
                stage = Stage::failed;
                return;
            }

            if (++packets == 3)
            {
                setupHeader = juce::MemoryBlock (packet.packet, (size_t) packet.bytes);
                stage = Stage::data;
            }
        }
    }

    ogg_stream_state stream {};
    Stage stage = Stage::beginning;
    bool found = false;
    bool passedBeginning = false;
    int packets = 0;
    juce::MemoryBlock identificationHeader;
    juce::MemoryBlock setupHeader;
};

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
    HeaderSearch search;

    for (ogg_page page {}; search.current() != HeaderSearch::Stage::data;)
    {
        if (search.current() == HeaderSearch::Stage::failed || ! pages.next (page))
            return std::nullopt;

        search.take (page);
    }

    return readVorbisBooks (search.setup().getData(), search.setup().getSize(), limits);
}

// ---------------------------------------------------------------------------

struct OggFirstLink::Pages
{
    explicit Pages (juce::InputStream& source)
        : ogg (source)
    {
    }

    OggPages ogg;
    HeaderSearch search;

    // The page being handed out, and how much of it has been.
    juce::MemoryBlock page;
    size_t pageBytes = 0;
    size_t handedOut = 0;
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
    pages->search.restart();
    pages->pageBytes = 0;
    pages->handedOut = 0;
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
            using Stage = HeaderSearch::Stage;

            // Until the played stream's headers are out, libvorbisfile sets
            // up no other stream, whatever it passes over.
            if (p.ended || p.search.current() == Stage::failed || ! p.ogg.next (page)
                || (p.search.current() == Stage::data && p.search.beginsAnotherLink (page)))
            {
                p.ended = true;
                break;
            }

            p.search.take (page);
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
