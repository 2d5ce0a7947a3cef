#pragma once

#include <library/Pack.h>

namespace fixtures
{

// Fills `pack` with sound ids ("Kicks/Kick Dusty.wav") under the pack id
// `packId`, in the given order, without touching the disk.
inline void fillPack (library::Pack& pack, const juce::String& packId, const juce::StringArray& soundIds)
{
    library::PackContents contents;

    for (const auto& id : soundIds)
        contents.sounds.push_back ({ id, juce::File(), false });

    pack.replace (juce::File(), { packId, packId }, contents);
}

} // namespace fixtures
