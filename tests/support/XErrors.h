#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>

namespace display
{

// Without a window manager some of the framework's window properties are
// refused, and Xlib's default handler would end the process.
inline void ignoreXErrors()
{
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);

    // The framework opens its display on first use; its own handler must be
    // in place before ours replaces it.
    juce::ignoreUnused (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay());

    if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY))
        if (auto set = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler")))
            set ([] (void*, void*)
                 { return 0; });
}

// Counts the BadWindow errors that reach the process's handler from here on,
// in place of ignoreXErrors (other errors are ignored): what a look at a
// window that has gone raises. The count can be reset.
inline int& countBadWindowErrors()
{
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);
    static int errors = 0;

    juce::ignoreUnused (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay());

    if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY))
        if (auto set = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler")))
            set ([] (void*, void* event)
                 {
                     // Xlib's XErrorEvent, whose header this file does not see.
                     struct Error
                     {
                         int type;
                         void* display;
                         unsigned long resource, serial;
                         unsigned char code, request, minor;
                     };

                     constexpr unsigned char badWindow = 3;
                     errors += static_cast<const Error*> (event)->code == badWindow ? 1 : 0;
                     return 0; });

    return errors;
}

// The last text button among a component's children (an alert window's
// button), or null.
inline juce::TextButton* lastTextButtonOf (juce::Component& parent)
{
    juce::TextButton* found = nullptr;

    for (auto* child : parent.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            found = button;

    return found;
}

} // namespace display
