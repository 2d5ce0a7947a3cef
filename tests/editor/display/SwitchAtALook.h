#pragma once

#include <juce_core/juce_core.h>

namespace display
{

// The musician's switch to another program's window (a click on it),
// carried out by the window manager just before the framework's `look`-th
// look at where the keyboard is (counted from 0 while this lives; never when
// negative). The display server serves the requests of all its clients one
// at a time, so trying every `look` tries every order of the switch and the
// program's requests. While the program holds the server to itself, the
// switch waits until it lets go, as every other client's request does. One
// at a time, on the message thread.
class SwitchAtALook
{
public:
    SwitchAtALook (juce::int64 window, int look);
    ~SwitchAtALook();

    SwitchAtALook (const SwitchAtALook&) = delete;
    SwitchAtALook& operator= (const SwitchAtALook&) = delete;

    // How many looks the framework took so far.
    int looks() const { return looksTaken; }

    bool switched() const { return done; }

    // Switches now when the switch has not come yet (the program took fewer
    // looks this time) and is due at all: after every look.
    void switchIfNotYet()
    {
        if (look >= 0 && ! done)
            switchNow();
    }

private:
    friend struct SwitchHooks;

    void lookAboutToBeTaken();
    void serverLetGo();
    void switchNow();

    juce::int64 window;
    int look;
    int looksTaken = 0;
    int serverHolds = 0;
    bool due = false;
    bool done = false;
};

} // namespace display
