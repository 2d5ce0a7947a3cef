#pragma once

#include <juce_core/juce_core.h>

// The user's and the system's folders that the plug-in looks in, in the form
// each platform gives them.
namespace platform
{

// The user's music folder (XDG_MUSIC_DIR on Linux, ~/Music on macOS).
juce::File userMusicFolder();

// The maker's folder for per-user settings: ~/Library/Application
// Support/Q.Zan on macOS, ~/.config/Q.Zan on Linux.
juce::File makerSettingsFolder();

// Where an installer puts packs for every user of the machine.
juce::File systemPackRoot();

} // namespace platform
