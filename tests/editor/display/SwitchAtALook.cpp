#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "SwitchAtALook.h"

#include <support/WindowManager.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace display
{

struct SwitchHooks
{
    static inline SwitchAtALook* current = nullptr;
    static inline juce::X11Symbols::XGetInputFocus getInputFocus = nullptr;
    static inline juce::X11Symbols::XGrabServer grabServer = nullptr;
    static inline juce::X11Symbols::XUngrabServer ungrabServer = nullptr;

    static void lookAtFocus (::Display* x11, ::Window* window, int* revertTo)
    {
        if (current != nullptr && x11 == juce::XWindowSystem::getInstance()->getDisplay())
            current->lookAboutToBeTaken();

        getInputFocus (x11, window, revertTo);
    }

    static int holdServer (::Display* x11)
    {
        if (current != nullptr && x11 == juce::XWindowSystem::getInstance()->getDisplay())
            ++current->serverHolds;

        return grabServer (x11);
    }

    static int letServerGo (::Display* x11)
    {
        const auto result = ungrabServer (x11);

        if (current != nullptr && x11 == juce::XWindowSystem::getInstance()->getDisplay())
            current->serverLetGo();

        return result;
    }
};

SwitchAtALook::SwitchAtALook (juce::int64 windowToSwitchTo, int lookToComeBefore)
    : window (windowToSwitchTo)
    , look (lookToComeBefore)
{
    jassert (SwitchHooks::current == nullptr);
    auto* x = juce::X11Symbols::getInstance();
    SwitchHooks::getInputFocus = std::exchange (x->xGetInputFocus, &SwitchHooks::lookAtFocus);
    SwitchHooks::grabServer = std::exchange (x->xGrabServer, &SwitchHooks::holdServer);
    SwitchHooks::ungrabServer = std::exchange (x->xUngrabServer, &SwitchHooks::letServerGo);
    SwitchHooks::current = this;
}

SwitchAtALook::~SwitchAtALook()
{
    auto* x = juce::X11Symbols::getInstance();
    x->xGetInputFocus = SwitchHooks::getInputFocus;
    x->xGrabServer = SwitchHooks::grabServer;
    x->xUngrabServer = SwitchHooks::ungrabServer;
    SwitchHooks::current = nullptr;
}

void SwitchAtALook::lookAboutToBeTaken()
{
    if (looksTaken++ != look)
        return;

    due = true;

    if (serverHolds == 0)
        switchNow();
}

void SwitchAtALook::serverLetGo()
{
    if (serverHolds > 0)
        --serverHolds;

    if (serverHolds == 0 && due && ! done)
        switchNow();
}

// As a click on the window does: it becomes the active one and goes on top
// (icewm does not raise a window it activates on request). Done once the
// window manager has made it the active one.
void SwitchAtALook::switchNow()
{
    done = true;

    // The program's requests so far (letting the server go) reach the
    // server first.
    juce::X11Symbols::getInstance()->xFlush (juce::XWindowSystem::getInstance()->getDisplay());
    outputOf ({ "xdotool", "windowactivate", "--sync", juce::String (window), "windowraise", juce::String (window) });
}

} // namespace display
