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
