#include <library/SoundFile.h>

#include <support/Fixtures.h>
#include <support/Patience.h>

#include <gtest/gtest.h>

#include <chrono>

namespace
{
namespace damagedsoundfiletest
{
namespace
{
using Clock = std::chrono::steady_clock;

struct Opened
{
    double milliseconds = 0.0;
    juce::AudioBuffer<float> samples; // every frame the reader claims, or none when refused
    bool refused = true;
    int metadataValues = 0; // what the reader took from metadata chunks
};

// Opens `bytes` as a pack's file, the way the loader does, and reads it
// whole when it opens.
Opened open (const fixtures::TempFolder& temp, const char* name, const juce::MemoryBlock& bytes, size_t length)
{
    juce::MemoryBlock head (bytes.getData(), length);
    const auto file = temp.writeSparse (name, head, (juce::int64) length);

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    Opened opened;
    const auto started = Clock::now();
    const auto reader = library::openSoundFile (formats, file);

    // What a header claims may be far more than the file holds: the loader
    // reads no more than the file's first minute, this a few thousand frames.
    if (reader != nullptr && reader->lengthInSamples > 0)
    {
        opened.samples.setSize (1, (int) juce::jmin (reader->lengthInSamples, (juce::int64) 4096));
        reader->read (&opened.samples, 0, opened.samples.getNumSamples(), 0, true, false);
    }

    opened.refused = reader == nullptr;
    opened.metadataValues = reader != nullptr ? reader->metadataValues.size() : 0;
    opened.milliseconds = std::chrono::duration<double, std::milli> (Clock::now() - started).count();
    return opened;
}

bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumSamples() != b.getNumSamples() || a.getNumSamples() == 0)
        return false;

    for (int i = 0; i < a.getNumSamples(); ++i)
        if (a.getSample (0, i) != b.getSample (0, i))
            return false;

    return true;
}
} // namespace

TEST (DamagedSoundFile, TheDamagedFilesCarryEveryChunkTheReadersParse)
{
    // Given straight to JUCE's readers, the whole files yield a value from
    // each of their metadata chunks: the cuts and sizes below reach every
    // walk the readers make.
    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
    const std::vector<std::pair<const char*, const char*>> wavValues = {
        { "bwav coding history", "A=PCM,F=44100,W=16,M=mono\r\n" }, // bext
        { "Loop0End", "63" }, // smpl
        { "MidiUnityNote", "36" }, // inst
        { "Cue0Offset", "8" }, // cue
        { "INAM", "Kick" }, // LIST INFO
        { "CueLabel0Text", "Attack" }, // LIST adtl labl
        { "CueNote0Text", "Hit" }, // note
        { "CueRegion0Text", "Body" }, // ltxt
        { "acid one shot", "1" }, // acid
        { "tracktion loop info", "<LOOPINFO oneShot=\"1\"/>" }, // Trkn
        { "project", "Kit" }, // iXML
        { "ISRC", "ZZ0000000001" }, // axml
    };
    const std::vector<std::pair<const char*, const char*>> aiffValues = {
        { "CueLabel0Text", "Hit" }, // MARK
        { "CueNote0Text", "Kick" }, // COMT
        { "MidiUnityNote", "60" }, // INST
        { "apple one shot", "1" }, // basc
        { "apple tag", "Drums;Single;Dry" }, // cate
    };

    for (const auto& sound : fixtures::soundsWithEveryChunk())
    {
        SCOPED_TRACE (sound.name);
        auto& format = sound.bigEndian ? static_cast<juce::AudioFormat&> (aiff) : wav;
        std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (new juce::MemoryInputStream (sound.bytes, false), true));
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->lengthInSamples, sound.frames);

        for (const auto& [key, value] : sound.bigEndian ? aiffValues : wavValues)
            EXPECT_EQ (reader->metadataValues[key], value) << key;
    }
}

TEST (DamagedSoundFile, AFileCutShortAnywhereOpensPromptlyAndPlaysWhenItsAudioIsWhole)
{
    // An interrupted copy or download: the file ends at any byte. Whatever
    // metadata chunk the cut falls into, opening ends, and once the audio is
    // all there the sound plays whole.
    const fixtures::TempFolder temp;

    for (const auto& sound : fixtures::soundsWithEveryChunk())
    {
        SCOPED_TRACE (sound.name);
        const auto whole = open (temp, sound.name, sound.bytes, sound.bytes.getSize());
        ASSERT_FALSE (whole.refused);
        ASSERT_EQ (whole.samples.getNumSamples(), sound.frames);

        for (size_t cut = 0; cut < sound.bytes.getSize(); ++cut)
        {
            const auto opened = open (temp, sound.name, sound.bytes, cut);
            EXPECT_LT (opened.milliseconds, fixtures::promptStopMs) << "cut at " << cut;

            EXPECT_EQ (opened.metadataValues, 0) << "cut at " << cut;

            if (cut >= sound.audioEnd)
            {
                EXPECT_TRUE (sameSamples (opened.samples, whole.samples)) << "cut at " << cut;
            }
        }
    }
}

TEST (DamagedSoundFile, AChunkWhoseSizeLiesOpensPromptlyAndReservesNoMoreThanTheFile)
{
    // A size of 0, an odd size and 0xffffffff in the container, in each
    // chunk and in each sub-chunk of a list. Under AddressSanitizer a reader
    // that reserved what such a size claims, or read past what it reserved,
    // stops the test.
    const fixtures::TempFolder temp;

    for (const auto& sound : fixtures::soundsWithEveryChunk())
    {
        SCOPED_TRACE (sound.name);
        const auto whole = open (temp, sound.name, sound.bytes, sound.bytes.getSize());

        for (const auto& chunk : sound.chunks)
        {
            for (const juce::uint32 size : { 0u, 5u, 0xffffffffu })
            {
                const auto bytes = fixtures::withChunkSize (sound, chunk, size);
                const auto opened = open (temp, sound.name, bytes, bytes.getSize());
                EXPECT_LT (opened.milliseconds, fixtures::promptStopMs) << chunk.type << " of size " << size;

                // The WAV reader takes a chunk of size 0 for an empty record;
                // any other metadata chunk is left unread, so no size in it
                // makes the reader reserve anything.
                if (size != 0)
                {
                    EXPECT_EQ (opened.metadataValues, 0) << chunk.type << " of size " << size;
                }

                // Metadata after the audio never keeps the sound from playing.
                if (chunk.start >= sound.audioEnd)
                {
                    EXPECT_TRUE (sameSamples (opened.samples, whole.samples)) << chunk.type << " of size " << size;
                }
            }
        }
    }
}
TEST (DamagedSoundFile, WholeMetadataThatWouldTakeAReaderDownIsNeverParsed)
{
    // Chunks that lie wholly inside the file and still break JUCE's
    // readers: an iXML or axml text nested 200,000 deep (its XML parser
    // recurses once per level and runs out of stack), and an AIFF "cate" of
    // 5 bytes (its tag reader reads past the one byte of tags). The sound
    // plays all the same.
    const fixtures::TempFolder temp;

    juce::MemoryOutputStream deep;
    deep << "<BWFXML>";

    for (int i = 0; i < 200000; ++i)
        deep << "<a>";

    const auto wav = fixtures::soundsWithEveryChunk()[0];
    const auto aiff = fixtures::soundsWithEveryChunk()[3];
    const auto whole = open (temp, "Whole.wav", wav.bytes, wav.bytes.getSize());

    for (const auto* type : { "iXML", "axml" })
    {
        juce::MemoryBlock bytes = wav.bytes;
        juce::MemoryOutputStream chunk;
        chunk.write (type, 4);
        chunk.writeInt ((int) deep.getDataSize());
        chunk << deep.getMemoryBlock();
        bytes.append (chunk.getData(), chunk.getDataSize());
        const auto riffSize = juce::ByteOrder::swapIfBigEndian ((juce::uint32) bytes.getSize() - 8);
        bytes.copyFrom (&riffSize, 4, 4);

        const auto opened = open (temp, "Deep.wav", bytes, bytes.getSize());
        EXPECT_TRUE (sameSamples (opened.samples, whole.samples)) << type;
    }

    for (const auto& chunk : aiff.chunks)
    {
        if (chunk.type == "cate")
        {
            const auto bytes = fixtures::withChunkSize (aiff, chunk, 5);
            const auto opened = open (temp, "Cate.aif", bytes, bytes.getSize());
            EXPECT_EQ (opened.samples.getNumSamples(), aiff.frames);
        }
    }
}

TEST (DamagedSoundFile, AFrameLargerThanTheReadersCanTakeIsRefused)
{
    // A damaged channel count: 4096 channels of 16 bits make a frame of
    // 8 KiB, and JUCE's WAV and AIFF readers, which read through a smaller
    // buffer, would spin for ever on the first read.
    const fixtures::TempFolder temp;
    constexpr int channels = 4096;
    constexpr int audioBytes = channels * 2 * 2; // two frames

    juce::MemoryOutputStream wav;
    wav.write ("RIFF", 4);
    wav.writeInt (36 + audioBytes);
    wav.write ("WAVEfmt ", 8);
    wav.writeInt (16);
    wav.writeShort (1);
    wav.writeShort ((short) channels);
    wav.writeInt (44100);
    wav.writeInt (44100 * channels * 2);
    wav.writeShort ((short) (channels * 2));
    wav.writeShort (16);
    wav.write ("data", 4);
    wav.writeInt (audioBytes);
    wav.writeRepeatedByte (0, audioBytes);

    juce::MemoryOutputStream aiff;
    aiff.write ("FORM", 4);
    aiff.writeIntBigEndian (4 + 26 + 16 + audioBytes);
    aiff.write ("AIFFCOMM", 8);
    aiff.writeIntBigEndian (18);
    aiff.writeShortBigEndian ((short) channels);
    aiff.writeIntBigEndian (2);
    aiff.writeShortBigEndian (16);
    const unsigned char rate44100[] = { 0x40, 0x0e, 0xac, 0x44, 0, 0, 0, 0, 0, 0 };
    aiff.write (rate44100, sizeof (rate44100));
    aiff.write ("SSND", 4);
    aiff.writeIntBigEndian (8 + audioBytes);
    aiff.writeIntBigEndian (0);
    aiff.writeIntBigEndian (0);
    aiff.writeRepeatedByte (0, audioBytes);

    for (const auto* stream : { &wav, &aiff })
    {
        const auto bytes = stream->getMemoryBlock();
        const auto opened = open (temp, stream == &wav ? "Wide.wav" : "Wide.aif", bytes, bytes.getSize());
        EXPECT_TRUE (opened.refused);
    }
}
} // namespace damagedsoundfiletest
} // namespace
