#pragma once

#include <library/Pack.h>

#include <juce_data_structures/juce_data_structures.h>

#include <array>

namespace kit
{

inline constexpr int numPads = 32;

// Pads 0 to 15 are bank A, 16 to 31 bank B.
inline constexpr int padsPerBank = 16;

inline const juce::Identifier treeType { "Kit" };

inline constexpr bool isValidPad (int pad) noexcept { return pad >= 0 && pad < numPads; }

struct Kit
{
    std::array<juce::String, numPads> sounds; // sound ids; empty is an empty pad
    std::array<bool, numPads> locked {};
    juce::String packId { library::vol8PackId };
};

// Kits are the same when every pad holds the same sound id (case-sensitive).
// Locks and pack id are left out: a kit that differs only there is no new
// undo step.
bool operator== (const Kit& a, const Kit& b);
bool operator!= (const Kit& a, const Kit& b);

// "A01" to "A16", "B01" to "B16"; empty for a pad outside 0 to 31.
juce::String padName (int pad);

struct HomeSlot
{
    juce::String category; // empty for a pad outside 0 to 31
    bool openHat = false;
};

// The category a pad is meant to hold when it is empty.
HomeSlot homeSlot (int pad);

// library::isOpenHat, the same answer sooner for the many ids that are none.
bool isOpenHat (const juce::String& soundId);

// True when the pack has a sound in `category` whose open-hat flag equals
// `openHat`.
bool hasSounds (const library::Pack& pack, const juce::String& category, bool openHat);

// One row of a built-in default kit: the sound with this display name
// (compared ignoring case) in this category goes to the pad.
struct DefaultPad
{
    int pad;
    const char* category;
    const char* displayName;
};

using DefaultPadTable = std::array<DefaultPad, numPads>;

const DefaultPadTable& vol8Favourites();
const DefaultPadTable& starterPads();

// The seed of the random step of a pack's default kit: 8 for "vol8", else
// 64-bit FNV-1a over the id's code points, top bit cleared. It must never
// change, or saved default kits would come back different.
juce::int64 defaultKitSeed (const juce::String& packId);

// The same pack content gives the same kit on every call and every machine.
Kit defaultKit (const library::Pack& pack);

juce::ValueTree toValueTree (const Kit& kit);

// The "pack" property, or "vol8" when the tree is invalid or has none.
juce::String packIdOf (const juce::ValueTree& tree);

// Reads a kit tree from outside (host state, preset file) for `pack`. Never
// fails: pads the tree does not name validly keep the default kit's sound,
// and a sound the pack does not hold leaves its pad empty.
Kit fromValueTree (const juce::ValueTree& tree, const library::Pack& pack);

// True when some pad the tree names validly holds a sound id.
bool namesSound (const juce::ValueTree& tree);

} // namespace kit
