/*
 * Stresses Pack from two threads: the test thread swaps the whole pack between a 50-sound "Kicks"
 * set and an 80-sound "Snares" set, while a reader thread keeps snapshotting its categories. Any
 * snapshot that does not match one set exactly is counted in mixed.
 */
#include <library/Pack.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
namespace packthreadstest
{
using namespace library;

// A reader on another thread sees either the pack before a replace or the
// pack after it, never a mixture.
TEST (PackThreads, ReadersNeverSeeAHalfReplacedPack)
{
    // Builds one category of count sounds, each with an id like "Kicks/Sound 0.wav", so every id
    // starts with the category's name.
    const auto makeContents = [] (const juce::String& category, int count)
    {
        PackContents contents;

        for (int i = 0; i < count; ++i)
        {
            const auto id = category + "/Sound " + juce::String (i) + ".wav";
            contents.sounds.push_back ({ id, juce::File ("/packs/" + id), true });
        }

        return contents;
    };

    const auto kicks = makeContents ("Kicks", 50);
    const auto snares = makeContents ("Snares", 80);

    Pack pack;
    pack.replace (juce::File ("/a"), { "vol1", "Vol. 1" }, kicks);

    std::atomic<bool> done { false };
    std::atomic<int> mixed { 0 };

    std::thread reader ([&]
                        {
        while (! done.load())
        {
            const auto categories = pack.getCategories();

            if (categories.size() != 1)
            {
                ++mixed;
                continue;
            }

            const auto& category = categories.front();
            // The count is chosen from the name, and the first id's prefix is checked against it,
            // so a snare list under the "Kicks" name fails either way.
            const auto expected = category.name == "Kicks" ? 50 : 80;

            if (category.sounds.size() != expected || ! category.sounds[0].startsWith (category.name + "/"))
                ++mixed;
        } });

    // Replaces alternate, snares on even i and kicks on odd, so the last replace (i = 299) leaves
    // the kicks.
    for (int i = 0; i < 300; ++i)
    {
        if (i % 2 == 0)
            pack.replace (juce::File ("/b"), { "vol2", "Vol. 2" }, snares);
        else
            pack.replace (juce::File ("/a"), { "vol1", "Vol. 1" }, kicks);
    }

    // done is set only after all replaces, and the reader is joined before mixed is read, so the
    // count is final.
    done = true;
    reader.join();
    EXPECT_EQ (mixed.load(), 0);
}
} // namespace packthreadstest
} // namespace
