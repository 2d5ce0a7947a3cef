#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace display
{

// What a command prints; empty when it cannot be started.
inline juce::String outputOf (const juce::StringArray& command)
{
    juce::ChildProcess process;
    return process.start (command) ? process.readAllProcessOutput() : juce::String();
}

// A window manager on the test's X display for as long as this lives, as on
// a musician's desktop: windows reach the screen only once it has taken them,
// and it decides which one has the keyboard. openbox unless told otherwise;
// icewm, unlike openbox, gives a window the whole screen when asked for
// fullscreen; xfwm4 reads its settings through a D-Bus session bus, one of
// its own here. `managing()` tells whether it came up (it names its check
// window on the root window once it manages the screen).
class WindowManager
{
public:
    enum class Kind
    {
        openbox,
        icewm,
        xfwm4
    };

    explicit WindowManager (Kind kind = Kind::openbox)
        : name (kind == Kind::icewm ? "icewm" : kind == Kind::xfwm4 ? "xfwm4"
                                                                    : "openbox")
    {
        char* const openbox[] = { const_cast<char*> ("openbox"),
                                  const_cast<char*> ("--sm-disable"),
                                  const_cast<char*> ("--config-file"),
                                  const_cast<char*> ("/etc/xdg/openbox/rc.xml"),
                                  nullptr };
        char* const icewm[] = { const_cast<char*> ("icewm"), nullptr };
        char* const xfwm4[] = { const_cast<char*> ("xfwm4"),
                                const_cast<char*> ("--replace"),
                                const_cast<char*> ("--compositor=off"),
                                const_cast<char*> ("--sm-client-disable"),
                                nullptr };
        auto* const arguments = kind == Kind::icewm ? icewm : kind == Kind::xfwm4 ? xfwm4
                                                                                  : openbox;
        auto** environment = environ;
        juce::StringArray variables;
        juce::Array<char*> variablePointers;

        if (kind == Kind::xfwm4)
        {
            if (! startBus())
                return;

            for (auto** variable = environ; *variable != nullptr; ++variable)
                if (! juce::String (*variable).startsWith ("DBUS_SESSION_BUS_ADDRESS="))
                    variables.add (*variable);

            variables.add ("DBUS_SESSION_BUS_ADDRESS=unix:path=" + busSocket.getFullPathName());
            variables.add ("NO_AT_BRIDGE=1");

            for (auto& variable : variables)
                variablePointers.add (const_cast<char*> (variable.toRawUTF8()));

            variablePointers.add (nullptr);
            environment = variablePointers.getRawDataPointer();
        }
        const auto deadline = juce::Time::getMillisecondCounterHiRes() + 20000.0;

        // A server without clients resets when the last one leaves (one of
        // the checks below) and refuses a manager that connects meanwhile:
        // the manager then ends at once and is started again.
        for (int attempt = 0; attempt < 3 && pid == 0; ++attempt)
        {
            if (posix_spawnp (&pid, arguments[0], nullptr, nullptr, arguments, environment) != 0)
            {
                pid = 0;
                return;
            }

            while (! managingNow() && juce::Time::getMillisecondCounterHiRes() < deadline && running())
                juce::Thread::sleep (50);

            isManaging = managingNow();
        }
    }

    ~WindowManager()
    {
        // xfwm4 may let a SIGTERM wait while it talks to its bus: after a
        // while it is ended without asking.
        for (auto* process : { &pid, &busPid })
        {
            if (*process <= 0)
                continue;

            ::kill (*process, SIGTERM);

            for (int i = 0; i < 100 && ::waitpid (*process, nullptr, WNOHANG) == 0; ++i)
                juce::Thread::sleep (20);

            if (::waitpid (*process, nullptr, WNOHANG) == 0)
            {
                ::kill (*process, SIGKILL);
                ::waitpid (*process, nullptr, 0);
            }
        }

        busSocket.deleteFile();
    }

    bool managing() const { return isManaging; }

private:
    // A session bus on a socket of its own, for as long as this lives.
    bool startBus()
    {
        static int buses = 0;
        busSocket = juce::File::getSpecialLocation (juce::File::tempDirectory)
                        .getChildFile ("zvr-test-bus-" + juce::String (::getpid()) + "-" + juce::String (++buses));
        busSocket.deleteFile();
        const auto address = "--address=unix:path=" + busSocket.getFullPathName();
        char* const arguments[] = { const_cast<char*> ("dbus-daemon"),
                                    const_cast<char*> ("--session"),
                                    const_cast<char*> ("--nofork"),
                                    const_cast<char*> ("--nopidfile"),
                                    const_cast<char*> (address.toRawUTF8()),
                                    nullptr };

        if (posix_spawnp (&busPid, arguments[0], nullptr, nullptr, arguments, environ) != 0)
        {
            busPid = 0;
            return false;
        }

        for (int i = 0; i < 200 && ! busSocket.exists(); ++i)
            juce::Thread::sleep (25);

        return busSocket.exists();
    }

    bool running()
    {
        if (pid > 0 && ::waitpid (pid, nullptr, WNOHANG) != 0)
            pid = 0;

        return pid > 0;
    }

    // The root window names the check window of the manager that runs; an
    // earlier one may have left its name there when it ended.
    bool managingNow() const
    {
        const auto check = outputOf ({ "xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK" });

        if (! check.contains ("window id #"))
            return false;

        const auto id = check.fromLastOccurrenceOf (" ", false, false).trim();
        return outputOf ({ "xprop", "-id", id, "-notype", "_NET_WM_NAME" }).containsIgnoreCase (name);
    }

    const char* name;
    pid_t pid = 0;
    pid_t busPid = 0;
    juce::File busSocket;
    bool isManaging = false;
};

// The X window of a component on the desktop, as the X tools take it.
inline juce::String windowIdOf (const juce::Component& window)
{
    auto* peer = window.getPeer();
    return peer != nullptr ? "0x" + juce::String::toHexString ((juce::pointer_sized_int) peer->getNativeHandle()) : juce::String();
}

// Another program's window on the display (xlogo), for as long as this
// lives: what a musician switches to.
class OtherApplication
{
public:
    // A title tells several apart.
    explicit OtherApplication (const juce::String& title = "xlogo", juce::Point<int> at = { 40, 40 })
    {
        const auto geometry = "200x200+" + juce::String (at.x) + "+" + juce::String (at.y);
        char* const arguments[] = { const_cast<char*> ("xlogo"),
                                    const_cast<char*> ("-geometry"),
                                    const_cast<char*> (geometry.toRawUTF8()),
                                    const_cast<char*> ("-title"),
                                    const_cast<char*> (title.toRawUTF8()),
                                    nullptr };

        if (posix_spawnp (&pid, "xlogo", nullptr, nullptr, arguments, environ) != 0)
        {
            pid = 0;
            return;
        }

        const auto deadline = juce::Time::getMillisecondCounterHiRes() + 20000.0;
        auto askAgainAt = juce::Time::getMillisecondCounterHiRes() + 1000.0;

        while (window.isEmpty() && juce::Time::getMillisecondCounterHiRes() < deadline)
        {
            window = outputOf ({ "xdotool", "search", "--onlyvisible", "--name", "^" + title + "$" }).upToFirstOccurrenceOf ("\n", false, false).trim();

            // A window manager that has only just started can drop the request
            // to show the window (openbox leaves it unmapped and unmanaged):
            // the request is made again, as a program does on its next try.
            if (window.isEmpty() && juce::Time::getMillisecondCounterHiRes() > askAgainAt)
            {
                for (const auto& unshown : juce::StringArray::fromLines (outputOf ({ "xdotool", "search", "--name", "^" + title + "$" }).trim()))
                    outputOf ({ "xdotool", "windowmap", unshown });

                askAgainAt += 1000.0;
            }

            juce::Thread::sleep (50);
        }
    }

    ~OtherApplication()
    {
        if (pid > 0)
        {
            ::kill (pid, SIGTERM);
            ::waitpid (pid, nullptr, 0);
        }
    }

    bool showing() const { return window.isNotEmpty(); }

    juce::int64 windowId() const { return window.getLargeIntValue(); }

    // Asks the window manager to make it the active window, as a click on it
    // or on its taskbar button does.
    void activate() const { outputOf ({ "xdotool", "windowactivate", window }); }

    bool hasKeyboard() const
    {
        return window.isNotEmpty() && outputOf ({ "xdotool", "getwindowfocus" }).trim() == juce::String (window.getLargeIntValue());
    }

private:
    pid_t pid = 0;
    juce::String window; // decimal, as xdotool prints it
};

} // namespace display
