#pragma once

#include <juce_core/juce_core.h>

namespace fixtures
{

// The `id` of every record, in order: packs, sounds and the like compared as
// one readable list.
template <typename Records>
juce::StringArray idsOf (const Records& records)
{
    juce::StringArray ids;

    for (const auto& record : records)
        ids.add (record.id);

    return ids;
}

} // namespace fixtures
