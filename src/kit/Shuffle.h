#pragma once

#include "Kit.h"

#include <functional>

namespace kit
{

// Maps a sound id to a softness score; NaN means the sound has none.
using ScoreFunction = std::function<float (const juce::String&)>;

// A new sound for `pad` of `kit`: one of the pad's category (its home slot
// when empty) other than its current sound, preferring sounds on no pad of the
// kit and, with a score, the better-scoring half. Returns the current sound
// (possibly empty) when there is no candidate, and an empty id for a pad
// outside 0 to 31.
//
// `random` advances by exactly one draw when a sound is chosen and not at all
// otherwise, so a seeded generator gives the same picks for the same pack and
// kit: default kits rely on that.
juce::String randomSound (const Kit& kit, int pad, const library::Pack& pack, juce::Random& random, const ScoreFunction& score);

} // namespace kit
