#!/usr/bin/env bash
# Builds the ZVR-1 standalone app and starts it. Installs missing packages
# first, and writes the synthesised starter kit into the Music folder when no
# pack of the maker is installed. Without a display the app runs under Xvfb.
# Arguments are passed to the app.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZVR_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh"

export CCACHE_BASEDIR="$root"
export CCACHE_SLOPPINESS=time_macros

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target ZVR1_Standalone zvr-make-demo-pack

"$build/tools/demo-pack/zvr-make-demo-pack" --unless-installed

app="$build/ZVR1_artefacts/Release/Standalone/ZVR-1"

if [ -z "${DISPLAY:-}" ]; then
    echo "run: no DISPLAY; starting ZVR-1 under Xvfb"
    exec xvfb-run -a "$app" "$@"
fi

exec "$app" "$@"
