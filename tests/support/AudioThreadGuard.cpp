/*
 * Counts the allocations, frees and lock calls a thread makes while an AudioThreadGuard lives on
 * it, and counts how often watched pointers are freed on any thread. Allocations reach the
 * counters either through sanitizer hooks or through malloc, calloc, realloc and free replaced
 * over glibc's. The four pthread lock entry points are replaced and then forward to the next
 * definition found with dlsym. The guard's counts live in thread-locals. The FreeWatch table is
 * global and fixed at 128 entries.
 */
#include "AudioThreadGuard.h"
#include "InterposedHeap.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <dlfcn.h>
#include <pthread.h>

namespace rtcheck
{
namespace
{
// Plain thread-locals of trivial type: reading them never allocates, which
// matters inside malloc.
thread_local bool guarding = false;
thread_local Counts threadCounts;

constexpr int maxWatched = 128;
std::array<std::atomic<const void*>, maxWatched> watched {};
// Kept at the same index as watched, one free count per watched pointer.
std::array<std::atomic<int>, maxWatched> freedCounts {};
std::atomic<int> watchedCount { 0 };

void noteAllocation()
{
    if (guarding)
        ++threadCounts.allocations;
}

void noteFree (const void* pointer)
{
    if (pointer == nullptr)
        return;

    if (guarding)
        ++threadCounts.frees;

    // Only the first watchedCount slots are scanned; add publishes the count after filling the
    // slot.
    const auto count = watchedCount.load();

    for (int i = 0; i < count; ++i)
        if (watched[(size_t) i].load() == pointer)
            freedCounts[(size_t) i].fetch_add (1);
}

void noteLock()
{
    // Try-locks count too, whether or not they succeed.
    if (guarding)
        ++threadCounts.locks;
}

// Resolved on first use without a function-local static: its guard could
// itself take a lock and recurse into the hook.
template <typename Function>
Function next (std::atomic<Function>& cache, const char* name)
{
    auto function = cache.load();

    if (function == nullptr)
    {
        function = reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));
        cache.store (function);
    }

    return function;
}

std::atomic<int (*) (pthread_mutex_t*)> nextMutexLock { nullptr };
std::atomic<int (*) (pthread_mutex_t*)> nextMutexTryLock { nullptr };
std::atomic<int (*) (pthread_rwlock_t*)> nextReadLock { nullptr };
std::atomic<int (*) (pthread_rwlock_t*)> nextWriteLock { nullptr };
} // namespace

AudioThreadGuard::AudioThreadGuard()
{
    // Zeroes the counts on construction, so each guard reports only what its own thread did while
    // it lived.
    threadCounts = {};
    guarding = true;
}

AudioThreadGuard::~AudioThreadGuard() { guarding = false; }

Counts AudioThreadGuard::counts() const
{
    return threadCounts;
}

FreeWatch::FreeWatch (std::initializer_list<const void*> pointers)
{
    for (auto* pointer : pointers)
        add (pointer);
}

FreeWatch::~FreeWatch()
{
    // The count drops first, so a concurrent free stops scanning before the slots are cleared; any
    // FreeWatch clears the whole shared table.
    watchedCount.store (0);

    for (auto& entry : watched)
        entry.store (nullptr);

    for (auto& count : freedCounts)
        count.store (0);
}

void FreeWatch::add (const void* pointer)
{
    const auto index = watchedCount.load();

    if (index >= maxWatched)
        std::abort();

    // The slot is filled before the count is raised, so a concurrent free never reads an unfilled
    // slot.
    freedCounts[(size_t) index].store (0);
    watched[(size_t) index].store (pointer);
    watchedCount.store (index + 1);
}

int FreeWatch::timesFreed (const void* pointer) const
{
    const auto count = watchedCount.load();

    for (int i = 0; i < count; ++i)
        if (watched[(size_t) i].load() == pointer)
            return freedCounts[(size_t) i].load();

    return 0;
}

} // namespace rtcheck

#if ZVR_SANITIZER_OWNS_MALLOC

// The sanitizer owns the heap; it reports every allocation through its hooks.
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, std::size_t),
                                                          void (*) (const volatile void*));

namespace
{
void onMalloc (const volatile void*, std::size_t) { rtcheck::noteAllocation(); }
void onFree (const volatile void* pointer) { rtcheck::noteFree (const_cast<const void*> (pointer)); }

// Runs during this file's static initialisation, so the hooks are in place before the tests start.
const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (onMalloc, onFree);
} // namespace

#else

// Interposed over glibc's allocator; operator new and delete reach these too.
extern "C"
{
    void* malloc (std::size_t size)
    {
        rtcheck::noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size)
    {
        rtcheck::noteAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* pointer, std::size_t size)
    {
        rtcheck::noteAllocation();
        // A realloc counts as one allocation and one free of the old pointer; realloc(nullptr, n)
        // counts only the allocation, because noteFree ignores null.
        rtcheck::noteFree (pointer);
        return __libc_realloc (pointer, size);
    }

    void free (void* pointer)
    {
        rtcheck::noteFree (pointer);
        __libc_free (pointer);
    }
}

#endif

extern "C"
{
    int pthread_mutex_lock (pthread_mutex_t* mutex)
    {
        rtcheck::noteLock();
        return rtcheck::next (rtcheck::nextMutexLock, "pthread_mutex_lock") (mutex);
    }

    int pthread_mutex_trylock (pthread_mutex_t* mutex)
    {
        rtcheck::noteLock();
        return rtcheck::next (rtcheck::nextMutexTryLock, "pthread_mutex_trylock") (mutex);
    }

    int pthread_rwlock_rdlock (pthread_rwlock_t* lock)
    {
        rtcheck::noteLock();
        return rtcheck::next (rtcheck::nextReadLock, "pthread_rwlock_rdlock") (lock);
    }

    int pthread_rwlock_wrlock (pthread_rwlock_t* lock)
    {
        rtcheck::noteLock();
        return rtcheck::next (rtcheck::nextWriteLock, "pthread_rwlock_wrlock") (lock);
    }
}
