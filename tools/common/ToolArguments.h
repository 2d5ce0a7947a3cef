#pragma once

// How every program in tools/ answers for its options before it reads its
// arguments: "--help" or "-h" anywhere prints the usage and succeeds; any
// other argument that starts with '-' and is not one of the program's own
// options is refused with the usage, so that it is never taken for a file or
// folder name. Standard C++ only: the embedding tool builds without JUCE.

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace tools
{

enum class ArgumentCheck
{
    run,
    help,
    unknownOption
};

struct CheckedArguments
{
    ArgumentCheck check = ArgumentCheck::run;
    std::string_view unknownOption; // the first one, when refused
};

inline CheckedArguments checkArguments (int argc, const char* const* argv, std::initializer_list<std::string_view> options)
{
    CheckedArguments checked;

    for (int i = 1; i < argc; ++i)
    {
        const std::string_view argument (argv[i]);

        if (argument == "--help" || argument == "-h")
            return { ArgumentCheck::help, {} };

        if (argument.empty() || argument.front() != '-' || checked.check != ArgumentCheck::run)
            continue;

        bool known = false;

        for (const auto option : options)
            known = known || argument == option;

        if (! known)
            checked = { ArgumentCheck::unknownOption, argument };
    }

    return checked;
}

// The exit code when the arguments ask for the usage (0, usage on stdout) or
// hold an unknown option (2, the option and the usage on stderr); nothing
// when the program should go on.
inline std::optional<int> answerHelpOrUnknownOption (int argc,
                                                     const char* const* argv,
                                                     const char* usage,
                                                     std::initializer_list<std::string_view> options = {})
{
    const auto checked = checkArguments (argc, argv, options);

    switch (checked.check)
    {
        case ArgumentCheck::help:
            std::fputs (usage, stdout);
            return 0;

        case ArgumentCheck::unknownOption:
            std::fprintf (stderr, "unknown option %.*s\n%s", (int) checked.unknownOption.size(), checked.unknownOption.data(), usage);
            return 2;

        case ArgumentCheck::run:
            break;
    }

    return std::nullopt;
}

} // namespace tools
