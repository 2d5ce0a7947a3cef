// Makes plain X windows and server-dated input on a second display connection, apart from the
// framework's, so tests can act as a host. hostConnection opens that connection once from DISPLAY.
// Each public function returns, or does nothing, when it is null. HostWindow creates, labels and
// maps a window, then polls until it is viewable. serverTimeNow, giveKeyboardAt and clickAt share
// the connection to read the server's clock and send focus requests and clicks dated with it,
// syncing after each so the server has acted before they return.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "HostWindows.h"

#include <unistd.h>

namespace display
{

namespace
{
// The host's connection to the display, beside the framework's; none when
// there is no display.
::Display* hostConnection()
{
    // Opened on first use and kept for the life of the process; the static initialiser runs once
    // even with concurrent callers.
    static ::Display* const connection = []
    {
        const auto* name = std::getenv ("DISPLAY");
        // An unset DISPLAY yields a null connection, which every caller treats as no display.
        return name != nullptr ? juce::X11Symbols::getInstance()->xOpenDisplay (name) : nullptr;
    }();

    return connection;
}

::Atom atom (::Display* x11, const char* name)
{
    return juce::X11Symbols::getInstance()->xInternAtom (x11, name, False);
}

void setText (::Display* x11, ::Window window, ::Atom property, const juce::String& text)
{
    // Format 8 with the UTF-8 byte count, no terminator; PropModeReplace drops any earlier value.
    juce::X11Symbols::getInstance()->xChangeProperty (x11, window, property, XA_STRING, 8, PropModeReplace, (const unsigned char*) text.toRawUTF8(), (int) text.getNumBytesAsUTF8());
}

void setCardinal (::Display* x11, ::Window window, ::Atom property, ::Atom type, unsigned long value)
{
    // Format-32 data is read by Xlib as longs, so the single item is passed as an unsigned long.
    juce::X11Symbols::getInstance()->xChangeProperty (x11, window, property, type, 32, PropModeReplace, reinterpret_cast<const unsigned char*> (&value), 1);
}
} // namespace

HostWindow::HostWindow (const juce::String& title, juce::Rectangle<int> bounds, juce::int64 dialogOf, States states, bool utility)
{
    auto* x11 = hostConnection();

    if (x11 == nullptr)
        return;

    auto* x = juce::X11Symbols::getInstance();
    const auto root = x->xDefaultRootWindow (x11);
    XSetWindowAttributes attributes {};
    attributes.background_pixel = 0x404040;
    const auto made = x->xCreateWindow (x11, root, bounds.getX(), bounds.getY(), (unsigned int) bounds.getWidth(), (unsigned int) bounds.getHeight(), 0, CopyFromParent, InputOutput, nullptr, CWBackPixel, &attributes);
    // Stays 0 when there is no connection; the destructor and showing() test for that.
    window = (juce::int64) made;

    char machine[256] = {};
    // The buffer is zeroed and one byte is held back, so a truncated name still ends in a zero.
    gethostname (machine, sizeof (machine) - 1);
    setText (x11, made, XA_WM_NAME, title);

    // processOnly writes no WM_CLIENT_MACHINE at all.
    if (states == States::processAndMachine)
        setText (x11, made, XA_WM_CLIENT_MACHINE, machine);
    else if (states == States::anotherMachine)
        setText (x11, made, XA_WM_CLIENT_MACHINE, juce::String (machine) + ".elsewhere");

    setCardinal (x11, made, atom (x11, "_NET_WM_PID"), XA_CARDINAL, (unsigned long) getpid());

    if (auto* hints = x->xAllocWMHints())
    {
        // Input set to True lets the window manager hand this window the keyboard.
        hints->flags = InputHint;
        hints->input = True;
        x->xSetWMHints (x11, made, hints);
        x->xFree (hints);
    }

    // dialogOf is an X window id; 0 means the window is no one's dialog.
    if (dialogOf != 0)
        setCardinal (x11, made, XA_WM_TRANSIENT_FOR, XA_WINDOW, (unsigned long) dialogOf);

    if (utility)
        setCardinal (x11, made, atom (x11, "_NET_WM_WINDOW_TYPE"), XA_ATOM, atom (x11, "_NET_WM_WINDOW_TYPE_UTILITY"));

    x->xMapRaised (x11, made);
    // Flushes the map request so the polling below sees the server's answer.
    x->xSync (x11, False);

    // Shown once the window manager has taken it. A manager that has only
    // just started can drop the request (openbox leaves the window unmapped
    // and unmanaged): it is made again, as a program does on its next try.
    for (int i = 1; i <= 200 && ! showing(); ++i)
    {
        // At most 200 waits of 25 ms, about five seconds in all.
        juce::Thread::sleep (25);

        // Every 40th wait, once a second (i = 40, 80, …, 200), the window is mapped again.
        if (i % 40 == 0)
        {
            x->xMapRaised (x11, made);
            x->xSync (x11, False);
        }
    }
}

HostWindow::~HostWindow()
{
    if (auto* x11 = hostConnection(); x11 != nullptr && window != 0)
    {
        juce::X11Symbols::getInstance()->xDestroyWindow (x11, (::Window) window);
        juce::X11Symbols::getInstance()->xSync (x11, False);
    }
}

bool HostWindow::showing() const
{
    auto* x11 = hostConnection();
    XWindowAttributes attributes {};
    // Viewable needs the window and its ancestors mapped; a failed attribute query also counts as
    // not showing.
    return x11 != nullptr && window != 0
           && juce::X11Symbols::getInstance()->xGetWindowAttributes (x11, (::Window) window, &attributes) != 0
           && attributes.map_state == IsViewable;
}

unsigned long serverTimeNow()
{
    auto* x11 = hostConnection();

    if (x11 == nullptr)
        return 0;

    auto* x = juce::X11Symbols::getInstance();
    // A 1x1 InputOnly window that is never mapped, made once, selecting PropertyChangeMask so its
    // own property changes come back as events.
    static const ::Window clock = [x11, x]
    {
        XSetWindowAttributes attributes {};
        attributes.event_mask = PropertyChangeMask;
        return x->xCreateWindow (x11, x->xDefaultRootWindow (x11), 0, 0, 1, 1, 0, CopyFromParent, InputOnly, nullptr, CWEventMask, &attributes);
    }();

    // A property changed with nothing in it: the server stamps the change.
    const auto tick = atom (x11, "ZVR_TEST_TIME");
    x->xChangeProperty (x11, clock, tick, XA_STRING, 8, PropModeAppend, nullptr, 0);
    // A round trip, so the PropertyNotify is already queued when the non-blocking check below
    // runs.
    x->xSync (x11, False);

    XEvent event {};

    // Events for other properties are dropped; with none matching, 0 is returned.
    while (x->xCheckTypedWindowEvent (x11, clock, PropertyNotify, &event) != 0)
        if (event.xproperty.atom == tick)
            return event.xproperty.time;

    return 0;
}

void giveKeyboardAt (juce::int64 window, unsigned long time)
{
    if (auto* x11 = hostConnection())
    {
        // RevertToParent sends the focus to the parent if this window stops being viewable.
        juce::X11Symbols::getInstance()->xSetInputFocus (x11, (::Window) window, RevertToParent, time);
        juce::X11Symbols::getInstance()->xSync (x11, False);
    }
}

void clickAt (juce::int64 window, juce::Point<int> where, unsigned long time)
{
    auto* x11 = hostConnection();

    if (x11 == nullptr)
        return;

    auto* x = juce::X11Symbols::getInstance();

    for (const auto type : { ButtonPress, ButtonRelease })
    {
        XEvent event {};
        event.xbutton.type = type;
        event.xbutton.display = x11;
        event.xbutton.window = (::Window) window;
        event.xbutton.root = x->xDefaultRootWindow (x11);
        event.xbutton.time = time;
        event.xbutton.x = where.x;
        event.xbutton.y = where.y;
        // The release carries Button1Mask because the button was down just before it.
        event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        event.xbutton.button = Button1;
        event.xbutton.same_screen = True;
        // With an empty event mask the event goes to the client that created the window.
        x->xSendEvent (x11, (::Window) window, False, NoEventMask, &event);
    }

    x->xSync (x11, False);
}

} // namespace display
