#include "ProcessorRig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{
namespace exittest
{
namespace
{
// Set by the child process of the test just before it calls exit().
bool checkAfterStatics = false;

// How many of the plug-in's worker threads this process still runs.
int workersRunning()
{
    int count = 0;

    for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
    {
        // Read as a stream: the kernel gives these files no size.
        std::ifstream comm (task.getChildFile ("comm").getFullPathName().toStdString());
        std::string name;
        std::getline (comm, name);
        count += name == "ZVR-1 loader" || name == "ZVR-1 character" ? 1 : 0;
    }

    return count;
}

// Runs after every static object of the program is destroyed: it was
// registered before any was built. A worker still running then uses what
// they held; the wait gives an idle loader time for two passes.
void afterStatics()
{
    if (! checkAfterStatics)
        return;

    std::this_thread::sleep_for (std::chrono::milliseconds (300));

    if (workersRunning() > 0)
        _exit (3);
}

__attribute__ ((constructor (101))) void registerBeforeStatics()
{
    std::atexit (afterStatics);
}
} // namespace

TEST (ProcessExit, AHostThatCallsExitWithAnInstanceAliveLeavesNoWorkerRunningOnDestroyedStatics)
{
    // Headless hosts call exit() once their work is written, with the
    // plug-in's instance still alive. Under AddressSanitizer a worker that
    // reads a destroyed string stops the child at once; in any build the
    // child fails when a worker outlives the statics.
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    EXPECT_EXIT (
        {
            installStarterKit();
            PluginProcessor processor { juce::File() };
            processor.prepareToPlay (48000.0, 256);

            if (! ProcessorProbe::waitUntilLoaded (processor))
                _exit (4);

            // exit() skips the test main's clean-up of this process's HOME.
            juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {})).deleteRecursively();
            checkAfterStatics = true;
            std::exit (0);
        },
        testing::ExitedWithCode (0),
        "");
}
} // namespace exittest
} // namespace
