#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace fixtures
{

// JUCE and the font layer list the installed fonts once per process, from the
// folders in JUCE_FONT_PATH when it is set. A test that must also see the
// fonts of one folder only, as on a machine without the other font packages,
// runs again in a process of its own that sees that folder only.
inline const juce::File dejaVuFolder ("/usr/share/fonts/truetype/dejavu");

// True in the process that runs again with the fonts of one folder only.
inline bool seesOneFontFolderOnly()
{
    return juce::SystemStats::getEnvironmentVariable ("ZVR_TEST_ONE_FONT_FOLDER", {}).isNotEmpty();
}

// Runs the current test again in a child process that lists the fonts of
// `folder` only, and fails it when the child's test fails.
inline void runAgainWithFontsOf (const juce::File& folder)
{
    ASSERT_TRUE (folder.isDirectory()) << folder.getFullPathName();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    juce::ChildProcess child;

    setenv ("JUCE_FONT_PATH", folder.getFullPathName().toRawUTF8(), 1);
    setenv ("ZVR_TEST_ONE_FONT_FOLDER", "1", 1);
    const auto started = child.start (juce::StringArray { juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                                                          juce::String ("--gtest_filter=") + test->test_suite_name() + "." + test->name() });
    unsetenv ("JUCE_FONT_PATH");
    unsetenv ("ZVR_TEST_ONE_FONT_FOLDER");

    ASSERT_TRUE (started);
    const auto output = child.readAllProcessOutput();
    ASSERT_TRUE (child.waitForProcessToFinish (60 * 1000));
    EXPECT_EQ (child.getExitCode(), 0u) << output;
}

} // namespace fixtures
