/*
 * Resolves the folders the plug-in looks in: user music and per-user settings from JUCE's special
 * locations, and a fixed per-platform root for machine-wide packs.
 */
#include "UserFolders.h"

namespace platform
{

juce::File userMusicFolder()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory);
}

juce::File makerSettingsFolder()
{
    const auto base = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
#if JUCE_MAC
    return base.getChildFile ("Application Support").getChildFile ("Q.Zan");
#else
    return base.getChildFile ("Q.Zan");
#endif
}

juce::File systemPackRoot()
{
#if JUCE_MAC
    return juce::File ("/Library/Application Support/Q.Zan/ZVR-1");
#else
    return juce::File ("/usr/local/share/Q.Zan/ZVR-1");
#endif
}

} // namespace platform
