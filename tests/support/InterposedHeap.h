#pragma once

#include <cstddef>

// What a program that interposes malloc, calloc, realloc and free needs: a
// sanitizer owns the heap in its builds (ZVR_SANITIZER_OWNS_MALLOC), and
// elsewhere each call is passed on to glibc's own function.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    #define ZVR_SANITIZER_OWNS_MALLOC 1
#elif defined(__has_feature)
    #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
        #define ZVR_SANITIZER_OWNS_MALLOC 1
    #endif
#endif

extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void __libc_free (void*);
}
