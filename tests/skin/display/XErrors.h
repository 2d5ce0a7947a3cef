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

} // namespace display
