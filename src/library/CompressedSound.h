#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <optional>
#include <vector>

namespace library
{

// A compressed sound (FLAC or Ogg Vorbis) decoded in order, from its first
// frame to the end of its data, by a reader of our own over libFLAC's
// stream decoder or libvorbisfile. Its decoder says where the data ends:
// what the stream's header states of its length is never taken as the end,
// and silence is decoded like any other sound.
//
// Reads write every frame asked of them as floats (frames past the end of
// the data read as silence). A read from an earlier frame than the last
// decodes again from the start.
class CompressedStreamReader : public juce::AudioFormatReader
{
public:
    ~CompressedStreamReader() override;

    // The frames the stream holds, known once a read has come to the end of
    // its data.
    std::optional<juce::int64> framesFound() const noexcept { return end; }

    bool readSamples (int* const* destSamples, int numDestChannels, int startOffsetInDestBuffer, juce::int64 startSampleInFile, int numSamples) override;

protected:
    CompressedStreamReader (std::unique_ptr<juce::InputStream> stream, const juce::String& format);

    // Decodes the block of frames that follows into storageFor's channels;
    // false once the data has ended, or the decoder cannot go on.
    virtual bool decodeMore() = 0;

    // Starts decoding again from the stream's first frame; false when the
    // stream cannot be read again.
    virtual bool decodeFromStart() = 0;

    // Where decodeMore writes a block of `frames` decoded frames: one
    // pointer per channel (numChannels). When the read in progress wants
    // all of them next, they go straight to its destination (channels it
    // does not take to scratch storage); otherwise `decoded` keeps them for
    // the reads that follow.
    float* const* storageFor (int frames);

    int decodedFrames = 0; // the block's frames, once decodeMore has one

private:
    // The read in progress: its channels and where its next frame goes, and
    // how many frames it wants straight from the decoder (0 while the next
    // frame decoded is not the one it wants next).
    struct Destination
    {
        int* const* channels = nullptr;
        int channelCount = 0;
        int offset = 0;
        int frames = 0;
    };

    juce::AudioBuffer<float> decoded;
    juce::int64 decodedStart = 0; // the stream's frame that the block's first frame is
    std::optional<juce::int64> end;
    Destination destination;
    bool blockAtDestination = false;
    std::vector<float*> blockChannels;
};

// What a FLAC stream's STREAMINFO block states.
struct FlacStreamInfo
{
    juce::uint32 sampleRate = 0; // 1 to 655,350 Hz
    int channels = 0; // 1 to 8
    int bitsPerSample = 0; // 4 to 32
    juce::uint64 statedFrames = 0; // 0 when the stream states no length
    juce::int64 start = 0; // where "fLaC" lies: 0, or after an ID3v2 tag
};

// Walks a FLAC stream's metadata blocks before any decoder sees them: the
// stream starts with "fLaC" (at the file's start, or after a whole ID3v2
// tag, its footer flag set or not) and a STREAMINFO block of sane values,
// every block lies within the stream, up to the one marked last, and a
// frame's sync code follows it. Nothing when any of that fails: a decoder
// given such a stream stops in its metadata for good, or searches the whole
// stream for a frame. Reads at most the metadata and two bytes after it.
std::optional<FlacStreamInfo> readFlacStreamInfo (juce::InputStream& stream);

// A reader of the FLAC stream, or nothing when its metadata is not sound
// (readFlacStreamInfo) or its decoder cannot read it.
std::unique_ptr<CompressedStreamReader> openFlacStream (std::unique_ptr<juce::InputStream> stream);

// A reader of an Ogg Vorbis stream, or nothing when no Vorbis stream starts
// it or its setup header (codebooks, floors, residues, mappings) asks
// libvorbis to build more than a sound needs (readVorbisSetup). The stream
// is read in order, never from its end; a chain of several streams plays
// its first only, with that stream's channels and rate, and what follows
// the first is never set up.
std::unique_ptr<CompressedStreamReader> openVorbisStream (std::unique_ptr<juce::InputStream> stream);

} // namespace library
