#include <support/Fixtures.h>

#include <platform/Opener.h>

#include <gtest/gtest.h>

#include <cstdlib>

// The opener is started with the target as its one argument: nothing in the
// target is read by a shell.
TEST (Opener, TheTargetIsOneArgumentThatNoShellReads)
{
    const fixtures::TempFolder bin;
    const auto log = bin.root().getChildFile ("arguments");
    const auto marker = bin.root().getChildFile ("ran");
    const auto script = bin.root().getChildFile ("xdg-open");
    ASSERT_TRUE (script.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + log.getFullPathName() + "'\n", false, false, "\n"));
    ASSERT_TRUE (script.setExecutePermission (true));

    const auto oldPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    setenv ("PATH", (bin.root().getFullPathName() + ":" + oldPath).toRawUTF8(), 1);

    const juce::String target = "https://example.com/a b?x=$(touch " + marker.getFullPathName() + ")&y=`id`;\"'";
    EXPECT_TRUE (platform::openWithSystem (target));

    for (int wait = 0; wait < 200 && ! log.existsAsFile(); ++wait)
        juce::Thread::sleep (10);

    juce::Thread::sleep (20);
    setenv ("PATH", oldPath.toRawUTF8(), 1);

    EXPECT_EQ (log.loadFileAsString(), target + "\n");
    EXPECT_FALSE (marker.exists());
    EXPECT_FALSE (platform::openWithSystem (""));
}
