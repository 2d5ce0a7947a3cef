#pragma once

#include <juce_core/juce_core.h>

namespace platform
{

// Capitals and small letters for the text the window shows, the same in any
// process. JUCE's case functions go through the C library's, which follow
// the process's locale; in the "C" locale, which a process has unless it
// asks for another (hosts seldom do), every letter outside ASCII stays as it
// is: "Bäsß" became "BäSß". These follow Unicode's simple case mapping for
// the Latin, Greek, Cyrillic and Armenian letters; a letter without a single
// counterpart (ß) and the letters of other scripts stay as they are.
juce::juce_wchar upperCase (juce::juce_wchar);
juce::juce_wchar lowerCase (juce::juce_wchar);
juce::String upperCase (const juce::String&);
juce::String lowerCase (const juce::String&);

} // namespace platform
