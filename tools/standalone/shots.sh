#!/usr/bin/env bash
# Starts the built standalone app under its own Xvfb with a fresh HOME on the
# synthesised starter kit and keeps screenshots of what a user sees.
#   - At each window size: the window as it opens, and after a click on pad
#     A02 (the pad is selected and the screen names its sound).
#   - At the small size, with a second pack installed: a right-click on pad
#     A03 and its sound menu, a sound chosen from it, the pack shelf, a pack
#     switch through the shelf and the size menu's LARGE.
# It also measures the app's CPU use while it sits idle.
#
#     tools/standalone/shots.sh <build folder> <output folder> [idle seconds]
#
# Needs Xvfb, xdotool, xwd, netpbm and bc (scripts/setup.sh installs them).
set -euo pipefail

usage() { echo "usage: $0 <build folder> <output folder> [idle seconds]"; }

case "${1:-}" in
    -h|--help) usage; exit 0 ;;
    -*|"") usage >&2; exit 2 ;;
esac
[ $# -ge 2 ] || { usage >&2; exit 2; }

build="$(cd "$1" && pwd)"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
idle="${3:-20}"
app="$build/ZVR1_artefacts/Release/Standalone/ZVR-1"

display_number=$((90 + RANDOM % 100))
work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
window=""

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

fail() { echo "shots: $*" >&2; exit 1; }

# The app's window as a PNG.
shoot() {
    xwd -id "$window" -silent | xwdtopnm 2>/dev/null | pnmtopng > "$1"
    echo "$1"
}

# The window and what opened around it (menus are windows of their own).
shoot_around() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local left=$(( X > 20 ? X - 20 : 0 )) top=$(( Y > 20 ? Y - 20 : 0 ))
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmcut "$left" "$top" $(( WIDTH + 260 )) $(( HEIGHT + 200 )) | pnmtopng > "$1"
    echo "$1"
}

# CPU seconds the process has used so far.
cpu_seconds() {
    local ticks
    ticks=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    echo "scale=3; $ticks / $(getconf CLK_TCK)" | bc
}

start_app() {
    export HOME="$work/home-$1"
    mkdir -p "$HOME/.config/Q.Zan/ZVR-1"
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n  <VALUE name="windowSize" val="%s"/>\n</PROPERTIES>\n' "$1" \
        > "$HOME/.config/Q.Zan/ZVR-1/Settings.xml"
    "$build/tools/demo-pack/zvr-make-demo-pack" --unless-installed >/dev/null

    "$app" >"$work/app-$1.log" 2>&1 &
    app_pid=$!

    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --pid "$app_pid" --name "ZVR-1" 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { cat "$work/app-$1.log" >&2; fail "no window at size $1"; }

    # Out of the way of every pad and button.
    xdotool mousemove 5 5
    sleep 2
}

stop_app() {
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}

# Moves to a point of the 580 x 360 art canvas: the editor fills the window
# below the app's own title bar.
move_to_art() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local scale title
    scale=$(echo "scale=4; $WIDTH / 580" | bc)
    title=$(( HEIGHT - $(echo "360 * $scale / 1" | bc) ))
    xdotool mousemove --window "$window" "$(echo "$1 * $scale / 1" | bc)" "$(echo "$title + $2 * $scale / 1" | bc)"
}

click_art() { move_to_art "$1" "$2"; xdotool click "${3:-1}"; sleep 0.5; }

window_width() { eval "$(xdotool getwindowgeometry --shell "$window")"; echo "$WIDTH"; }

for size in SMALL MEDIUM LARGE; do
    start_app "$size"
    echo "$size: window $(window_width) wide"
    shoot "$out/standalone-$size-open.png"

    if [ "$size" = SMALL ]; then
        before=$(cpu_seconds "$app_pid")
        sleep "$idle"
        after=$(cpu_seconds "$app_pid")
        echo "idle CPU over ${idle} s: $(echo "scale=2; 100 * ($after - $before) / $idle" | bc) % of a core"
    fi

    # Pad A02: the second cell of the grid's bottom row, (337, 277), 67 x 64.
    click_art 357 291
    xdotool mousemove 5 5
    sleep 0.5
    shoot "$out/standalone-$size-pad-a02.png"
    stop_app
done

# A second pack: the starter kit's sounds as "Q.Zan Vol 3".
start_app MENUS
vol3="$HOME/Music/Q.Zan Vol 3"
mkdir -p "$vol3"
cp -r "$HOME/Music/ZVR-1 Starter Kit/." "$vol3/"

# Right-click on pad A03 (third cell of the bottom row) opens its sound menu;
# the keys choose the first sound of the first category.
click_art 431 291 3
sleep 0.5
shoot_around "$out/sound-menu.png"
xdotool key Down Right Return
sleep 0.8
xdotool mousemove 5 5
sleep 0.5
shoot "$out/sound-chosen.png"

# PACKS opens the shelf; the fourth card (starter, Vol. 1, Vol. 2, Vol. 3),
# right in the second row, switches packs.
click_art 213 41
xdotool mousemove 5 5
sleep 0.5
shoot "$out/shelf.png"
click_art $(( 252 + 159 + 70 )) $(( 14 + 20 + 64 + 28 ))
xdotool mousemove 5 5
sleep 1
shoot "$out/pack-switched.png"

# SIZE opens the size menu; its third item is LARGE.
small_width=$(window_width)
click_art 213 21
shoot_around "$out/size-menu.png"
xdotool key Down Down Down Return
sleep 1
large_width=$(window_width)
echo "size menu: window from $small_width to $large_width wide"
shoot "$out/size-large.png"
grep -q 'val="LARGE"' "$HOME/.config/Q.Zan/ZVR-1/Settings.xml" || fail "LARGE not written to Settings.xml"
[ "$large_width" -gt "$small_width" ] || fail "the size menu did not resize the window"
stop_app
