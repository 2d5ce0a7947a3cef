#!/usr/bin/env bash
# Starts the built standalone app under its own Xvfb with a fresh HOME on the
# synthesised starter kit, once per window size, and keeps screenshots of
# what a user sees: the window as it opens, after a click on pad A02, and
# with the mouse away. Then measures the app's CPU use while it sits idle.
#
#     tools/standalone/shots.sh <build folder> <output folder> [idle seconds]
#
# Needs Xvfb, xdotool, xwd and netpbm (scripts/setup.sh installs them).
set -euo pipefail

usage() { echo "usage: $0 <build folder> <output folder> [idle seconds]"; }

case "${1:-}" in
    -h|--help) usage; exit 0 ;;
    -*|"") usage >&2; exit 2 ;;
esac
[ $# -ge 2 ] || { usage >&2; exit 2; }

build="$(cd "$1" && pwd)"
out="$2"
idle="${3:-20}"
app="$build/ZVR1_artefacts/Release/Standalone/ZVR-1"
mkdir -p "$out"

display_number=$((90 + RANDOM % 100))
work="$(mktemp -d)"
xvfb_pid=""
app_pid=""

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb ":$display_number" -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display_number"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# The window's inside, without the app's own title bar, as a PNG.
shoot() {
    local window="$1" file="$2"
    xwd -id "$window" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$file"
    echo "$file"
}

# CPU seconds the process has used so far.
cpu_seconds() {
    local ticks
    ticks=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    echo "scale=3; $ticks / $(getconf CLK_TCK)" | bc
}

for size in SMALL MEDIUM LARGE; do
    export HOME="$work/home-$size"
    mkdir -p "$HOME/.config/Q.Zan/ZVR-1"
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n  <VALUE name="windowSize" val="%s"/>\n</PROPERTIES>\n' "$size" \
        > "$HOME/.config/Q.Zan/ZVR-1/Settings.xml"
    "$build/tools/demo-pack/zvr-make-demo-pack" --unless-installed >/dev/null

    "$app" >"$work/app-$size.log" 2>&1 &
    app_pid=$!

    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --pid "$app_pid" --name "ZVR-1" 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no window for $size" >&2; cat "$work/app-$size.log" >&2; exit 1; }

    # Out of the way of every pad and button.
    xdotool mousemove 5 5
    sleep 2
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "$size: window ${WIDTH}x${HEIGHT}"
    shoot "$window" "$out/standalone-$size-open.png"

    if [ "$size" = SMALL ]; then
        before=$(cpu_seconds "$app_pid")
        sleep "$idle"
        after=$(cpu_seconds "$app_pid")
        echo "idle CPU over ${idle} s: $(echo "scale=2; 100 * ($after - $before) / $idle" | bc) % of a core"
    fi

    # Pad A02: the second cell of the grid's bottom row, (337, 277) art
    # pixels, 67 x 64; the editor sits at the bottom of the window, under
    # the app's title bar.
    scale=$(echo "scale=4; $WIDTH / 580" | bc)
    title=$(( HEIGHT - $(echo "360 * $scale / 1" | bc) ))
    x=$(echo "(337 + 20) * $scale / 1" | bc)
    y=$(echo "$title + (277 + 14) * $scale / 1" | bc)
    xdotool mousemove --window "$window" "$x" "$y" click 1
    sleep 0.5
    xdotool mousemove 5 5
    sleep 0.5
    shoot "$window" "$out/standalone-$size-pad-a02.png"

    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
done
