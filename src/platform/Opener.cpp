#include "Opener.h"

#if JUCE_LINUX || JUCE_BSD
    #include <cerrno>
    #include <sys/wait.h>
    #include <unistd.h>
#else
    #include <juce_gui_basics/juce_gui_basics.h>
#endif

namespace platform
{

#if JUCE_LINUX || JUCE_BSD

// Two forks: the grandchild runs the opener and is adopted by init, the child
// exits at once and is reaped here, so the host is left with no zombie.
bool openWithSystem (const juce::String& target)
{
    if (target.isEmpty())
        return false;

    const std::string argument = target.toStdString();
    const auto child = fork();

    if (child < 0)
        return false;

    if (child == 0)
    {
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
