#pragma once

#include <juce_core/juce_core.h>

namespace platform
{

// Hands a web address or a folder to the desktop's opener (xdg-open on
// Linux). The target is passed as one argument, never through a shell, and
// the opener is not waited for. False when it could not be started.
bool openWithSystem (const juce::String& target);

} // namespace platform
