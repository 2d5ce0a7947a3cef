#include "Fixtures.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fixtures
{

juce::AudioBuffer<float> synthesise (const AudioSpec& audioSpec)
{
    juce::AudioBuffer<float> audio (juce::jmax (1, audioSpec.channels), juce::jmax (0, audioSpec.lengthSamples));
    const auto& s = audioSpec.signal;
    const auto twoPi = juce::MathConstants<double>::twoPi;

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
    {
        juce::Random random (s.seed + channel);
        auto* out = audio.getWritePointer (channel);

        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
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
                    value = i == 0 ? 1.0 : 0.0;
                    break;
                case Signal::Kind::decay:
                    value = std::sin (twoPi * s.frequency * t) * std::exp (-t / s.decaySeconds);
                    break;
                case Signal::Kind::constant:
                    value = 1.0;
                    break;
            }

            out[i] = (float) (value * s.amplitude);
        }
    }

    return audio;
}

bool writeAudioFile (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    auto* format = formats.findFormatForFileExtension (file.getFileExtension());

    if (format == nullptr)
        format = formats.getDefaultFormat();

    file.getParentDirectory().createDirectory();
    file.deleteFile();

    auto stream = std::make_unique<juce::FileOutputStream> (file);

    if (! stream->openedOk())
        return false;

    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(),
                                                                              sampleRate,
                                                                              (unsigned int) audio.getNumChannels(),
                                                                              bitsPerSample,
                                                                              {},
                                                                              0));
    if (writer == nullptr)
        return false;

    stream.release(); // the writer owns the stream now
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

TempFolder::TempFolder()
{
    // mkdtemp picks and creates the name in one step: test programs run in
    // parallel and must never share (and then delete) each other's folders.
    auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getChildFile ("zvr-fixture-XXXXXX")
                       .getFullPathName()
                       .toStdString();

    if (mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("cannot create a temporary folder");

    folder = juce::File (juce::String::fromUTF8 (pattern.c_str()));
}

TempFolder::~TempFolder()
{
    folder.deleteRecursively (false);
}

juce::File TempFolder::makeFolder (const juce::String& relativePath) const
{
    auto child = folder.getChildFile (relativePath);
    child.createDirectory();
    return child;
}

void makeFiles (const juce::File& folder, const juce::StringArray& relativePaths)
{
    for (const auto& path : relativePaths)
    {
        const auto target = folder.getChildFile (path);
        const auto made = path.isEmpty() || path.endsWithChar ('/') ? target.createDirectory() : target.create();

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

    for (auto* path : relativePaths)
        paths.add (path);

    makeFiles (paths);
}

std::vector<HugeNonSound> hugeNonSounds()
{
    juce::MemoryBlock noise (1 << 20);
    juce::Random (5).fillBitsRandomly (noise.getData(), noise.getSize());

    const unsigned char hollowAiff[] = { 'F', 'O', 'R', 'M', 0x7f, 0xff, 0xff, 0xff, 'A', 'I', 'F', 'F' };

    return {
        { "Zeros.wav", {} },
        { "Noise.wav", noise },
        { "Hollow.aif", juce::MemoryBlock (hollowAiff, sizeof (hollowAiff)) },
    };
}

namespace
{
// Writes a chunked container: each chunk's size is filled in when it ends,
// and a chunk of odd size gets its pad byte.
class ChunkWriter
{
public:
    explicit ChunkWriter (ChunkedSound& soundToWrite)
        : sound (soundToWrite)
    {
    }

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
        const auto size = (juce::uint32) ((size_t) out.getPosition() - start - 8);
        const auto field = sound.bigEndian ? juce::ByteOrder::swapIfLittleEndian (size) : juce::ByteOrder::swapIfBigEndian (size);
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

    juce::MemoryOutputStream out;

    // The audio chunk, `prefix` then `samples`, the metadata after it (when
    // given), then the end of the container and of the file.
    void audio (const char* type, const juce::MemoryBlock& prefix, const juce::MemoryBlock& samples, void (*metadataAfter) (ChunkWriter&))
    {
        begin (type);
        out << prefix;
        sound.audioStart = (size_t) out.getPosition();
        out << samples;
        sound.audioEnd = (size_t) out.getPosition();
        end();

        if (metadataAfter != nullptr)
            metadataAfter (*this);

        end();
        finish();
    }

    void finish()
    {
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
        const auto byte = (char) value;
        block.append (&byte, 1);
    }

    return block;
}

juce::MemoryBlock textOf (const char* text, bool terminated = true)
{
    return juce::MemoryBlock (text, std::strlen (text) + (terminated ? 1 : 0));
}

juce::MemoryBlock zerosThen (size_t zeros, const juce::MemoryBlock& tail = {})
{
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
    out.writeInt (88200);
    out.writeShort (2);
    out.writeShort (16);
}

void writeWavMetadata (ChunkWriter& w)
{
    auto& out = w.out;

    w.chunk ("bext", zerosThen (602, textOf ("A=PCM,F=44100,W=16,M=mono\r\n", false)));

    w.begin ("smpl");
    for (int field : { 0, 0, 22676, 60, 0, 0, 0, 1, 0 }) // ends with one loop, no sampler data
        out.writeInt (field);
    for (int field : { 0, 0, 0, rampFrames - 1, 0, 0 })
        out.writeInt (field);
    w.end();

    w.chunk ("inst", bytesOf ({ 36, 0, 0, 0, 127, 1, 127 }));

    w.begin ("cue ");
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
    out.write ("Attack", 7);
    w.end();
    w.begin ("note");
    out.writeInt (1);
    out.write ("Hit", 4);
    w.end();
    w.begin ("ltxt");
    out.writeInt (1);
    out.writeInt (rampFrames);
    out.write ("rgn ", 4);
    for (int i = 0; i < 4; ++i)
        out.writeShort (0);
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

ChunkedSound chunkedWav (const char* name, bool metadataFirst, bool rf64)
{
    ChunkedSound sound;
    sound.name = name;
    sound.frames = rampFrames;
    sound.sampleRate = 44100.0;
    ChunkWriter w (sound);
    auto& out = w.out;

    w.begin (rf64 ? "RF64" : "RIFF");
    out.write ("WAVE", 4);
    const auto ds64 = (size_t) out.getPosition() + 8;
    w.chunk (rf64 ? "ds64" : "JUNK", juce::MemoryBlock (28, true)); // RF64's sizes, or the room a writer keeps for them

    w.begin ("fmt ");
    writeRampFormat (out);
    w.end();

    if (metadataFirst)
        writeWavMetadata (w);

    const auto samples = ramp (false);
    w.audio ("data", {}, samples, metadataFirst ? nullptr : writeWavMetadata);

    if (rf64)
    {
        // The 32-bit sizes of the container and the audio say "see ds64".
        const juce::uint32 seeDs64 = 0xffffffff;
        sound.bytes.copyFrom (&seeDs64, 4, 4);
        sound.bytes.copyFrom (&seeDs64, (int) sound.audioStart - 4, 4);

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
    ChunkWriter w (sound);
    auto& out = w.out;

    w.begin ("FORM");
    out.write ("AIFF", 4);

    w.begin ("COMM");
    out.writeShortBigEndian (1);
    out.writeIntBigEndian (rampFrames);
    out.writeShortBigEndian (16);
    const unsigned char rate44100[] = { 0x40, 0x0e, 0xac, 0x44, 0, 0, 0, 0, 0, 0 };
    out.write (rate44100, sizeof (rate44100));
    w.end();

    if (metadataFirst)
        writeAiffMetadata (w);

    w.audio ("SSND", juce::MemoryBlock (8, true), ramp (true), metadataFirst ? nullptr : writeAiffMetadata); // no offset, no block size
    return sound;
}
} // namespace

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
    juce::StringArray paths;

    const auto write = [&] (const ChunkedSound& sound, const juce::String& damage, const juce::MemoryBlock& bytes, size_t length)
    {
        const auto extension = sound.bigEndian ? ".aif" : ".wav";
        const auto path = folder + "/" + juce::String (paths.size()) + " " + juce::File::createLegalFileName (damage) + extension;
        temp.writeSparse (path, juce::MemoryBlock (bytes.getData(), length), (juce::int64) length);
        paths.add (path);
    };

    for (const auto& sound : soundsWithEveryChunk())
    {
        for (const auto& chunk : sound.chunks)
        {
            write (sound, "cut in " + chunk.type, sound.bytes, juce::jmin (chunk.start + 13, sound.bytes.getSize() - 1));

            for (const juce::uint32 size : { 0u, 5u, 0xffffffffu })
                write (sound, chunk.type + " of size " + juce::String (size), withChunkSize (sound, chunk, size), sound.bytes.getSize());
        }
    }

    return paths;
}

juce::MemoryBlock hugeCueListHead()
{
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    out.writeInt ((int) (juce::uint32) (hugeFileSize - 8));
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    writeRampFormat (out);

    const auto samples = ramp (false);
    out.write ("data", 4);
    out.writeInt ((int) samples.getSize());
    out << samples;

    out.write ("LIST", 4);
    out.writeInt ((int) (juce::uint32) (hugeFileSize - out.getPosition() - 4));
    out.write ("adtl", 4);
    return out.getMemoryBlock();
}

juce::MemoryBlock withChunkSize (const ChunkedSound& sound, const ChunkedSound::Chunk& chunk, juce::uint32 size)
{
    auto bytes = sound.bytes;
    const auto field = sound.bigEndian ? juce::ByteOrder::swapIfLittleEndian (size) : juce::ByteOrder::swapIfBigEndian (size);
    bytes.copyFrom (&field, (int) chunk.start + 4, 4);
    return bytes;
}

juce::File TempFolder::writeSparse (const juce::String& relativePath, const juce::MemoryBlock& head, juce::int64 size) const
{
    auto file = folder.getChildFile (relativePath);
    file.getParentDirectory().createDirectory();

    // Not File::replaceWithData: it deletes the file when there are no bytes.
    std::ofstream out (file.getFullPathName().toStdString(), std::ios::binary | std::ios::trunc);
    out.write (static_cast<const char*> (head.getData()), (std::streamsize) head.getSize());
    out.close();

    if (! out)
        throw std::runtime_error ((relativePath + ": cannot write").toStdString());

    // Growing a file leaves a hole: the zeros take no disk.
    std::error_code error;
    std::filesystem::resize_file (file.getFullPathName().toStdString(), (std::uintmax_t) size, error);

    if (error)
        throw std::runtime_error ((relativePath + ": " + error.message()).toStdString());

    return file;
}

juce::File TempFolder::writeAudio (const juce::String& relativePath, const AudioSpec& audioSpec) const
{
    auto file = folder.getChildFile (relativePath);
    writeAudioFile (file, synthesise (audioSpec), audioSpec.sampleRate, audioSpec.bitsPerSample);
    return file;
}

} // namespace fixtures
