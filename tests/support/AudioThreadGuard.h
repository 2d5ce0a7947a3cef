#pragma once

#include <initializer_list>

// Watches the calls that real-time code must never make. The hooks live in
// this test program only: malloc and friends, operator new (through malloc),
// and the pthread lock calls every mutex type of the framework and the
// standard library goes through.
namespace rtcheck
{

struct Counts
{
    int allocations = 0;
    int frees = 0;
    int locks = 0;

    bool isClean() const { return allocations == 0 && frees == 0 && locks == 0; }
};

// Counts what the current thread does while the guard lives.
class AudioThreadGuard
{
public:
    AudioThreadGuard();
    ~AudioThreadGuard();

    AudioThreadGuard (const AudioThreadGuard&) = delete;
    AudioThreadGuard& operator= (const AudioThreadGuard&) = delete;

    Counts counts() const;
};

// Counts how often each of a few pointers is freed, on any thread, while the
// watch lives. Used to see exactly which sounds were deleted and how often.
class FreeWatch
{
public:
    FreeWatch (std::initializer_list<const void*> pointers);
    ~FreeWatch();

    FreeWatch (const FreeWatch&) = delete;
    FreeWatch& operator= (const FreeWatch&) = delete;

    void add (const void* pointer);
    int timesFreed (const void* pointer) const;
};

} // namespace rtcheck
