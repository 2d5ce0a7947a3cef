#!/usr/bin/env bash
# Counts how often a name typed right after coming back to the app reaches
# the name prompt: the built standalone app under its own Xvfb with a window
# manager and a fresh HOME; the prompt is opened, another application
# (xlogo) is activated, then the app's main window is activated through the
# window manager (_NET_ACTIVE_WINDOW, as a task bar or Alt+Tab does) and a
# name and Return are typed at once. A try counts when the preset of that
# name was saved. It also counts the tries in which xlogo, activated, lay
# over the app's window and was not covered by the prompt (off the screen or
# under xlogo in the window manager's stacking order; a manager that does not
# raise an activated window, as icewm, leaves xlogo under the app's window).
#
# With COMEBACK_BY=click the musician goes the other way: xlogo is activated
# right after "Save Preset..." is chosen, before the prompt is there, and the
# musician comes back by clicking the app's main window (away from xlogo),
# then types the name and Return.
#
#     tools/standalone/comeback.sh <build folder> <window manager> [tries] [app]
#
# <window manager>: openbox, icewm or xfwm4 (scripts/setup.sh installs
# them). [app] is another build's standalone app to
# drive (the build folder still gives zvr-make-demo-pack). Needs Xvfb,
# xdotool, wmctrl, xprop, xlogo, xwd and netpbm (and dbus-daemon for xfwm4).

# Places are "x y" strings of art pixels, split into arguments on purpose.
# shellcheck disable=SC2086
set -euo pipefail

drive_name=comeback
# shellcheck source=tools/standalone/drive.sh
source "$(dirname "${BASH_SOURCE[0]}")/drive.sh"
drive_arguments "$0 <build folder> <openbox|icewm|xfwm4> [tries] [app]" 2 4 "$@"

manager="$2"
tries="${3:-20}"
way="${COMEBACK_BY:-activate}"
[ "$way" = activate ] || [ "$way" = click ] || drive_fail "COMEBACK_BY must be activate or click"
drive_init "$1"
[ -n "${4:-}" ] && drive_app="$(cd "$(dirname "$4")" && pwd)/$(basename "$4")"

for tool in Xvfb "$manager" xprop xdotool wmctrl xlogo xwd xwdtopnm; do
    command -v "$tool" >/dev/null || drive_fail "$tool is missing"
done

trap drive_cleanup EXIT
trap 'exit 124' TERM INT
drive_watchdog $(( 60 + tries * 20 ))

case "$manager" in
    openbox|icewm|xfwm4) ;;
    *) drive_fail "the window manager must be openbox, icewm or xfwm4" ;;
esac
drive_start_display
drive_start_wm "$manager"
drive_fresh_home "$drive_work/home"
drive_start_app
presets="$HOME/.config/Q.Zan/ZVR-1/Presets"

xlogo -geometry 200x200+40+40 >/dev/null 2>&1 &
other_pid=$!
other=""
other_shows() {
    other=$(xdotool search --onlyvisible --class "^xlogo\$" 2>/dev/null | head -1 || true)
    [ -n "$other" ]
}
drive_wait 10 other_shows || drive_fail "xlogo opened no window"

focused() { [ "$(xdotool getwindowfocus 2>/dev/null || echo none)" = "$1" ]; }
# Open, on the screen or kept off it while the musician is elsewhere.
prompt_window() { drive_window_named "Save Preset"; }
prompt_active() { local p; p=$(prompt_window); [ -n "$p" ] && focused "$p"; }
prompt_closed() { [ -z "$(prompt_window)" ]; }

preset_button="92 290" # the preset button's centre
neutral_place="560 330" # the window's own background, far from xlogo

fail_try() {
    drive_focus_report
    xwd -root -silent 2>/dev/null | xwdtopnm 2>/dev/null | pnmtopng >"${COMEBACK_FAILED_PNG:-/dev/null}" 2>/dev/null || true
    drive_fail "$@"
}
# The preset menu's "Save Preset..."; a menu that a stray window closed
# before the keys reached it is opened again. With an argument, that window
# is activated right after the choice, before the prompt comes up.
open_prompt() {
    local attempt
    for (( attempt = 0; attempt < 3; attempt++ )); do
        xdotool windowactivate --sync "$drive_window" 2>/dev/null || true
        drive_pointer_away
        drive_click_art $preset_button
        drive_wait 5 drive_menu_open || continue
        sleep 0.3
        # From the bottom: "Show Presets Folder", then "Save Preset...";
        # the other window's activation goes out with the keys, so that the
        # window manager has it before the app has the prompt up.
        if [ -z "${1:-}" ]; then
            xdotool key Up Up Return
        else
            xdotool key Up Up Return windowactivate "$1" 2>/dev/null || true
        fi
        drive_wait 3 drive_window_open "Save Preset" && return 0
        xdotool key Escape
        sleep 0.5
    done
    return 1
}

reached=0
raised=0
covered=0
lost=()

# The click-back way: xlogo activated as the prompt comes up, the musician
# clicks the app's main window and types the name once the window manager
# names the app (either of its windows) active.
click_back_try() {
    open_prompt "$other" || fail_try "try $try: no name prompt opened"
    drive_wait 5 focused "$other" || xdotool windowactivate --sync "$other" 2>/dev/null || true
    drive_wait 5 focused "$other" || fail_try "try $try: xlogo never got the keyboard"
    sleep 0.3
    drive_click_art $neutral_place
    for (( wait = 0; wait < 500; wait++ )); do
        active=$(xdotool getactivewindow 2>/dev/null || true)
        [ "$active" = "$drive_window" ] || [ "$active" = "$(prompt_window)" ] && break
    done
}

for (( try = 1; try <= tries; try++ )); do
    name="back$try"
    if [ "$way" = click ]; then
        click_back_try
        xdotool type --delay 12 "$name"
        xdotool key Return
        if drive_wait 3 test -f "$presets/$name.dorvkit"; then
            reached=$(( reached + 1 ))
        else
            lost+=("$try")
            p=$(prompt_window)
            if [ -n "$p" ]; then
                wmctrl -i -a "$drive_window"
                drive_wait 3 drive_window_shows "Save Preset" || true
                xdotool windowactivate --sync "$p" 2>/dev/null || true
                xdotool key Escape
            fi
        fi
        drive_wait 5 prompt_closed || fail_try "try $try: the name prompt stayed open"
        rm -f "$presets"/*.dorvkit
        continue
    fi
    open_prompt || fail_try "try $try: no name prompt opened"
    if ! drive_wait 5 prompt_active; then
        echo "$drive_name: try $try: the name prompt did not become the active window by itself"
        xdotool windowactivate --sync "$(prompt_window)" 2>/dev/null || true
        drive_wait 5 prompt_active || fail_try "try $try: the name prompt never became the active window"
    fi
    sleep 0.3
    xdotool windowactivate --sync "$other" 2>/dev/null || true
    drive_wait 5 focused "$other" || fail_try "try $try: xlogo never got the keyboard"
    sleep 0.3
    drive_stacked_above "$other" "$drive_window" && raised=$(( raised + 1 ))
    drive_not_drawn_over "$other" "$(prompt_window)" && covered=$(( covered + 1 ))
    # Back through the main window, and the name typed as soon as the window
    # manager names the app active (keys sent before that go to xlogo).
    wmctrl -i -a "$drive_window"
    for (( wait = 0; wait < 500; wait++ )); do
        active=$(xdotool getactivewindow 2>/dev/null || true)
        [ "$active" = "$drive_window" ] || [ "$active" = "$(prompt_window)" ] && break
    done
    xdotool type --delay 12 "$name"
    xdotool key Return
    if drive_wait 3 test -f "$presets/$name.dorvkit"; then
        reached=$(( reached + 1 ))
    else
        lost+=("$try")
        # The prompt, if still open, is closed for the next try.
        p=$(prompt_window)
        if [ -n "$p" ]; then
            wmctrl -i -a "$drive_window"
            drive_wait 3 drive_window_shows "Save Preset" || true
            xdotool windowactivate --sync "$p" 2>/dev/null || true
            xdotool key Escape
        fi
    fi
    drive_wait 5 prompt_closed || fail_try "try $try: the name prompt stayed open"
    # What lost letters saved instead (a name cut short).
    for file in "$presets"/*.dorvkit; do
        [ -f "$file" ] || continue
        [[ "$(basename "$file")" =~ ^back[0-9]+\.dorvkit$ ]] && continue
        echo "$drive_name: try $try saved instead: $(basename "$file")"
        rm -f "$file"
    done
done

drive_stop "$other_pid"
[ "$way" = click ] || echo "$drive_name: under $manager xlogo, once activated, lay over the app's window in $raised and over the prompt in $covered of $tries tries"
echo "$drive_name: under $manager, coming back by $way, the typed name reached the prompt in $reached of $tries tries${lost[*]:+ (lost: ${lost[*]})}"
