#include "HeapCount.h"
#include "OpenSound.h"

#include <library/SoundFile.h>
#include <library/VorbisSetup.h>

#include <support/Fixtures.h>

#include <benchmark/benchmark.h>

// What an Ogg Vorbis stream's setup header costs the loader and the
// character thread: streams whose books or residues go past the bounds,
// refused before libvorbis sees them, and a stream with as many books and
// residue tables as the bounds allow, whose setup is the longest single
// call into libvorbis a stop has to wait for, against the plain stream
// (opened and read as the character thread reads, with the most heap held
// at once).
namespace
{
namespace vorbissetupbench
{
const auto& seed()
{
    static const auto bytes = fixtures::compressedSeeds()[2].bytes;
    return bytes;
}

library::VorbisSetup writersSetup()
{
    juce::MemoryInputStream stream (seed(), false);
    return *library::readVorbisSetup (stream);
}

// Books of the bound's entries up to the bound of all books, then residues
// of 2 partitions in 10 dimensions (tables of 1,024 entries of 10 values
// each) up to the residues' bound.
juce::MemoryBlock atTheBounds()
{
    const auto& bounds = library::vorbisSetupLimits;
    const auto writers = writersSetup();
    const auto fitting = (int) ((bounds.books.entries - writers.books.entries - (1 << 10)) / bounds.books.entriesPerBook);
    const auto books = fixtures::withExtraCodebooks (seed(), fitting, (juce::uint32) bounds.books.entriesPerBook);
    const auto residues = (int) ((bounds.residueTables - writers.residueTables) / (1 << 10));
    return fixtures::withExtraResidues (books, residues, 2, 10, 1u << 10);
}

struct Sound
{
    const char* label;
    juce::MemoryBlock bytes;
    bool plays;
};

const std::vector<Sound>& sounds()
{
    static const std::vector<Sound> all = []
    {
        std::vector<Sound> made;

        for (const auto& hostile : fixtures::oggsWithHugeCodebooks())
            made.push_back ({ hostile.name, hostile.bytes, juce::String (hostile.name).startsWith ("Chained") });

        made.push_back ({ "64 residue tables of 2^15 entries", fixtures::withExtraResidues (seed(), 62, 2, 15, 1u << 15), false });
        made.push_back ({ "the plain stream", seed(), true });
        made.push_back ({ "books and residue tables at the bounds", atTheBounds(), true });
        return made;
    }();

    return all;
}

const fixtures::TempFolder& files()
{
    static const fixtures::TempFolder folder;
    static const bool made = [] (const fixtures::TempFolder& temp)
    {
        for (size_t i = 0; i < sounds().size(); ++i)
            temp.writeSparse (juce::String ((int) i) + ".ogg", sounds()[i].bytes, (juce::int64) sounds()[i].bytes.getSize());

        return true;
    }(folder);

    juce::ignoreUnused (made);
    return folder;
}
} // namespace vorbissetupbench
} // namespace

static void BM_OggSetupHeader (benchmark::State& state)
{
    using namespace vorbissetupbench;
    const auto index = (size_t) state.range (0);
    const auto& sound = sounds()[index];
    const auto file = files()[juce::String ((int) index) + ".ogg"];
    state.SetLabel (sound.label);

    if (! sound.plays)
    {
        bench::openAndRefuse (state, file, "a stream past the bounds was opened");
        return;
    }

    bench::countHeap();
    bench::openAndRead (state, file, 13230, "the stream did not open");
    state.counters["peak_MiB"] = (double) bench::mostHeapHeld() / (1 << 20);
}

BENCHMARK (BM_OggSetupHeader)->DenseRange (0, 7)->Unit (benchmark::kMillisecond);
