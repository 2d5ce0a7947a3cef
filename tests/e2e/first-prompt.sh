#!/usr/bin/env bash
# The first name prompt of a run, when the musician goes to another
# application as it opens: the built standalone app under an X server of its
# own with a window manager and a fresh HOME on the starter kit. "Save
# Preset..." is chosen with Return and another application (xev, which
# prints the keys it gets) is activated at once, before the prompt is there;
# the first prompt of a run takes longest to come, so it shows after the
# other application has the keyboard. A name and Return typed then must reach
# the other application, and no preset is saved; the prompt waits off the
# screen (or under it), and once the musician comes back to the app's window
# the name typed goes into it. Each start is a fresh one (a new process and HOME).
#
#     tests/e2e/first-prompt.sh <build folder> <output folder> <icewm|xfwm4|openbox> [starts]
#
# Needs Xvfb, the window manager (and dbus-daemon for xfwm4), xprop,
# xdotool, wmctrl, xev, xwd and netpbm (scripts/setup.sh installs them).

# Places are "x y" strings of art pixels, split into arguments on purpose.
# shellcheck disable=SC2086
set -euo pipefail

drive_name=first-prompt
# shellcheck source=tools/standalone/drive.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/standalone/drive.sh"
drive_arguments "$0 <build folder> <output folder> <icewm|xfwm4|openbox> [starts]" 3 4 "$@"

manager="$3"
starts="${4:-2}"
case "$manager" in
    openbox|icewm|xfwm4) ;;
    *) drive_fail "the window manager must be openbox, icewm or xfwm4" ;;
esac
for tool in Xvfb "$manager" xprop xdotool wmctrl xev xwd xwdtopnm pnmtopng; do
    command -v "$tool" >/dev/null || drive_fail "$tool is missing (scripts/setup.sh installs it)"
done

drive_init "$1"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
rm -f "$out"/first-prompt-"$manager"-*.png

other_pid=""
trap '[ -z "$other_pid" ] || drive_stop "$other_pid"; drive_cleanup' EXIT
trap 'exit 124' TERM INT
drive_watchdog $(( 40 + starts * 30 ))

started=$(drive_now)
drive_start_display
drive_start_wm "$manager"

# The other application: xev's window, which prints each key it gets.
other_log="$drive_work/other.log"
# Appended to, so that the log can be emptied for each start.
: >"$other_log"
xev -event keyboard -geometry 300x200+60+60 >>"$other_log" 2>&1 &
other_pid=$!
other=""
other_shows() {
    other=$(xdotool search --onlyvisible --name "^Event Tester\$" 2>/dev/null | head -1 || true)
    [ -n "$other" ]
}
drive_wait 10 other_shows || drive_fail "xev opened no window"

# other_got <key name> <times>: xev printed that many presses of the key
# (its third line of an event names the key: "(keysym 0x7a, z)").
other_got() { [ "$( (grep -A2 "^KeyPress" "$other_log" || true) | grep -c "keysym 0x[0-9a-f]*, $1)" || true)" -ge "$2" ]; }
focused() { [ "$(xdotool getwindowfocus 2>/dev/null || echo none)" = "$1" ]; }

preset_button="92 290" # the preset button's centre
failures=()

fail_start() {
    xwd -root -silent 2>/dev/null | xwdtopnm 2>/dev/null | pnmtopng >"$out/first-prompt-$manager-$start-failed.png" 2>/dev/null || true
    drive_focus_report
    echo "$drive_name: under $manager, start $start: $*" >&2
    failures+=("start $start: $*")
}

for (( start = 1; start <= starts; start++ )); do
    drive_fresh_home "$drive_work/home-$start"
    presets="$HOME/.config/Q.Zan/ZVR-1/Presets"
    drive_start_app
    : >"$other_log"

    drive_click_art $preset_button
    drive_wait 5 drive_menu_open || drive_fail "start $start: no preset menu opened"
    sleep 0.3
    # From the bottom: "Show Presets Folder", then "Save Preset..."; the
    # other application's activation goes out with the keys, as when the
    # musician clicks it at once.
    xdotool key Up Up Return windowactivate "$other" 2>/dev/null || true
    drive_wait 10 drive_window_open "Save Preset" || drive_fail "start $start: no name prompt opened"
    # Long enough for the prompt's own tries at the keyboard.
    sleep 1
    xdotool type --delay 30 zzz
    xdotool key Return
    sleep 1
    drive_shoot_around "$out/first-prompt-$manager-$start.png"

    if [ -e "$presets/zzz.dorvkit" ]; then
        fail_start "the first name prompt took the keys typed into another application: a preset \"zzz\" was saved"
    elif ! other_got z 3 || ! other_got Return 1; then
        fail_start "the other application did not get the keys typed into it: $(grep -c "^KeyPress" "$other_log" || true) key presses"
    elif ! drive_window_open "Save Preset"; then
        fail_start "the name prompt closed while the musician was in another application"
    elif ! drive_wait 2 drive_not_drawn_over "$other" "$(drive_window_named "Save Preset")"; then
        fail_start "the name prompt is drawn over the other application"
    else
        # Back through the app's window: the prompt's field takes the name.
        wmctrl -i -a "$drive_window"
        drive_wait 5 eval 'focused "$drive_window" || focused "$(drive_window_titled "Save Preset")"' \
            || fail_start "the app's window did not come back"
        xdotool type --delay 30 back
        xdotool key Return
        drive_wait 5 test -f "$presets/back.dorvkit" \
            || fail_start "the name typed on coming back did not reach the prompt"
    fi
    drive_stop_app
done

if [ ${#failures[@]} -gt 0 ]; then
    printf "$drive_name: failed under $manager: %s\n" "${failures[@]}" >&2
    exit 1
fi
echo "$drive_name: under $manager, $starts first prompts left the keys with another application, in $(( ($(drive_now) - started) / 1000 )) ms"
