#pragma once

#include <juce_core/juce_core.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace display
{

// openbox on the test's X display for as long as this lives, as on a
// musician's desktop: windows reach the screen only once it has taken them,
// and it decides which one has the keyboard. `managing()` tells whether it
// came up (it names its check window on the root window once it manages the
// screen).
class WindowManager
{
public:
    WindowManager()
    {
        char* const arguments[] = { const_cast<char*> ("openbox"),
                                    const_cast<char*> ("--sm-disable"),
                                    const_cast<char*> ("--config-file"),
                                    const_cast<char*> ("/etc/xdg/openbox/rc.xml"),
                                    nullptr };

        if (posix_spawnp (&pid, "openbox", nullptr, nullptr, arguments, environ) != 0)
        {
            pid = 0;
            return;
        }

        const auto deadline = juce::Time::getMillisecondCounterHiRes() + 20000.0;

        while (! managingNow() && juce::Time::getMillisecondCounterHiRes() < deadline && running())
            juce::Thread::sleep (50);

        isManaging = managingNow();
    }

    ~WindowManager()
    {
        if (pid > 0)
        {
            ::kill (pid, SIGTERM);
            ::waitpid (pid, nullptr, 0);
        }
    }

    bool managing() const { return isManaging; }

private:
    bool running()
    {
        if (pid > 0 && ::waitpid (pid, nullptr, WNOHANG) != 0)
            pid = 0;

        return pid > 0;
    }

    static bool managingNow()
    {
        juce::ChildProcess xprop;

        if (! xprop.start (juce::StringArray { "xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK" }))
            return false;

        return xprop.readAllProcessOutput().contains ("window id #");
    }

    pid_t pid = 0;
    bool isManaging = false;
};

} // namespace display
