#include "OpenSound.h"

#include <library/SoundFile.h>
#include <library/VorbisSetup.h>

#include <support/Fixtures.h>

#include <benchmark/benchmark.h>

// What an Ogg Vorbis stream's codebooks cost the loader and the character
// thread: streams whose books go past the bounds, refused before libvorbis
// sees them, and a stream with as many books as the bounds allow, whose
// setup is the longest single call into libvorbis a stop has to wait for
// (opened and read as the character thread reads: 0.3 s).
namespace
{
const fixtures::TempFolder& codebookFiles()
{
    static const fixtures::TempFolder folder;
    static const bool made = [] (const fixtures::TempFolder& temp)
    {
        int i = 0;

        for (const auto& hostile : fixtures::oggsWithHugeCodebooks())
            temp.writeSparse (juce::String (i++) + ".ogg", hostile.bytes, (juce::int64) hostile.bytes.getSize());

        const auto seed = fixtures::compressedSeeds()[2].bytes;
        juce::MemoryInputStream stream (seed, false);
        const auto& bounds = library::vorbisBookLimits;
        const auto fitting = (int) ((bounds.entries - library::readVorbisSetup (stream)->entries) / bounds.entriesPerBook);
        const auto atTheBounds = fixtures::withExtraCodebooks (seed, fitting, (juce::uint32) bounds.entriesPerBook);
        temp.writeSparse ("At the bounds.ogg", atTheBounds, (juce::int64) atTheBounds.getSize());
        return true;
    }(folder);

    juce::ignoreUnused (made);
    return folder;
}
} // namespace

static void BM_RefuseOggWithHugeCodebooks (benchmark::State& state)
{
    const auto index = (size_t) state.range (0);
    const auto file = codebookFiles()[juce::String ((int) index) + ".ogg"];
    state.SetLabel (fixtures::oggsWithHugeCodebooks()[index].name);
    bench::openAndRefuse (state, file, "a stream with codebooks past the bounds was opened");
}

static void BM_OpenAndReadOggAtTheCodebookBounds (benchmark::State& state)
{
    const auto file = codebookFiles()["At the bounds.ogg"];
    bench::openAndRead (state, file, 13230, "the stream did not open");
}

BENCHMARK (BM_RefuseOggWithHugeCodebooks)->DenseRange (0, 3)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_OpenAndReadOggAtTheCodebookBounds)->Unit (benchmark::kMillisecond);
