#!/usr/bin/env bash
# Builds everything and runs every check CI runs:
#   1. code format (clang-format, no changes allowed)
#   2. Release build: all tests, then every benchmark once with a minimal time
#   3. AddressSanitizer + UndefinedBehaviorSanitizer build: all tests
#   4. ThreadSanitizer build: the tests labelled "threads"
# Set ZVR_STAGES to a subset ("format release asan tsan") to run fewer.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

"$root/scripts/setup.sh"

stages="${ZVR_STAGES:-format release asan tsan}"
jobs="$(nproc)"
start=$(date +%s)
total_run=0
total_failed=0

export CCACHE_BASEDIR="$root"
export CCACHE_SLOPPINESS=time_macros
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

stage() { echo; echo "=== $* ($(( $(date +%s) - start )) s)"; }

configure() {
    local dir="$1"; shift
    cmake -S "$root" -B "$dir" -G Ninja \
        -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@" >/dev/null
}

# Prefix for ctest (the TSan stage disables address randomisation).
ctest_wrapper=()

# Runs ctest, adds its counts to the totals, and fails the script on a failure.
run_ctest() {
    local log
    log="$(mktemp)"
    local status=0
    "${ctest_wrapper[@]}" ctest --output-on-failure --no-tests=error -j "$jobs" --timeout 300 "$@" 2>&1 | tee "$log" || status=$?
    local summary
    summary="$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1 || true)"
    if [[ "$summary" =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
        total_failed=$(( total_failed + BASH_REMATCH[1] ))
        total_run=$(( total_run + BASH_REMATCH[2] ))
    fi
    rm -f "$log"
    return "$status"
}

if [[ " $stages " == *" format "* ]]; then
    stage "format check"
    files=$(git ls-files --cached --others --exclude-standard -- 'src/*' 'tests/*' 'bench/*' 'tools/*' | grep -E '\.(h|cpp)$' || true)
    if [ -n "$files" ]; then
        # shellcheck disable=SC2086
        clang-format --dry-run --Werror $files
    fi
    echo "format: ok"
fi

if [[ " $stages " == *" release "* ]]; then
    stage "Release build"
    configure build -DCMAKE_BUILD_TYPE=Release
    cmake --build build -j "$jobs"
    stage "Release tests"
    run_ctest --test-dir build
    stage "benchmarks (one short run each)"
    build/bench/zvr_bench --benchmark_min_time=0.01
fi

# Sanitizer builds are not optimised and keep line tables only (-g1): stack
# traces still name files and lines, and JUCE compiles in about half the time
# of an optimised build with full debug information.
if [[ " $stages " == *" asan "* ]]; then
    stage "ASan + UBSan build"
    configure build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZVR_BUILD_BENCHMARKS=OFF \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -g1" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O0 -g1" "-DZVR_SANITIZE=address;undefined"
    cmake --build build-asan -j "$jobs" --target zvr_tests
    stage "ASan + UBSan tests"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    run_ctest --test-dir build-asan
fi

if [[ " $stages " == *" tsan "* ]]; then
    stage "ThreadSanitizer build"
    # One unit per file here (the other stages build in batches): this also
    # checks that each source of the plug-in compiles on its own.
    configure build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZVR_BUILD_BENCHMARKS=OFF -DZVR_UNITY_BUILD=OFF \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -g1" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O0 -g1" -DZVR_SANITIZE=thread
    cmake --build build-tsan -j "$jobs" --target zvr_threads_tests
    stage "ThreadSanitizer tests (label: threads)"
    if ctest --test-dir build-tsan -N -L threads | grep -q 'Total Tests: 0'; then
        echo "no tests labelled threads yet"
    else
        # TSan cannot map its shadow memory under a high-entropy ASLR layout:
        # run without address randomisation where the kernel allows it.
        if setarch "$(uname -m)" -R true 2>/dev/null; then
            ctest_wrapper=(setarch "$(uname -m)" -R)
        fi
        export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
        run_ctest --test-dir build-tsan -L threads
    fi
fi

stage "done"
echo "tests: $total_run run across stages"
echo "tests: $(( total_run - total_failed )) passed, $total_failed failed"
