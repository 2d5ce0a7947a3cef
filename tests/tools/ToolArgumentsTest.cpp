// Every program in tools/ answers "--help" and "-h" with its usage and refuses
// an option it does not know, rather than taking it for a file or folder name.

#include "support/Fixtures.h"

#include <ToolArguments.h>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <vector>

namespace
{
namespace toolargumentstest
{
namespace
{
// checkArguments reads its input like main's argv, with the program name in slot 0, so "tool" is
// put first; the vector is taken by value, so the case table keeps its own list.
tools::CheckedArguments check (std::vector<const char*> arguments, std::initializer_list<std::string_view> options)
{
    arguments.insert (arguments.begin(), "tool");
    return tools::checkArguments ((int) arguments.size(), arguments.data(), options);
}

// exitCode stays -1 when the program could not be started or did not finish within the 60-second
// wait.
struct Run
{
    int exitCode = -1;
    juce::String output;
};

// Runs a program in `folder` and keeps one of its two output streams.
Run run (const juce::StringArray& command, const juce::File& folder, int stream)
{
    // The program starts in the current working directory, so it is switched to `folder` for the
    // run. It is put back afterwards, or later tests would run inside a folder that TempFolder
    // removes.
    const auto previous = juce::File::getCurrentWorkingDirectory();
    folder.setAsCurrentWorkingDirectory();
    juce::ChildProcess process;
    Run result;

    // `stream` is wantStdOut or wantStdErr, so only that one stream is read into output.
    if (process.start (command, stream))
    {
        result.output = process.readAllProcessOutput();

        if (process.waitForProcessToFinish (60 * 1000))
            result.exitCode = (int) process.getExitCode();
    }

    previous.setAsCurrentWorkingDirectory();
    return result;
}
} // namespace

// "--unless-installed" is the one known option throughout. A help flag wins wherever it stands,
// even after an unknown option. The first unknown option is the one reported, so "-x" beats
// "--other". Matching is exact, so "--HELP", a lone "-" and "--unless-installed=yes" are all
// refused, while plain names, even with spaces, run.
TEST (ToolArguments, HelpWinsUnknownOptionsAreRefusedAndEverythingElseRuns)
{
    using tools::ArgumentCheck;

    struct Case
    {
        std::vector<const char*> arguments;
        ArgumentCheck expected;
        // The expected refused option, or "" when nothing is refused.
        const char* unknown;
    };

    const Case cases[] = {
        { {}, ArgumentCheck::run, "" },
        { { "folder", "Some Name.png" }, ArgumentCheck::run, "" },
        { { "--unless-installed" }, ArgumentCheck::run, "" },
        { { "--help" }, ArgumentCheck::help, "" },
        { { "-h" }, ArgumentCheck::help, "" },
        { { "folder", "--help" }, ArgumentCheck::help, "" },
        { { "--bogus", "-h" }, ArgumentCheck::help, "" },
        { { "--bogus" }, ArgumentCheck::unknownOption, "--bogus" },
        { { "folder", "-x", "--other" }, ArgumentCheck::unknownOption, "-x" },
        { { "-" }, ArgumentCheck::unknownOption, "-" },
        { { "--HELP" }, ArgumentCheck::unknownOption, "--HELP" },
        { { "--unless-installed=yes" }, ArgumentCheck::unknownOption, "--unless-installed=yes" },
    };

    for (const auto& c : cases)
    {
        const auto checked = check (c.arguments, { "--unless-installed" });
        // The joined arguments are streamed into each failure message to say which case failed.
        const auto text = juce::StringArray (c.arguments.data(), (int) c.arguments.size()).joinIntoString (" ");
        EXPECT_EQ (checked.check, c.expected) << text;
        EXPECT_EQ (checked.unknownOption, c.unknown) << text;
    }
}

// Each program is run twice per option, since run keeps only one stream: once for stdout and once
// for stderr.
TEST (ToolArguments, EveryToolPrintsItsUsageForHelpAndRefusesAnUnknownOption)
{
    const char* const programs[] = { ZVR_MAKE_DEMO_PACK, ZVR_SKIN_RENDER, ZVR_ARTGEN, ZVR_EMBED_ART, ZVR_LV2_SCALE_POINTS, ZVR_VORBIS_BOOKS };

    for (const auto* program : programs)
    {
        SCOPED_TRACE (program);
        const auto name = juce::File (program).getFileName();

        for (const auto* option : { "--help", "-h", "--no-such-option", "-q" })
        {
            SCOPED_TRACE (option);
            const auto help = juce::StringArray { "--help", "-h" }.contains (option);

            // Run in an empty folder: nothing may be written there.
            fixtures::TempFolder folder;
            const auto out = run ({ program, option }, folder.root(), juce::ChildProcess::wantStdOut);
            const auto err = run ({ program, option }, folder.root(), juce::ChildProcess::wantStdErr);

            // Help must exit 0 and a refused option must exit 2, whichever stream is being read.
            EXPECT_EQ (out.exitCode, help ? 0 : 2);
            EXPECT_EQ (err.exitCode, help ? 0 : 2);

            // The usage goes to stdout when asked for, to stderr when refused.
            const auto& usage = help ? out.output : err.output;
            const auto& other = help ? err.output : out.output;
            EXPECT_TRUE (usage.contains ("usage: " + name)) << usage;
            EXPECT_EQ (other, "");
            // The tool must have left its working folder empty, whether it printed help or
            // refused.
            EXPECT_EQ (folder.root().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
        }
    }
}
} // namespace toolargumentstest
} // namespace
