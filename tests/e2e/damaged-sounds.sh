#!/usr/bin/env bash
# The standalone app over a pack full of damaged and hostile sound files, as
# a musician's disk may hold them: files cut short, sizes that lie, frames of
# 0 bytes or of 2^29, depths no reader converts, RF64 sizes with their top bit
# set. The starter kit's "Kicks" folder gets every such file the tests load
# (tools/damaged-sounds); the app starts on the kit, so its character thread
# opens every one of them, and SHUFFLE KIT puts them on the pads again and
# again, so its loader decodes them. The app must keep running and drawing,
# and quit cleanly and promptly.
#
#     tests/e2e/damaged-sounds.sh <build folder> <output folder>

# Places are "x y w h" strings of art pixels, split into arguments on purpose.
# shellcheck disable=SC2046,SC2086
set -euo pipefail

drive_name=damaged-sounds
# shellcheck source=tools/standalone/drive.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/standalone/drive.sh"
drive_arguments "$0 <build folder> <output folder>" 2 2 "$@"

for tool in Xvfb openbox xdotool xwd xwdtopnm pnmcut pnmtopng jackd jack_wait; do
    command -v "$tool" >/dev/null || drive_fail "$tool is missing (scripts/setup.sh installs it)"
done

drive_init "$1"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
rm -f "$out"/damaged-*.png

trap drive_cleanup EXIT
trap 'exit 124' TERM INT
drive_watchdog 200

shuffle_kit_button="65 312" # the centre of SHUFFLE KIT
shuffles=25

drive_start_display
drive_start_wm
drive_start_jack "zvr-damaged-$$"
drive_fresh_home "$drive_work/home"
drive_use_jack
pack="$HOME/Music/ZVR-1 Starter Kit"
[ -d "$pack/Kicks" ] || drive_fail "no starter kit at $pack"
"$drive_build/tools/zvr_damaged_sounds" "$pack" >/dev/null || drive_fail "zvr_damaged_sounds failed"

drive_start_app
drive_save "$out/damaged-open.png"

for (( shuffle = 1; shuffle <= shuffles; shuffle++ )); do
    drive_app_running
    drive_click_art $shuffle_kit_button
    sleep 0.2
done

drive_pointer_away
drive_app_running
drive_settle 10 || drive_fail "the window never came to rest after $shuffles shuffles"
drive_save "$out/damaged-shuffled.png"

# Quitting stops the loader and the character thread wherever they are: the
# app ends well inside the threads' 5 s stop time, with status 0.
quit_started=$(drive_now)
drive_close_window
drive_app_quits 20 || drive_fail "the app did not quit"
[ "$drive_app_status" -eq 0 ] || { cat "$drive_app_log" >&2; drive_fail "the app quit with status $drive_app_status"; }
echo "damaged-sounds: $shuffles shuffles over $(ls "$pack/Kicks" | wc -l) files in Kicks; quit in $(( ($(drive_now) - quit_started) / 1000 )) ms"
