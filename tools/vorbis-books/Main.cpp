// Prints what Vorbis setup headers hold, their codebooks and what libvorbis
// builds from their floors, residues and mappings: of the Ogg files named,
// or, with none, of what JUCE's Ogg Vorbis writer (the one the test fixtures
// write with) makes at each of its qualities, at several rates and channel
// counts, and the largest of them all. For choosing and checking
// library::vorbisSetupLimits.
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
void keepLargest (library::VorbisSetup& largest, const library::VorbisSetup& setup)
{
    // Taken field by field, so the result can join maxima from different setups and match none of
    // them, e.g. largestEntries from one header and floorPoints from another.
    auto& books = largest.books;
    books.count = juce::jmax (books.count, setup.books.count);
    books.largestEntries = juce::jmax (books.largestEntries, setup.books.largestEntries);
    books.entries = juce::jmax (books.entries, setup.books.entries);
    books.largestValues = juce::jmax (books.largestValues, setup.books.largestValues);
    books.values = juce::jmax (books.values, setup.books.values);
    largest.floors = juce::jmax (largest.floors, setup.floors);
    largest.residues = juce::jmax (largest.residues, setup.residues);
    largest.mappings = juce::jmax (largest.mappings, setup.mappings);
    largest.modes = juce::jmax (largest.modes, setup.modes);
    largest.residueTables = juce::jmax (largest.residueTables, setup.residueTables);
    largest.largestResidueTable = juce::jmax (largest.largestResidueTable, setup.largestResidueTable);
    largest.floorPoints = juce::jmax (largest.floorPoints, setup.floorPoints);
    largest.couplingSteps = juce::jmax (largest.couplingSteps, setup.couplingSteps);
}

// Holds only the per-book and total entry and value counts, residue tables, floor points and
// coupling steps to vorbisSetupLimits. The counts of books, floors, residues, mappings and modes,
// and largestResidueTable, are printed but never checked here.
bool withinBounds (const library::VorbisSetup& setup)
{
    const auto& limits = library::vorbisSetupLimits;
    const auto& books = setup.books;
    return books.largestEntries <= limits.books.entriesPerBook && books.entries <= limits.books.entries && books.largestValues <= limits.books.valuesPerBook
           && books.values <= limits.books.values && setup.residueTables <= limits.residueTables && setup.floorPoints <= limits.floorPoints
           && setup.couplingSteps <= limits.couplingSteps;
}

void print (const juce::String& name, const std::optional<library::VorbisSetup>& setup)
{
    std::cout << name << ": ";

    // An empty optional comes either from a file that did not open or from a header
    // readVorbisSetup refused; both print the same line.
    if (! setup.has_value())
    {
        std::cout << "no setup header libvorbis would take\n";
        return;
    }

    const auto& books = setup->books;
    // One line per setup. The bounds note is added only when withinBounds fails for this setup.
    std::cout << books.count << " books, entries " << books.largestEntries << " in one, " << books.entries << " in all, values " << books.largestValues
              << " in one, " << books.values << " in all; " << setup->residues << " residues, tables " << setup->largestResidueTable << " in one, "
              << setup->residueTables << " in all; " << setup->floors << " floors, " << setup->floorPoints << " points; " << setup->mappings
              << " mappings, " << setup->couplingSteps << " coupling steps; " << setup->modes << " modes" << (withinBounds (*setup) ? "" : " (beyond the bounds)")
              << "\n";
}

std::optional<library::VorbisSetup> setupOf (juce::InputStream& stream)
{
    return library::readVorbisSetup (stream, library::anyVorbisSetup);
}

// A second of noise written by JUCE's writer.
juce::MemoryBlock written (double rate, int channels, int quality)
{
    // One second of audio: the sample count is the rate truncated to int, e.g. 22050 samples at
    // 22050 Hz. Seeding with 1 makes every run write the same noise, each sample in [-0.5, 0.5).
    juce::AudioBuffer<float> noise (channels, (int) rate);
    juce::Random random (1);

    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < noise.getNumSamples(); ++i)
            noise.setSample (channel, i, random.nextFloat() - 0.5f);

    juce::MemoryBlock bytes;
    juce::OggVorbisAudioFormat format;
    // JUCE's createWriterFor takes the stream only when it succeeds. Until then the unique_ptr
    // owns it, so a failed writer still frees it and an empty block is returned.
    auto stream = std::make_unique<juce::MemoryOutputStream> (bytes, false);
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), rate, (unsigned int) channels, 16, {}, quality));

    if (writer == nullptr)
        return {};

    // The writer now owns the stream, so it is released here to avoid a double delete.
    stream.release();
    writer->writeFromAudioSampleBuffer (noise, 0, noise.getNumSamples());
    // Destroying the writer finishes the Ogg stream into bytes. Returning before this would hand
    // back an unfinished file.
    writer.reset();
    return bytes;
}
} // namespace

int main (int argc, char** argv)
{
    if (const auto exitCode = tools::answerHelpOrUnknownOption (argc, argv, usage))
        return *exitCode;

    // Starts default-constructed and grows field by field over every setup that was read. beyond
    // turns true once any single setup fails withinBounds and stays true.
    library::VorbisSetup largest;
    bool beyond = false;

    const auto note = [&] (const juce::String& name, const std::optional<library::VorbisSetup>& setup)
    {
        print (name, setup);

        if (setup.has_value())
        {
            keepLargest (largest, *setup);
            beyond = beyond || ! withinBounds (*setup);
        }
    };

    // Each argument is a path resolved against the working directory. A file that does not open is
    // noted with an empty optional, so it prints as having no setup and adds nothing to largest.
    if (argc > 1)
    {
        for (int i = 1; i < argc; ++i)
        {
            juce::FileInputStream stream (juce::File::getCurrentWorkingDirectory().getChildFile (argv[i]));
            note (argv[i], stream.openedOk() ? setupOf (stream) : std::nullopt);
        }
    }
    else
    {
        const auto qualities = juce::OggVorbisAudioFormat().getQualityOptions();

        // 7 rates × 5 channel counts × every quality JUCE offers. Each combination writes its own
        // second of noise, so each is read from a fresh stream.
        for (const auto rate : { 8000.0, 22050.0, 32000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
            for (const auto channels : { 1, 2, 3, 6, 8 })
                for (int quality = 0; quality < qualities.size(); ++quality)
                {
                    const auto bytes = written (rate, channels, quality);
                    juce::MemoryInputStream stream (bytes, false);
                    note (juce::String (rate) + " Hz, " + juce::String (channels) + " channels, " + qualities[quality], setupOf (stream));
                }
    }

    // largest is wrapped in an optional, so it always prints, even when no setup was read. The
    // bounds line that follows shows the limits each count is measured against.
    print ("largest", largest);
    const auto& bounds = library::vorbisSetupLimits;
    std::cout << "bounds: entries " << bounds.books.entriesPerBook << " in one, " << bounds.books.entries << " in all, values " << bounds.books.valuesPerBook
              << " in one, " << bounds.books.values << " in all; residue tables " << bounds.residueTables << ", floor points " << bounds.floorPoints
              << ", coupling steps " << bounds.couplingSteps << (beyond ? "; some go beyond them" : "") << "\n";
    // Returns 0 even when setups go beyond the bounds or files fail to read. Only the printed
    // lines tell those cases apart.
    return 0;
}
