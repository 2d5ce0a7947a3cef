#include "Shuffle.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kit
{
namespace
{
// Below this many candidates the pool is drawn from whole, score or not.
constexpr int smallestScoredPool = 4;

// Empty Foley pads borrow from "FX" only when it holds enough sounds to fill
// all eight Foley pads without repeats; otherwise from "Percussion".
constexpr int fewestFxForFoley = 8;

const juce::String fxCategory { "FX" };
const juce::String percussionCategory { "Percussion" };

// A filled pad looks for more of its own kind; an empty pad for its home slot,
// or the nearest kind the pack actually has.
HomeSlot wishFor (const juce::String& current, int pad, const library::Pack& pack)
{
    if (current.isNotEmpty())
        return { library::categoryOf (current), library::isOpenHat (current) };

    auto wish = homeSlot (pad);

    if (wish.openHat && ! hasSounds (pack, wish.category, true))
        wish.openHat = false;

    if (wish.category == library::foleyFolder && ! hasSounds (pack, library::foleyFolder, false))
    {
        const auto fx = pack.getCategory (fxCategory);
        wish.category = fx && fx->sounds.size() >= fewestFxForFoley ? fxCategory : percussionCategory;
    }

    return wish;
}

// The sounds on no pad when there are any, else those already on some pad;
// either way in the category's order, without the current sound.
juce::StringArray candidatePool (const Kit& kit, const juce::String& current, const HomeSlot& wish, const library::Pack& pack)
{
    juce::StringArray fresh, used;
    const auto category = pack.getCategory (wish.category);

    if (! category)
        return {};

    const std::unordered_set<juce::String> onPads (kit.sounds.begin(), kit.sounds.end());

    for (const auto& id : category->sounds)
    {
        if (id == current || isOpenHat (id) != wish.openHat)
            continue;

        (onPads.count (id) != 0 ? used : fresh).add (id);
    }

    return fresh.isEmpty() ? used : fresh;
}

// Keeps the better-scoring half, rounded up, best first. A single unscored
// sound leaves the pool as it is: half a ranking would be a biased one.
void keepBetterHalf (juce::StringArray& pool, const ScoreFunction& score)
{
    std::vector<std::pair<float, juce::String>> scored;
    scored.reserve ((size_t) pool.size());

    for (const auto& id : pool)
    {
        const auto value = score (id);

        if (std::isnan (value))
            return;

        scored.emplace_back (value, id);
    }

    std::sort (scored.begin(), scored.end(), [] (const auto& a, const auto& b)
               { return a.first > b.first; });

    const auto kept = (pool.size() + 1) / 2;
    pool.clearQuick();

    for (int i = 0; i < kept; ++i)
        pool.add (scored[(size_t) i].second);
}
} // namespace

juce::String randomSound (const Kit& kit, int pad, const library::Pack& pack, juce::Random& random, const ScoreFunction& score)
{
    if (! isValidPad (pad))
        return {};

    const auto& current = kit.sounds[(size_t) pad];
    auto pool = candidatePool (kit, current, wishFor (current, pad, pack), pack);

    if (score && pool.size() >= smallestScoredPool)
        keepBetterHalf (pool, score);

    if (pool.isEmpty())
        return current;

    return pool[random.nextInt (pool.size())];
}

} // namespace kit
