#include "Opener.h"

#if JUCE_LINUX || JUCE_BSD
    #include <algorithm>
    #include <cerrno>
    #include <sys/syscall.h>
    #include <sys/wait.h>
    #include <unistd.h>
#else
    #include <juce_gui_basics/juce_gui_basics.h>
#endif

namespace platform
{

#if JUCE_LINUX || JUCE_BSD

namespace
{
// Closes every descriptor above stderr. Runs between fork and exec, so only
// system calls: the bound of the fallback loop is found before the fork.
void closeInheritedDescriptors (long openMax) noexcept
{
    #ifdef SYS_close_range
    if (syscall (SYS_close_range, 3u, ~0u, 0u) == 0)
        return;
    #endif

    for (long fd = 3; fd < openMax; ++fd)
        close ((int) fd);
}
} // namespace

// Two forks: the grandchild runs the opener and is adopted by init, the child
// exits at once and is reaped here, so the host is left with no zombie. The
// host's descriptors (its audio device, its files) are closed in the child:
// the opener and the browser it starts would otherwise hold them for good.
bool openWithSystem (const juce::String& target)
{
    if (target.isEmpty())
        return false;

    const std::string argument = target.toStdString();
    const auto limit = sysconf (_SC_OPEN_MAX);
    const auto openMax = limit > 0 ? std::min (limit, 1L << 16) : 1024L;
    const auto child = fork();

    if (child < 0)
        return false;

    if (child == 0)
    {
        closeInheritedDescriptors (openMax);

        if (fork() == 0)
        {
            const char* argv[] = { "xdg-open", argument.c_str(), nullptr };
            execvp (argv[0], const_cast<char* const*> (argv));
            _exit (127);
        }

        _exit (0);
    }

    int status = 0;
    while (waitpid (child, &status, 0) < 0 && errno == EINTR)
    {
    }

    return true;
}

#else

bool openWithSystem (const juce::String& target)
{
    if (target.isEmpty())
        return false;

    const juce::File folder (target);

    if (juce::File::isAbsolutePath (target) && folder.isDirectory())
    {
        folder.revealToUser();
        return true;
    }

    return juce::URL (target).launchInDefaultBrowser();
}

#endif

} // namespace platform
