// Prints what the codebooks of Vorbis setup headers hold: of the Ogg files
// named, or, with none, of what JUCE's Ogg Vorbis writer (the one the test
// fixtures write with) makes at each of its qualities, at several rates and
// channel counts, and the largest of them all. For choosing and checking
// library::vorbisBookLimits.
//
//     zvr_vorbis_books [file ...]

#include <library/VorbisSetup.h>

#include <ToolArguments.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include <iostream>

namespace
{
constexpr const char* usage = "usage: zvr_vorbis_books [file ...]\n";

// Each count the largest of the two.
void keepLargest (library::VorbisBooks& largest, const library::VorbisBooks& books)
{
    largest.count = juce::jmax (largest.count, books.count);
    largest.largestEntries = juce::jmax (largest.largestEntries, books.largestEntries);
    largest.entries = juce::jmax (largest.entries, books.entries);
    largest.largestValues = juce::jmax (largest.largestValues, books.largestValues);
    largest.values = juce::jmax (largest.values, books.values);
}

bool withinBounds (const library::VorbisBooks& books)
{
    const auto& limits = library::vorbisBookLimits;
    return books.largestEntries <= limits.entriesPerBook && books.entries <= limits.entries && books.largestValues <= limits.valuesPerBook
           && books.values <= limits.values;
}

void print (const juce::String& name, const std::optional<library::VorbisBooks>& books)
{
    std::cout << name << ": ";

    if (! books.has_value())
    {
        std::cout << "no setup header libvorbis would take\n";
        return;
    }

    std::cout << books->count << " books, entries " << books->largestEntries << " in one, " << books->entries << " in all, values " << books->largestValues
              << " in one, " << books->values << " in all" << (withinBounds (*books) ? "" : " (beyond the bounds)") << "\n";
}

std::optional<library::VorbisBooks> booksOf (juce::InputStream& stream)
{
    return library::readVorbisSetup (stream, library::anyVorbisBooks);
}

// A second of noise written by JUCE's writer.
juce::MemoryBlock written (double rate, int channels, int quality)
{
    juce::AudioBuffer<float> noise (channels, (int) rate);
    juce::Random random (1);

    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < noise.getNumSamples(); ++i)
            noise.setSample (channel, i, random.nextFloat() - 0.5f);

    juce::MemoryBlock bytes;
    juce::OggVorbisAudioFormat format;
    auto stream = std::make_unique<juce::MemoryOutputStream> (bytes, false);
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), rate, (unsigned int) channels, 16, {}, quality));

    if (writer == nullptr)
        return {};

    stream.release();
    writer->writeFromAudioSampleBuffer (noise, 0, noise.getNumSamples());
    writer.reset();
    return bytes;
}
} // namespace

int main (int argc, char** argv)
{
    if (const auto exitCode = tools::answerHelpOrUnknownOption (argc, argv, usage))
        return *exitCode;

    library::VorbisBooks largest;
    bool beyond = false;

    const auto note = [&] (const juce::String& name, const std::optional<library::VorbisBooks>& books)
    {
        print (name, books);

        if (books.has_value())
        {
            keepLargest (largest, *books);
            beyond = beyond || ! withinBounds (*books);
        }
    };

    if (argc > 1)
    {
        for (int i = 1; i < argc; ++i)
        {
            juce::FileInputStream stream (juce::File::getCurrentWorkingDirectory().getChildFile (argv[i]));
            note (argv[i], stream.openedOk() ? booksOf (stream) : std::nullopt);
        }
    }
    else
    {
        const auto qualities = juce::OggVorbisAudioFormat().getQualityOptions();

        for (const auto rate : { 8000.0, 22050.0, 32000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
            for (const auto channels : { 1, 2, 3, 6, 8 })
                for (int quality = 0; quality < qualities.size(); ++quality)
                {
                    const auto bytes = written (rate, channels, quality);
                    juce::MemoryInputStream stream (bytes, false);
                    note (juce::String (rate) + " Hz, " + juce::String (channels) + " channels, " + qualities[quality], booksOf (stream));
                }
    }

    print ("largest", largest);
    const auto& bounds = library::vorbisBookLimits;
    std::cout << "bounds: entries " << bounds.entriesPerBook << " in one, " << bounds.entries << " in all, values " << bounds.valuesPerBook << " in one, "
              << bounds.values << " in all" << (beyond ? "; some go beyond them" : "") << "\n";
    return 0;
}
