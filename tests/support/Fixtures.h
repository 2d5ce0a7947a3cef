#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <initializer_list>
#include <vector>

namespace fixtures
{

// A synthesised test signal. Every kind is deterministic: the same audioSpec
// always gives the same samples.
struct Signal
{
    enum class Kind
    {
        sine,
        noise, // white noise burst, seeded
        impulse, // one sample at the amplitude, then silence
        decay, // sine under an exponential decay, like a drum hit
        constant // every sample at the amplitude (exact expected outputs)
    };

    Kind kind = Kind::sine;
    float amplitude = 0.5f;
    float frequency = 440.0f; // sine and decay
    float decaySeconds = 0.15f; // time constant of the decay
    juce::int64 seed = 1; // noise
};

struct AudioSpec
{
    double sampleRate = 44100.0;
    int channels = 1;
    int lengthSamples = 4410;
    int bitsPerSample = 24;
    Signal signal;
};

juce::AudioBuffer<float> synthesise (const AudioSpec& audioSpec);

// The same channels and frames, bit for bit.
bool sameBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

// Writes with JUCE's WAV, AIFF, FLAC or Ogg Vorbis writer, chosen by the
// file's extension (WAV for any other name), with the writer's quality
// option `quality` (FLAC's compression level, Ogg Vorbis's quality in
// tenths).
bool writeAudioFile (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample = 24, int quality = 0);

// The bytes writeAudioFile writes for a file named `name`, or none when the
// writer refuses. An Ogg stream carries `oggSerial` on every page instead
// of the random serial number the writer picks, so that the same audio
// always gives the same bytes.
juce::MemoryBlock encodeAudio (const juce::String& name, const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample = 24, juce::uint32 oggSerial = 1, int quality = 0);

// A stereo drum loop of `seconds`: a kick, hats and a snare of decaying
// tones and noise, one every eighth of a second, over a quiet noise floor;
// the same for the same arguments.
juce::AudioBuffer<float> drumLoop (double sampleRate, double seconds);

// The sounds that decodes are measured on, written into `folder`: the drum
// loop of `seconds` as 16-bit FLAC at compression level 5 (44.1 kHz), for
// 0.4 of that time as 24-bit FLAC at level 5 (96 kHz), and as Ogg Vorbis at
// quality 5 and 16-bit WAV (44.1 kHz). The files, in that order; none when
// one cannot be written.
std::vector<juce::File> writeMeasuredSounds (const juce::File& folder, double seconds);

// Two Ogg Vorbis streams one after the other, with serial numbers 1 and 2:
// a chained stream, which Ogg allows.
juce::MemoryBlock chainedOgg (const juce::AudioBuffer<float>& first, const juce::AudioBuffer<float>& second, double sampleRate);

// audioSpec's signal started afresh at each of `starts` and held for
// `hitFrames`, with exact digital silence everywhere else: a count-in, a
// pause between two strikes or a silent tail as a pack's sounds hold them.
juce::AudioBuffer<float> hitsAt (const AudioSpec& audioSpec, const std::vector<int>& starts, int hitFrames);

// An Ogg page: its header (27 bytes, then one lacing value per segment) and
// its body.
struct OggPage
{
    size_t start = 0;
    size_t size = 0;
    int segments = 0;
};

// The whole pages from the start of `bytes`, up to the first that is not.
std::vector<OggPage> oggPages (const juce::MemoryBlock& bytes);

// Writes the page's CRC for what the page now holds (after a patch to it).
void sealOggPage (juce::MemoryBlock& bytes, const OggPage& page);

// FLAC and Ogg Vorbis streams as seeds for cutting and mutating: FLAC with
// 16- and 24-bit samples and silent frames between two hits, an Ogg Vorbis
// stream, a chained one (two streams one after the other, the second with
// fewer channels and another serial number), and the 16-bit FLAC after an
// ID3v2 tag.
struct CompressedSeed
{
    const char* name = "";
    juce::MemoryBlock bytes;
};

std::vector<CompressedSeed> compressedSeeds();

// An Ogg Vorbis stream of one stream from the writer, with `count` more
// codebooks in its setup header after the writer's own, which nothing uses:
// each of `entries` entries (2 to 2^24 - 1) of one dimension and no values,
// whose lengths make a full tree or, unless `wellFormed`, are all of one
// length and a codeword short of it. The audio's pages are kept as they
// were. Nothing when the header would hold more than 256 books.
juce::MemoryBlock withExtraCodebooks (const juce::MemoryBlock& ogg, int count, juce::uint32 entries, bool wellFormed = true);

// An Ogg Vorbis stream of one stream from the writer, with one more
// codebook of `entries` entries (a full tree) in `dimensions` dimensions and
// no values, and `count` more residues after the writer's own, each of
// `partitions` partitions classified by that book and with no stages: what
// libvorbis builds at the first decode from each is a table of
// partitions^dimensions entries. Nothing uses them. Nothing when the header
// would hold more than 256 books or 64 residues.
juce::MemoryBlock withExtraResidues (const juce::MemoryBlock& ogg, int count, int partitions, int dimensions, juce::uint32 entries);

// Ogg Vorbis streams with codebooks no encoder writes, which libvorbis sets
// up on its first decode with stack in proportion to a book's entries: one
// book of 2^20 entries, a malformed one of 2^23 - 1, 218 of 2^19 each (as
// many as the writer's header can take), the book of 2^20 in a Vorbis
// stream that begins after another stream's first page, and in the second
// stream of a chain whose first plays.
std::vector<CompressedSeed> oggsWithHugeCodebooks();

// Ogg files of two streams whose second has a codebook of 2^20 entries in
// its setup header, laid out so that libvorbisfile plays the first stream
// alone or takes the second as the next link of a chain only after the
// first's headers: the first stream's header pages, or all its pages,
// flagged as beginning a stream, the second's pages interleaved with the
// first's. `firstLink` is what libvorbisfile, reading in order, reads up to
// where it would take another link.
struct HiddenOggStream
{
    const char* name = "";
    juce::MemoryBlock bytes;
    juce::MemoryBlock firstLink;
};

std::vector<HiddenOggStream> oggsHidingAHugeCodebookInASecondStream();

// A FLAC stream after an ID3v2 tag (version 2.3, or 2.4 with a footer): a
// title frame and `padding` bytes of padding.
juce::MemoryBlock withId3v2Tag (const juce::MemoryBlock& flac, int padding = 64, bool footer = false);

// Empty files below `folder`, with the folders they need; an empty path or
// one ending in "/" makes a folder. A path that cannot be made throws
// (the running test fails). Pack discovery and reading go by names alone, so empty files
// make a pack for them.
void makeFiles (const juce::File& folder, const juce::StringArray& relativePaths);

// Files of a gigabyte named like sounds that are none, as heads for
// TempFolder::writeSparse: zeros, a megabyte of noise before the zeros, an
// AIFF header that claims the whole file over zeros, and a FLAC stream's
// metadata and first sync code over zeros, in which the FLAC decoder
// searches the whole file for a frame. Readers that search such a file for
// something they know take seconds over it.
struct HugeNonSound
{
    const char* name;
    juce::MemoryBlock head;
};

inline constexpr juce::int64 hugeFileSize = (juce::int64) 1 << 30;

std::vector<HugeNonSound> hugeNonSounds();

// A short sound that carries every metadata chunk JUCE's WAV or AIFF
// reader parses, laid out as sample editors and recorders leave them, with
// where each chunk lies so that a test can cut the file anywhere or change
// any chunk's size.
struct ChunkedSound
{
    struct Chunk
    {
        juce::String type;
        size_t start = 0; // the chunk's header: four letters, then its size
    };

    const char* name = "";
    juce::MemoryBlock bytes;
    bool bigEndian = false; // the byte order of the sizes (AIFF's is big-endian)
    std::vector<Chunk> chunks; // the container, its chunks and the sub-chunks of lists, in file order
    size_t audioStart = 0; // where the samples lie
    size_t audioEnd = 0;
    int frames = 0;
    double sampleRate = 0.0;

    int channels = 1;
    int bytesPerFrame = 2;
    size_t headerEnd = 0; // a file cut shorter lacks part of its format or of the audio chunk's header
    std::vector<float> expected; // the samples as a reader gives them, frame by frame
};

// A RIFF WAV with its metadata after the audio (as sample editors append
// it) and one with it before (as JUCE's writer puts it), an RF64 WAV whose
// sizes are in its ds64 chunk, and AIFF files with their metadata after and
// before the audio. Samples: a mono 16-bit ramp.
std::vector<ChunkedSound> soundsWithEveryChunk();

// Short sounds of each sample format and layout the WAV and AIFF readers
// take, as seeds for cutting and mutating: 8-, 16- and 24-bit and float WAV,
// a 3-channel WAVE_FORMAT_EXTENSIBLE, an RF64 with its metadata after the
// audio, an AIFF whose COMM chunk follows its audio, and a little-endian
// AIFF-C ("sowt"). Their samples sweep each depth's full range.
std::vector<ChunkedSound> seedSounds();

// Each seed sound with a header that lies the way damaged and hostile files
// do: depths of 0 to 100 bits, no channels or too many, a WAV frame of 0
// bytes or of 2^29, RF64 sizes with their top bit set, cut short in each
// chunk, and 16 KiB of zeros inside the container after the audio.
struct DamagedHeader
{
    ChunkedSound seed;
    juce::String damage;
    juce::MemoryBlock bytes;
};

std::vector<DamagedHeader> damagedHeaders();

// The sound's bytes with one chunk's size field replaced.
juce::MemoryBlock withChunkSize (const ChunkedSound& sound, const ChunkedSound::Chunk& chunk, juce::uint32 size);

// The head of a gigabyte WAV (for TempFolder::writeSparse): a short sound,
// then a cue-label list that claims the rest of the file, all zeros. JUCE's
// WAV reader walks such a list eight bytes at a time.
juce::MemoryBlock hugeCueListHead();

// A fresh folder in the temp directory, removed with everything in it when
// the object goes.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();

    TempFolder (const TempFolder&) = delete;
    TempFolder& operator= (const TempFolder&) = delete;

    const juce::File& root() const { return folder; }
    juce::File operator[] (const juce::String& relativePath) const { return folder.getChildFile (relativePath); }

    // Creates a folder (and its parents) below the root.
    juce::File makeFolder (const juce::String& relativePath) const;

    // Creates empty files (and their folders) below the root. A path ending
    // in "/" makes an empty folder.
    void makeFiles (const juce::StringArray& relativePaths) const;
    void makeFiles (std::initializer_list<const char*> relativePaths) const;

    // A sparse file below the root: `head`, then zeros up to `size` bytes
    // that take no disk (a gigabyte costs nothing). Throws when it cannot be
    // made.
    juce::File writeSparse (const juce::String& relativePath, const juce::MemoryBlock& head, juce::int64 size) const;

    // Writes a real audio file below the root; the extension picks the format.
    juce::File writeAudio (const juce::String& relativePath, const AudioSpec& audioSpec = {}) const;

private:
    juce::File folder;
};

// Writes into `folder` below the temp folder each sound of
// soundsWithEveryChunk() cut short inside each of its chunks, and with each
// chunk's size set to 0, 5 and 0xffffffff, each of damagedHeaders(), each
// of compressedSeeds() whole and cut short, and each of
// oggsWithHugeCodebooks() and oggsHidingAHugeCodebookInASecondStream(),
// named ".wav"; gives the files' paths relative to
// the temp folder's root.
juce::StringArray writeDamagedSounds (const TempFolder& temp, const juce::String& folder);

// The same below any folder: paths relative to `root`.
juce::StringArray writeDamagedSounds (const juce::File& root, const juce::String& folder);

// `file` (and its folders): `head`, then zeros up to `size` bytes that take
// no disk. Throws when it cannot be made.
juce::File writeSparseFile (const juce::File& file, const juce::MemoryBlock& head, juce::int64 size);

} // namespace fixtures
