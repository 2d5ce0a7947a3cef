/*
 * Tests randomSound, which picks a new sound for one pad from a pack, given the kit, a
 * juce::Random and an optional ScoreFunction. Candidates come from the pad's category, keep the
 * pad's kind of hat, prefer sounds on no pad and fall back to sounds on other pads, never the
 * pad's own. An empty Foley pad borrows another category when the pack lacks Foley. With four or
 * more candidates a score keeps the better half, each choice costs exactly one draw, and nothing
 * is drawn when no candidate exists. Statistical cases tally thousands of picks from one
 * fixed-seed generator.
 */
#include <kit/Shuffle.h>

#include <gtest/gtest.h>
#include <support/MemoryPack.h>
#include <support/Printers.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace
{
namespace shuffletest
{
using namespace kit;

namespace
{
using Tally = std::map<juce::String, int>;
using Names = std::set<juce::String>;

// Sets only sounds; every pad stays unlocked and the pack id stays default.
Kit kitWith (std::initializer_list<std::pair<int, const char*>> pads)
{
    Kit k;

    for (const auto& [pad, sound] : pads)
        k.sounds[(size_t) pad] = sound;

    return k;
}

// Numbering starts at 0: count 3 gives "<prefix> 0.wav" to "<prefix> 2.wav".
juce::StringArray numbered (const juce::String& prefix, int count)
{
    juce::StringArray ids;

    for (int i = 0; i < count; ++i)
        ids.add (prefix + " " + juce::String (i) + ".wav");

    return ids;
}

// Picks for one pad of an unchanging kit, many times over one generator, as
// the shuffle button does.
Tally picksOf (const Kit& k, int pad, const library::Pack& pack, const ScoreFunction& score = {}, int picks = 4000)
{
    // The fixed seed makes every tally repeat exactly between runs.
    juce::Random random (20240611);
    Tally tally;

    for (int i = 0; i < picks; ++i)
        ++tally[randomSound (k, pad, pack, random, score)];

    return tally;
}

Names namesOf (const Tally& tally)
{
    Names names;

    for (const auto& [name, count] : tally)
        names.insert (name);

    return names;
}

// Every name drawn at least a third as often as a fair share.
void expectFairlySpread (const Tally& tally, int picks = 4000)
{
    // With 4000 picks over two names, each must appear more than 4000 / 2 / 3 = 666 times.
    for (const auto& [name, count] : tally)
        EXPECT_GT (count, picks / (int) tally.size() / 3) << name;
}

// Closed and open hats are interleaved, so their kind, not their position, must decide the pool.
const juce::StringArray hatsPack {
    "HiHats/Hat Closed 1.wav",
    "HiHats/Hat Open 1.wav",
    "HiHats/Hat Closed 2.wav",
    "HiHats/Hat Open 2.wav",
    "HiHats/Hat Closed 3.wav",
    "HiHats/Hat Open 3.wav"
};
} // namespace

TEST (Shuffle, PrefersSoundsOnNoPad)
{
    library::Pack pack;
    fixtures::fillPack (pack, "vol3", numbered ("Kicks/Kick", 5));

    // Kick 1 and 3 sit on other pads; Kick 0 is the pad's own sound.
    const auto k = kitWith ({ { 0, "Kicks/Kick 0.wav" }, { 4, "Kicks/Kick 1.wav" }, { 20, "Kicks/Kick 3.wav" } });
    // Kick 2 and Kick 4 are the only kicks on no pad, so only they are reached.
    const auto tally = picksOf (k, 0, pack);

    EXPECT_EQ (namesOf (tally), (Names { "Kicks/Kick 2.wav", "Kicks/Kick 4.wav" }));
    expectFairlySpread (tally);
}

TEST (Shuffle, FallsBackToSoundsAlreadyOnPads)
{
    library::Pack pack;
    fixtures::fillPack (pack, "vol3", numbered ("Kicks/Kick", 3));

    const auto k = kitWith ({ { 0, "Kicks/Kick 0.wav" }, { 4, "Kicks/Kick 1.wav" }, { 8, "Kicks/Kick 2.wav" } });
    // Every kick is on a pad, so the pool widens to those on other pads but still excludes pad 0's
    // own Kick 0.
    const auto tally = picksOf (k, 0, pack);

    EXPECT_EQ (namesOf (tally), (Names { "Kicks/Kick 1.wav", "Kicks/Kick 2.wav" }));
    expectFairlySpread (tally);
}

TEST (Shuffle, HatPadsKeepTheirKindOfHat)
{
    library::Pack pack;
    fixtures::fillPack (pack, "vol3", hatsPack);

    // Pad 2 is a closed-hat slot holding a closed hat, so only the other closed hats are drawn.
    EXPECT_EQ (namesOf (picksOf (kitWith ({ { 2, "HiHats/Hat Closed 1.wav" } }), 2, pack)),
               (Names { "HiHats/Hat Closed 2.wav", "HiHats/Hat Closed 3.wav" }));

    // A closed-hat column pad holding an open hat stays open.
    EXPECT_EQ (namesOf (picksOf (kitWith ({ { 2, "HiHats/Hat Open 1.wav" } }), 2, pack)),
               (Names { "HiHats/Hat Open 2.wav", "HiHats/Hat Open 3.wav" }));
}

TEST (Shuffle, EmptyPadsFollowTheOpenHatWish)
{
    library::Pack withOpen, closedOnly, openOnly;
    fixtures::fillPack (withOpen, "vol3", hatsPack);
    fixtures::fillPack (closedOnly, "vol3", { "HiHats/Hat Closed 1.wav", "HiHats/Hat Closed 2.wav" });
    fixtures::fillPack (openOnly, "vol3", { "HiHats/Hat Open 1.wav", "HiHats/Hat Open 2.wav" });

    struct Case
    {
        const char* what;
        int pad;
        const library::Pack& pack;
        Names picks;
    };

    // An empty open-hat pad falls back to closed hats when none are open, but an empty closed-hat
    // pad never takes an open one and gets "".
    const Case cases[] = {
        { "open column, open hats", 3, withOpen, { "HiHats/Hat Open 1.wav", "HiHats/Hat Open 2.wav", "HiHats/Hat Open 3.wav" } },
        { "open column, no open hat", 15, closedOnly, { "HiHats/Hat Closed 1.wav", "HiHats/Hat Closed 2.wav" } },
        { "closed column", 2, withOpen, { "HiHats/Hat Closed 1.wav", "HiHats/Hat Closed 2.wav", "HiHats/Hat Closed 3.wav" } },
        { "closed column, open hats only", 6, openOnly, { "" } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (namesOf (picksOf (Kit(), c.pad, c.pack)), c.picks) << c.what;
}

TEST (Shuffle, EmptyFoleyPadsBorrowWhenThePackHasNoFoley)
{
    struct Case
    {
        const char* what;
        juce::StringArray sounds;
        int pad;
        const char* category;
    };

    const auto perc = numbered ("Percussion/Perc", 3);
    auto fx8 = numbered ("FX/Riser", 8), fx7 = numbered ("FX/Riser", 7);
    fx8.addArray (perc);
    fx7.addArray (perc);
    auto withFoley = fx8;
    withFoley.add ("Foley/Keys.wav");

    // An empty Foley pad borrows FX when the pack has eight FX sounds but Percussion when it has
    // seven or none. Real Foley wins over both, and a Percussion pad is not affected.
    const Case cases[] = {
        { "eight FX", fx8, 24, "FX" },
        { "seven FX", fx7, 31, "Percussion" },
        { "no FX", perc, 28, "Percussion" },
        { "has Foley", withFoley, 24, "Foley" },
        { "percussion pad", fx8, 16, "Percussion" },
    };

    for (const auto& c : cases)
    {
        library::Pack pack;
        fixtures::fillPack (pack, "vol3", c.sounds);

        // 200 picks are enough here, since only the category of each pick is checked.
        for (const auto& name : namesOf (picksOf (Kit(), c.pad, pack, {}, 200)))
            EXPECT_EQ (library::categoryOf (name), c.category) << c.what;
    }
}

TEST (Shuffle, NoCandidateKeepsTheCurrentSoundWithoutDrawing)
{
    library::Pack pack;
    fixtures::fillPack (pack, "vol3", { "Kicks/Kick 0.wav", "HiHats/Hat Open 1.wav", "FX/Riser 1.wav", "FX/Riser 2.wav" });

    struct Case
    {
        const char* what;
        Kit kit;
        int pad;
        const char* result;
    };

    const Case cases[] = {
        { "only sound of its category", kitWith ({ { 0, "Kicks/Kick 0.wav" } }), 0, "Kicks/Kick 0.wav" },
        { "sound of another pack", kitWith ({ { 1, "Snares/Snare 9.wav" } }), 1, "Snares/Snare 9.wav" },
        { "empty pad, category missing", Kit(), 1, "" },
        { "empty pad, only its own kind is missing", Kit(), 2, "" },
        { "Foley sound never borrows", kitWith ({ { 24, "Foley/Keys.wav" } }), 24, "Foley/Keys.wav" },
        { "id without a category", kitWith ({ { 5, "Snare.wav" } }), 5, "Snare.wav" },
        { "pad -1", Kit(), -1, "" },
        { "pad 32", Kit(), 32, "" },
        { "lowest int", Kit(), std::numeric_limits<int>::min(), "" },
    };

    for (const auto& c : cases)
    {
        juce::Random random (77);
        // The scorer is supplied, yet nothing is drawn. The current sound is returned even when
        // the pack lacks it or it has no category, and Foley never borrows once the pad holds a
        // sound.
        EXPECT_EQ (randomSound (c.kit, c.pad, pack, random, [] (auto&)
                                { return 1.0f; }),
                   c.result)
            << c.what;
        // An unchanged seed proves randomSound took no draw when it had no candidate.
        EXPECT_EQ (random.getSeed(), 77) << c.what;
    }
}

TEST (Shuffle, AChosenSoundCostsExactlyOneDraw)
{
    library::Pack pack;
    const auto kicks = numbered ("Kicks/Kick", 6);
    fixtures::fillPack (pack, "vol3", kicks);

    for (juce::int64 seed = 1; seed < 200; ++seed)
    {
        juce::Random random (seed), expected (seed);
        const auto pick = randomSound (Kit(), 0, pack, random, {});

        // Uniform draw over the pool in the category's order.
        EXPECT_EQ (pick, kicks[expected.nextInt (kicks.size())]);
        // Equal seeds afterward show no extra draw was taken.
        EXPECT_EQ (random.getSeed(), expected.getSeed());
    }

    // Scoring does not draw either.
    juce::Random random (5), expected (5);
    // Six kicks are scored here, yet the generator still advances by just one step.
    randomSound (Kit(), 0, pack, random, [] (const juce::String& id)
                 { return (float) id.hashCode(); });
    expected.nextInt();
    EXPECT_EQ (random.getSeed(), expected.getSeed());
}

TEST (Shuffle, ScoresKeepTheBetterHalfOfPoolsOfFourOrMore)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();

    struct Case
    {
        const char* what;
        std::vector<float> scores; // one per candidate, in the category's order
        bool scored;
        Names reached; // candidate positions as "Kicks/Kick <i>.wav"
    };

    // From four candidates up the better half is kept, rounding up: five scores 0.2, 0.9, 0.1,
    // 0.7, 0.5 keep 0.9, 0.7 and 0.5, that is Kicks 1, 3 and 4. Infinities rank normally, but any
    // NaN turns scoring off and leaves the whole pool.
    const Case cases[] = {
        { "3, scored", { 0.1f, 0.9f, 0.5f }, true, { "0", "1", "2" } },
        { "4 keeps 2", { 0.1f, 0.9f, 0.5f, 0.2f }, true, { "1", "2" } },
        { "5 keeps 3", { 0.2f, 0.9f, 0.1f, 0.7f, 0.5f }, true, { "1", "3", "4" } },
        { "9 keeps 5", { 9, 1, 8, 2, 7, 3, 6, 4, 5 }, true, { "0", "2", "4", "6", "8" } },
        { "infinite scores", { -INFINITY, INFINITY, 0, 1 }, true, { "1", "3" } },
        { "one NaN", { 0.2f, 0.9f, nan, 0.7f, 0.5f }, true, { "0", "1", "2", "3", "4" } },
        { "last NaN", { 0.2f, 0.9f, 0.1f, 0.7f, nan }, true, { "0", "1", "2", "3", "4" } },
        { "no score", { 0.2f, 0.9f, 0.1f, 0.7f, 0.5f }, false, { "0", "1", "2", "3", "4" } },
    };

    for (const auto& c : cases)
    {
        library::Pack pack;
        const auto sounds = numbered ("Kicks/Kick", (int) c.scores.size());
        fixtures::fillPack (pack, "vol3", sounds);

        // at() throws if a sound outside the pool is scored, so such a call fails the test.
        std::map<juce::String, float> scoreOf;

        for (size_t i = 0; i < c.scores.size(); ++i)
            scoreOf[sounds[(int) i]] = c.scores[i];

        ScoreFunction score;

        if (c.scored)
            score = [&scoreOf] (const juce::String& id)
            { return scoreOf.at (id); };

        Names expected;

        for (const auto& i : c.reached)
            expected.insert ("Kicks/Kick " + i + ".wav");

        const auto tally = picksOf (Kit(), 0, pack, score);
        EXPECT_EQ (namesOf (tally), expected) << c.what;
        expectFairlySpread (tally);
    }
}

TEST (Shuffle, ScoresOnlyThePoolInItsOrder)
{
    library::Pack pack;
    fixtures::fillPack (pack, "vol3", numbered ("Kicks/Kick", 8));

    // Kick 0 is the pad's own, Kick 5 sits on another pad: neither is scored.
    const auto k = kitWith ({ { 0, "Kicks/Kick 0.wav" }, { 12, "Kicks/Kick 5.wav" } });
    juce::StringArray asked;
    juce::Random random (3);

    randomSound (k, 0, pack, random, [&asked] (const juce::String& id)
                 {
                     asked.add (id);
                     return 0.0f; });

    // The scorer is called once per pool member in category order, skipping the pad's own Kick 0
    // and Kick 5 on pad 12.
    EXPECT_EQ (asked, (juce::StringArray { "Kicks/Kick 1.wav", "Kicks/Kick 2.wav", "Kicks/Kick 3.wav", "Kicks/Kick 4.wav", "Kicks/Kick 6.wav", "Kicks/Kick 7.wav" }));

    // A pool of three is never scored.
    asked.clear();
    // With four kicks the pool is Kicks 1..3, since pad 0 holds Kick 0 and Kick 5 is no longer in
    // the pack.
    fixtures::fillPack (pack, "vol3", numbered ("Kicks/Kick", 4));
    randomSound (k, 0, pack, random, [&asked] (const juce::String& id)
                 {
                     asked.add (id);
                     return 0.0f; });
    EXPECT_TRUE (asked.isEmpty());
}
} // namespace shuffletest
} // namespace
