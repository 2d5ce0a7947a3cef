#pragma once

#include <juce_core/juce_core.h>

namespace library
{

// A host may call exit() while an instance of the plug-in lives (headless
// hosts do, once their work is written). The exit handlers then destroy the
// program's static objects (constant strings, word lists, the framework's
// own) while the instance's worker threads still run and use them. Each
// worker that holds one of these is asked to stop, and waited for, by an
// exit handler that runs before those objects go: it is registered when the
// first worker is made, after the constant strings and tables that the
// workers use were built. The wait ends within the worker's own stop time; a
// worker is never killed.
//
// Make it before the thread starts and let it go after the thread stopped
// (a member declared before anything the thread uses does both).
class StopBeforeExit
{
public:
    explicit StopBeforeExit (juce::Thread& worker);
    ~StopBeforeExit();

    StopBeforeExit (const StopBeforeExit&) = delete;
    StopBeforeExit& operator= (const StopBeforeExit&) = delete;

    // What the exit handler does: asks every worker that holds one to stop
    // and waits for it.
    static void stopAll();

private:
    juce::Thread& thread;
};

} // namespace library
