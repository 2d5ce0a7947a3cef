/*
 * Checks library::readSoundLayout and library::openSoundFile against WAV, AIFF and RF64 files
 * assembled byte by byte. The wav, aiff and rf64 helpers write headers with chosen fields, so a
 * test can set one field to an odd value. layoutOf parses the bytes straight from memory.
 * samplesOf writes them to a temporary file, opens it through openSoundFile with the basic formats
 * registered, and decodes every frame of the first channel. The tests cover four things: seed
 * sounds give the layout their writer recorded, unsafe headers are refused by both paths, unusual
 * depths and trailing padding decode to exact floats, and frames past the end read as zero.
 */
#include <library/SoundFile.h>
#include <library/SoundHeader.h>

#include <support/Fixtures.h>

#include <gtest/gtest.h>

#include <optional>

namespace
{
namespace soundheadertest
{
namespace
{
using Container = library::SoundLayout::Container;

// The stream reads the caller's block in place without copying it, so `bytes` must outlive the
// call.
std::optional<library::SoundLayout> layoutOf (const juce::MemoryBlock& bytes)
{
    juce::MemoryInputStream stream (bytes, false);
    return library::readSoundLayout (stream);
}

// A WAV of one "fmt " chunk with these fields, then `audio`, then `after`
// inside the RIFF size.
juce::MemoryBlock wav (int tag, int channels, juce::uint32 rate, juce::uint32 bytesPerSecond, int blockAlign, int bits, const juce::MemoryBlock& audio, const juce::MemoryBlock& after = {})
{
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    // 36 counts "WAVE", the fmt chunk's 8-byte header and 16-byte body, and the data chunk's
    // header. For example, four 16-bit mono frames (8 bytes) give a RIFF size of 44.
    out.writeInt ((int) (36 + audio.getSize() + after.getSize()));
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    out.writeShort ((short) tag);
    out.writeShort ((short) channels);
    out.writeInt ((int) rate);
    out.writeInt ((int) bytesPerSecond);
    out.writeShort ((short) blockAlign);
    out.writeShort ((short) bits);
    out.write ("data", 4);
    // The data size covers only `audio`, so `after` sits inside the RIFF size but past the data
    // chunk, which is where editors' padding lies.
    out.writeInt ((int) audio.getSize());
    out << audio << after;
    return out.getMemoryBlock();
}

// An AIFF at 48 kHz, its COMM chunk before or after its SSND chunk (or no
// SSND at all), with `after` inside the FORM size.
juce::MemoryBlock aiff (int channels, int bits, int frames, const juce::MemoryBlock& audio, bool commFirst = true, bool withAudio = true, const juce::MemoryBlock& after = {})
{
    juce::MemoryOutputStream comm;
    comm.write ("COMM", 4);
    // 18 counts channels (2 bytes), frames (4), bits (2) and the 10-byte extended-precision rate.
    comm.writeIntBigEndian (18);
    comm.writeShortBigEndian ((short) channels);
    comm.writeIntBigEndian (frames);
    comm.writeShortBigEndian ((short) bits);
    const unsigned char rate48000[] = { 0x40, 0x0e, 0xbb, 0x80, 0, 0, 0, 0, 0, 0 };
    comm.write (rate48000, sizeof (rate48000));

    juce::MemoryOutputStream ssnd;

    if (withAudio)
    {
        ssnd.write ("SSND", 4);
        // The size adds SSND's 8 bytes of offset and block size, written as zeros, that come
        // before the audio.
        ssnd.writeIntBigEndian ((int) (8 + audio.getSize()));
        ssnd.writeRepeatedByte (0, 8);
        ssnd << audio;

        // AIFF chunks pad to an even length. The pad byte is not counted in SSND's size but is
        // counted in FORM's: the three 4-bit bytes give an SSND size of 11 plus one pad byte.
        if ((audio.getSize() & 1) != 0)
            ssnd.writeByte (0);
    }

    juce::MemoryOutputStream out;
    out.write ("FORM", 4);
    out.writeIntBigEndian ((int) (4 + comm.getDataSize() + ssnd.getDataSize() + after.getSize()));
    out.write ("AIFF", 4);
    // With withAudio false, ssnd is empty, so the file holds COMM alone whatever commFirst says.
    out << (commFirst ? comm : ssnd).getMemoryBlock() << (commFirst ? ssnd : comm).getMemoryBlock() << after;
    return out.getMemoryBlock();
}

// Little-endian for WAV and big-endian for AIFF. Each value is narrowed to a short, so -0x8000
// through 0x7fff survive unchanged.
juce::MemoryBlock sixteenBit (std::initializer_list<int> values, bool bigEndian)
{
    juce::MemoryOutputStream out;

    for (const auto value : values)
    {
        if (bigEndian)
            out.writeShortBigEndian ((short) value);
        else
            out.writeShort ((short) value);
    }

    return out.getMemoryBlock();
}

// An RF64 WAV of four 16-bit frames with these 64-bit sizes, then a cue
// chunk of `cueSize` and a cue-label list.
juce::MemoryBlock rf64 (juce::uint64 riffSize, juce::uint64 audioSize, juce::uint32 cueSize)
{
    juce::MemoryOutputStream out;
    out.write ("RF64", 4);
    // RF64 puts 0xFFFFFFFF in the 32-bit size and keeps the true sizes in ds64, so a reader must
    // take them from there.
    out.writeInt (-1);
    out.write ("WAVEds64", 8);
    // 28 bytes: the 64-bit RIFF size, data size and sample count, then a 32-bit table count of
    // zero.
    out.writeInt (28);
    out.writeInt64 ((juce::int64) riffSize);
    out.writeInt64 ((juce::int64) audioSize);
    out.writeInt64 (4);
    out.writeInt (0);
    out.write ("fmt ", 4);
    out.writeInt (16);
    out.writeShort (1);
    out.writeShort (1);
    out.writeInt (48000);
    out.writeInt (96000);
    out.writeShort (2);
    out.writeShort (16);
    out.write ("data", 4);
    // The data size is also all ones, so the four frames' length can only come from ds64's
    // audioSize.
    out.writeInt (-1);
    out << sixteenBit ({ 1000, -1000, 2000, -2000 }, false);
    // The cue chunk has a header and no body, so a large cueSize claims far more bytes than the
    // file holds.
    out.write ("cue ", 4);
    out.writeInt ((int) cueSize);
    out.write ("LIST", 4);
    out.writeInt (12);
    out.write ("adtl", 4);
    return out.getMemoryBlock();
}

// Opens the bytes as a pack's file and reads every frame; nothing when
// refused.
std::optional<std::vector<float>> samplesOf (const fixtures::TempFolder& temp, const char* name, const juce::MemoryBlock& bytes)
{
    const auto file = temp.writeSparse (name, bytes, (juce::int64) bytes.getSize());
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const auto reader = library::openSoundFile (formats, file);

    if (reader == nullptr)
        return std::nullopt;

    // One channel, and read's final flags take only the reader's left channel, which is enough for
    // the mono cases that use this helper.
    juce::AudioBuffer<float> audio (1, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, false);
    return std::vector<float> (audio.getReadPointer (0), audio.getReadPointer (0) + audio.getNumSamples());
}
} // namespace

TEST (SoundHeader, TheLayoutOfEachSeedIsWhereItsWriterPutTheAudio)
{
    for (const auto& seed : fixtures::seedSounds())
    {
        SCOPED_TRACE (seed.name);
        const auto layout = layoutOf (seed.bytes);
        ASSERT_TRUE (layout.has_value());
        // Seeds flagged big-endian are AIFF, and all others WAV.
        EXPECT_EQ (layout->container, seed.bigEndian ? Container::aiff : Container::wav);
        EXPECT_EQ (layout->channels, seed.channels);
        EXPECT_EQ (layout->bytesPerFrame(), seed.bytesPerFrame);
        EXPECT_EQ ((double) layout->sampleRate, seed.sampleRate);
        EXPECT_EQ (layout->audioStart, (juce::int64) seed.audioStart);
        EXPECT_EQ (layout->frames, seed.frames);
    }
}

TEST (SoundHeader, HeadersNoReaderCanTakeSafelyAreRefused)
{
    // Each was seen to crash, hang or play memory nothing wrote when its
    // header reached JUCE's readers as it is.
    const auto frames = sixteenBit ({ 1000, -1000, 2000, -2000 }, false);
    const auto framesBigEndian = sixteenBit ({ 1000, -1000, 2000, -2000 }, true);

    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
    };

    // Each case breaks one rule. "100-bit frames of 2^29 bytes" implies 2^30 bytes a second at 2
    // Hz. "Wider" declares a 4-byte frame for one 16-bit channel. "Narrower" declares 2 bytes for
    // two channels. The 12-bit case packs two channels into 3 bytes instead of 2 bytes each. The
    // 65-channel case keeps its block align consistent at 130, so only the channel count is out of
    // range.
    const Case cases[] = {
        { "AIFF of 0-bit samples, COMM after SSND", aiff (1, 0, 4, framesBigEndian, false) },
        { "AIFF of 0-bit samples", aiff (1, 0, 4, framesBigEndian) },
        { "AIFF without SSND", aiff (1, 16, 4, {}, true, false) },
        { "AIFF of 4-bit samples without SSND", aiff (1, 4, 4, {}, true, false) },
        { "WAV of 100-bit frames of 2^29 bytes", wav (1, 1, 2, 1u << 30, 0, 100, frames) },
        { "WAV of 64-bit integers", wav (1, 1, 48000, 384000, 8, 64, frames) },
        { "WAV of 64-bit floats", wav (3, 1, 48000, 384000, 8, 64, frames) },
        { "WAV of 16-bit floats", wav (3, 1, 48000, 96000, 2, 16, frames) },
        { "WAV whose frame is wider than its channels and bits", wav (1, 1, 48000, 192000, 4, 16, frames) },
        { "WAV whose frame is narrower than its channels and bits", wav (1, 2, 48000, 96000, 2, 16, frames) },
        { "WAV of 12-bit samples in 12 bits", wav (1, 2, 48000, 144000, 3, 12, frames) },
        { "WAV of 0 channels", wav (1, 0, 48000, 0, 0, 16, frames) },
        { "WAV of 65 channels", wav (1, 65, 48000, 48000 * 130, 130, 16, frames) },
        { "WAV at 0 Hz", wav (1, 1, 0, 0, 2, 16, frames) },
        { "WAV at 2 GHz", wav (1, 1, 2000000000u, 0, 2, 16, frames) },
        { "WAV of ADPCM", wav (2, 1, 48000, 24000, 256, 4, frames) },
        { "RF64 whose audio size has its top bit", rf64 (100, 0x8000000000000008ull, 0) },
    };

    const fixtures::TempFolder temp;

    for (const auto& c : cases)
    {
        EXPECT_FALSE (layoutOf (c.bytes).has_value()) << c.name;
        // The .wav name is also used for AIFF and RF64 bytes. openSoundFile goes by content rather
        // than extension, so every case reaches the same checks.
        EXPECT_FALSE (samplesOf (temp, "Damaged.wav", c.bytes).has_value()) << c.name;
    }
}

// Expected values are each container's stored integer divided by its full scale: 32768 for 16-bit
// storage, 2^23 for 24-bit and 128 for 8-bit.
TEST (SoundHeader, DepthsBetweenWholeBytesReadAsTheBytesTheyAreStoredIn)
{
    // 1 to 32 bits lie left-justified in whole bytes: a 12-bit sample is
    // the 16-bit value of its bytes, a 4-bit AIFF sample an 8-bit one.
    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        std::vector<float> expected;
    };

    juce::MemoryOutputStream twentyBit;

    // Written big-endian, three bytes per sample. The mask keeps the second value as its 24-bit
    // two's-complement form 0xabcdf0, with the four low bits a 20-bit sample leaves unused
    // cleared. It then reads as (0xabcdf0 - 0x1000000) / 2^23.
    for (const auto value : { 0x123400, -0x543210 & 0xfffff0 })
        for (int b = 2; b >= 0; --b)
            twentyBit.writeByte ((char) ((value >> (8 * b)) & 0xff));

    // As signed bytes, 0x90 is -0x70, so the three samples read as 0x70/128, -0x70/128 and
    // 0x10/128.
    const char fourBit[] = { 0x70, (char) 0x90, 0x10 };

    // 8-bit WAV data is unsigned and offset by 128, so in the 7-bit case 0xfe reads as 0x7e/128
    // and 0x02 as -0x7e/128. In the 12-bit WAV, -0x8000 reads as exactly -1.
    const Case cases[] = {
        { "WAV of 12 bits", wav (1, 1, 48000, 96000, 2, 12, sixteenBit ({ 0x7ff0, -0x8000, 0x0010 }, false)), { 0x7ff0 / 32768.0f, -1.0f, 0x0010 / 32768.0f } },
        { "AIFF of 12 bits", aiff (1, 12, 2, sixteenBit ({ -0x1230, 0x4560 }, true)), { -0x1230 / 32768.0f, 0x4560 / 32768.0f } },
        { "AIFF of 20 bits", aiff (1, 20, 2, twentyBit.getMemoryBlock()), { 0x123400 / 8388608.0f, (float) (0xabcdf0 - 0x1000000) / 8388608.0f } },
        { "AIFF of 4 bits", aiff (1, 4, 3, juce::MemoryBlock (fourBit, sizeof (fourBit))), { 0x70 / 128.0f, -0x70 / 128.0f, 0x10 / 128.0f } },
        { "WAV of 7 bits", wav (1, 1, 48000, 48000, 1, 7, juce::MemoryBlock ("\xfe\x02", 2)), { 0x7e / 128.0f, -0x7e / 128.0f } },
    };

    const fixtures::TempFolder temp;

    for (const auto& c : cases)
    {
        const auto samples = samplesOf (temp, "Depth.wav", c.bytes);
        ASSERT_TRUE (samples.has_value()) << c.name;
        EXPECT_EQ (*samples, c.expected) << c.name;
    }
}

TEST (SoundHeader, ASoundWithPaddingOrDamagedSizesAfterItsAudioPlaysWhole)
{
    // Editors leave zeros inside the container after the audio, and a
    // flipped bit can give RF64's 64-bit sizes their top bit: neither keeps
    // the sound from playing, nor makes its opening take longer than the
    // file.
    const auto frames = sixteenBit ({ 1000, -1000, 2000, -2000 }, false);
    const std::vector<float> expected { 1000 / 32768.0f, -1000 / 32768.0f, 2000 / 32768.0f, -2000 / 32768.0f };
    // Zeros appended after the audio but counted inside the container's size.
    const juce::MemoryBlock padding (16384, true);

    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
    };

    // Both RF64 files give an audio size of 8, which is the four 16-bit frames. Only their
    // container sizes and cue sizes are damaged.
    const Case cases[] = {
        { "WAV with 16 KiB of zeros after its audio", wav (1, 1, 48000, 96000, 2, 16, frames, padding) },
        { "AIFF with 16 KiB of zeros after its audio", aiff (1, 16, 4, sixteenBit ({ 1000, -1000, 2000, -2000 }, true), true, true, padding) },
        { "RF64 whose container size has its top bit", rf64 (0x8000000000000000ull | 100, 8, 0xfffffff0) },
        { "RF64 whose sizes are all ones", rf64 (~0ull, 8, 0xffffffff) },
    };

    const fixtures::TempFolder temp;

    for (const auto& c : cases)
    {
        const auto samples = samplesOf (temp, "Padded.wav", c.bytes);
        ASSERT_TRUE (samples.has_value()) << c.name;
        EXPECT_EQ (*samples, expected) << c.name;
    }
}
// Each seed is opened from a file that holds exactly its bytes.
TEST (SoundHeader, FramesAskedPastTheEndReadAsSilence)
{
    // A reader is asked for more frames than a file holds: those frames are
    // silent, never what the destination held before.
    const fixtures::TempFolder temp;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    for (const auto& seed : fixtures::seedSounds())
    {
        SCOPED_TRACE (seed.name);
        const auto reader = library::openSoundFile (formats, temp.writeSparse (seed.name, seed.bytes, (juce::int64) seed.bytes.getSize()));
        ASSERT_NE (reader, nullptr);

        juce::AudioBuffer<float> audio (1, seed.frames + 100);
        // Filling with 0.5 makes any frame the reader leaves untouched show up, since untouched
        // frames would not read as zero.
        juce::FloatVectorOperations::fill (audio.getWritePointer (0), 0.5f, audio.getNumSamples());
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, false);

        EXPECT_EQ (audio.getSample (0, 0), seed.expected[0]);
        // The 100 frames past the seed's end must all be exactly zero.
        EXPECT_EQ (audio.findMinMax (0, seed.frames, 100), juce::Range<float> (0.0f, 0.0f));
    }
}
} // namespace soundheadertest
} // namespace
