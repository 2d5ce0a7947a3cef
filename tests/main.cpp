#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <string>

namespace
{
// Every test process gets a HOME of its own, so nothing a test does can reach
// the user's real folders. It must be set before JUCE first resolves a
// special location.
std::string makeFreshHome()
{
    std::string pattern = "/tmp/zvr-test-home-XXXXXX";

    if (mkdtemp (pattern.data()) == nullptr)
    {
        std::perror ("mkdtemp");
        std::exit (2);
    }

    setenv ("HOME", pattern.c_str(), 1);
    unsetenv ("XDG_CONFIG_HOME");
    unsetenv ("XDG_MUSIC_DIR");
    return pattern;
}

// JUCE opens ":0.0" when DISPLAY is unset: a headless test would talk to
// whatever X server happens to run there (and die with it). Without a
// DISPLAY the tests get one that cannot exist; display tests run under
// xvfb-run, which sets its own.
void keepOffStrayDisplays()
{
    if (std::getenv ("DISPLAY") == nullptr)
        setenv ("DISPLAY", ":65535", 1);
}
} // namespace

int main (int argc, char** argv)
{
    const auto home = makeFreshHome();
    keepOffStrayDisplays();
    int result = 0;

    {
        testing::InitGoogleTest (&argc, argv);
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    juce::File (home).deleteRecursively();
    return result;
}
