#!/usr/bin/env bash
# Counts how often the plug-in's name prompt takes a name typed at once in a
# real host: Ardour 7 (Debian's `ardour`) under an X server of its own with a
# window manager, its "None (Dummy)" audio backend and a fresh HOME that holds
# the plug-ins given (~/.vst3, ~/.lv2) and an Ardour configuration that starts
# with no first-run dialog and no question. A session made without the GUI
# (ardour7-lua) holds one MIDI track with the plug-in on it, its editor window
# open in the session's saved state. Each try raises the plug-in's window,
# clicks the editor's background, then PRESET on the editor and "Save
# Preset..." in its menu, and:
#
#   stay   types a fresh name at once and Return, with no click into the
#          prompt: counts the tries that saved a preset of that name;
#   leave  activates another application (xev, which prints the keys it gets)
#          right after the choice, types the name and Return: counts the
#          tries in which xev got every key and no preset was saved;
#   first  as stay, on the first prompt after Ardour starts: Ardour is
#          started afresh (on a fresh copy of the session) for each try.
#
# A prompt left open is closed (Escape) before the next try. Prints a line per
# try and a last line
# "ardour-prompt: <manager> <format> <scenario>: N of M saved" (or "kept by
# the other application"). The output folder keeps Ardour's logs, a
# screenshot of each failed try, and focus-*.txt: the X focus and the root's
# _NET_ACTIVE_WINDOW (with each window's name, process, class and the window
# it is a dialog of) at each step of each try, and each change of them
# between the choice and the prompt's showing.
#
#     tools/host/ardour-prompt.sh <plug-in folder> <openbox|icewm|xfwm4> <vst3|lv2> <tries> <output folder> <stay|leave|first>
#
# <plug-in folder> holds VST3/ZVR-1.vst3 and LV2/ZVR-1.lv2, as
# build/ZVR1_artefacts/Release does. Needs ardour (7.x) besides what
# tools/standalone/drive.sh needs, and xev (x11-utils) for `leave`.

# Places are "x y" strings of art pixels, split into arguments on purpose.
# shellcheck disable=SC2086
set -euo pipefail

drive_name=ardour-prompt
# shellcheck source=tools/standalone/drive.sh
source "$(dirname "${BASH_SOURCE[0]}")/../standalone/drive.sh"
drive_arguments "$0 <plug-in folder> <openbox|icewm|xfwm4> <vst3|lv2> <tries> <output folder> <stay|leave|first>" 6 6 "$@"

plugins="$(cd "$1" && pwd)"
manager="$2"
format="$3"
tries="$4"
scenario="$6"
case "$manager" in openbox|icewm|xfwm4) ;; *) drive_fail "the window manager must be openbox, icewm or xfwm4" ;; esac
case "$format" in vst3|lv2) ;; *) drive_fail "the format must be vst3 or lv2" ;; esac
case "$scenario" in stay|leave|first) ;; *) drive_fail "the scenario must be stay, leave or first" ;; esac
[[ "$tries" =~ ^[1-9][0-9]*$ ]] || drive_fail "the tries must be a count"
for bundle in VST3/ZVR-1.vst3 LV2/ZVR-1.lv2; do
    [ -d "$plugins/$bundle" ] || drive_fail "no $bundle in $plugins"
done
for tool in Xvfb "$manager" ardour ardour7-lua xprop xwininfo xdotool xev xwd xwdtopnm pnmtopng; do
    command -v "$tool" >/dev/null || drive_fail "$tool is missing"
done
ardour_lib=/usr/lib/ardour7
[ -x "$ardour_lib/ardour-vst3-scanner" ] || drive_fail "no $ardour_lib/ardour-vst3-scanner (Ardour 7 is needed)"

mkdir -p "$5"
out="$(cd "$5" && pwd)"
run="$manager-$format-$scenario"
rm -f "$out/$run"-*.png "$out/focus-$run.txt" "$out/ardour-$run"-*.log
focus_log="$out/focus-$run.txt"

drive_work="$(mktemp -d)"
other_pid=""
trap '[ -z "$other_pid" ] || drive_stop "$other_pid"; drive_cleanup' EXIT
trap 'exit 124' TERM INT
starts=1
[ "$scenario" = first ] && starts="$tries"
drive_watchdog $(( 120 + starts * 60 + tries * 30 ))
# First, as everything after it runs on this display: the plug-in connects
# to one as the session is made (JUCE takes :0.0 when DISPLAY is unset).
drive_start_display
drive_start_wm "$manager"

#-----------------------------------------------------------------------------
# A HOME of its own: the plug-ins, Ardour's configuration, the session.

export HOME="$drive_work/home"
mkdir -p "$HOME/.vst3" "$HOME/.lv2" "$HOME/.config/ardour7"
cp -R "$plugins/VST3/ZVR-1.vst3" "$HOME/.vst3/"
cp -R "$plugins/LV2/ZVR-1.lv2" "$HOME/.lv2/"
presets="$HOME/.config/Q.Zan/ZVR-1/Presets"

# Ardour shows its first-run wizard unless .a7 is there, lists the dummy
# backend only when told to, and starts the engine without its setup dialog
# when the state of the last one started is known: this one is the dummy's
# at the session's rate. The GUI at 100 % whatever size the screen is.
touch "$HOME/.config/ardour7/.a7"
cat >"$HOME/.config/ardour7/config" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="try-autostart-engine" value="1"/>
    <Option name="periodic-safety-backups" value="0"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="" output-device=""
               sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0"
               lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="1 in, 1 out, Silence" lru="1">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
EOF
cat >"$HOME/.config/ardour7/ui_config" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <UI>
    <Option name="font-scale" value="102400"/>
  </UI>
</Ardour>
EOF

# Ardour finds a VST3 plug-in only through its scanner's cache, which is
# named after the bundle's absolute path and holds whole seconds: a copy made
# within the second of the scan would be newer than its cache.
if [ "$format" = vst3 ]; then
    find "$HOME/.vst3" -exec touch -d '1 minute ago' {} +
    LD_LIBRARY_PATH="$ardour_lib" "$ardour_lib/ardour-vst3-scanner" -q "$HOME/.vst3/ZVR-1.vst3" \
        >"$out/ardour-$run-scan.log" 2>&1 || drive_fail "Ardour's VST3 scanner failed (see $out/ardour-$run-scan.log)"
fi

session="$drive_work/session"
kind=$(tr '[:lower:]' '[:upper:]' <<<"$format")
cat >"$drive_work/session.lua" <<EOF
AudioEngine:set_backend ("None (Dummy)", "", "")
local session = create_session ("$session", "zvr", 48000)
assert (session, "no session")
local midi = ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1)
local stereo = ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2)
local track = session:new_midi_track (midi, stereo, true, ARDOUR.PluginInfo (), nil, nil, 1, "Drums",
    ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false):front ()
local plugin = ARDOUR.LuaAPI.new_plugin (session, "ZVR-1", ARDOUR.PluginType.$kind, "")
assert (not plugin:isnil (), "no plug-in ZVR-1 ($kind)")
track:add_processor_by_index (plugin, 0, nil, true)
print ("window P-" .. track:to_stateful ():id ():to_s () .. "-" .. plugin:to_stateful ():id ():to_s ())
session:save_state ("", false, false, false, false, false)
close_session ()
EOF
ardour7-lua "$drive_work/session.lua" >"$out/ardour-$run-session.log" 2>&1 </dev/null || true
window_name=$(sed -n 's/^window \(P-[0-9]*-[0-9]*\)$/\1/p' "$out/ardour-$run-session.log")
if [ -z "$window_name" ] || [ ! -f "$session/zvr.ardour" ]; then
    drive_fail "no session with the plug-in (see $out/ardour-$run-session.log)"
fi
# Ardour opens the windows that the session's state names visible.
sed -i "s#^</Session>#  <Extra>\n    <UI>\n      <Window name=\"$window_name\" visible=\"1\" x-off=\"40\" y-off=\"40\" x-size=\"-1\" y-size=\"-1\" custom-ui=\"1\"/>\n    </UI>\n  </Extra>\n</Session>#" \
    "$session/zvr.ardour"
grep -q "name=\"$window_name\" visible=\"1\"" "$session/zvr.ardour" || drive_fail "the session names no plug-in window"
cp -R "$session" "$drive_work/session.made"

#-----------------------------------------------------------------------------
# Ardour and the plug-in's editor.

frame=""  # Ardour's window around the editor
editor="" # the plug-in's own window inside it

frame_shows() {
    frame=$(xdotool search --all --onlyvisible --pid "$drive_app_pid" --name "ZVR-1.*\\[$kind\\]" 2>/dev/null | head -1 || true)
    [ -n "$frame" ]
}

# The editor is the window inside the frame that the plug-in embeds
# (XEmbed): the innermost one that says so.
editor_shows() {
    local window
    editor=""
    for window in $(xwininfo -children -tree -id "$frame" 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
        if xprop -id "$window" _XEMBED_INFO 2>/dev/null | grep -q '='; then
            editor=$(( window ))
        fi
    done
    [ -n "$editor" ] && xwininfo -id "$editor" 2>/dev/null | grep -q 'IsViewable'
}

# start_ardour <n>: Ardour on a fresh copy of the session; returns once the
# editor shows and its picture stands still.
start_ardour() {
    rm -rf "$session"
    cp -R "$drive_work/session.made" "$session"
    drive_app_log="$out/ardour-$run-$1.log"
    drive_pointer_away
    # -a: no announcements fetched from the web; -n: no splash screen.
    ardour -a -n "$session/zvr.ardour" >"$drive_app_log" 2>&1 </dev/null &
    drive_app_pid=$!
    drive_wait 90 frame_shows || drive_fail "Ardour showed no plug-in window (see $drive_app_log)"
    drive_wait 20 editor_shows || drive_fail "no plug-in editor inside Ardour's window"
    drive_window=$editor
    drive_settle 20 || drive_fail "the editor never came to rest"
    {
        echo "Ardour $1 started: the editor $(describe "$editor")"
        echo "    inside $(describe "$frame")"
    } >>"$focus_log"
    trace "the editor opened"
}

#-----------------------------------------------------------------------------
# What the window manager says.

# describe <window>: its id, name, process, class and the window it is a
# dialog of.
describe() {
    local id=$(( ${1:-0} ))
    if [ "$id" -le 1 ]; then
        echo "none"
        return
    fi
    printf '0x%x "%s" pid=%s class=%s transient-for=%s' "$id" \
        "$(xdotool getwindowname "$id" 2>/dev/null || true)" \
        "$(xprop -id "$id" -notype _NET_WM_PID 2>/dev/null | sed -n 's/.* = //p')" \
        "$(xprop -id "$id" -notype WM_CLASS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')" \
        "$(xprop -id "$id" -notype WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*# //p')"
}

active_window() { xprop -root -notype _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p'; }
focus_window() { xdotool getwindowfocus 2>/dev/null || echo 0; }

# From the choice of "Save Preset..." until the prompt shows (10 s at the
# most; in `leave`, for a second at least): each change of the focus or the active window, with the
# milliseconds since the choice, into the focus log. shown_after becomes the
# milliseconds the prompt took to show (give or take a look's 10 ms).
after=0
shown_after=0
follow_focus() {
    local chosen now focused active last="" prompt=""
    chosen=$(drive_now)
    # With another application activated at once, a second more: where the
    # keyboard goes once the prompt is there.
    while [ -z "$prompt" ] || { [ "$scenario" = leave ] && [ "$after" -lt 1000 ]; }; do
        now=$(drive_now)
        after=$(( (now - chosen) / 1000 ))
        [ "$after" -lt 10000 ] || return 1
        if [ -z "$prompt" ]; then
            prompt=$(prompt_window)
            shown_after=$after
        fi
        focused=$(focus_window)
        active=$(active_window)
        if [ "$focused $active" != "$last" ]; then
            {
                echo "  +$after ms"
                echo "    focus:  $(describe "$focused")"
                echo "    active: $(describe "$active")"
            } >>"$focus_log"
            last="$focused $active"
        fi
    done
}

# trace <step>: the focus and the active window, into the focus log.
trace() {
    {
        echo "$1"
        echo "    focus:  $(describe "$(focus_window)")"
        echo "    active: $(describe "$(active_window)")"
    } >>"$focus_log"
}

#-----------------------------------------------------------------------------
# Places on the editor: art pixels of its 580 x 360 canvas
# (src/ui/editor/Layout.h), which fills the editor's window.

click_art() {
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$editor")"
    xdotool mousemove --window "$editor" $(( $1 * WIDTH / 580 )) $(( $2 * HEIGHT / 360 )) click 1
}

preset_button="92 290" # the preset button's centre
neutral_place="243 200" # the canvas between the pad window and the pads

frame_active() { [ "$(( $(active_window) ))" = "$frame" ]; }

# The frame is the top one of the window manager's stacking order
# (_NET_CLIENT_LIST_STACKING lists windows bottom to top).
frame_on_top() {
    local order
    order=$(xprop -root -notype _NET_CLIENT_LIST_STACKING 2>/dev/null) || return 1
    [ $(( ${order##* } )) -eq "$frame" ]
}

menu=""
menu_shows() {
    menu=$(xdotool search --all --onlyvisible --pid "$drive_app_pid" --name "^menu\$" 2>/dev/null | head -1 || true)
    [ -n "$menu" ]
}
menu_gone() { ! menu_shows; }
menu_focused() { [ "$(focus_window)" = "$menu" ]; }
# The prompt is open while its window is, on the screen or kept off it (it
# waits off the screen while the musician is in another application).
prompt_window() { drive_window_named "Save Preset"; }
prompt_shows() { [ -n "$(prompt_window)" ]; }
prompt_on_screen() { [ -n "$(drive_window_titled "Save Preset")" ]; }
prompt_gone() { ! prompt_shows; }
# The prompt is one X window: its field is no window of its own.
prompt_focused() {
    local prompt
    prompt=$(prompt_window)
    [ -n "$prompt" ] && [ "$(focus_window)" = "$prompt" ]
}

# Clicks "Save Preset..." in the open menu: the second item from the bottom,
# whatever presets the menu lists above it. Menus scale with the editor.
# With an argument, that window is activated right after the click, before
# the prompt comes up, as when the musician goes to it at once.
choose_save_preset() {
    drive_query_window_size
    # xdotool's shell output sets all six.
    # shellcheck disable=SC2034
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$menu")"
    xdotool mousemove $(( X + WIDTH / 4 )) $(( Y + HEIGHT - 19 * drive_window_pixels_wide / 580 ))
    # The menu takes a release as a choice only once the pointer has moved
    # over an item.
    sleep 0.2
    if [ -z "${1:-}" ]; then
        xdotool click 1
    else
        xdotool click 1 windowactivate "$1" 2>/dev/null || true
    fi
}

# Closes what the last try left open: a menu, the prompt.
tidy_up() {
    local prompt attempt
    if menu_shows; then
        xdotool key Escape
        drive_wait 3 menu_gone || true
    fi
    for (( attempt = 0; attempt < 3; attempt++ )); do
        prompt=$(prompt_window)
        [ -n "$prompt" ] || return 0
        # Back to the host's plug-in window, with which a waiting prompt
        # comes back onto the screen.
        if ! prompt_on_screen; then
            xdotool windowactivate "$frame" 2>/dev/null || true
            drive_wait 3 prompt_on_screen || true
        fi
        xdotool windowactivate "$prompt" 2>/dev/null || true
        drive_wait 3 prompt_focused || true
        xdotool key Escape
        drive_wait 3 prompt_gone && return 0
    done
    drive_fail "try $try: the name prompt would not close"
}

shoot() { xwd -root -silent 2>/dev/null | xwdtopnm 2>/dev/null | pnmtopng >"$out/$run-$1.png" 2>/dev/null || true; }

#-----------------------------------------------------------------------------
# The other application: xev's window, which prints each key it gets.

other=""
other_log="$drive_work/other.log"
start_other() {
    # Appended to, so that the log can be emptied for each try.
    : >"$other_log"
    xev -event keyboard -geometry 300x200+1200+60 >>"$other_log" 2>&1 &
    other_pid=$!
    drive_wait 10 other_shows || drive_fail "xev opened no window"
}
other_shows() {
    other=$(xdotool search --onlyvisible --name "^Event Tester\$" 2>/dev/null | head -1 || true)
    [ -n "$other" ]
}
# The keys xev got, in order: its third line of a key press names the key
# ("(keysym 0x7a, z)").
other_keys() { (grep -A2 "^KeyPress" "$other_log" || true) | sed -n 's/.*(keysym 0x[0-9a-f]*, \([^)]*\)).*/\1/p' | tr -d '\n'; }
other_got() { [ "$(other_keys)" = "$1" ]; }

#-----------------------------------------------------------------------------

# try_once <try>: one try; succeeds when it counts.
try_once() {
    local name="zvr$1" file
    file="$presets/zvr$1.dorvkit"
    tidy_up
    # Each try starts with the plug-in's window over Ardour's and a click on
    # the editor's background, the musician's last action in the plug-in.
    # A click on the title bar would do, but xfwm4 may take one sent this
    # quickly for the start of a drag.
    xdotool windowraise "$frame"
    drive_wait 3 frame_on_top || true
    click_art $neutral_place
    drive_wait 3 frame_active || true
    trace "try $1: a click on the editor's background"
    click_art $preset_button
    drive_wait 5 menu_shows || { echo "$drive_name: try $1: no preset menu opened"; shoot "$1"; return 1; }
    # The menu may take the keyboard a moment after it shows: the moment
    # the musician takes to reach for its item.
    drive_wait 1 menu_focused || true
    trace "try $1: PRESET clicked, its menu open"
    if [ "$scenario" = leave ]; then
        : >"$other_log"
        choose_save_preset "$other"
    else
        choose_save_preset
    fi
    echo "try $1: \"Save Preset...\" chosen; from then on, each change:" >>"$focus_log"
    follow_focus || { echo "$drive_name: try $1: no name prompt opened"; shoot "$1"; return 1; }
    trace "try $1: the prompt shows ($shown_after ms after the choice): $(describe "$(prompt_window)")"

    if [ "$scenario" = leave ]; then
        # As long as the prompt may take to reach for the keyboard.
        local sample kept=0
        for (( sample = 0; sample < 10; sample++ )); do
            sleep 0.1
            [ "$(focus_window)" = "$other" ] && kept=$(( kept + 1 ))
        done
        trace "try $1: a second later (xev had the keyboard in $kept of 10 samples)"
        xdotool type --delay 30 "$name"
        xdotool key Return
        drive_wait 3 other_got "${name}Return" || true
        # A prompt that took the keys would have saved by now.
        sleep 0.5
        local got
        got=$(other_keys)
        if [ -e "$file" ]; then
            echo "$drive_name: try $1: the prompt took the name typed into xev: a preset was saved"
        elif [ "$got" != "${name}Return" ]; then
            echo "$drive_name: try $1: xev got \"$got\", not \"${name}Return\""
        else
            local where="on the screen"
            prompt_on_screen || where="off the screen"
            echo "$drive_name: try $1: xev kept \"$name\" and Return; no preset saved (the prompt, $where, came up $shown_after ms after the choice)"
            return 0
        fi
        shoot "$1"
        return 1
    fi

    # The musician types as soon as the prompt is there; the keyboard has
    # a moment to reach it.
    drive_wait 1 prompt_focused || true
    trace "try $1: typing"
    xdotool type --delay 30 "$name"
    xdotool key Return
    if drive_wait 3 test -f "$file"; then
        echo "$drive_name: try $1: saved \"$name\" (the prompt came up $shown_after ms after the choice)"
        return 0
    fi
    echo "$drive_name: try $1: no preset \"$name\" (the prompt came up $shown_after ms after the choice); the keyboard was on $(describe "$(focus_window)")"
    shoot "$1"
    return 1
}

[ "$scenario" = leave ] && start_other
[ "$scenario" = first ] || start_ardour 1
began=$(drive_now)
count=0
for (( try = 1; try <= tries; try++ )); do
    [ "$scenario" = first ] && start_ardour "$try"
    try_once "$try" && count=$(( count + 1 ))
    [ "$scenario" = first ] && drive_stop_app
done

what=saved
[ "$scenario" = leave ] && what="kept by the other application"
echo "$drive_name: $tries tries in $(( ($(drive_now) - began) / 1000000 )) s; logs, screenshots and the focus steps in $out"
echo "$drive_name: $manager $format $scenario: $count of $tries $what"
