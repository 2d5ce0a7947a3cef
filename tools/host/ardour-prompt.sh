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
#   stay         types a fresh name at once and Return, with no click into
#                the prompt: counts the tries that saved a preset of that name;
#   leave        activates another application (xev, which prints the keys
#                it gets) right after the choice, types the name and Return:
#                counts the tries in which xev got every key and no preset
#                was saved;
#   first        as stay, on the first prompt after Ardour starts: Ardour is
#                started afresh (on a fresh copy of the session) for each try;
#   after-other  as stay, after a click into another program (an xterm whose
#                typing reaches only a `cat` appending to a file, so a Return
#                there runs nothing) just before the click on the editor's
#                background, as a musician comes back from one: counts the
#                tries that saved a preset of that name, and says for each
#                failed try which keys the xterm got;
#   replace      as after-other, but types the name of a preset that is there
#                already (saved once through the prompt, as in stay, before
#                the xterm starts), and presses Return on the "Replace
#                Preset?" question that follows: counts the tries in which
#                the preset's file was written again (its modification time
#                is put a minute back before each try) and the xterm got no
#                key.
#
# A prompt or question left open is closed (Escape) before the next try.
# Prints a line per try and a last line
# "ardour-prompt: <manager> <format> <scenario>: N of M saved" (or "kept by
# the other application", or "replaced"). The output folder keeps Ardour's
# logs, a screenshot of each failed try, and focus-*.txt: the X focus and the
# root's _NET_ACTIVE_WINDOW (with each window's name, process, class and the
# window it is a dialog of) at each step of each try, and each change of them
# between the choice and the prompt's showing.
#
#     tools/host/ardour-prompt.sh <plug-in folder> <openbox|icewm|xfwm4> <vst3|lv2> <tries> <output folder> <stay|leave|first|after-other|replace>
#
# <plug-in folder> holds VST3/ZVR-1.vst3 and LV2/ZVR-1.lv2, as
# build/ZVR1_artefacts/Release does. Needs ardour (7.x) besides what
# tools/standalone/drive.sh needs, xev (x11-utils) for `leave` and xterm for
# `after-other` and `replace`.

# Places are "x y" strings of art pixels, split into arguments on purpose.
# shellcheck disable=SC2086
set -euo pipefail

drive_name=ardour-prompt
# shellcheck source=tools/standalone/drive.sh
source "$(dirname "${BASH_SOURCE[0]}")/../standalone/drive.sh"
drive_arguments "$0 <plug-in folder> <openbox|icewm|xfwm4> <vst3|lv2> <tries> <output folder> <stay|leave|first|after-other|replace>" 6 6 "$@"

plugins="$(cd "$1" && pwd)"
manager="$2"
format="$3"
tries="$4"
scenario="$6"
case "$manager" in openbox|icewm|xfwm4) ;; *) drive_fail "the window manager must be openbox, icewm or xfwm4" ;; esac
case "$format" in vst3|lv2) ;; *) drive_fail "the format must be vst3 or lv2" ;; esac
case "$scenario" in stay|leave|first|after-other|replace) ;; *) drive_fail "the scenario must be stay, leave, first, after-other or replace" ;; esac
[[ "$tries" =~ ^[1-9][0-9]*$ ]] || drive_fail "the tries must be a count"
for bundle in VST3/ZVR-1.vst3 LV2/ZVR-1.lv2; do
    [ -d "$plugins/$bundle" ] || drive_fail "no $bundle in $plugins"
done
other_program=xev
case "$scenario" in after-other|replace) other_program=xterm ;; esac
for tool in Xvfb "$manager" ardour ardour7-lua xprop xwininfo xdotool "$other_program" xwd xwdtopnm pnmtopng; do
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
# replace saves its preset first, in up to three tries.
setup=0
[ "$scenario" = replace ] && setup=90
drive_watchdog $(( 120 + starts * 60 + setup + tries * 30 ))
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

# on_top <window>: the window is the top one of the window manager's
# stacking order (_NET_CLIENT_LIST_STACKING lists windows bottom to top).
on_top() {
    local order
    order=$(xprop -root -notype _NET_CLIENT_LIST_STACKING 2>/dev/null) || return 1
    [ $(( ${order##* } )) -eq $(( $1 )) ]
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
# The question that a name already taken brings up, likewise (the title
# ends in a question mark, which xdotool's pattern would take for "maybe").
question_window() { drive_window_named "Replace Preset[?]"; }
question_shows() { [ -n "$(question_window)" ]; }
question_on_screen() { [ -n "$(drive_window_titled "Replace Preset[?]")" ]; }
question_focused() {
    local question
    question=$(question_window)
    [ -n "$question" ] && [ "$(focus_window)" = "$question" ]
}
# box_window: the prompt or the question, whichever is open (never both:
# the prompt has gone when its answer brings up the question).
box_window() {
    local box
    box=$(question_window)
    [ -n "$box" ] || box=$(prompt_window)
    echo "$box"
}
box_on_screen() { question_on_screen || prompt_on_screen; }
box_focused() {
    local box
    box=$(box_window)
    [ -n "$box" ] && [ "$(focus_window)" = "$box" ]
}
box_gone() { [ -z "$(box_window)" ]; }

# Clicks "Save Preset..." in the open menu: the second item from the bottom,
# whatever presets the menu lists above it. Menus scale with the editor.
# With an argument, that window is activated right after the click, before
# the prompt comes up, as when the musician goes to it at once.
choose_save_preset() {
    drive_query_window_size
    # xdotool's shell output sets all six.
    # shellcheck disable=SC2034
    local WIDTH HEIGHT X Y SCREEN WINDOW geometry
    # Fails when the menu has gone meanwhile.
    geometry=$(xdotool getwindowgeometry --shell "$menu" 2>/dev/null) || return 1
    eval "$geometry"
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

# Closes what the last try left open: a menu, the prompt, the question
# (Escape is Cancel on both).
tidy_up() {
    local box attempt
    if menu_shows; then
        xdotool key Escape
        drive_wait 3 menu_gone || true
    fi
    for (( attempt = 0; attempt < 3; attempt++ )); do
        box=$(box_window)
        [ -n "$box" ] || return 0
        # Back to the host's plug-in window, with which a waiting box comes
        # back onto the screen.
        if ! box_on_screen; then
            xdotool windowactivate "$frame" 2>/dev/null || true
            drive_wait 3 box_on_screen || true
        fi
        xdotool windowactivate "$box" 2>/dev/null || true
        drive_wait 3 box_focused || true
        xdotool key Escape
        drive_wait 3 box_gone && return 0
    done
    drive_fail "$at: the name prompt would not close"
}

# at: the step under way ("try 3", or "setup 1" for the preset that replace
# replaces), in the lines printed, the focus log and the screenshots' names.
at=""
shoot() { xwd -root -silent 2>/dev/null | xwdtopnm 2>/dev/null | pnmtopng >"$out/$run-${at// /-}.png" 2>/dev/null || true; }

prompt_where() {
    if prompt_on_screen; then echo "on the screen"; elif prompt_shows; then echo "off the screen"; else echo "gone"; fi
}
question_where() {
    if question_on_screen; then echo "on the screen"; elif question_shows; then echo "off the screen"; else echo "gone"; fi
}

#-----------------------------------------------------------------------------
# The other application. For `leave`, xev's window, which prints each key it
# gets. For after-other and replace, an xterm, the program the musician came
# from: what is typed there reaches only a `cat` that appends it to a file,
# so a Return runs nothing, and with the terminal not canonical (stty
# -icanon) cat gets each key as it comes, not only lines that a Return ends.
# Both stand right of the plug-in's window, clear of it and of its menu.

other=""
other_title="Event Tester"
[ "$other_program" = xterm ] && other_title="xterm"
other_log="$drive_work/other.log"
start_other() {
    # Appended to, so that the log can be emptied for each try.
    : >"$other_log"
    if [ "$other_program" = xev ]; then
        xev -event keyboard -geometry 300x200+1200+60 >>"$other_log" 2>&1 &
    else
        # The script's $1 is the shell's inside xterm, not this one's.
        # shellcheck disable=SC2016
        xterm -T "$other_title" -geometry 60x12+1600+60 \
            -e sh -c 'stty -icanon; exec cat >>"$1"' sh "$other_log" >"$drive_work/xterm.log" 2>&1 &
    fi
    other_pid=$!
    drive_wait 10 other_shows || drive_fail "$other_program opened no window"
    trace "$other_program started: $(describe "$other")"
}
# The xterm by its process too: xdotool matches names ignoring case, and
# icewm names windows of its own after the class ("XTerm").
other_shows() {
    if [ "$other_program" = xev ]; then
        other=$(xdotool search --onlyvisible --name "^$other_title\$" 2>/dev/null | head -1 || true)
    else
        other=$(xdotool search --all --onlyvisible --pid "$other_pid" --name "^$other_title\$" 2>/dev/null | head -1 || true)
    fi
    [ -n "$other" ]
}
other_focused() { [ "$(focus_window)" = "$other" ]; }
# The keys the other application got, in order, a Return as "Return". xev's
# third line of a key press names the key ("(keysym 0x7a, z)"); the xterm's
# file holds the text typed, a Return as a line's end (control characters,
# such as an Escape, shown as cat -v shows them).
other_keys() {
    if [ "$other_program" = xev ]; then
        (grep -A2 "^KeyPress" "$other_log" || true) | sed -n 's/.*(keysym 0x[0-9a-f]*, \([^)]*\)).*/\1/p' | tr -d '\n'
        return
    fi
    local text
    # The dot keeps the last line's end from the command substitution.
    text=$(cat -v "$other_log"; echo .)
    text=${text%.}
    echo "${text//$'\n'/Return}"
}
other_got() { [ "$(other_keys)" = "$1" ]; }
# What the other application got, for the line of a try ("" without one).
other_report() {
    [ -n "$other" ] || return 0
    local got
    got=$(other_keys)
    if [ -n "$got" ]; then
        echo "; $other_program got \"$got\""
    else
        echo "; $other_program got nothing"
    fi
}

# The musician's click into the other program: its window comes up over
# whatever covers it (Ardour's main window may, once a manager has activated
# it), then a click inside it, which the manager takes for the switch.
click_other() {
    xdotool windowraise "$other"
    drive_wait 3 on_top "$other" || true
    xdotool mousemove --window "$other" 120 60 click 1
    drive_wait 3 other_focused || true
    trace "$at: a click into the other program"
}

#-----------------------------------------------------------------------------
# The steps of a try.

# The plug-in's window over Ardour's and a click on the editor's background,
# the musician's last action in the plug-in before PRESET. A click on the
# title bar would do, but xfwm4 may take one sent this quickly for the start
# of a drag.
click_editor() {
    xdotool windowraise "$frame"
    drive_wait 3 on_top "$frame" || true
    click_art $neutral_place
    drive_wait 3 frame_active || true
    trace "$at: a click on the editor's background"
}

# PRESET, then "Save Preset..." in its menu (in `leave`, with the other
# application activated right after the choice); succeeds once the prompt
# is open, on the screen or waiting off it.
open_prompt() {
    click_art $preset_button
    if ! drive_wait 5 menu_shows; then
        trace "$at: PRESET clicked, no menu in 5 s"
        echo "$drive_name: $at: no preset menu opened"
        shoot
        return 1
    fi
    # The menu may take the keyboard a moment after it shows: the moment
    # the musician takes to reach for its item.
    drive_wait 1 menu_focused || true
    trace "$at: PRESET clicked, its menu open: $(describe "$menu")"
    local activate=""
    if [ "$scenario" = leave ]; then
        : >"$other_log"
        activate="$other"
    fi
    if ! choose_save_preset "$activate"; then
        trace "$at: the menu went before \"Save Preset...\" was chosen"
        echo "$drive_name: $at: the menu went before \"Save Preset...\" could be chosen"
        shoot
        return 1
    fi
    echo "$at: \"Save Preset...\" chosen; from then on, each change:" >>"$focus_log"
    follow_focus || { echo "$drive_name: $at: no name prompt opened"; shoot; return 1; }
    trace "$at: the prompt shows ($shown_after ms after the choice, $(prompt_where)): $(describe "$(prompt_window)")"
}

# type_name <name>: the musician types as soon as the prompt is there; the
# keyboard has a moment to reach it. No click into the prompt.
type_name() {
    drive_wait 1 prompt_focused || true
    trace "$at: typing"
    xdotool type --delay 30 "$1"
    xdotool key Return
}

# expect_saved <name>: succeeds when a preset of that name is saved within
# 3 s; says where the keyboard was, and what the other program got, when not.
expect_saved() {
    if drive_wait 3 test -f "$presets/$1.dorvkit"; then
        echo "$drive_name: $at: saved \"$1\" (the prompt came up $shown_after ms after the choice)$(other_report)"
        return 0
    fi
    echo "$drive_name: $at: no preset \"$1\" (the prompt, $(prompt_where), came up $shown_after ms after the choice); the keyboard was on $(describe "$(focus_window)")$(other_report)"
    shoot
    return 1
}

# leave: the other application was activated at the choice. For as long as
# the prompt may take to reach for the keyboard, where the keyboard is; then
# the name and Return: counts when the other application kept them all and
# nothing was saved.
type_into_other() {
    local name="$1" file="$presets/$1.dorvkit" sample kept=0 got where
    for (( sample = 0; sample < 10; sample++ )); do
        sleep 0.1
        [ "$(focus_window)" = "$other" ] && kept=$(( kept + 1 ))
    done
    trace "$at: a second later (xev had the keyboard in $kept of 10 samples)"
    xdotool type --delay 30 "$name"
    xdotool key Return
    drive_wait 3 other_got "${name}Return" || true
    # A prompt that took the keys would have saved by now.
    sleep 0.5
    got=$(other_keys)
    if [ -e "$file" ]; then
        echo "$drive_name: $at: the prompt took the name typed into xev: a preset was saved"
    elif [ "$got" != "${name}Return" ]; then
        echo "$drive_name: $at: xev got \"$got\", not \"${name}Return\""
    else
        where=$(prompt_where)
        echo "$drive_name: $at: xev kept \"$name\" and Return; no preset saved (the prompt, $where, came up $shown_after ms after the choice)"
        return 0
    fi
    shoot
    return 1
}

# The preset that each try of replace replaces: saved once through the
# prompt, as in stay, before the xterm starts (under openbox, the window the
# manager activates as the menu goes is the one last used, and before the
# xterm that is Ardour's or the plug-in's own). The file is the plug-in's.
existing=zvr0
save_existing() {
    local attempt
    for (( attempt = 1; attempt <= 3; attempt++ )); do
        at="setup $attempt"
        tidy_up
        click_editor
        if open_prompt; then
            type_name "$existing"
            expect_saved "$existing" && return 0
        fi
    done
    drive_fail "no preset \"$existing\" to replace: three saves failed (see $focus_log)"
}

# written_since <file> <seconds>: the file's modification time is later.
written_since() { [ "$(stat -c %Y "$1" 2>/dev/null || echo 0)" -gt "$2" ]; }

preset_names() { (cd "$presets" 2>/dev/null && ls -1) | sed 's/\.dorvkit$//' | paste -sd, -; }

# replace: the existing preset's name at once, then Return on the question
# that follows once it is there and the keyboard has had a moment to reach
# it: counts when the file was written again and the other program got no
# key. The file's time was put a minute back before the try, so a write
# within the same second as the last shows too.
replace_existing() {
    local file="$presets/$existing.dorvkit" before
    before=$(stat -c %Y "$file")
    type_name "$existing"
    if ! drive_wait 3 question_shows; then
        echo "$drive_name: $at: no \"Replace Preset?\" question (the prompt, $(prompt_where), came up $shown_after ms after the choice); the keyboard was on $(describe "$(focus_window)")$(other_report); presets: $(preset_names)"
        shoot
        return 1
    fi
    drive_wait 1 question_focused || true
    trace "$at: the question shows ($(question_where)): $(describe "$(question_window)")"
    xdotool key Return
    if drive_wait 3 written_since "$file" "$before"; then
        # Keys that went to the xterm instead have reached its file by now.
        sleep 0.3
        if [ -z "$(other_keys)" ]; then
            echo "$drive_name: $at: replaced \"$existing\" (the prompt came up $shown_after ms after the choice)"
            return 0
        fi
        echo "$drive_name: $at: replaced \"$existing\", but$(other_report | sed 's/^;//')"
    else
        echo "$drive_name: $at: \"$existing\" not replaced (the question, $(question_where)); the keyboard was on $(describe "$(focus_window)")$(other_report)"
    fi
    shoot
    return 1
}

# try_once <try>: one try; succeeds when it counts.
try_once() {
    local name="zvr$1"
    at="try $1"
    tidy_up
    case "$scenario" in
        after-other|replace)
            click_other
            # Only what reaches it from here on counts.
            : >"$other_log"
            ;;
    esac
    if [ "$scenario" = replace ]; then
        touch -d '1 minute ago' "$presets/$existing.dorvkit"
    fi
    click_editor
    open_prompt || return 1
    case "$scenario" in
        leave) type_into_other "$name" ;;
        replace) replace_existing ;;
        *)
            type_name "$name"
            expect_saved "$name"
            ;;
    esac
}

case "$scenario" in
    leave)
        start_other
        start_ardour 1
        ;;
    after-other)
        start_ardour 1
        start_other
        ;;
    replace)
        start_ardour 1
        save_existing
        start_other
        ;;
    stay) start_ardour 1 ;;
esac
began=$(drive_now)
count=0
for (( try = 1; try <= tries; try++ )); do
    [ "$scenario" = first ] && start_ardour "$try"
    try_once "$try" && count=$(( count + 1 ))
    [ "$scenario" = first ] && drive_stop_app
done

case "$scenario" in
    leave) what="kept by the other application" ;;
    replace) what=replaced ;;
    *) what=saved ;;
esac
echo "$drive_name: $tries tries in $(( ($(drive_now) - began) / 1000000 )) s; logs, screenshots and the focus steps in $out"
echo "$drive_name: $manager $format $scenario: $count of $tries $what"
