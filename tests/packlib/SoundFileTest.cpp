#include <library/SoundFile.h>

#include <support/Fixtures.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
namespace soundfiletest
{
namespace
{
fixtures::AudioSpec stereoAt (double rate, int frames)
{
    fixtures::AudioSpec audioSpec;
    audioSpec.sampleRate = rate;
    audioSpec.channels = 2;
    audioSpec.lengthSamples = frames;
    return audioSpec;
}

// A sound written in the format its first name says, then renamed: the
// data and the extension disagree, as in packs copied between programs.
juce::File disguised (const fixtures::TempFolder& temp, const juce::String& writtenAs, const juce::String& renamedTo, const fixtures::AudioSpec& audioSpec)
{
    const auto file = temp.writeAudio (writtenAs, audioSpec);
    const auto target = temp[renamedTo];
    EXPECT_TRUE (file.moveFileTo (target));
    return target;
}

// A real sound's bytes with four of them replaced.
juce::MemoryBlock soundWithBytes (const fixtures::TempFolder& temp, const juce::String& writtenAs, size_t offset, const char* replacement)
{
    juce::MemoryBlock bytes;
    EXPECT_TRUE (temp.writeAudio ("Source/" + writtenAs, stereoAt (22050.0, 300)).loadFileAsData (bytes));
    bytes.copyFrom (replacement, (int) offset, 4);
    return bytes;
}

juce::MemoryBlock noise (size_t size)
{
    juce::MemoryBlock bytes (size);
    juce::Random (11).fillBitsRandomly (bytes.getData(), bytes.getSize());
    return bytes;
}
} // namespace

TEST (SoundFile, OpensDataOfAnotherFormatThanItsExtensionSays)
{
    const fixtures::TempFolder temp;

    struct Case
    {
        juce::File file;
        const char* format;
    };

    const Case cases[] = {
        { disguised (temp, "a.aif", "AIFF in a.wav", stereoAt (22050.0, 300)), "AIFF file" },
        { disguised (temp, "b.wav", "WAV in b.aiff", stereoAt (22050.0, 300)), "WAV file" },
        { disguised (temp, "c.wav", "WAV in c.aif", stereoAt (22050.0, 300)), "WAV file" },
        { disguised (temp, "d.flac", "FLAC in d.wav", stereoAt (22050.0, 300)), "FLAC file" },
        { temp.writeAudio ("Plain.wav", stereoAt (22050.0, 300)), "WAV file" },
        { temp.writeAudio ("Plain.aif", stereoAt (22050.0, 300)), "AIFF file" },
    };

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file.getFileName());
        const auto reader = library::openSoundFile (formats, c.file);
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->getFormatName(), c.format);
        EXPECT_EQ (reader->sampleRate, 22050.0);
        EXPECT_EQ (reader->numChannels, 2u);
        EXPECT_EQ (reader->lengthInSamples, 300);
    }
}

TEST (SoundFile, EveryFormatsReaderIsHeldToTheSameHeaderChecks)
{
    const fixtures::TempFolder temp;

    // A WAV whose header claims a 2 GHz rate, named as an AIFF file: the
    // fallback to the other formats must not skip the rate check.
    const auto wav = temp.writeAudio ("Fast.wav", stereoAt (8000.0, 100));
    juce::MemoryBlock bytes;
    ASSERT_TRUE (wav.loadFileAsData (bytes));
    const auto fmt = std::string (static_cast<const char*> (bytes.getData()), bytes.getSize()).find ("fmt ");
    ASSERT_NE (fmt, std::string::npos);
    const juce::uint32 fastRate = 2000000000u;
    // little-endian host; the rate follows the chunk's size, format and channels
    std::memcpy (static_cast<char*> (bytes.getData()) + fmt + 12, &fastRate, sizeof (fastRate));
    ASSERT_TRUE (temp["Fast.aif"].replaceWithData (bytes.getData(), bytes.getSize()));

    ASSERT_TRUE (temp["Text.wav"].replaceWithText ("FORM this is not a sound file at all"));
    temp.makeFiles ({ "Empty.aiff", "Folder.wav/" });

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    for (const auto* name : { "Fast.aif", "Text.wav", "Empty.aiff", "Folder.wav", "Absent.wav" })
        EXPECT_EQ (library::openSoundFile (formats, temp[name]), nullptr) << name;
}
TEST (SoundFile, StatesTheLengthItsHeaderOrItsLastPageGives)
{
    // A WAV file's whole frames; a FLAC stream's STREAMINFO total, which
    // may be none; the last page of the Ogg stream that starts the file,
    // found where it lies within the last page's length of the file: not
    // when a chain goes on with a long stream, nor in a stream cut short,
    // which has no last page.
    const fixtures::TempFolder temp;
    constexpr int frames = 30000;
    const auto read = [&temp] (const char* writtenAs)
    {
        juce::MemoryBlock bytes;
        EXPECT_TRUE (temp.writeAudio (juce::String ("Source/") + writtenAs, stereoAt (44100.0, frames)).loadFileAsData (bytes));
        return bytes;
    };

    const auto flac = read ("a.flac");
    auto noLength = flac;
    noLength[21] = (char) (noLength[21] & 0xf0); // STREAMINFO's 36-bit frame count
    std::memset (static_cast<char*> (noLength.getData()) + 22, 0, 4);

    const auto ogg = read ("b.ogg");
    auto trailed = ogg;
    trailed.append (noise (4000).getData(), 4000);
    const auto chainedTo = [] (int nextFrames)
    {
        auto next = stereoAt (44100.0, nextFrames);
        next.signal.kind = fixtures::Signal::Kind::noise;
        return fixtures::chainedOgg (fixtures::synthesise (stereoAt (44100.0, frames)), fixtures::synthesise (next), 44100.0);
    };

    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        juce::int64 stated;
    };

    const Case cases[] = {
        { "Plain.wav", read ("c.wav"), frames },
        { "Stating its length.flac", flac, frames },
        { "Stating none.flac", noLength, 0 },
        { "Plain.ogg", ogg, frames },
        { "Bytes after its end.ogg", trailed, frames },
        { "Chained to a short stream.ogg", chainedTo (5000), frames },
        { "Chained to a long stream.ogg", chainedTo (8 * 44100), 0 },
        { "Cut short.ogg", juce::MemoryBlock (ogg.getData(), ogg.getSize() - 200), 0 },
    };

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (temp[c.name].replaceWithData (c.bytes.getData(), c.bytes.getSize()));
        const auto reader = library::openSoundFile (formats, temp[c.name]);
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->framesStated(), c.stated);
    }
}

TEST (SoundFile, RefusesFilesThatCarryNoSignatureOfAFormatItReads)
{
    // Only a file that starts like a format's own files reaches that
    // format's reader: a reader given anything else may search the whole
    // file for something it knows, and a large file holds its thread for
    // seconds.
    const fixtures::TempFolder temp;

    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
    };

    const Case cases[] = {
        { "Empty.wav", {} },
        { "Three.wav", juce::MemoryBlock ("RIF", 3) },
        { "Marker.flac", juce::MemoryBlock ("fLaC", 4) },
        { "Riff without wave.wav", soundWithBytes (temp, "a.wav", 8, "AVI ") },
        { "Form without aiff.aif", soundWithBytes (temp, "b.aif", 8, "8SVX") },
        { "Wave without riff.wav", soundWithBytes (temp, "c.wav", 0, "JUNK") },
        { "Zeros.wav", juce::MemoryBlock (1 << 16, true) },
        { "Noise.aiff", noise (1 << 16) },
    };

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    for (const auto& c : cases)
    {
        const auto file = temp.writeSparse (c.name, c.bytes, (juce::int64) c.bytes.getSize());
        ASSERT_TRUE (file.existsAsFile()) << c.name;
        EXPECT_EQ (library::openSoundFile (formats, file), nullptr) << c.name;
    }
}
} // namespace soundfiletest
} // namespace
