#include <support/Fixtures.h>

#include <platform/Opener.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace
{
namespace openertest
{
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

// The host's descriptors (its audio device, its files) must not live on in
// the opener or in the browser it starts.
TEST (Opener, TheOpenerInheritsNoDescriptorOfTheHost)
{
    const fixtures::TempFolder bin;
    const auto log = bin.root().getChildFile ("descriptors");
    const auto held = bin.root().getChildFile ("held by the host");
    const auto script = bin.root().getChildFile ("xdg-open");
    // ls lists its own descriptors: 0-2 and the one it reads the listing with.
    ASSERT_TRUE (script.replaceWithText ("#!/bin/sh\nls -l /proc/self/fd/ > '" + log.getFullPathName() + ".part' && mv '"
                                             + log.getFullPathName() + ".part' '" + log.getFullPathName() + "'\n",
                                         false,
                                         false,
                                         "\n"));
    ASSERT_TRUE (script.setExecutePermission (true));
    ASSERT_TRUE (held.replaceWithText ("x"));

    // Opened the way a host's library might: without close-on-exec.
    const auto file = ::open (held.getFullPathName().toRawUTF8(), O_RDONLY);
    int pipeEnds[2] = { -1, -1 };
    ASSERT_GE (file, 0);
    ASSERT_EQ (::pipe (pipeEnds), 0);

    const auto oldPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    setenv ("PATH", (bin.root().getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
    EXPECT_TRUE (platform::openWithSystem ("https://example.com/"));

    for (int wait = 0; wait < 1000 && ! log.existsAsFile(); ++wait)
        juce::Thread::sleep (10);

    setenv ("PATH", oldPath.toRawUTF8(), 1);
    ::close (file);
    ::close (pipeEnds[0]);
    ::close (pipeEnds[1]);

    juce::StringArray lines;
    lines.addLines (log.loadFileAsString());
    lines.removeEmptyStrings();
    ASSERT_FALSE (lines.isEmpty()) << "the fake opener did not run";

    for (const auto& line : lines)
    {
        if (! line.contains (" -> "))
            continue; // "total 0"

        const auto number = line.upToFirstOccurrenceOf (" -> ", false, false).fromLastOccurrenceOf (" ", false, false).getIntValue();
        const auto target = line.fromFirstOccurrenceOf (" -> ", false, false);

        if (number > 2)
        {
            EXPECT_TRUE (target.startsWith ("/proc/")) << "inherited: " << line;
        }
    }
}
} // namespace openertest
} // namespace
