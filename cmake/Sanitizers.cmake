# ZVR_SANITIZE selects a sanitizer build for the whole tree, JUCE included:
# "address;undefined" or "thread". Empty builds without one.
set(ZVR_SANITIZE "" CACHE STRING "Sanitizers: address;undefined or thread")

if(ZVR_SANITIZE)
    list(JOIN ZVR_SANITIZE "," zvr_sanitizers)
    add_compile_options(-fsanitize=${zvr_sanitizers} -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${zvr_sanitizers})

    if("undefined" IN_LIST ZVR_SANITIZE)
        add_compile_options(-fno-sanitize-recover=undefined)
    endif()

    # Each check the undefined-behaviour sanitizer compiles in keeps the
    # address of its source location, and a position-independent program has
    # the loader fix up every one of those millions of addresses each time it
    # starts: about a quarter of a second per test process. The programs
    # (not the plug-in's shared code, which stays position independent) are
    # linked at fixed addresses instead. ThreadSanitizer keeps its default.
    if("undefined" IN_LIST ZVR_SANITIZE)
        add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
    endif()
endif()

# ZVR_FUZZ builds the libFuzzer targets of tools/ (clang only): every source
# gets the fuzzer's coverage instrumentation, and the targets its driver.
option(ZVR_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(ZVR_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
