#include <library/PackReader.h>

// Pack.cpp refers to the folder reader, which this program never calls: its
// packs are built in memory. This weak stand-in lets it link while the reader
// is not yet in the library; the library's own definition wins once it is.
[[gnu::weak]] library::PackContents library::readPack (const juce::File&)
{
    return {};
}
