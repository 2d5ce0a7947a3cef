#pragma once

#include <juce_core/juce_core.h>

namespace storage
{

// The folder that holds the settings files and the presets. Worked out once;
// on the first call, when it does not exist yet but the folder of the
// product's former name does, that one is copied over whole (never half: the
// copy goes to a temporary name and is renamed when complete). The folder
// itself is never created here.
juce::File appFolder();

namespace detail
{
// appFolder's work, for a given maker folder; exposed for tests.
juce::File resolveAppFolder (const juce::File& makerFolder);
} // namespace detail

} // namespace storage
