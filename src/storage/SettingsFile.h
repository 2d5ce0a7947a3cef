#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace storage
{

// A juce::PropertiesFile on a settings file ("Pack.xml", "Settings.xml"),
// opened so that JUCE's unbounded XML parser never sees a file the bounded
// reader refuses: such a file (too large, too deep, unsafe to parse, not XML,
// not a regular file) reads as empty, and nothing is ever written over it, so
// it stays on disk as it is. A missing file reads as empty and is created by
// the first save.
std::unique_ptr<juce::PropertiesFile> openPropertiesFile (const juce::File& file,
                                                          juce::PropertiesFile::Options options = {});

} // namespace storage
