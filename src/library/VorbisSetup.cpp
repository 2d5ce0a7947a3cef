#include "VorbisSetup.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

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

// What the rest of a setup header asks of a book.
struct BookShape
{
    juce::int64 entries = 0;
    long dimensions = 0;
    long lookup = 0; // 0 when the book has no value map
};

// One codebook, from its sync pattern on; adds it to `books`. The checks
// and their order are libvorbis's (vorbis_staticbook_unpack), with the
// limits checked before anything is read by a book's entries.
bool readBook (oggpack_buffer& bits, long storage, const VorbisBookLimits& limits, VorbisBooks& books, std::vector<BookShape>& shapes)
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
    shapes.push_back ({ entries, dimensions, 0 });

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
    shapes.back().lookup = lookup;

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

namespace
{
// The count of books and each book, from the packet's start: `bits` is left
// after the last book.
std::optional<VorbisBooks> walkBooks (oggpack_buffer& bits, const void* packet, size_t bytes, const VorbisBookLimits& limits, std::vector<BookShape>& shapes)
{
    if (! isHeader (packet, (long) bytes, 5))
        return std::nullopt;

    const auto storage = (long) bytes;
    oggpack_readinit (&bits, static_cast<unsigned char*> (const_cast<void*> (packet)), storage);
    oggpack_adv (&bits, 7 * 8);

    VorbisBooks books;
    books.count = (int) oggpack_read (&bits, 8) + 1;

    if (books.count == 0)
        return std::nullopt;

    for (int book = 0; book < books.count; ++book)
        if (! readBook (bits, storage, limits, books, shapes))
            return std::nullopt;

    books.endBit = (juce::int64) oggpack_bits (&bits);
    return books;
}

// A count of 1 to 64 (six bits, plus one); 0 when the packet has ended.
int readCount (oggpack_buffer& bits)
{
    return (int) oggpack_read (&bits, 6) + 1;
}

// A book number that names one of the header's books.
bool namesBook (long book, const std::vector<BookShape>& shapes)
{
    return book >= 0 && book < (long) shapes.size();
}

// A floor of type 0 (an LSP curve): its order (what each packet's curve
// costs, per frame) when libvorbis takes it (floor0_unpack).
std::optional<juce::int64> readFloor0 (oggpack_buffer& bits, const std::vector<BookShape>& shapes)
{
    const auto order = oggpack_read (&bits, 8);
    const auto rate = oggpack_read (&bits, 16);
    const auto barkMap = oggpack_read (&bits, 16);
    oggpack_adv (&bits, 6 + 8); // amplitude bits and offset
    const auto books = oggpack_read (&bits, 4) + 1;

    if (order < 1 || rate < 1 || barkMap < 1 || books < 1)
        return std::nullopt;

    for (long i = 0; i < books; ++i)
    {
        const auto book = oggpack_read (&bits, 8);

        if (! namesBook (book, shapes) || shapes[(size_t) book].lookup == 0 || shapes[(size_t) book].dimensions < 1)
            return std::nullopt;
    }

    return (juce::int64) order;
}

// A floor of type 1 (line segments): its points (the X list and the two
// ends) when libvorbis takes it (floor1_unpack).
std::optional<juce::int64> readFloor1 (oggpack_buffer& bits, const std::vector<BookShape>& shapes)
{
    constexpr int mostPoints = 63; // of the X list
    int classOf[32] = {};
    int classDimensions[16] = {};
    int mostClass = -1;
    const auto partitions = oggpack_read (&bits, 5);

    for (long i = 0; i < partitions; ++i)
    {
        classOf[i] = (int) oggpack_read (&bits, 4);

        if (classOf[i] < 0)
            return std::nullopt;

        mostClass = juce::jmax (mostClass, classOf[i]);
    }

    for (int c = 0; c <= mostClass; ++c)
    {
        classDimensions[c] = (int) oggpack_read (&bits, 3) + 1;
        const auto subclasses = oggpack_read (&bits, 2);

        if (subclasses < 0)
            return std::nullopt;

        if (subclasses > 0 && ! namesBook (oggpack_read (&bits, 8), shapes))
            return std::nullopt;

        for (long k = 0; k < (1L << subclasses); ++k)
        {
            const auto book = oggpack_read (&bits, 8) - 1;

            if (book < -1 || book >= (long) shapes.size())
                return std::nullopt;
        }
    }

    oggpack_adv (&bits, 2); // the multiplier
    const auto rangeBits = oggpack_read (&bits, 4);

    if (rangeBits < 0)
        return std::nullopt;

    // No X may repeat, 0 and 2^rangeBits (the ends) included.
    std::vector<long> xs { 0, 1L << rangeBits };

    for (long i = 0; i < partitions; ++i)
    {
        const auto count = classDimensions[classOf[i]];

        if ((int) xs.size() - 2 + count > mostPoints)
            return std::nullopt;

        for (int k = 0; k < count; ++k)
        {
            const auto x = oggpack_read (&bits, (int) rangeBits);

            if (x < 0 || x >= (1L << rangeBits))
                return std::nullopt;

            xs.push_back (x);
        }
    }

    std::sort (xs.begin(), xs.end());

    if (std::adjacent_find (xs.begin(), xs.end()) != xs.end())
        return std::nullopt;

    return (juce::int64) xs.size();
}

// A residue of type 0, 1 or 2: partitions^dimensions of its classification
// book when libvorbis takes it (res0_unpack), the entries of the table
// libvorbis builds from it at the first decode (res0_look), one allocation
// each.
std::optional<juce::int64> readResidue (oggpack_buffer& bits, const std::vector<BookShape>& shapes)
{
    oggpack_adv (&bits, 24 + 24 + 24); // begin, end, partition size
    const auto partitions = oggpack_read (&bits, 6) + 1;
    const auto classBook = oggpack_read (&bits, 8);

    if (classBook < 0)
        return std::nullopt;

    int stageBooks = 0;

    for (long i = 0; i < partitions; ++i)
    {
        auto cascade = oggpack_read (&bits, 3);
        const auto more = oggpack_read (&bits, 1);

        if (more < 0)
            return std::nullopt;

        if (more != 0)
        {
            const auto high = oggpack_read (&bits, 5);

            if (high < 0)
                return std::nullopt;

            cascade |= high << 3;
        }

        for (; cascade > 0; cascade &= cascade - 1)
            ++stageBooks;
    }

    std::vector<long> books ((size_t) stageBooks);

    for (auto& book : books)
        if ((book = oggpack_read (&bits, 8)) < 0)
            return std::nullopt;

    if (! namesBook (classBook, shapes))
        return std::nullopt;

    for (const auto book : books)
        if (! namesBook (book, shapes) || shapes[(size_t) book].lookup == 0)
            return std::nullopt;

    const auto& classes = shapes[(size_t) classBook];

    if (classes.dimensions < 1)
        return std::nullopt;

    juce::int64 table = 1;

    for (long d = 0; d < classes.dimensions; ++d)
        if ((table *= partitions) > classes.entries)
            return std::nullopt;

    return table;
}

// A mapping of type 0: its coupling steps when libvorbis takes it
// (mapping0_unpack).
std::optional<juce::int64> readMapping (oggpack_buffer& bits, int channels, int floors, int residues)
{
    if (channels <= 0)
        return std::nullopt;

    long submaps = 1;
    auto flag = oggpack_read (&bits, 1);

    if (flag < 0)
        return std::nullopt;

    if (flag != 0 && (submaps = oggpack_read (&bits, 4) + 1) <= 0)
        return std::nullopt;

    juce::int64 couplingSteps = 0;

    if ((flag = oggpack_read (&bits, 1)) < 0)
        return std::nullopt;

    if (flag != 0)
    {
        if ((couplingSteps = oggpack_read (&bits, 8) + 1) <= 0)
            return std::nullopt;

        const auto channelBits = bitsFor (channels - 1);

        for (juce::int64 i = 0; i < couplingSteps; ++i)
        {
            const auto magnitude = oggpack_read (&bits, channelBits);
            const auto angle = oggpack_read (&bits, channelBits);

            if (magnitude < 0 || angle < 0 || magnitude == angle || magnitude >= channels || angle >= channels)
                return std::nullopt;
        }
    }

    if (oggpack_read (&bits, 2) != 0)
        return std::nullopt;

    if (submaps > 1)
        for (int channel = 0; channel < channels; ++channel)
        {
            const auto submap = oggpack_read (&bits, 4);

            if (submap < 0 || submap >= submaps)
                return std::nullopt;
        }

    for (long i = 0; i < submaps; ++i)
    {
        oggpack_adv (&bits, 8); // a time-domain submap, unused
        const auto floor = oggpack_read (&bits, 8);
        const auto residue = oggpack_read (&bits, 8);

        if (floor < 0 || floor >= floors || residue < 0 || residue >= residues)
            return std::nullopt;
    }

    return couplingSteps;
}

// Everything after the books, in libvorbis's order and with its checks
// (_vorbis_unpack_books), each cost checked against its bound as soon as it
// is known.
bool walkAfterBooks (oggpack_buffer& bits, int channels, const std::vector<BookShape>& shapes, const VorbisSetupLimits& limits, VorbisSetup& setup)
{
    const auto transforms = readCount (bits);

    if (transforms <= 0)
        return false;

    for (int i = 0; i < transforms; ++i)
        if (oggpack_read (&bits, 16) != 0)
            return false;

    if ((setup.floors = readCount (bits)) <= 0)
        return false;

    for (int i = 0; i < setup.floors; ++i)
    {
        const auto type = oggpack_read (&bits, 16);
        const auto points = type == 0 ? readFloor0 (bits, shapes) : type == 1 ? readFloor1 (bits, shapes)
                                                                              : std::nullopt;

        if (! points.has_value() || (setup.floorPoints += *points) > limits.floorPoints)
            return false;
    }

    setup.residuesBit = (juce::int64) oggpack_bits (&bits);

    if ((setup.residues = readCount (bits)) <= 0)
        return false;

    for (int i = 0; i < setup.residues; ++i)
    {
        const auto type = oggpack_read (&bits, 16);
        const auto table = type >= 0 && type <= 2 ? readResidue (bits, shapes) : std::nullopt;

        if (! table.has_value() || (setup.residueTables += *table) > limits.residueTables)
            return false;

        setup.largestResidueTable = juce::jmax (setup.largestResidueTable, *table);
    }

    setup.mappingsBit = (juce::int64) oggpack_bits (&bits);

    if ((setup.mappings = readCount (bits)) <= 0)
        return false;

    for (int i = 0; i < setup.mappings; ++i)
    {
        const auto steps = oggpack_read (&bits, 16) == 0 ? readMapping (bits, channels, setup.floors, setup.residues) : std::nullopt;

        if (! steps.has_value() || (setup.couplingSteps += *steps) > limits.couplingSteps)
            return false;
    }

    if ((setup.modes = readCount (bits)) <= 0)
        return false;

    for (int i = 0; i < setup.modes; ++i)
    {
        oggpack_adv (&bits, 1); // long or short blocks
        const auto window = oggpack_read (&bits, 16);
        const auto transform = oggpack_read (&bits, 16);
        const auto mapping = oggpack_read (&bits, 8);

        // libvorbis lets a window or transform cut by the packet's end
        // through; the mapping after it is then cut too.
        if (window >= 1 || transform >= 1 || mapping < 0 || mapping >= setup.mappings)
            return false;
    }

    // The framing bit.
    return oggpack_read (&bits, 1) == 1;
}
} // namespace

std::optional<VorbisBooks> readVorbisBooks (const void* packet, size_t bytes, const VorbisBookLimits& limits)
{
    oggpack_buffer bits;
    std::vector<BookShape> shapes;
    return walkBooks (bits, packet, bytes, limits, shapes);
}

std::optional<VorbisSetup> readVorbisSetupHeader (const void* packet, size_t bytes, int channels, const VorbisSetupLimits& limits)
{
    oggpack_buffer bits;
    std::vector<BookShape> shapes;
    VorbisSetup setup;

    if (auto books = walkBooks (bits, packet, bytes, limits.books, shapes))
        setup.books = *books;
    else
        return std::nullopt;

    if (! walkAfterBooks (bits, channels, shapes, limits, setup))
        return std::nullopt;

    return setup;
}

std::optional<VorbisSetup> readVorbisSetup (juce::InputStream& stream, const VorbisSetupLimits& limits)
{
    OggPages pages (stream);
    HeaderSearch search;

    for (ogg_page page {}; search.current() != HeaderSearch::Stage::data;)
    {
        if (search.current() == HeaderSearch::Stage::failed || ! pages.next (page))
            return std::nullopt;

        search.take (page);
    }

    // The channels, a byte after the identification header's type,
    // "vorbis" and its 32-bit version.
    const auto& identification = search.identification();
    const auto channels = identification.getSize() > 11 ? (int) (unsigned char) identification[11] : 0;
    return readVorbisSetupHeader (search.setup().getData(), search.setup().getSize(), channels, limits);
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
