#!/usr/bin/env bash
# Starts the built standalone app under its own Xvfb with a fresh HOME on the
# synthesised starter kit and keeps screenshots of what a user sees.
#   - At each window size: the window as it opens, and after a click on pad
#     A02 (the pad is selected and the screen names its sound).
#   - At the small size, with a second pack installed: a right-click on pad
#     A03 and its sound menu, a sound chosen from it, the pack shelf, a pack
#     switch through the shelf and the size menu's LARGE.
# The app plays through a JACK server on the dummy driver, so the kit loads
# and the screen draws its sounds. It also measures the app's CPU use while it
# sits idle (the audio callback included).
#
#     tools/standalone/shots.sh <build folder> <output folder> [idle seconds]
#
# Needs Xvfb, xdotool, xwd, netpbm, bc and jackd2 (scripts/setup.sh installs
# them).
set -euo pipefail

drive_name=shots
# shellcheck source=tools/standalone/drive.sh
source "$(dirname "${BASH_SOURCE[0]}")/drive.sh"
drive_arguments "$0 <build folder> <output folder> [idle seconds]" 2 3 "$@"

drive_init "$1"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
idle="${3:-20}"

trap drive_cleanup EXIT
trap 'exit 124' TERM INT

drive_start_display
drive_start_jack "zvr-shots-$$"

shoot() {
    drive_shoot "$1"
    echo "$1"
}

shoot_around() {
    drive_shoot_around "$1"
    echo "$1"
}

# CPU seconds the process has used so far.
cpu_seconds() {
    local ticks
    ticks=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    echo "scale=3; $ticks / $(getconf CLK_TCK)" | bc
}

# The app plays through a JACK server on the dummy driver: only once an
# audio device gives it a sample rate does the kit load and the screen show a
# sound's waveform in place of a flat line.
start_app() {
    drive_fresh_home "$drive_work/home-$1"
    drive_use_jack
    drive_set_window_size "$1"
    drive_start_app
    drive_wait 20 screen_shows_waveform || drive_fail "the screen shows no waveform: the kit never loaded"
    drive_settle 10 || drive_fail "the window never came to rest after the kit loaded"
}

# The starter look's waveform band, below the sound's name and above the
# screen's lights: a flat line inks about 5 % of it, a drum sound 15 % or more.
screen_shows_waveform() {
    drive_grab || return 1
    local band="$drive_work/band.ppm" pixels background
    drive_crop 25 118 200 40 >"$band"
    pixels=$(sed -n 2p "$band" | awk '{ print $1 * $2 }')
    background=$(ppmhist -noheader -sort=frequency "$band" | awk 'NR == 1 { print $5 }')
    [ $(( 100 * (pixels - background) )) -ge $(( 10 * pixels )) ]
}

click_art() { drive_click_art "$@"; sleep 0.5; }

for size in SMALL MEDIUM LARGE; do
    start_app "$size"
    echo "$size: window $(drive_window_width) wide"
    shoot "$out/standalone-$size-open.png"

    if [ "$size" = SMALL ]; then
        before=$(cpu_seconds "$drive_app_pid")
        sleep "$idle"
        after=$(cpu_seconds "$drive_app_pid")
        echo "idle CPU over ${idle} s: $(echo "scale=2; 100 * ($after - $before) / $idle" | bc) % of a core"
    fi

    # Pad A02: the second cell of the grid's bottom row, (337, 277), 67 x 64.
    click_art 357 291
    drive_pointer_away
    sleep 0.5
    shoot "$out/standalone-$size-pad-a02.png"
    drive_stop_app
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
drive_pointer_away
sleep 0.5
shoot "$out/sound-chosen.png"

# PACKS opens the shelf; the fourth card (starter, Vol. 1, Vol. 2, Vol. 3),
# right in the second row, switches packs.
click_art 213 41
drive_pointer_away
sleep 0.5
shoot "$out/shelf.png"
click_art $(( 252 + 159 + 70 )) $(( 14 + 20 + 64 + 28 ))
drive_pointer_away
sleep 1
shoot "$out/pack-switched.png"

# SIZE opens the size menu; its third item is LARGE.
small_width=$(drive_window_width)
click_art 213 21
shoot_around "$out/size-menu.png"
xdotool key Down Down Down Return
sleep 1
large_width=$(drive_window_width)
echo "size menu: window from $small_width to $large_width wide"
shoot "$out/size-large.png"
grep -q 'val="LARGE"' "$HOME/.config/Q.Zan/ZVR-1/Settings.xml" || drive_fail "LARGE not written to Settings.xml"
[ "$large_width" -gt "$small_width" ] || drive_fail "the size menu did not resize the window"
drive_stop_app
