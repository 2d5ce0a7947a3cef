#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

namespace library
{

// How large the codebooks of a Vorbis stream's setup header may be. Sizes
// count a book's entries, and its values (entries x dimensions) when it has
// a value map (lookup type 1 or 2).
struct VorbisBookLimits
{
    juce::int64 entriesPerBook = 0;
    juce::int64 entries = 0; // of all books together
    juce::int64 valuesPerBook = 0;
    juce::int64 values = 0;
};

// The bounds a pack's sound is held to.
//
// libvorbis reads every book's lengths and values into memory while it
// opens a stream, and builds each book at the first decode with two arrays
// on the stack, 12 bytes per used entry (a pointer and an int): a book of
// 2^20 entries, ten bytes of a header, overflows a thread's default stack of
// 8 MiB, and hundreds of large books take a gigabyte and seconds.
//
// libvorbis's encoder writes at most 6,561 entries in one book and 19,413
// in all, 52,488 values in one book and 85,928 in all (JUCE's writer at each
// of its qualities, 8 to 192 kHz, 1 to 8 channels: tools/vorbis-books).
// 2^15 entries per book, five times the most, build on 384 KiB of stack,
// within the 512 KiB a thread gets by default on macOS and far within
// Linux's 8 MiB. 2^17 entries in all, nearly seven times the most, take
// libvorbis about 30 ms to set up at the first decode (one call, which no
// stop can cut short) and a few megabytes; values, ten times the most, take
// 4 to 12 bytes each.
inline constexpr VorbisBookLimits vorbisBookLimits { 1 << 15, 1 << 17, 1 << 19, 1 << 20 };

// Only what libvorbis itself allows (a book's entries fit 24 bits): for
// measuring.
inline constexpr VorbisBookLimits anyVorbisBooks { 1 << 24, (juce::int64) 1 << 32, 1 << 24, (juce::int64) 1 << 40 };

// What a setup header's codebooks hold.
struct VorbisBooks
{
    int count = 0;
    juce::int64 largestEntries = 0;
    juce::int64 entries = 0;
    juce::int64 largestValues = 0;
    juce::int64 values = 0;
    juce::int64 endBit = 0; // the packet's first bit after its last book
};

// Walks the codebooks of a Vorbis setup header packet as libvorbis unpacks
// them, bit for bit, and checks every number before it is used. Nothing
// when libvorbis would refuse a book, the packet ends inside one, or a book
// or all of them go past `limits`.
std::optional<VorbisBooks> readVorbisBooks (const void* packet, size_t bytes, const VorbisBookLimits& limits = vorbisBookLimits);

// How much a setup header past its codebooks may ask libvorbis to build.
// Costs are sums over all of a kind: a residue costs partitions^dimensions
// of its classification book, a floor its points (type 1) or its order
// (type 0), a mapping its coupling steps.
struct VorbisSetupLimits
{
    VorbisBookLimits books;
    juce::int64 residueTables = 0;
    juce::int64 floorPoints = 0;
    juce::int64 couplingSteps = 0;
};

// The bounds a pack's sound is held to past its books.
//
// libvorbis builds, at the first decode and in the same call as the books,
// a table for each residue of partitions^dimensions entries of its
// classification book, each entry an allocation of its own holding
// `dimensions` ints: 64 residues of 2^15 entries, within the books' bounds
// and 870 bytes of a header, take 0.3 s or more and 175 MB (8 partitions
// in 5 dimensions: 0.1 s, 80 MB). A table of one partition is one entry of
// at most 2^16 ints; 64 of them hold 16 MiB. Floors and mappings cost work
// at each packet (a floor's points or order, a mapping's coupling steps,
// per frame), not at the first decode.
//
// libvorbis's encoder writes at most 3 residues whose tables hold 100
// entries in one and 200 in all, 50 floor points in all and 8 coupling
// steps (JUCE's writer at each of its qualities, 8 to 192 kHz, 1 to 8
// channels: tools/vorbis-books). Tables of 2^14 entries in all, 80 times
// the most, 2^10 floor points and 2^10 coupling steps, 20 and 128 times the
// most: a stream with books and residue tables at the bounds opens and
// gives its first 13,230 frames in 12 ms and 1.9 MiB of heap, against 1.3 ms
// and 0.3 MiB for the stream without them (bench: BM_OggSetupHeader); its
// first decode, the one call a stop waits for, takes 11 ms.
inline constexpr VorbisSetupLimits vorbisSetupLimits { vorbisBookLimits, 1 << 14, 1 << 10, 1 << 10 };

// Only what libvorbis itself allows: for measuring.
inline constexpr VorbisSetupLimits anyVorbisSetup { anyVorbisBooks, (juce::int64) 1 << 40, (juce::int64) 1 << 40, (juce::int64) 1 << 40 };

// What a whole setup header holds.
struct VorbisSetup
{
    VorbisBooks books;
    int floors = 0;
    int residues = 0;
    int mappings = 0;
    int modes = 0;
    juce::int64 residueTables = 0;
    juce::int64 largestResidueTable = 0;
    juce::int64 floorPoints = 0;
    juce::int64 couplingSteps = 0;
    juce::int64 residuesBit = 0; // the packet's first bit of the residues' count
    juce::int64 mappingsBit = 0; // and of the mappings'
};

// Walks a whole Vorbis setup header packet as libvorbis unpacks it: the
// books (readVorbisBooks), then the time-domain transforms, floors,
// residues, mappings and modes, and the framing bit, with libvorbis's
// checks. `channels` is the identification header's. Nothing when libvorbis
// would refuse the header or it goes past `limits`.
std::optional<VorbisSetup> readVorbisSetupHeader (const void* packet, size_t bytes, int channels, const VorbisSetupLimits& limits = vorbisSetupLimits);

// Reads an Ogg file's first pages in order from the stream's position, as
// libvorbisfile does when it opens a stream it cannot seek: the Vorbis
// stream among the pages that begin the file, and its setup header, which
// readVorbisSetupHeader walks. Nothing when no such header is found or it
// is refused. Reads no further than the headers.
std::optional<VorbisSetup> readVorbisSetup (juce::InputStream& stream, const VorbisSetupLimits& limits = vorbisSetupLimits);

// Hands libvorbisfile an Ogg file's pages up to the end of its first link,
// where libvorbisfile, reading in order, would take the next link of a
// chain: at the first page that begins a stream other than the one played,
// once that stream's three headers are out. Each link it reaches is set up,
// codebooks included, before that link's first sample; only the first
// link's setup header is checked, and only the first link plays. Pages of
// other streams within the link (multiplexed) pass, as libvorbisfile passes
// over them; so do the played stream's pages whatever their flags. Bytes
// between pages are left out, as libvorbisfile's own page search skips them.
class OggFirstLink
{
public:
    explicit OggFirstLink (juce::InputStream& source);
    ~OggFirstLink();

    OggFirstLink (const OggFirstLink&) = delete;
    OggFirstLink& operator= (const OggFirstLink&) = delete;

    // Reads from the source's current position on, as if from the start.
    void restart();

    // Up to `bytes` bytes of the first link's pages; 0 at its end.
    size_t read (void* destination, size_t bytes);

private:
    struct Pages;
    std::unique_ptr<Pages> pages;
};

} // namespace library
