/*
 * Builds inputs for tests of audio-loading code: synthesised buffers, files encoded through JUCE's
 * writers, hand-assembled chunked WAV and AIFF containers with known sample values, and damaged or
 * oversized variants of them. ChunkWriter records each chunk's start and patches sizes at the end,
 * so every ChunkedSound carries its bytes along with the offsets (chunks, audioStart, audioEnd,
 * headerEnd) that the damage builders overwrite or cut at. Ogg output is split with oggPages and
 * resealed with sealOggPage after any byte change, and Vorbis setup headers are rewritten bit by
 * bit through libogg's oggpack. TempFolder makes a unique folder and deletes it when destroyed,
 * and writeSparseFile grows files with holes.
 */
#include "Fixtures.h"

#include <library/VorbisSetup.h>

#include <ogg/ogg.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace fixtures
{

juce::AudioBuffer<float> synthesise (const AudioSpec& audioSpec)
{
    // The channel count is raised to at least one and the length to at least zero, so a default or
    // negative spec still yields a valid, possibly empty, buffer.
    juce::AudioBuffer<float> audio (juce::jmax (1, audioSpec.channels), juce::jmax (0, audioSpec.lengthSamples));
    const auto& s = audioSpec.signal;
    const auto twoPi = juce::MathConstants<double>::twoPi;

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
    {
        // Seeding with seed plus channel makes the noise repeat from run to run yet differ on each
        // channel.
        juce::Random random (s.seed + channel);
        auto* out = audio.getWritePointer (channel);

        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            // Time in seconds from the sample index: at 44100 Hz, sample 22050 is t = 0.5.
            const auto t = i / audioSpec.sampleRate;
            double value = 0.0;

            switch (s.kind)
            {
                case Signal::Kind::sine:
                    value = std::sin (twoPi * s.frequency * t);
                    break;
                case Signal::Kind::noise:
                    value = random.nextDouble() * 2.0 - 1.0;
                    break;
                case Signal::Kind::impulse:
                    // Only the first sample of each channel is 1, before amplitude scaling.
                    value = i == 0 ? 1.0 : 0.0;
                    break;
                case Signal::Kind::decay:
                    // A sine under an exponential envelope: after decaySeconds the level has
                    // fallen to 1/e, about 0.37.
                    value = std::sin (twoPi * s.frequency * t) * std::exp (-t / s.decaySeconds);
                    break;
                case Signal::Kind::constant:
                    value = 1.0;
                    break;
            }

            // Amplitude is applied last, for every kind, and the result narrowed to float.
            out[i] = (float) (value * s.amplitude);
        }
    }

    return audio;
}

juce::MemoryBlock encodeAudio (const juce::String& name, const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample, juce::uint32 oggSerial, int quality)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // fromLastOccurrenceOf with the dot included gives the extension the format manager looks up,
    // e.g. ".flac" from "Loop 16-bit.flac"; with no dot or no match the default format is used.
    auto* format = name.containsChar ('.') ? formats.findFormatForFileExtension (name.fromLastOccurrenceOf (".", true, false)) : nullptr;

    if (format == nullptr)
        format = formats.getDefaultFormat();

    juce::MemoryBlock bytes;

    {
        // The inner scope destroys the writer, and the stream it owns, before the bytes are read,
        // so the format has finished its output by the time the pages are patched.
        auto stream = std::make_unique<juce::MemoryOutputStream> (bytes, false);
        std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(),
                                                                                  sampleRate,
                                                                                  (unsigned int) audio.getNumChannels(),
                                                                                  bitsPerSample,
                                                                                  {},
                                                                                  quality));
        if (writer == nullptr)
            return {};

        // Ownership passes only after createWriterFor succeeds; on failure the unique_ptr still
        // frees the stream when the scope ends.
        stream.release(); // the writer owns the stream now

        // A failed write returns an empty block, as does a missing writer, so callers test the
        // size for success.
        if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
            return {};
    }

    // Output that does not start with "OggS", such as FLAC or WAV, yields no pages, so this loop
    // leaves it untouched.
    for (const auto& page : oggPages (bytes))
    {
        // Bytes 14 to 17 of an Ogg page header hold the stream serial, low byte first: serial 2
        // becomes 02 00 00 00.
        for (int b = 0; b < 4; ++b)
            bytes[page.start + 14 + (size_t) b] = (char) (oggSerial >> (8 * b));

        // Any header change invalidates the page's CRC, so each patched page is resealed.
        sealOggPage (bytes, page);
    }

    return bytes;
}

bool writeAudioFile (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample, int quality)
{
    // Serial 1 is used for Ogg output; the parent folder is made and any old file removed before
    // writing. The result is false when encoding gave no bytes or the write failed.
    const auto bytes = encodeAudio (file.getFileName(), audio, sampleRate, bitsPerSample, 1, quality);
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    return bytes.getSize() > 0 && file.replaceWithData (bytes.getData(), bytes.getSize());
}

juce::AudioBuffer<float> drumLoop (double sampleRate, double seconds)
{
    const auto frames = juce::jmax (0, (int) (sampleRate * seconds));
    // One step is an eighth of a second, at least one sample: at 44100 Hz a step is 5512 samples,
    // so the four-step pattern repeats every 22048 samples.
    const auto step = juce::jmax (1, (int) (sampleRate / 8));
    const auto twoPi = juce::MathConstants<double>::twoPi;
    juce::AudioBuffer<float> loop (2, frames);

    for (int channel = 0; channel < loop.getNumChannels(); ++channel)
    {
        // Fixed seeds, 49 and 50, make the loop identical on every run.
        juce::Random random (49 + channel);
        auto* out = loop.getWritePointer (channel);

        for (int i = 0; i < frames; ++i)
        {
            // t restarts at each step, so every hit begins its envelope at full level.
            const auto t = (i % step) / sampleRate;
            const auto noise = random.nextDouble() * 2.0 - 1.0;
            double hit = 0.0;

            // The step index modulo 4 picks the instrument: 0 kick, 2 snare, 1 and 3 hat.
            switch ((i / step) % 4)
            {
                case 0: // kick
                    hit = std::sin (twoPi * 55.0 * t) * std::exp (-t / 0.15);
                    break;
                case 2: // snare
                    hit = (0.5 * std::sin (twoPi * 190.0 * t) + 0.5 * noise) * std::exp (-t / 0.07);
                    break;
                default: // hat, louder on the left
                    hit = (channel == 0 ? 0.35 : 0.25) * noise * std::exp (-t / 0.02);
                    break;
            }

            // Noise is drawn for every sample whatever the step, so the random sequence stays the
            // same and a faint noise bed runs under the whole loop.
            out[i] = (float) (0.7 * hit + 0.002 * noise);
        }
    }

    return loop;
}

std::vector<juce::File> writeMeasuredSounds (const juce::File& folder, double seconds)
{
    struct Sound
    {
        const char* name;
        double sampleRate;
        double share; // of `seconds`
        int bitsPerSample;
        int quality;
    };

    // share scales the duration: with seconds = 10 the 96 kHz file is 4 seconds long and the
    // others 10.
    static const Sound sounds[] = {
        { "Loop 16-bit.flac", 44100.0, 1.0, 16, 5 },
        { "Loop 24-bit 96 kHz.flac", 96000.0, 0.4, 24, 5 },
        { "Loop.ogg", 44100.0, 1.0, 16, 5 },
        { "Loop 16-bit.wav", 44100.0, 1.0, 16, 0 },
    };

    std::vector<juce::File> files;

    for (const auto& sound : sounds)
    {
        const auto file = folder.getChildFile (sound.name);

        // The first failed write ends the loop with an empty list, though files written before it
        // remain on disk.
        if (! writeAudioFile (file, drumLoop (sound.sampleRate, seconds * sound.share), sound.sampleRate, sound.bitsPerSample, sound.quality))
            return {};

        files.push_back (file);
    }

    return files;
}

juce::MemoryBlock chainedOgg (const juce::AudioBuffer<float>& first, const juce::AudioBuffer<float>& second, double sampleRate)
{
    // Serials 1 and 2 keep the two streams distinct once concatenated, so a reader sees two links
    // of one chain.
    auto bytes = encodeAudio ("first.ogg", first, sampleRate, 24, 1);
    const auto next = encodeAudio ("second.ogg", second, sampleRate, 24, 2);
    bytes.append (next.getData(), next.getSize());
    return bytes;
}

juce::AudioBuffer<float> hitsAt (const AudioSpec& audioSpec, const std::vector<int>& starts, int hitFrames)
{
    auto hitSpec = audioSpec;
    hitSpec.lengthSamples = hitFrames;
    // The hit is synthesised at hitFrames length from the same signal and channel count as the
    // whole buffer.
    const auto hit = synthesise (hitSpec);

    juce::AudioBuffer<float> audio (hit.getNumChannels(), juce::jmax (0, audioSpec.lengthSamples));
    audio.clear();

    for (const auto start : starts)
        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            audio.copyFrom (channel, start, hit, channel, 0, juce::jmin (hitFrames, audio.getNumSamples() - start));

    return audio;
}

std::vector<OggPage> oggPages (const juce::MemoryBlock& bytes)
{
    std::vector<OggPage> pages;
    const auto* data = static_cast<const unsigned char*> (bytes.getData());
    size_t at = 0;

    // Pages are read back to back from offset 0; the first spot that is not a full 27-byte header
    // starting "OggS" ends the walk, so trailing bytes are ignored.
    while (at + 27 <= bytes.getSize() && std::memcmp (data + at, "OggS", 4) == 0)
    {
        // Byte 26 is the segment count; the header is 27 bytes plus one lacing byte per segment.
        OggPage page { at, 27, data[at + 26] };
        page.size += (size_t) page.segments;

        // Checked before the lacing values are read, so a truncated segment table is never read
        // past the end.
        if (at + page.size > bytes.getSize())
            break;

        // The body is the sum of the lacing values: segments of 255 and 10 with two lacing bytes
        // make a page of 27 + 2 + 265 = 294 bytes.
        for (int s = 0; s < page.segments; ++s)
            page.size += data[at + 27 + (size_t) s];

        // A page whose body runs past the end is dropped, so a truncated last page is not
        // returned.
        if (at + page.size > bytes.getSize())
            break;

        pages.push_back (page);
        at += page.size;
    }

    return pages;
}

void sealOggPage (juce::MemoryBlock& bytes, const OggPage& page)
{
    // Ogg's CRC-32: polynomial 0x04c11db7, not reflected, starting at 0, over
    // the page with its CRC field zeroed.
    auto* data = static_cast<unsigned char*> (bytes.getData()) + page.start;
    std::memset (data + 22, 0, 4);
    juce::uint32 crc = 0;

    // The register shifts most significant bit first, one input byte at a time, with no final
    // inversion.
    for (size_t i = 0; i < page.size; ++i)
    {
        crc ^= (juce::uint32) data[i] << 24;

        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }

    // The CRC is stored low byte first in bytes 22 to 25.
    for (int b = 0; b < 4; ++b)
        data[22 + b] = (unsigned char) (crc >> (8 * b));
}

TempFolder::TempFolder()
{
    // mkdtemp picks and creates the name in one step: test programs run in
    // parallel and must never share (and then delete) each other's folders.
    auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getChildFile ("zvr-fixture-XXXXXX")
                       .getFullPathName()
                       .toStdString();

    // mkdtemp replaces the trailing XXXXXX in place within pattern's buffer, which is why its data
    // is passed and then read back. On failure the constructor throws, so a TempFolder that exists
    // always has a real folder.
    if (mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("cannot create a temporary folder");

    folder = juce::File (juce::String::fromUTF8 (pattern.c_str()));
}

TempFolder::~TempFolder()
{
    // Removes the folder and everything in it; false means symbolic links are not followed into.
    folder.deleteRecursively (false);
}

juce::File TempFolder::makeFolder (const juce::String& relativePath) const
{
    auto child = folder.getChildFile (relativePath);
    // The creation result is not checked; the File is returned either way.
    child.createDirectory();
    return child;
}

void makeFiles (const juce::File& folder, const juce::StringArray& relativePaths)
{
    for (const auto& path : relativePaths)
    {
        const auto target = folder.getChildFile (path);
        // An empty path or one ending in "/" makes a folder, anything else an empty file: "Kit/"
        // is a folder, "Kit/Kick.wav" a file.
        const auto made = path.isEmpty() || path.endsWithChar ('/') ? target.createDirectory() : target.create();

        // The first failure throws with the path and the error text; entries made before it stay.
        if (made.failed())
            throw std::runtime_error ((path + ": " + made.getErrorMessage()).toStdString());
    }
}

void TempFolder::makeFiles (const juce::StringArray& relativePaths) const
{
    fixtures::makeFiles (folder, relativePaths);
}

void TempFolder::makeFiles (std::initializer_list<const char*> relativePaths) const
{
    juce::StringArray paths;

    // Each C string is copied into a StringArray so both overloads share one implementation.
    for (auto* path : relativePaths)
        paths.add (path);

    makeFiles (paths);
}

std::vector<HugeNonSound> hugeNonSounds()
{
    // One MiB filled from seed 5, so the same bytes come back on every run.
    juce::MemoryBlock noise (1 << 20);
    juce::Random (5).fillBitsRandomly (noise.getData(), noise.getSize());

    const unsigned char hollowAiff[] = { 'F', 'O', 'R', 'M', 0x7f, 0xff, 0xff, 0xff, 'A', 'I', 'F', 'F' };

    // "fLaC", a STREAMINFO block marked last (44.1 kHz, 2 channels, 16 bits,
    // no length stated), then a frame's sync code and nothing more.
    const unsigned char hollowFlac[] = { 'f', 'L', 'a', 'C', 0x80, 0, 0, 34, 0x10, 0, 0x10, 0, 0, 0, 0, 0, 0, 0, 0x0a, 0xc4, 0x42, 0xf0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xf8 };

    // The names carry sound-file extensions while the contents hold no playable audio; "Zeros.wav"
    // has no bytes at all.
    return {
        { "Zeros.wav", {} },
        { "Noise.wav", noise },
        { "Hollow.aif", juce::MemoryBlock (hollowAiff, sizeof (hollowAiff)) },
        { "Hollow FLAC.wav", juce::MemoryBlock (hollowFlac, sizeof (hollowFlac)) },
    };
}

namespace
{
// Writes a chunked container: each chunk's size is filled in when it ends,
// and a chunk of odd size gets its pad byte.
class ChunkWriter
{
public:
    // The sound is held by reference and filled in as chunks are written, so it must outlive the
    // writer.
    explicit ChunkWriter (ChunkedSound& soundToWrite)
        : sound (soundToWrite)
    {
    }

    // Records the chunk's type and start in the sound, pushes the start on the open stack and
    // writes the type with a zero size to be patched later. Chunks nest: end closes the one most
    // recently begun.
    void begin (const char* type)
    {
        const auto start = (size_t) out.getPosition();
        sound.chunks.push_back ({ type, start });
        open.push_back (start);
        out.write (type, 4);
        out.writeInt (0);
    }

    void end()
    {
        const auto start = open.back();
        open.pop_back();
        // The size excludes the 8-byte header and any pad byte: a chunk begun at 12 and ended at
        // position 39 has size 19, which is odd, so a zero pad byte follows.
        const auto size = (juce::uint32) ((size_t) out.getPosition() - start - 8);
        // The value is converted so its memory holds big-endian bytes for AIFF and little-endian
        // bytes for WAV, ready to be copied byte for byte.
        const auto field = sound.bigEndian ? juce::ByteOrder::swapIfLittleEndian (size) : juce::ByteOrder::swapIfBigEndian (size);
        // Sizes are recorded rather than written now, because the stream's bytes are copied out
        // only in finish.
        patches.push_back ({ start + 4, field });

        if ((size & 1) != 0)
            out.writeByte (0);
    }

    void chunk (const char* type, const juce::MemoryBlock& payload)
    {
        begin (type);
        out.write (payload.getData(), payload.getSize());
        end();
    }

    // Public so metadata writers can write chunk bodies directly between begin and end.
    juce::MemoryOutputStream out;

    // The audio chunk, `prefix` then `samples`, the metadata after it (when
    // given), then the end of the container and of the file.
    void audio (const char* type, const juce::MemoryBlock& prefix, const juce::MemoryBlock& samples, void (*metadataAfter) (ChunkWriter&))
    {
        // Opens the audio chunk inside a container that must already be open, since the second end
        // below closes that container.
        begin (type);
        out << prefix;
        // audioStart and audioEnd bracket the sample bytes alone, after any prefix such as AIFF's
        // 8 bytes of offset and block size.
        sound.audioStart = (size_t) out.getPosition();
        out << samples;
        sound.audioEnd = (size_t) out.getPosition();
        end();

        if (metadataAfter != nullptr)
            metadataAfter (*this);

        // Closes the outer container, after the metadata when there is any.
        end();
        finish();
    }

    void finish()
    {
        // Copies the stream out, then writes each recorded size over its placeholder; a chunk
        // still open at this point keeps a zero size.
        sound.bytes = out.getMemoryBlock();

        for (const auto& patch : patches)
            sound.bytes.copyFrom (&patch.second, (int) patch.first, 4);
    }

private:
    ChunkedSound& sound;
    std::vector<size_t> open;
    std::vector<std::pair<size_t, juce::uint32>> patches;
};

juce::MemoryBlock bytesOf (std::initializer_list<int> values)
{
    juce::MemoryBlock block;

    for (auto value : values)
    {
        // Only the low 8 bits of each value are kept, so 0xa2 and -94 give the same byte.
        const auto byte = (char) value;
        block.append (&byte, 1);
    }

    return block;
}

juce::MemoryBlock textOf (const char* text, bool terminated = true)
{
    // With the terminator "Kick" takes 5 bytes, without it 4.
    return juce::MemoryBlock (text, std::strlen (text) + (terminated ? 1 : 0));
}

juce::MemoryBlock zerosThen (size_t zeros, const juce::MemoryBlock& tail = {})
{
    // The true argument zero-fills the leading bytes before the tail is appended.
    juce::MemoryBlock block (zeros, true);
    block.append (tail.getData(), tail.getSize());
    return block;
}

constexpr int rampFrames = 64;

// A mono 16-bit ramp, in the byte order asked for.
juce::MemoryBlock ramp (bool bigEndian)
{
    juce::MemoryOutputStream out;

    for (int i = 0; i < rampFrames; ++i)
    {
        // Sample i is i*256 - 8192, rising in steps of 256 from -8192 at frame 0 to 7936 at frame
        // 63.
        const auto sample = (short) (i * 256 - 8192);

        if (bigEndian)
            out.writeShortBigEndian (sample);
        else
            out.writeShort (sample);
    }

    return out.getMemoryBlock();
}

// The body of the ramp's "fmt " chunk: PCM, mono, 44100 Hz, 16 bits.
void writeRampFormat (juce::OutputStream& out)
{
    out.writeShort (1);
    out.writeShort (1);
    out.writeInt (44100);
    // Byte rate is sample rate times block align: 44100 × 2 = 88200, the block being one 16-bit
    // mono sample.
    out.writeInt (88200);
    out.writeShort (2);
    out.writeShort (16);
}

void writeWavMetadata (ChunkWriter& w)
{
    auto& out = w.out;

    // The bext body is 602 zero bytes followed by the text without a terminator, 629 bytes in all,
    // so it gets a pad byte.
    w.chunk ("bext", zerosThen (602, textOf ("A=PCM,F=44100,W=16,M=mono\r\n", false)));

    w.begin ("smpl");
    for (int field : { 0, 0, 22676, 60, 0, 0, 0, 1, 0 }) // ends with one loop, no sampler data
        out.writeInt (field);
    // The loop record spans the whole ramp, frame 0 to rampFrames - 1 = 63.
    for (int field : { 0, 0, 0, rampFrames - 1, 0, 0 })
        out.writeInt (field);
    w.end();

    w.chunk ("inst", bytesOf ({ 36, 0, 0, 0, 127, 1, 127 }));

    w.begin ("cue ");
    // One cue point, id 1; the labl, note and ltxt entries below name it by that id.
    out.writeInt (1);
    out.writeInt (1);
    out.writeInt (0);
    out.write ("data", 4);
    out.writeInt (0);
    out.writeInt (0);
    out.writeInt (8);
    w.end();

    w.begin ("LIST");
    out.write ("INFO", 4);
    w.chunk ("INAM", textOf ("Kick"));
    w.chunk ("ISFT", textOf ("zvr"));
    w.end();

    w.begin ("LIST");
    out.write ("adtl", 4);
    w.begin ("labl");
    out.writeInt (1);
    // "Attack" with its terminator is 7 bytes, so the labl body is 11 bytes, odd, and gets a pad
    // byte.
    out.write ("Attack", 7);
    w.end();
    w.begin ("note");
    out.writeInt (1);
    // "Hit" with its terminator is 4 bytes, so the note body is 8 bytes and needs no pad.
    out.write ("Hit", 4);
    w.end();
    w.begin ("ltxt");
    out.writeInt (1);
    out.writeInt (rampFrames);
    out.write ("rgn ", 4);
    for (int i = 0; i < 4; ++i)
        out.writeShort (0);
    // The ltxt body is 4 + 4 + 4 + 8 + 5 = 25 bytes, odd, so it is padded too.
    out.write ("Body", 5);
    w.end();
    w.end();

    w.begin ("acid");
    out.writeInt (1); // one shot
    out.writeShort (60);
    out.writeShort (0);
    out.writeFloat (0.0f);
    out.writeInt (1);
    out.writeShort (4);
    out.writeShort (4);
    out.writeFloat (120.0f);
    w.end();

    w.chunk ("Trkn", textOf ("<LOOPINFO oneShot=\"1\"/>"));
    w.chunk ("iXML", textOf ("<?xml version=\"1.0\"?><BWFXML><ASWG><project>Kit</project></ASWG></BWFXML>"));
    w.chunk ("axml",
             textOf ("<ebucore:ebuCoreMain><ebucore:coreMetadata><ebucore:identifier>"
                     "<dc:identifier>ISRC:ZZ0000000001</dc:identifier>"
                     "</ebucore:identifier></ebucore:coreMetadata></ebucore:ebuCoreMain>"));
}

std::vector<float> rampSamples()
{
    std::vector<float> samples;

    // The same values as ramp, divided by 32768: -8192 gives -0.25 and 7936 gives 0.2421875.
    for (int i = 0; i < rampFrames; ++i)
        samples.push_back ((float) (i * 256 - 8192) / 32768.0f);

    return samples;
}

ChunkedSound chunkedWav (const char* name, bool metadataFirst, bool rf64)
{
    ChunkedSound sound;
    sound.name = name;
    sound.frames = rampFrames;
    sound.sampleRate = 44100.0;
    sound.expected = rampSamples();
    ChunkWriter w (sound);
    auto& out = w.out;

    w.begin (rf64 ? "RF64" : "RIFF");
    out.write ("WAVE", 4);
    // The body offset of the chunk written next: after the container's 12 bytes its header starts
    // at 12, so its body starts at 20.
    const auto ds64 = (size_t) out.getPosition() + 8;
    w.chunk (rf64 ? "ds64" : "JUNK", juce::MemoryBlock (28, true)); // RF64's sizes, or the room a writer keeps for them

    w.begin ("fmt ");
    writeRampFormat (out);
    w.end();

    if (metadataFirst)
        writeWavMetadata (w);

    const auto samples = ramp (false);
    // With the metadata already written before the audio nothing follows the data chunk; otherwise
    // the metadata is written after it, still inside the container.
    w.audio ("data", {}, samples, metadataFirst ? nullptr : writeWavMetadata);
    // headerEnd is the audio's start here, even when metadata follows the audio.
    sound.headerEnd = sound.audioStart;

    if (rf64)
    {
        // The 32-bit sizes of the container and the audio say "see ds64".
        const juce::uint32 seeDs64 = 0xffffffff;
        // Offset 4 is the container's size field; audioStart - 4 is the data chunk's size field,
        // just before its samples.
        sound.bytes.copyFrom (&seeDs64, 4, 4);
        sound.bytes.copyFrom (&seeDs64, (int) sound.audioStart - 4, 4);

        // The container size, data size and frame count fill the first 24 of ds64's 28 bytes as
        // 64-bit little-endian values.
        const juce::int64 sizes[] = { (juce::int64) sound.bytes.getSize() - 8, (juce::int64) samples.getSize(), rampFrames };
        for (size_t i = 0; i < 3; ++i)
        {
            const auto value = juce::ByteOrder::swapIfBigEndian (sizes[i]);
            sound.bytes.copyFrom (&value, (int) (ds64 + 8 * i), 8);
        }
    }

    return sound;
}

void writeAiffMetadata (ChunkWriter& w)
{
    auto& out = w.out;

    w.begin ("MARK");
    out.writeShortBigEndian (1);
    out.writeShortBigEndian (1);
    out.writeIntBigEndian (0);
    // The marker name is a length byte then its text: 1 + 3 = 4 bytes, keeping the marker even in
    // size.
    out.writeByte (3);
    out.write ("Hit", 3);
    w.end();

    w.begin ("COMT");
    out.writeShortBigEndian (1);
    out.writeIntBigEndian (0);
    out.writeShortBigEndian (1);
    out.writeShortBigEndian (4);
    out.write ("Kick", 4);
    w.end();

    w.chunk ("INST", bytesOf ({ 60, 0, 0, 127, 1, 127, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
    w.chunk ("APPL", textOf ("stoczvr-1", false));

    w.begin ("basc");
    out.writeIntBigEndian (1);
    out.writeIntBigEndian (1);
    out.writeShortBigEndian (60);
    out.writeShortBigEndian (3);
    out.writeShortBigEndian (4);
    out.writeShortBigEndian (4);
    out.writeShortBigEndian (2); // one shot
    out.writeRepeatedByte (0, 66);
    w.end();

    w.begin ("cate");
    out.writeIntBigEndian (0);
    // Each tag fills a fixed 50 bytes, zero-padded: "Drums" is 5 bytes then 45 zeros.
    for (const auto* tag : { "Drums", "Single", "Dry" })
    {
        out.write (tag, std::strlen (tag));
        out.writeRepeatedByte (0, 50 - std::strlen (tag));
    }
    w.end();
}

ChunkedSound chunkedAiff (const char* name, bool metadataFirst)
{
    ChunkedSound sound;
    sound.name = name;
    sound.bigEndian = true;
    sound.frames = rampFrames;
    sound.sampleRate = 44100.0;
    sound.expected = rampSamples();
    ChunkWriter w (sound);
    auto& out = w.out;

    w.begin ("FORM");
    out.write ("AIFF", 4);

    w.begin ("COMM");
    out.writeShortBigEndian (1);
    out.writeIntBigEndian (rampFrames);
    out.writeShortBigEndian (16);
    // COMM stores the rate as a 10-byte value, written here from fixed bytes.
    const unsigned char rate44100[] = { 0x40, 0x0e, 0xac, 0x44, 0, 0, 0, 0, 0, 0 };
    out.write (rate44100, sizeof (rate44100));
    w.end();

    if (metadataFirst)
        writeAiffMetadata (w);

    w.audio ("SSND", juce::MemoryBlock (8, true), ramp (true), metadataFirst ? nullptr : writeAiffMetadata); // no offset, no block size
    sound.headerEnd = sound.audioStart;
    return sound;
}

constexpr int seedFrames = 24;
const unsigned char rate48000[] = { 0x40, 0x0e, 0xbb, 0x80, 0, 0, 0, 0, 0, 0 };

// Frame i of channel c as an integer of `bits`, stepping across the whole
// range from its lowest value to its highest.
juce::int64 seedValue (int i, int c, int bits)
{
    // The step cycles through -8 to 8 and is scaled by an eighth of the range: for 16 bits full is
    // 32768, frame 0 channel 0 gives -8 × 4096 = -32768, frame 1 channel 0 gives -4096, and +8
    // would give 32768, clamped to 32767.
    const auto full = (juce::int64) 1 << (bits - 1);
    const auto step = (i * 7 + c * 5) % 17 - 8;
    return juce::jlimit (-full, full - 1, step * full / 8);
}

void writeSample (juce::OutputStream& out, juce::int64 value, int bytes, bool bigEndian)
{
    for (int b = 0; b < bytes; ++b)
    {
        // Little-endian writes the low byte first; big-endian with 3 bytes uses shifts 16, 8 and
        // 0.
        const auto shift = 8 * (bigEndian ? bytes - 1 - b : b);
        out.writeByte ((char) ((value >> shift) & 0xff));
    }
}

// A WAV of integer or float samples; `extensible` writes
// WAVE_FORMAT_EXTENSIBLE's longer format chunk.
ChunkedSound seedWav (const char* name, int bits, int channels, bool floatingPoint, bool extensible)
{
    ChunkedSound sound;
    sound.name = name;
    sound.frames = seedFrames;
    sound.sampleRate = 48000.0;
    sound.channels = channels;
    // e.g. 3 channels of 24 bits make 9 bytes a frame.
    sound.bytesPerFrame = channels * bits / 8;
    ChunkWriter w (sound);
    auto& out = w.out;

    w.begin ("RIFF");
    out.write ("WAVE", 4);
    w.begin ("fmt ");
    // Format tag 0xfffe for extensible, 3 for float and 1 for integer PCM.
    out.writeShort ((short) (extensible ? 0xfffe : floatingPoint ? 3
                                                                 : 1));
    out.writeShort ((short) channels);
    out.writeInt (48000);
    out.writeInt (48000 * sound.bytesPerFrame);
    out.writeShort ((short) sound.bytesPerFrame);
    out.writeShort ((short) bits);

    if (extensible)
    {
        const unsigned char pcm[16] = { 1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xaa, 0, 0x38, 0x9b, 0x71 };
        // The extension's size, 22, then the valid bits, the channel mask and the 16-byte
        // sub-format.
        out.writeShort (22);
        out.writeShort ((short) bits);
        out.writeInt (7); // left, right, centre
        out.write (pcm, sizeof (pcm));
    }

    w.end();

    juce::MemoryOutputStream samples;

    for (int i = 0; i < seedFrames; ++i)
    {
        for (int c = 0; c < channels; ++c)
        {
            if (floatingPoint)
            {
                // Float samples reuse the 16-bit values scaled by 0.875, so they stay within
                // ±0.875: -32768 becomes -0.875.
                const auto value = (float) seedValue (i, c, 16) / 32768.0f * 0.875f;
                samples.writeFloat (value);
                sound.expected.push_back (value);
                continue;
            }

            const auto value = seedValue (i, c, bits);
            // 8-bit values are stored offset by 128 yet expected as signed over 128: -128 is
            // stored as 0 and expected as -1.0.
            writeSample (samples, bits == 8 ? value + 128 : value, bits / 8, false); // 8-bit WAV is unsigned
            // The integer value over 2^(bits-1): in 24 bits, -1048576 / 8388608 = -0.125.
            sound.expected.push_back ((float) ((double) value / (double) ((juce::int64) 1 << (bits - 1))));
        }
    }

    w.audio ("data", {}, samples.getMemoryBlock(), nullptr);
    sound.headerEnd = sound.audioStart;
    return sound;
}

// A 16-bit AIFF whose COMM chunk comes after its audio, or an AIFF-C of
// little-endian samples ("sowt").
ChunkedSound seedAiff (const char* name, int channels, bool sowt)
{
    ChunkedSound sound;
    sound.name = name;
    sound.bigEndian = true;
    sound.frames = seedFrames;
    sound.sampleRate = 48000.0;
    sound.channels = channels;
    sound.bytesPerFrame = channels * 2;
    ChunkWriter w (sound);
    auto& out = w.out;

    // Written before the audio for AIFF-C, or after it for plain AIFF.
    const auto writeComm = [&]
    {
        w.begin ("COMM");
        out.writeShortBigEndian ((short) channels);
        out.writeIntBigEndian (seedFrames);
        out.writeShortBigEndian (16);
        out.write (rate48000, sizeof (rate48000));

        if (sowt)
        {
            out.write ("sowt", 4);
            out.writeByte (0); // no name, and the pad byte
            out.writeByte (0);
        }

        w.end();
    };

    juce::MemoryOutputStream samples;

    for (int i = 0; i < seedFrames; ++i)
    {
        for (int c = 0; c < channels; ++c)
        {
            const auto value = seedValue (i, c, 16);
            // Samples are big-endian unless sowt, while the expected floats are the same in both
            // cases, so a reader must decode either order to the same values.
            writeSample (samples, value, 2, ! sowt);
            sound.expected.push_back ((float) value / 32768.0f);
        }
    }

    w.begin ("FORM");
    out.write (sowt ? "AIFC" : "AIFF", 4);

    if (sowt)
    {
        w.chunk ("FVER", bytesOf ({ 0xa2, 0x80, 0x51, 0x40 }));
        writeComm();
    }

    // SSND is written by hand, not through audio(), so that for plain AIFF the COMM chunk can
    // follow it before the container ends.
    w.begin ("SSND");
    out.writeRepeatedByte (0, 8); // no offset, no block size
    sound.audioStart = (size_t) out.getPosition();
    out << samples.getMemoryBlock();
    sound.audioEnd = (size_t) out.getPosition();
    w.end();

    if (! sowt)
        writeComm();

    // For plain AIFF the header is only complete after COMM, past the audio; for AIFF-C it ends
    // where the audio starts.
    sound.headerEnd = sowt ? sound.audioStart : (size_t) out.getPosition();
    w.end();
    w.finish();
    return sound;
}
} // namespace

std::vector<DamagedHeader> damagedHeaders()
{
    std::vector<DamagedHeader> damaged;

    // Writes the low `size` bytes of value at offset `at` in the seed's byte order: 100 as 2 bytes
    // is 64 00 in a WAV and 00 64 in an AIFF.
    const auto withField = [] (const ChunkedSound& seed, size_t at, juce::uint64 value, int size)
    {
        auto bytes = seed.bytes;

        for (int b = 0; b < size; ++b)
            bytes[at + (size_t) b] = (char) ((value >> (8 * (seed.bigEndian ? size - 1 - b : b))) & 0xff);

        return bytes;
    };

    for (const auto& seed : seedSounds())
    {
        const auto add = [&] (const juce::String& damage, const juce::MemoryBlock& bytes)
        { damaged.push_back ({ seed, damage, bytes }); };

        for (const auto& chunk : seed.chunks)
        {
            const auto body = chunk.start + 8;

            // The fields the readers divide by, loop on or allocate with.
            if (chunk.type == "fmt " || chunk.type == "COMM")
            {
                const auto aiff = chunk.type == "COMM";
                // In a WAV fmt body channels sit at offset 2 and bits at 14; in an AIFF COMM body
                // channels at 0 and bits at 6.
                const auto channelsAt = body + (aiff ? 0 : 2);
                const auto bitsAt = body + (aiff ? 6 : 14);

                for (const auto bits : { 0, 1, 4, 7, 12, 20, 33, 64, 100 })
                    add (juce::String (bits) + "-bit samples", withField (seed, bitsAt, (juce::uint64) bits, 2));

                for (const auto channels : { 0, 65, 0xffff })
                    add (juce::String (channels) + " channels", withField (seed, channelsAt, (juce::uint64) channels, 2));

                if (! aiff)
                {
                    // 100 bits at 2 Hz and 2^30 bytes a second: frames of 2^29 bytes.
                    auto wide = withField (seed, bitsAt, 100, 2);
                    // Each edit is applied to the previous result by wrapping it in a temporary
                    // ChunkedSound, since withField reads only its bytes and byte order; body + 4
                    // is the sample rate and body + 8 the byte rate.
                    wide = withField (ChunkedSound { seed.name, wide, seed.bigEndian }, body + 4, 2, 4);
                    add ("frames of 2^29 bytes", withField (ChunkedSound { seed.name, wide, seed.bigEndian }, body + 8, 1u << 30, 4));
                    // body + 12 is the block align, set to 0.
                    add ("a frame of 0 bytes", withField (seed, body + 12, 0, 2));
                }
            }

            if (chunk.type == "ds64")
                for (const auto size : { 0x8000000000000000ull | seed.bytes.getSize(), ~0ull, 0x7fffffffffffffffull })
                    for (size_t field = 0; field < 2; ++field)
                        add ("ds64 size " + juce::String::toHexString ((juce::int64) size), withField (seed, body + 8 * field, size, 8));

            // Keeps up to 13 bytes from the chunk's start, its 8-byte header and 5 body bytes, but
            // always drops at least the file's last byte.
            add ("cut in " + chunk.type, juce::MemoryBlock (seed.bytes.getData(), juce::jmin (chunk.start + 13, seed.bytes.getSize() - 1)));
        }

        // Zeros left inside the container after the audio.
        auto padded = seed.bytes;
        padded.append (juce::MemoryBlock (16384, true).getData(), 16384);
        // The container size at offset 4 is raised to cover the 16384 zeros, so they lie inside it
        // rather than after it.
        add ("padded", withField (ChunkedSound { seed.name, padded, seed.bigEndian }, 4, (juce::uint64) padded.getSize() - 8, 4));
    }

    return damaged;
}

std::vector<ChunkedSound> seedSounds()
{
    return {
        seedWav ("8-bit.wav", 8, 2, false, false),
        seedWav ("16-bit.wav", 16, 1, false, false),
        seedWav ("24-bit.wav", 24, 2, false, false),
        seedWav ("Float.wav", 32, 2, true, false),
        seedWav ("Extensible.wav", 24, 3, false, true),
        chunkedWav ("RF64 with metadata after the audio.wav", false, true),
        seedAiff ("COMM after the audio.aif", 2, false),
        seedAiff ("Little-endian.aifc", 2, true),
    };
}

namespace
{
// Two short hits with silence between, long enough for three FLAC frames
// (JUCE's writer makes them 4,096 frames long), the middle one silent, and
// a few Vorbis pages, and small enough for a fuzzer's inputs.
juce::AudioBuffer<float> twoShortHits (double sampleRate, int channels)
{
    AudioSpec audioSpec;
    audioSpec.sampleRate = sampleRate;
    audioSpec.channels = channels;
    audioSpec.lengthSamples = 11000;
    audioSpec.signal.kind = Signal::Kind::decay;
    audioSpec.signal.decaySeconds = 0.005f;
    // Hits at frames 0 and 10000, each 600 frames long, in an 11000-frame buffer.
    return hitsAt (audioSpec, { 0, 10000 }, 600);
}
} // namespace

std::vector<CompressedSeed> compressedSeeds()
{
    // Kept so the ID3v2-tagged entry wraps exactly the bytes of the first entry.
    const auto flac = encodeAudio ("a.flac", twoShortHits (44100.0, 2), 44100.0, 16);

    return {
        { "16-bit stereo.flac", flac },
        { "24-bit mono.flac", encodeAudio ("a.flac", twoShortHits (96000.0, 1), 96000.0, 24) },
        { "Vorbis stereo.ogg", encodeAudio ("a.ogg", twoShortHits (44100.0, 2), 44100.0, 16) },
        { "Chained Vorbis, stereo then mono.ogg", chainedOgg (twoShortHits (44100.0, 2), twoShortHits (44100.0, 1), 44100.0) },
        { "16-bit stereo after an ID3v2 tag.flac", withId3v2Tag (flac) },
    };
}

namespace
{
int bitsFor (juce::uint32 value)
{
    int bits = 0;

    // The bits needed to write value: 0 gives 0, 1 gives 1, 2^20 - 1 gives 20, 2^20 gives 21.
    for (; value > 0; value >>= 1)
        ++bits;

    return bits;
}

void copyBits (oggpack_buffer& from, oggpack_buffer& to, juce::int64 count)
{
    // Moves up to 32 bits at a time, the last read narrower: 70 bits go as 32, 32 and 6, with both
    // buffers advancing in step.
    for (; count > 0; count -= 32)
    {
        const auto width = (int) juce::jmin ((juce::int64) 32, count);
        oggpack_write (&to, (unsigned long) oggpack_read (&from, width), width);
    }
}

// A codebook of no values, its lengths in order: the two lengths that make
// a full tree of `entries` codewords, or one length with a codeword too few.
void writeCodebook (oggpack_buffer& out, juce::uint32 entries, bool wellFormed, int dimensions = 1)
{
    // For 5 entries length is 3 and shorter is 8 - 5 = 3: three 2-bit and two 3-bit codewords, 3/4
    // + 2/8 = 1, a full tree. For 2^20 entries shorter is 0, so all take one length.
    const auto length = bitsFor (entries - 1); // 2^length >= entries
    const auto shorter = wellFormed ? (1u << length) - entries : 0; // codewords one bit shorter

    oggpack_write (&out, 0x564342, 24);
    oggpack_write (&out, (unsigned long) dimensions, 16);
    oggpack_write (&out, entries, 24);
    // The ordered flag: lengths are given as runs from a first length, itself written minus one.
    oggpack_write (&out, 1, 1);

    if (shorter > 0)
    {
        // The first run has length - 1 bits, stored minus one; each count takes the bits of the
        // entries still to assign: for 5 entries, 3 in 3 bits, then 2 in 2 bits.
        oggpack_write (&out, (unsigned long) length - 2, 5);
        oggpack_write (&out, shorter, bitsFor (entries));
        oggpack_write (&out, entries - shorter, bitsFor (entries - shorter));
    }
    else
    {
        // A single run of one length: full when entries is a power of two, one codeword short of
        // full for 2^23 - 1 entries of 23 bits.
        oggpack_write (&out, (unsigned long) length - 1, 5);
        oggpack_write (&out, entries, bitsFor (entries));
    }

    oggpack_write (&out, 0, 4);
}

juce::MemoryBlock bytesOf (const ogg_page& page)
{
    juce::MemoryBlock bytes (page.header, (size_t) page.header_len);
    bytes.append (page.body, (size_t) page.body_len);
    return bytes;
}
// The stream with its setup header replaced by what `rewrite` writes from
// the one it had (a reader of it, as libvorbis walks it, and the stream's
// channels); nothing when `rewrite` writes nothing.
using SetupRewrite = std::function<bool (oggpack_buffer& from, oggpack_buffer& to, const library::VorbisSetup& setup)>;

juce::MemoryBlock withSetupRewritten (const juce::MemoryBlock& ogg, const SetupRewrite& rewrite)
{
    // The three headers, from the pages that hold them; the audio's pages
    // follow as they are.
    const auto pages = oggPages (ogg);
    // The cast only lets libogg's non-const pointers view the input; its bytes are read and never
    // written here.
    auto* data = static_cast<unsigned char*> (const_cast<void*> (ogg.getData()));
    // The serial is taken from the first page, bytes 14 to 17, and reused for the rewritten header
    // pages so they stay one stream with the untouched audio pages.
    const auto serial = pages.empty() ? 0 : (int) juce::ByteOrder::littleEndianInt (data + pages[0].start + 14);
    ogg_stream_state in {};
    ogg_stream_init (&in, serial);
    std::vector<juce::MemoryBlock> headers;
    size_t headerPages = 0;

    // headerPages counts the pages consumed to get the three headers, and so marks where the
    // audio's pages begin.
    while (headers.size() < 3 && headerPages < pages.size())
    {
        const auto& page = pages[headerPages++];
        const auto headerBytes = 27 + (long) page.segments;
        ogg_page view { data + page.start, headerBytes, data + page.start + headerBytes, (long) page.size - headerBytes };
        ogg_stream_pagein (&in, &view);

        for (ogg_packet packet {}; headers.size() < 3 && ogg_stream_packetout (&in, &packet) == 1;)
            headers.emplace_back (packet.packet, (size_t) packet.bytes);
    }

    ogg_stream_clear (&in);

    // Byte 11 of the identification header is the channel count, which the setup reader needs.
    const auto channels = headers.size() == 3 && headers[0].getSize() > 11 ? (int) (unsigned char) headers[0][11] : 0;
    // Without three headers, or with a setup header readVorbisSetupHeader rejects, an empty block
    // is returned and nothing is rewritten.
    const auto setup = headers.size() == 3 ? library::readVorbisSetupHeader (headers[2].getData(), headers[2].getSize(), channels, library::anyVorbisSetup) : std::nullopt;

    if (! setup.has_value())
        return {};

    oggpack_buffer from {};
    oggpack_buffer to {};
    oggpack_readinit (&from, static_cast<unsigned char*> (headers[2].getData()), (long) headers[2].getSize());
    oggpack_writeinit (&to);
    const auto rewritten = rewrite (from, to, *setup);
    // The written bytes replace the setup header whether or not rewrite succeeded; on failure they
    // are discarded just below.
    headers[2] = juce::MemoryBlock (oggpack_get_buffer (&to), (size_t) oggpack_bytes (&to));
    oggpack_writeclear (&to);

    if (! rewritten)
        return {};

    // The headers paged again, the identification header alone on the
    // first page; the audio's pages numbered on from them.
    juce::MemoryBlock result;
    ogg_stream_state out {};
    ogg_stream_init (&out, serial);
    int written = 0;

    for (size_t i = 0; i < headers.size(); ++i)
    {
        // Only the first header is flagged as the beginning of the stream; packet numbers count up
        // from 0 and positions stay 0.
        ogg_packet packet { static_cast<unsigned char*> (headers[i].getData()), (long) headers[i].getSize(), i == 0 ? 1 : 0, 0, 0, (ogg_int64_t) i };
        ogg_stream_packetin (&out, &packet);

        // Flushing after packets 0 and 2 gives the identification header its own page and puts the
        // comment and setup headers after it; written counts every page flushed.
        for (ogg_page page {}; (i == 0 || i == 2) && ogg_stream_flush (&out, &page) != 0; ++written)
        {
            const auto bytes = bytesOf (page);
            result.append (bytes.getData(), bytes.getSize());
        }
    }

    ogg_stream_clear (&out);

    for (auto i = headerPages; i < pages.size(); ++i)
    {
        juce::MemoryBlock page (data + pages[i].start, pages[i].size);
        // Sequence numbers shift by the change in header pages: with 2 header pages read and 3
        // written, an audio page numbered 2 becomes 3.
        const auto sequence = juce::ByteOrder::littleEndianInt (data + pages[i].start + 18) - (juce::uint32) headerPages + (juce::uint32) written;

        for (int b = 0; b < 4; ++b)
            page[18 + (size_t) b] = (char) (sequence >> (8 * b));

        // Resealed because its sequence number changed.
        sealOggPage (page, { 0, page.getSize(), pages[i].segments });
        result.append (page.getData(), page.getSize());
    }

    return result;
}

// The header up to its books' end, with `count` more books counted.
void copyUpToTheBooksEnd (oggpack_buffer& from, oggpack_buffer& to, const library::VorbisSetup& setup, int count)
{
    // The 7 bytes of packet type and name go through unchanged, then the old 8-bit book count is
    // read and replaced.
    copyBits (from, to, 7 * 8);
    oggpack_read (&from, 8);
    // The count is stored minus one: 34 books plus 1 more is written as 34.
    oggpack_write (&to, (unsigned long) (setup.books.count + count - 1), 8);
    // Everything from the count to the end of the old books, which endBit marks from the packet's
    // start.
    copyBits (from, to, setup.books.endBit - 8 * 8);
}

void copyTheRest (oggpack_buffer& from, oggpack_buffer& to)
{
    // storage is the packet's byte length, so the unused bits of its last byte are copied as well.
    copyBits (from, to, 8 * (juce::int64) from.storage - (juce::int64) oggpack_bits (&from));
}
} // namespace

juce::MemoryBlock withExtraCodebooks (const juce::MemoryBlock& ogg, int count, juce::uint32 entries, bool wellFormed)
{
    return withSetupRewritten (ogg,
                               [=] (oggpack_buffer& from, oggpack_buffer& to, const library::VorbisSetup& setup)
                               {
                                   // Eight bits storing the count minus one allow at most 256
                                   // books, so a larger total is refused and the stream comes back
                                   // empty.
                                   if (setup.books.count + count > 256)
                                       return false;

                                   copyUpToTheBooksEnd (from, to, setup, count);

                                   for (int book = 0; book < count; ++book)
                                       writeCodebook (to, entries, wellFormed);

                                   copyTheRest (from, to);
                                   return true;
                               });
}

juce::MemoryBlock withExtraResidues (const juce::MemoryBlock& ogg, int count, int partitions, int dimensions, juce::uint32 entries)
{
    return withSetupRewritten (ogg,
                               [=] (oggpack_buffer& from, oggpack_buffer& to, const library::VorbisSetup& setup)
                               {
                                   // One book is added for the new residues, so the count must
                                   // leave room for it, and the 6-bit residue count caps residues
                                   // at 64.
                                   if (setup.books.count == 256 || setup.residues + count > 64)
                                       return false;

                                   copyUpToTheBooksEnd (from, to, setup, 1);
                                   // The new book's index is the old count, setup.books.count,
                                   // which every new residue names as its book.
                                   writeCodebook (to, entries, true, dimensions);
                                   // Copies unchanged everything from the end of the books to the
                                   // residue count.
                                   copyBits (from, to, setup.residuesBit - setup.books.endBit);
                                   oggpack_write (&to, (unsigned long) (setup.residues + count - 1), 6);
                                   oggpack_read (&from, 6);
                                   // The old residues follow unchanged, and the new ones are
                                   // appended after them, before the mappings.
                                   copyBits (from, to, setup.mappingsBit - setup.residuesBit - 6);

                                   // Type 0, an empty range, one partition size,
                                   // the partitions and their book, no stages.
                                   for (int residue = 0; residue < count; ++residue)
                                   {
                                       oggpack_write (&to, 0, 16);
                                       oggpack_write (&to, 0, 24);
                                       oggpack_write (&to, 0, 24);
                                       oggpack_write (&to, 0, 24);
                                       // The number of partitions is stored minus one in 6 bits,
                                       // so partitions must be 1 to 64.
                                       oggpack_write (&to, (unsigned long) partitions - 1, 6);
                                       oggpack_write (&to, (unsigned long) setup.books.count, 8);

                                       for (int p = 0; p < partitions; ++p)
                                           oggpack_write (&to, 0, 4);
                                   }

                                   copyTheRest (from, to);
                                   return true;
                               });
}

std::vector<CompressedSeed> oggsWithHugeCodebooks()
{
    // The stereo seed: 34 books of the writer's own.
    const auto ogg = encodeAudio ("a.ogg", twoShortHits (44100.0, 2), 44100.0, 16);
    // One extra book of 2^20 entries.
    const auto hugeBook = withExtraCodebooks (ogg, 1, 1u << 20);

    auto chain = ogg;
    // The second link encodes a default spec with serial 2, so the chain's two links have
    // different serials.
    const auto second = withExtraCodebooks (encodeAudio ("a.ogg", synthesise ({}), 44100.0, 16, 2), 1, 1u << 20);
    chain.append (second.getData(), second.getSize());

    // Streams that begin together (each one's first page at the start of
    // the file): one that is no Vorbis, then the Vorbis stream, which plays.
    juce::MemoryBlock multiplexed;
    {
        ogg_stream_state other {};
        // Serial 7 differs from both Vorbis serials, 1 and 2.
        ogg_stream_init (&other, 7);
        unsigned char header[] = "another codec's header";
        ogg_packet packet { header, (long) sizeof (header), 1, 0, 0, 0 };
        ogg_stream_packetin (&other, &packet);

        // The one small packet flushes to a single page, which the assignment keeps.
        for (ogg_page page {}; ogg_stream_flush (&other, &page) != 0;)
            multiplexed = bytesOf (page);

        ogg_stream_clear (&other);
        // The other stream's beginning page comes first, then all of the Vorbis stream.
        multiplexed.append (hugeBook.getData(), hugeBook.getSize());
    }

    return {
        { "Vorbis with a codebook of 2^20 entries.ogg", hugeBook },
        { "Vorbis with a malformed codebook of 2^23 - 1 entries.ogg", withExtraCodebooks (ogg, 1, (1u << 23) - 1, false) },
        { "Vorbis with 218 codebooks of 2^19 entries.ogg", withExtraCodebooks (ogg, 218, 1u << 19) },
        { "Vorbis with a codebook of 2^20 entries after another stream's first page.ogg", multiplexed },
        { "Chained Vorbis whose second stream has a codebook of 2^20 entries.ogg", chain },
    };
}

std::vector<HiddenOggStream> oggsHidingAHugeCodebookInASecondStream()
{
    // The first stream's headers end with its second page; the second's
    // (serial 2) with its second page too.
    const auto pagesOf = [] (const juce::MemoryBlock& ogg)
    {
        std::vector<juce::MemoryBlock> pages;

        for (const auto& page : oggPages (ogg))
            pages.emplace_back (static_cast<const char*> (ogg.getData()) + page.start, page.size);

        return pages;
    };

    const auto beginning = [] (juce::MemoryBlock page)
    {
        // Bit 0x02 of the header-type byte flags a page as the beginning of a stream; the CRC is
        // then redone.
        page[5] = (char) (page[5] | 0x02);
        // The segment count is read from byte 26 of the same page.
        sealOggPage (page, { 0, page.getSize(), (int) (unsigned char) page[26] });
        return page;
    };

    const auto joined = [] (const std::vector<juce::MemoryBlock>& pages)
    {
        juce::MemoryBlock bytes;

        for (const auto& page : pages)
            bytes.append (page.getData(), page.getSize());

        return bytes;
    };

    const auto first = pagesOf (encodeAudio ("a.ogg", twoShortHits (44100.0, 2), 44100.0, 16));
    const auto second = pagesOf (withExtraCodebooks (encodeAudio ("b.ogg", synthesise ({}), 44100.0, 16, 2), 1, 1u << 20));

    // The first stream's two header pages are flagged, then all of the second stream's pages
    // follow, then the first's audio pages from index 2; headersFlaggedLink keeps only the flagged
    // pages from before the insert.
    std::vector<juce::MemoryBlock> headersFlagged { beginning (first[0]), beginning (first[1]) };
    const auto headersFlaggedLink = headersFlagged;
    headersFlagged.insert (headersFlagged.end(), second.begin(), second.end());
    headersFlagged.insert (headersFlagged.end(), first.begin() + 2, first.end());

    std::vector<juce::MemoryBlock> allFlagged;

    for (const auto& page : first)
        allFlagged.push_back (beginning (page));

    // allFlaggedLink keeps the flagged first stream from before the second is appended.
    const auto allFlaggedLink = allFlagged;
    allFlagged.insert (allFlagged.end(), second.begin(), second.end());

    // Each page of the first, then the second's page of the same number.
    std::vector<juce::MemoryBlock> interleaved;

    // Page by page: first[0], second[0], first[1], second[1] and so on, with the longer stream's
    // extra pages at the end.
    for (size_t i = 0; i < juce::jmax (first.size(), second.size()); ++i)
        for (const auto* pages : { &first, &second })
            if (i < pages->size())
                interleaved.push_back ((*pages)[i]);

    // The second's setup page ends the beginning pages; its first page comes
    // while the first's headers are still to come, and is passed over.
    std::vector<juce::MemoryBlock> beforeTheHeadersEnd { first[0], second[1], second[0] };
    // Then the first stream's remaining pages, then the second's audio pages from index 2.
    beforeTheHeadersEnd.insert (beforeTheHeadersEnd.end(), first.begin() + 1, first.end());
    beforeTheHeadersEnd.insert (beforeTheHeadersEnd.end(), second.begin() + 2, second.end());

    return {
        { "Vorbis whose header pages are flagged as beginning, then another stream.ogg", joined (headersFlagged), joined (headersFlaggedLink) },
        { "Vorbis whose pages are all flagged as beginning, then another stream.ogg", joined (allFlagged), joined (allFlaggedLink) },
        { "Vorbis with another stream interleaved from its first page.ogg", joined (interleaved), joined (interleaved) },
        { "Vorbis with another stream begun before its headers end.ogg", joined (beforeTheHeadersEnd), joined (beforeTheHeadersEnd) },
    };
}

juce::MemoryBlock withId3v2Tag (const juce::MemoryBlock& flac, int padding, bool footer)
{
    // A title frame ("TIT2", its size, no flags, Latin-1 text), then padding.
    juce::MemoryOutputStream frames;
    frames.write ("TIT2", 4);
    // The frame size, 6, is the encoding byte plus the 5 text bytes; under 128 it reads the same
    // as plain or synchsafe.
    frames.writeIntBigEndian (6);
    frames.writeShort (0);
    frames.writeByte (0);
    frames.write ("Kick1", 5);
    frames.writeRepeatedByte (0, (size_t) padding);

    const auto size = (juce::uint32) frames.getDataSize();
    // Seven bits a byte: a size of 200 is written 00 00 01 48. The size excludes the 10-byte
    // header.
    const unsigned char synchsafe[] = { (unsigned char) ((size >> 21) & 0x7f), (unsigned char) ((size >> 14) & 0x7f), (unsigned char) ((size >> 7) & 0x7f), (unsigned char) (size & 0x7f) };
    const unsigned char flags = footer ? 0x10 : 0;

    juce::MemoryOutputStream tagged;
    tagged.write ("ID3", 3);
    // Version 4 when a footer is asked for, 3 otherwise; flag 0x10 marks that a footer follows.
    tagged.writeByte (footer ? 4 : 3);
    tagged.writeByte (0);
    tagged.writeByte ((char) flags);
    tagged.write (synchsafe, 4);
    tagged << frames.getMemoryBlock();

    if (footer)
    {
        // The footer repeats the header under "3DI", so it can be found from the end of the tag.
        tagged.write ("3DI", 3);
        tagged.writeByte (4);
        tagged.writeByte (0);
        tagged.writeByte ((char) flags);
        tagged.write (synchsafe, 4);
    }

    tagged << flac;
    return tagged.getMemoryBlock();
}

std::vector<ChunkedSound> soundsWithEveryChunk()
{
    return {
        chunkedWav ("Metadata after the audio.wav", false, false),
        chunkedWav ("Metadata before the audio.wav", true, false),
        chunkedWav ("RF64.wav", false, true),
        chunkedAiff ("Metadata after the audio.aif", false),
        chunkedAiff ("Metadata before the audio.aif", true),
    };
}

juce::StringArray writeDamagedSounds (const TempFolder& temp, const juce::String& folder)
{
    // Writes beneath the temporary folder's root.
    return writeDamagedSounds (temp.root(), folder);
}

juce::StringArray writeDamagedSounds (const juce::File& root, const juce::String& folder)
{
    juce::StringArray paths;

    const auto write = [&] (const ChunkedSound& sound, const juce::String& damage, const juce::MemoryBlock& bytes, size_t length)
    {
        const auto extension = sound.bigEndian ? ".aif" : ".wav";
        // A running number leads each name, so names never collide; paths are relative to root and
        // returned in the order written.
        const auto path = folder + "/" + juce::String (paths.size()) + " " + juce::File::createLegalFileName (damage) + extension;
        // Only the first length bytes are copied, and the file ends there.
        writeSparseFile (root.getChildFile (path), juce::MemoryBlock (bytes.getData(), length), (juce::int64) length);
        paths.add (path);
    };

    for (const auto& sound : soundsWithEveryChunk())
    {
        for (const auto& chunk : sound.chunks)
        {
            // The same cut as in damagedHeaders: 13 bytes from the chunk's start, never the whole
            // file.
            write (sound, "cut in " + chunk.type, sound.bytes, juce::jmin (chunk.start + 13, sound.bytes.getSize() - 1));

            // Each chunk's size field is set to 0, 5 and 0xffffffff in turn, with the file length
            // unchanged.
            for (const juce::uint32 size : { 0u, 5u, 0xffffffffu })
                write (sound, chunk.type + " of size " + juce::String (size), withChunkSize (sound, chunk, size), sound.bytes.getSize());
        }
    }

    for (const auto& [seed, damage, bytes] : damagedHeaders())
        write (seed, damage, bytes, bytes.getSize());

    // FLAC and Ogg streams under a ".wav" name, as packs hold them, whole
    // (a chain whose first stream is shorter than what the character thread
    // reads among them) and cut short in their headers and in their audio.
    for (const auto& seed : compressedSeeds())
    {
        // Each seed whole, halved, and cut to its first 100 bytes.
        for (const auto length : { seed.bytes.getSize(), seed.bytes.getSize() / 2, (size_t) 100 })
        {
            const auto path = folder + "/" + juce::String (paths.size()) + " " + seed.name + " of " + juce::String (length) + " bytes.wav";
            writeSparseFile (root.getChildFile (path), juce::MemoryBlock (seed.bytes.getData(), length), (juce::int64) length);
            paths.add (path);
        }
    }

    const auto writeHostile = [&] (const char* name, const juce::MemoryBlock& bytes)
    {
        const auto path = folder + "/" + juce::String (paths.size()) + " " + name + ".wav";
        writeSparseFile (root.getChildFile (path), bytes, (juce::int64) bytes.getSize());
        paths.add (path);
    };

    for (const auto& hostile : oggsWithHugeCodebooks())
        writeHostile (hostile.name, hostile.bytes);

    for (const auto& hidden : oggsHidingAHugeCodebookInASecondStream())
        writeHostile (hidden.name, hidden.bytes);

    return paths;
}

juce::MemoryBlock hugeCueListHead()
{
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    // The cast keeps only the low 32 bits of the claimed size.
    out.writeInt ((int) (juce::uint32) (hugeFileSize - 8));
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    writeRampFormat (out);

    const auto samples = ramp (false);
    out.write ("data", 4);
    out.writeInt ((int) samples.getSize());
    out << samples;

    out.write ("LIST", 4);
    // The size counts from after its own field: the position here is just after "LIST", so the
    // field's 4 bytes are subtracted as well, and the chunk reaches exactly hugeFileSize.
    out.writeInt ((int) (juce::uint32) (hugeFileSize - out.getPosition() - 4));
    out.write ("adtl", 4);
    return out.getMemoryBlock();
}

juce::MemoryBlock withChunkSize (const ChunkedSound& sound, const ChunkedSound::Chunk& chunk, juce::uint32 size)
{
    auto bytes = sound.bytes;
    // The size is written in the container's byte order, at the field 4 bytes after the chunk's
    // start.
    const auto field = sound.bigEndian ? juce::ByteOrder::swapIfLittleEndian (size) : juce::ByteOrder::swapIfBigEndian (size);
    bytes.copyFrom (&field, (int) chunk.start + 4, 4);
    return bytes;
}

juce::File TempFolder::writeSparse (const juce::String& relativePath, const juce::MemoryBlock& head, juce::int64 size) const
{
    return writeSparseFile (folder.getChildFile (relativePath), head, size);
}

juce::File writeSparseFile (const juce::File& file, const juce::MemoryBlock& head, juce::int64 size)
{
    file.getParentDirectory().createDirectory();

    // Not File::replaceWithData: it deletes the file when there are no bytes.
    std::ofstream out (file.getFullPathName().toStdString(), std::ios::binary | std::ios::trunc);
    // trunc cuts any existing file first, so a longer old file cannot leave bytes past the head.
    out.write (static_cast<const char*> (head.getData()), (std::streamsize) head.getSize());
    out.close();

    // Checked after close, so a failure in the write or in the close is both caught.
    if (! out)
        throw std::runtime_error ((file.getFullPathName() + ": cannot write").toStdString());

    // Growing a file leaves a hole: the zeros take no disk.
    std::error_code error;
    // resize_file also shrinks, so a size below the head's length cuts the head.
    std::filesystem::resize_file (file.getFullPathName().toStdString(), (std::uintmax_t) size, error);

    if (error)
        throw std::runtime_error ((file.getFullPathName() + ": " + error.message()).toStdString());

    return file;
}

bool sameBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        if (std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}

juce::File TempFolder::writeAudio (const juce::String& relativePath, const AudioSpec& audioSpec) const
{
    auto file = folder.getChildFile (relativePath);
    // Written at the spec's rate and bits per sample through writeAudioFile, so the extension
    // picks the format.
    writeAudioFile (file, synthesise (audioSpec), audioSpec.sampleRate, audioSpec.bitsPerSample);
    return file;
}

} // namespace fixtures
