# Most of the time a source of ours takes to compile goes to reading JUCE's
# headers. A unity build compiles a program's sources a few at a time, each
# batch one translation unit, so a clean build reads those headers once per
# batch instead of once per file. Developers who prefer one unit per file (for
# the quickest rebuild of a single file) configure with -DZVR_UNITY_BUILD=OFF;
# both ways must build.
#
# In a batch, the files share one scope: names in anonymous namespaces and
# static functions must differ between the files of a program. A source with
# compile options of its own (JUCE's module sources here) is never batched.
option(ZVR_UNITY_BUILD "Compile each target's sources in batches" ON)
set(ZVR_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")

function(zvr_unity_build target)
    if(ZVR_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON
            UNITY_BUILD_MODE BATCH
            UNITY_BUILD_BATCH_SIZE ${ZVR_UNITY_BATCH_SIZE})
    endif()
endfunction()
