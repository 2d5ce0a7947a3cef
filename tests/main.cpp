#include <support/ForcedStops.h>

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

// Fails every test during which JUCE killed a thread by force: a thread that
// outlives its owner's time-out can leave a lock held or take the process
// down, so no test passes that way.
class NoForcedStops final : public testing::EmptyTestEventListener
{
    void OnTestStart (const testing::TestInfo&) override { before = fixtures::forcedStopsSoFar(); }

    void OnTestEnd (const testing::TestInfo&) override
    {
        const auto kills = fixtures::forcedStopsSoFar() - before;

        if (kills > 0)
            ADD_FAILURE() << "JUCE killed " << kills << " thread(s) by force during this test: a thread did not stop within its owner's time-out";
    }

    int before = 0;
};
} // namespace

int main (int argc, char** argv)
{
    const auto home = makeFreshHome();
    keepOffStrayDisplays();
    int result = 0;

    {
        testing::InitGoogleTest (&argc, argv);
        fixtures::forcedStopsSoFar(); // counts from the start

        // Appended after the result printer, it hears of a test's end first
        // (gtest reverses the order for end events), so its failure is
        // printed with the test.
        testing::UnitTest::GetInstance()->listeners().Append (new NoForcedStops);
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    juce::File (home).deleteRecursively();
    return result;
}
