#!/usr/bin/env bash
# The standalone app end to end, as a user drives it: real mouse clicks and
# key presses (xdotool) on the built app, started under an X server of its
# own with a window manager (openbox, as on a musician's desktop: it decides
# which window gets the keys) and a fresh HOME on the synthesised starter
# kit, playing through a JACK server on the dummy driver (a hit counts and a
# pad lights only when audio callbacks run). Each step checks what the app wrote and what its
# window shows, and keeps a screenshot: <output folder>/<step>.png.
#
#     tests/e2e/e2e.sh <build folder> <output folder>
#
# Needs Xvfb, openbox, icewm, zenity, xprop, xdotool, wmctrl, xlogo, xwd, netpbm and jackd2
# (scripts/setup.sh installs them).

# Places are "x y w h" strings of art pixels, split into arguments on purpose.
# shellcheck disable=SC2046,SC2086
set -euo pipefail

drive_name=e2e
# shellcheck source=tools/standalone/drive.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/standalone/drive.sh"
drive_arguments "$0 <build folder> <output folder>" 2 2 "$@"

for tool in Xvfb openbox icewm xprop xdotool wmctrl xlogo xwd xwdtopnm pnmcut pnmtopng pamarith pamsumm jackd jack_wait jack_lsp; do
    command -v "$tool" >/dev/null || drive_fail "$tool is missing (scripts/setup.sh installs it)"
done

drive_init "$1"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
rm -f "$out"/*.png

trap drive_cleanup EXIT
trap 'exit 124' TERM INT
# A command that fails outside the checks names itself.
set -E
trap 'echo "e2e: ${step_name:-start}: \"$BASH_COMMAND\" failed (line $LINENO)" >&2' ERR
# About 130 s on a quiet machine; twice that beside other runs and a build.
drive_watchdog 330

started=$(drive_now)
shot=0

# step <name>: the next step's screenshots are <nn>-<name>*.png.
step() {
    shot=$(( shot + 1 ))
    step_name=$(printf '%02d-%s' "$shot" "$1")
    echo "e2e: $step_name ($(( ($(drive_now) - started) / 1000 )) ms)"
}

keep() { drive_save "$out/$step_name${1:+-$1}.png"; }
keep_around() { drive_shoot_around "$out/$step_name${1:+-$1}.png"; }

check() {
    local what="$1"
    shift
    "$@" || {
        drive_shoot_around "$out/$step_name-failed.png" 2>/dev/null || true
        drive_focus_report
        drive_fail "$step_name: $what"
    }
}

# Places on the canvas, in art pixels (src/ui/editor/Layout.h).
screen="19 84 214 104"         # the screen
screen_name="24 88 200 22"     # the screen's sound name
pad_title="20 72 150 10"       # the pad window's title: "PAD 03   HAT   D1"
pack_name="74 28 110 20"       # the pack's name beside the logo
pads_title="254 14 120 9"      # the pads window's title, "CHOOSE A PACK" over it while the shelf is open

button_centre() { echo "$(( $1 + $3 / 2 )) $(( $2 + $4 / 2 ))"; }
size_button=$(button_centre 192 14 42 15)
packs_button=$(button_centre 192 34 42 15)
bank_a_button=$(button_centre 263 34 34 15)
shuffle_kit_button=$(button_centre 28 304 74 17)
undo_button=$(button_centre 28 326 62 17)
preset_button=$(button_centre 28 282 128 17)
# Inside the preset button's edges: the preset menu opens right below the
# button, and the edges repainted after it may differ in a pixel or two.
preset_text="31 284 104 11"

# Pad j's cell: four columns, rows counted from the bottom of the grid.
pad_cell() {
    local column=$(( $1 % 4 )) row=$(( ($1 / 4) % 4 ))
    echo "$(( 263 + 74 * column )) $(( 64 + 71 * (3 - row) )) 67 64"
}
pad_centre() { button_centre $(pad_cell "$1"); }

# A patch of pad j's face clear of its number, note and lights.
pad_face() {
    local x y
    read -r x y _ _ < <(pad_cell "$1")
    echo "$(( x + 36 )) $(( y + 20 )) 24 24"
}

# Pack card i of the shelf's nine (the starter kit, then Vol. 1 to 8): two
# to a row over the pads window; and the line under its title ("42 SOUNDS",
# "GET THIS PACK").
card() { echo "$(( 252 + 8 + ($1 % 2) * 151 )) $(( 14 + 20 + ($1 / 2) * 58 )) 143 50"; }
card_subtitle() {
    local x y
    read -r x y _ _ < <(card "$1")
    echo "$(( x + 52 )) $(( y + 24 )) 85 12"
}

# The screen previews the hovered pad: its name, waveform and caption
# ("PREVIEW 01   C1"). Hovering pads one after the other reads them; prints
# one digest per pad. A shuffle gives every pad another sound, so a few pads
# tell kits apart. Pads of the bottom row only: a tooltip over them never
# covers the screen. Not the selected pad A03, which the screen shows before.
kit_pads="0 1 3"
kit_names() {
    drive_grab
    local shown pad
    shown=$(drive_hash $screen)
    for pad in $kit_pads; do
        check "the screen never previewed hovered pad $pad" hover_pad "$pad" "$shown"
        shown=$(drive_hash $screen)
        echo "$shown"
    done
    # Back to the selected pad, for the step's screenshot.
    drive_pointer_away
    drive_wait 5 screen_changed_and_still "$shown" || true
}

# A pad's waveform shows once its sound has loaded, which follows the kit
# change by a moment, and a start by as long as the audio device takes to
# start: settled_kit_names reads the kit until two readings agree, and
# kit_shows waits for a kit read earlier.
settled_kit_names() {
    local last="" names
    for _ in 1 2 3 4 5; do
        names=$(kit_names)
        [ "$names" = "$last" ] && break
        last=$names
    done
    echo "$names"
}

kit_shows() { same "$(kit_names)" "$1"; }

# hover_pad <pad> <screen digest before>: the pointer onto the pad until the
# screen previews it. The framework now and then misses a move while a
# tooltip opens: then the pointer moves again, a pixel further.
hover_pad() {
    local x y nudge
    read -r x y < <(pad_centre "$1")
    for nudge in 0 2 4; do
        drive_move_to_art $(( x + nudge )) "$y"
        drive_wait 2 screen_changed_and_still "$2" && return 0
        echo "e2e: pad $1 not previewed yet; the pointer moves again" >&2
    done
    return 1
}

# The screen shows something else than the digest given, the same in two
# frames in a row.
screen_changed_and_still() {
    drive_grab || return 1
    local first
    first=$(drive_hash $screen)
    [ "$first" != "$1" ] || return 1
    drive_grab || return 1
    [ "$first" = "$(drive_hash $screen)" ]
}

# check_later <what> <command...>: a check after which the steps can go on;
# the suite fails at its end when one failed.
late_failures=()
check_later() {
    local what="$1"
    shift
    "$@" && return 0
    drive_shoot_around "$out/$step_name-failed.png" 2>/dev/null || true
    drive_focus_report
    echo "e2e: $step_name: $what" >&2
    late_failures+=("$step_name: $what")
}

differs() { [ "$1" != "$2" ]; }
same() { [ "$1" = "$2" ]; }

#-----------------------------------------------------------------------------
step_open() {
    step open
    drive_start_display
    drive_start_wm
    drive_start_jack "zvr-e2e-$$"
    drive_fresh_home "$drive_work/home"
    drive_use_jack
    drive_start_app
    keep
    check "the app is no client of the JACK server" \
        drive_wait 10 eval 'jack_lsp 2>/dev/null | grep -q "^ZVR-1:out_1$"'
    small_width=$(drive_window_width)
    # The starter kit's pad 01 plays its "Kick Punchy" at start.
    punchy_name=$(drive_hash $screen_name)
    starter_pack_name=$(drive_hash $pack_name)
    open_title=$(drive_hash $pad_title)
    plain_preset_button=$(drive_hash $preset_text)
}

# A click on pad A02 selects it and plays it: the audio callback counts the
# hit and the pad lights for a moment. Clicks go on while frames are grabbed,
# so one of them catches the light; the face while lit differs from the face
# before (not selected) and after (selected).
step_audition_pad() {
    step audition-pad
    local face unselected lit_frame="" hash faces=" "
    face=$(pad_face 1)
    drive_grab
    unselected=$(drive_hash $face)
    drive_move_to_art $(pad_centre 1)
    xdotool click --repeat 12 --delay 80 1 &
    local clicker=$!
    while kill -0 "$clicker" 2>/dev/null; do
        drive_grab "$drive_work/pad.ppm" || continue
        hash=$(drive_hash $face)
        if [[ "$faces" != *" $hash "* ]]; then
            faces+="$hash "
            cp "$drive_work/pad.ppm" "$drive_work/pad-$hash.ppm"
        fi
    done
    wait "$clicker"
    drive_pointer_away
    check "the window never came to rest after the clicks" drive_settle 5
    keep selected
    local selected
    selected=$(drive_hash $face)
    check "pad A02 does not show as selected" differs "$selected" "$unselected"
    check "the screen does not show pad A02" differs "$(drive_hash $pad_title)" "$open_title"
    for hash in $faces; do
        if [ "$hash" != "$unselected" ] && [ "$hash" != "$selected" ]; then
            lit_frame="$drive_work/pad-$hash.ppm"
        fi
    done
    [ -n "$lit_frame" ] && drive_frame="$lit_frame"
    check "pad A02 never lit: no audio callback played it (faces seen:$faces)" test -n "$lit_frame"
    keep lit
}

# A right-click on pad A03 opens its sound menu; the keys choose the third
# sound of the first category, "Kick Punchy": the screen shows pad A03 with
# the name pad A01 showed at start.
step_sound_menu() {
    step sound-menu
    drive_click_art $(pad_centre 2) 3
    check "no sound menu opened" drive_wait 5 drive_menu_open
    drive_settle 3 || true
    keep_around
    local before
    before=$(drive_hash $screen_name)
    xdotool key Down Right Down Down Return
    check "the sound menu did not close" drive_wait 5 drive_menu_closed
    drive_pointer_away
    check "the window never came to rest" drive_settle 5
    keep chosen
    check "the screen's name did not change" differs "$(drive_hash $screen_name)" "$before"
    check "the screen does not name the chosen sound" same "$(drive_hash $screen_name)" "$punchy_name"
}

# SHUFFLE KIT gives the pads other sounds; UNDO brings them back.
step_shuffle_kit() {
    step shuffle-kit
    kit_before=$(kit_names)
    drive_click_art $shuffle_kit_button
    drive_pointer_away
    local shuffled
    shuffled=$(kit_names)
    keep
    check "the kit did not change" differs "$shuffled" "$kit_before"
}

step_undo() {
    step undo
    drive_click_art $undo_button
    local undone
    undone=$(kit_names)
    keep
    check "UNDO did not bring the kit back" same "$undone" "$kit_before"
}

#-----------------------------------------------------------------------------
# PRESET... opens the preset menu. Its keyboard order: "Default Kit", the
# saved presets, "Save Preset...", "Show Presets Folder" (the "MY PRESETS"
# header and "(none saved yet)" take no key).
preset_name="E2E Kit"

open_preset_menu() {
    drive_click_art $preset_button
    check "no preset menu opened" drive_wait 5 drive_menu_open
    drive_settle 3 || true
}

preset_written() { [ -s "$preset_file" ]; }

# The window manager gives the keys to the prompt's window once it shows it.
prompt_active() {
    local prompt
    prompt=$(drive_window_titled "Save Preset")
    [ -n "$prompt" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$prompt" ]
}

# "Save Preset..." asks for a name; the name is typed straight away, as a
# user does, with no click into the field; Return saves the kit under it.
step_save_preset() {
    step save-preset
    preset_file="$HOME/.config/Q.Zan/ZVR-1/Presets/$preset_name.dorvkit"
    # The kit UNDO brought back.
    saved_kit="$kit_before"
    open_preset_menu
    keep_around menu
    xdotool key Down Down Return
    check "no name prompt opened" drive_wait 5 drive_window_shows "Save Preset"
    check "the name prompt never became the active window" drive_wait 5 prompt_active
    xdotool type --delay 30 "$preset_name"
    sleep 0.3
    keep_around prompt
    xdotool key Return
    check "the name prompt did not close" drive_wait 5 drive_window_gone "Save Preset"
    check "a menu or prompt stayed open" drive_wait 5 drive_menu_closed
    check "no preset file $preset_file" drive_wait 10 preset_written
    # The file's lines wrap at 60 characters: its text is read as one line.
    local text
    text=$(tr '\r\n' '  ' <"$preset_file")
    check "the preset file is no preset named $preset_name" \
        grep -q "<DorvanixPreset [^>]*name=\"$preset_name\"" <<<"$text"
    check "the preset file does not hold 32 pads" test "$(grep -o '<Pad ' <<<"$text" | wc -l)" -eq 32
    drive_pointer_away
    check "the window never came to rest" drive_settle 5
    keep
    saved_button=$(drive_hash $preset_text)
    check "the preset button does not name the preset" differs "$saved_button" "$plain_preset_button"
}

step_change_kit() {
    step change-kit
    drive_click_art $shuffle_kit_button
    local changed
    changed=$(kit_names)
    keep
    check "the kit did not change" differs "$changed" "$saved_kit"
}

# The saved preset, the menu's second item now, brings the kit back.
step_load_preset() {
    step load-preset
    open_preset_menu
    keep_around menu
    xdotool key Down Down Return
    check "the preset menu did not close" drive_wait 5 drive_menu_closed
    local loaded
    loaded=$(kit_names)
    keep
    check "the preset did not bring the saved kit back" same "$loaded" "$saved_kit"
    check "the selected pad A03 did not get its sound back" same "$(drive_hash $screen_name)" "$punchy_name"
    check "the preset button does not name the preset" same "$(drive_hash $preset_text)" "$saved_button"
}

#-----------------------------------------------------------------------------
# The window's size is the size menu's business: the window manager is told
# that the window can be neither resized nor maximised (equal smallest and
# largest sizes in its normal hints), and keeps them as the size changes.
window_hints() { xprop -id "$drive_window" WM_NORMAL_HINTS 2>/dev/null | tr -s '\t\n' '  '; }
window_fixed_at_its_size() {
    drive_query_window_size
    local hints size="$drive_window_pixels_wide by $drive_window_pixels_high"
    hints=$(window_hints)
    [[ "$hints" == *"minimum size: $size "* && "$hints" == *"maximum size: $size "* ]]
}
window_actions() { xprop -id "$drive_window" _NET_WM_ALLOWED_ACTIONS 2>/dev/null; }
window_movable() { [[ "$(window_actions)" == *_NET_WM_ACTION_MOVE* ]]; }
window_size() { drive_query_window_size; echo "$drive_window_pixels_wide x $drive_window_pixels_high"; }
window_size_changed() { differs "$(window_size)" "$1"; }

# The top of the window (of its frame, when the window manager draws one)
# lies on the screen.
window_top_on_screen() {
    local X Y WIDTH HEIGHT SCREEN WINDOW top
    eval "$(xdotool getwindowgeometry --shell "$drive_window")"
    top=$(xprop -id "$drive_window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *[0-9]*, *[0-9]*, *\([0-9]*\),.*/\1/p')
    Y=$(( Y - ${top:-0} ))
    [ "$Y" -ge 0 ] && [ "$Y" -lt 1600 ] && [ "$X" -lt 2560 ] && [ $(( X + WIDTH )) -gt 0 ]
}
window_fullscreen() { xprop -id "$drive_window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN; }
window_back_at() { same "$(window_size)" "$1" && ! window_fullscreen && window_fixed_at_its_size && window_top_on_screen; }

# maximise <size before>: a maximise request (what a window manager's
# maximise actions and a taskbar send) leaves the window as it is.
maximise() {
    wmctrl -i -r "$drive_window" -b add,maximized_vert,maximized_horz
    # What the window manager allows it does at once: two seconds without a
    # change is a refusal.
    if drive_wait 2 window_size_changed "$1"; then
        drive_settle 5 || true
        keep_around maximised
        check "a maximise request took the window from $1 to $(window_size)" false
    fi
}

# fullscreen_toggle <size before> [honoured [idle|maximise]]: fullscreen
# asked for and left again, as a window manager's key (icewm's Alt+F11) or a
# taskbar's menu does. A manager may honour it whatever the window's hints
# say (icewm does, openbox does not); with "honoured" it must. With "idle"
# the window has not painted for some seconds before: the framework has let
# its picture go then, and places the window anew, at the size it has, when
# it paints again. With "maximise" a maximise request comes while the window
# is fullscreen. Once the manager lets go, the window is back at the size the
# app chose, fixed at it, with its top on the screen.
fullscreen_toggle() {
    [ "${3:-}" != idle ] || sleep 4
    wmctrl -i -r "$drive_window" -b add,fullscreen
    if drive_wait 2 window_size_changed "$1"; then
        drive_settle 5 || true
        keep_around fullscreen
    elif [ "${2:-}" = honoured ]; then
        check "$drive_wm_name did not make the window fullscreen" false
    fi
    if [ "${3:-}" = maximise ]; then
        wmctrl -i -r "$drive_window" -b add,maximized_vert,maximized_horz
        drive_settle 5 || true
    fi
    wmctrl -i -r "$drive_window" -b remove,fullscreen
    check "after a fullscreen toggle the window is at $(window_size), not $1: $(window_hints)" drive_wait 10 window_back_at "$1"
    # The framework places the window anew when it next paints: the size
    # must hold past that.
    drive_settle 5 || true
    check "after a fullscreen toggle the window went to $(window_size), not $1: $(window_hints)" window_back_at "$1"
}

# Where the window's top left corner is on the screen.
window_place() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$drive_window")"
    echo "$X,$Y"
}
window_at() { same "$(window_place)" "$1"; }
window_moved_from() { differs "$(window_place)" "$1"; }

# drag_title_bar <dx> <dy>: the window dragged by its own title bar (away
# from its buttons) in ten steps, as a musician moves it.
drag_title_bar() {
    local i
    xdotool mousemove --window "$drive_window" 100 13 mousedown 1
    for (( i = 0; i < 10; i++ )); do
        sleep 0.03
        xdotool mousemove_relative -- $(( $1 / 10 )) $(( $2 / 10 ))
    done
    xdotool mouseup 1
}

# fullscreen_held <size before>: fullscreen asked for and left again, with
# the window left without painting for some seconds while fullscreen (the
# framework lets its picture go) and the pointer then moved over the pads
# (which paint again, and the framework places the window anew). Once the
# manager lets go, the window is back at its size where it was.
fullscreen_held() {
    local place
    place=$(window_place)
    wmctrl -i -r "$drive_window" -b add,fullscreen
    check "$drive_wm_name did not make the window fullscreen" drive_wait 2 window_size_changed "$1"
    sleep 4
    # Window pixels over pads of the kit, which the window shows at its own
    # size in its top left corner.
    xdotool mousemove --window "$drive_window" 450 150
    sleep 0.3
    xdotool mousemove --window "$drive_window" 650 350
    drive_settle 5 || true
    keep_around held-fullscreen
    wmctrl -i -r "$drive_window" -b remove,fullscreen
    check "after a fullscreen toggle the window is at $(window_size), not $1: $(window_hints)" drive_wait 10 window_back_at "$1"
    drive_settle 5 || true
    check "after a fullscreen toggle the window is at $(window_place), not where it was ($place)" window_at "$place"
}

step_maximise() {
    step maximise
    local before
    before=$(window_size)
    check "the window manager may resize the window ($before): $(window_hints)" window_fixed_at_its_size
    check "the window manager may no longer move the window: $(window_actions)" window_movable
    maximise "$before"
    fullscreen_toggle "$before"
    keep
}

# Under icewm, which honours fullscreen requests, in openbox's place and
# with the app started again under it: after a maximise request and a
# fullscreen toggle, in either order and with a maximise request while
# fullscreen, the window is back at its size; dragged by its title bar and
# held fullscreen for a while, it comes back where it was dragged to.
step_fullscreen_under_icewm() {
    step fullscreen-icewm
    drive_stop_app
    drive_start_wm icewm
    drive_start_app
    local before place
    before=$(window_size)
    maximise "$before"
    fullscreen_toggle "$before" honoured idle
    fullscreen_toggle "$before" honoured maximise
    maximise "$before"
    place=$(window_place)
    drag_title_bar 150 100
    check "the window did not move when dragged by its title bar" drive_wait 5 window_moved_from "$place"
    drive_settle 5 || true
    fullscreen_held "$before"
    drive_pointer_away
    check "the window never came to rest" drive_settle 5
    keep
}

settings_say_large() { grep -q '<VALUE name="windowSize" val="LARGE"/>' "$HOME/.config/Q.Zan/ZVR-1/Settings.xml" 2>/dev/null; }
window_grew() { [ "$(drive_window_width)" -gt "$small_width" ]; }

# The size menu's third size, LARGE: the window grows and Settings.xml keeps
# the size.
step_size_menu() {
    step size-menu
    drive_click_art $size_button
    check "no size menu opened" drive_wait 5 drive_menu_open
    drive_settle 3 || true
    keep_around
    xdotool key Down Down Down Return
    check "the size menu did not close" drive_wait 5 drive_menu_closed
    check "the window did not grow from $small_width pixels wide" drive_wait 10 window_grew
    check "Settings.xml does not hold the size LARGE" drive_wait 10 settings_say_large
    check "the window manager is not told the new size ($(window_size)): $(window_hints)" drive_wait 5 window_fixed_at_its_size
    drive_pointer_away
    check "the window never came to rest" drive_settle 5
    keep large
    echo "e2e: window from $small_width to $(drive_window_width) pixels wide"
}

# PACKS opens the shelf; a second pack, "Q.Zan Vol 3" (the starter kit's
# sounds), shows as installed and a click on its card plays it.
step_pack_shelf() {
    step pack-shelf
    local vol3="$HOME/Music/Q.Zan Vol 3"
    mkdir -p "$vol3"
    cp -r "$HOME/Music/ZVR-1 Starter Kit/." "$vol3/"

    drive_grab
    pads_window_title=$(drive_hash $pads_title)
    playing_name=$(drive_hash $pack_name)
    drive_click_art $packs_button
    drive_pointer_away
    check "the shelf did not open" drive_wait 5 shelf_open
    check "the window never came to rest" drive_settle 5
    # A menu opened over the shelf and closed with Escape leaves the keyboard
    # with the shelf: a second Escape closes it.
    open_preset_menu
    xdotool key Escape
    check "the preset menu did not close" drive_wait 5 drive_menu_closed
    xdotool key Escape
    check "Escape after the preset menu did not close the shelf" drive_wait 5 shelf_closed
    # The closed shelf left the keyboard on no control: after a click on a
    # button that opens nothing (the bank shown), Return opens nothing. A
    # menu opened late would take the click on PACKS below.
    drive_click_art $bank_a_button
    xdotool key Return
    check "Return after the shelf closed opened a menu" no_menu_within 1
    drive_click_art $packs_button
    drive_pointer_away
    check "the shelf did not open again" drive_wait 5 shelf_open
    check "the window never came to rest" drive_settle 5
    keep
    shelf_title=$(drive_hash $pads_title)
    check "Vol. 1 and Vol. 5 differ where both say GET THIS PACK" \
        same "$(drive_hash $(card_subtitle 1))" "$(drive_hash $(card_subtitle 5))"
    check "the shelf does not show Vol. 3 as installed" \
        differs "$(drive_hash $(card_subtitle 3))" "$(drive_hash $(card_subtitle 5))"
}

no_menu_within() { ! drive_wait "$1" drive_menu_open; }
shelf_open() { drive_grab && differs "$(drive_hash $pads_title)" "$pads_window_title"; }
shelf_closed() { drive_grab && same "$(drive_hash $pads_title)" "$pads_window_title"; }
# The shelf's title is gone and another pack's name shows (the new pack may
# bring a skin of its own).
pack_switched() {
    drive_grab && differs "$(drive_hash $pads_title)" "$shelf_title" \
        && differs "$(drive_hash $pack_name)" "$playing_name"
}

step_switch_pack() {
    step switch-pack
    drive_click_art $(button_centre $(card 3))
    drive_pointer_away
    check "the shelf did not close on a new pack" drive_wait 10 pack_switched
    check "the window never came to rest" drive_settle 5
    keep
}

# The window's close button quits the app: it ends by itself with status 0
# and the standalone wrapper writes the plug-in's state into its settings.
quit_app() {
    local wrapper_settings="$HOME/.config/ZVR-1.settings"
    drive_close_window
    check "the app did not quit" drive_app_quits 20
    check "the app quit with status $drive_app_status" test "$drive_app_status" -eq 0
    check "the app wrote no plug-in state into $wrapper_settings" grep -q 'name="filterState"' "$wrapper_settings"
}

step_quit() {
    step quit
    quit_app
}

#-----------------------------------------------------------------------------
# Restarts: the app quits by its window's close button and starts again with
# the same HOME (the standalone wrapper hands the plug-in the state it wrote);
# the kit on the screen and pad A01's lock light come back as they were.

lock_light="292 324 8 9"       # pad A01's lock light "L" (the starter skin)
# A started app selects A01, which the screen shows before any hover.
restart_kit_pads="1 2 3"

lock_shown() { drive_grab && drive_hash $lock_light; }

# The lock light shows something else than the digest given.
lock_changed() { drive_grab && differs "$(drive_hash $lock_light)" "$1"; }

restart_app() {
    quit_app
    drive_start_app
}

# The playing pack's folder is renamed while the app is not running (Vol. 3,
# which step_switch_pack left playing): the app starts on the starter kit
# while the state's kit waits for its pack. A SHUFFLE KIT is the musician's
# edit of the kit that plays; after a restart that edit is still there.
step_restart_renamed_pack() {
    step restart-renamed-pack
    mv "$HOME/Music/Q.Zan Vol 3" "$HOME/Music/Old drum sounds"
    drive_start_app
    keep
    local waiting edited kit_pads=$restart_kit_pads
    waiting=$(settled_kit_names)
    drive_click_art $shuffle_kit_button
    drive_pointer_away
    edited=$(settled_kit_names)
    keep edited
    check "the kit did not change" differs "$edited" "$waiting"
    restart_app
    check_later "the restart lost the kit edited while the state's kit waited for its missing pack" drive_wait 20 kit_shows "$edited"
    keep restarted
}

# A first start with no pack at all: the state the app writes holds a kit of
# Vol. 8 with no sound in it.
step_restart_no_pack() {
    step restart-no-pack
    export HOME="$drive_work/home-without-packs"
    mkdir -p "$HOME/.config/Q.Zan/ZVR-1"
    drive_use_jack
    drive_start_app
    keep
    quit_app
}

# Then the starter kit is installed; the app starts on it, SHUFFLE KIT twice
# and a lock on A01; after a restart the shuffled kit and the lock are there.
step_restart_shuffled_locked() {
    step restart-shuffled-locked
    "$drive_build/tools/demo-pack/zvr-make-demo-pack" --unless-installed >/dev/null \
        || drive_fail "zvr-make-demo-pack failed"
    drive_start_app
    keep
    local first shuffled unlocked locked kit_pads=$restart_kit_pads
    first=$(settled_kit_names)
    drive_click_art $shuffle_kit_button
    drive_click_art $shuffle_kit_button
    drive_pointer_away
    shuffled=$(settled_kit_names)
    check "the kit did not change" differs "$shuffled" "$first"
    check "the window never came to rest" drive_settle 5
    unlocked=$(lock_shown)
    drive_click_art $(button_centre $lock_light)
    drive_pointer_away
    check "A01's lock light did not light" drive_wait 5 lock_changed "$unlocked"
    check "the window never came to rest" drive_settle 5
    locked=$(lock_shown)
    keep locked
    restart_app
    check_later "the restart lost the shuffled kit" drive_wait 20 kit_shows "$shuffled"
    check "the window never came to rest" drive_settle 5
    keep restarted
    check_later "the restart lost A01's lock" same "$(lock_shown)" "$locked"
}

# A first start whose Music folder holds maker-named folders without a sound
# (a download's zip in one, another made for the unpacking): the starter kit
# is written and plays, as when nothing is there.
step_first_start_beside_a_download() {
    step first-start-beside-a-download
    quit_app
    export HOME="$drive_work/home-with-a-download"
    local download="$HOME/Music/Drum Kits/Q.Zan - Drum Kit Vol. 5"
    mkdir -p "$HOME/.config/Q.Zan/ZVR-1" "$download" "$HOME/Music/Q.Zan - Drum Kit Vol. 8"
    : >"$download/Q.Zan - Drum Kit Vol. 5.zip"
    drive_use_jack
    "$drive_build/tools/demo-pack/zvr-make-demo-pack" --unless-installed >/dev/null \
        || drive_fail "zvr-make-demo-pack failed"
    drive_start_app
    keep
    check_later "no starter kit was written beside the folders without a sound" test -d "$HOME/Music/ZVR-1 Starter Kit"
    check_later "the app does not play the starter kit" same "$(drive_hash $pack_name)" "$starter_pack_name"
    check_later "pad A01 does not play the starter kit's Kick Punchy" same "$(drive_hash $screen_name)" "$punchy_name"
}

#-----------------------------------------------------------------------------
# A dialog or a menu closed with Escape leaves no trace: the window shows
# itself again, where the closed one was, as it was before it opened, with
# the pointer kept away (an expose the app never reads would leave the closed
# window's picture there for good, until the pointer passes over it). Nothing
# else repaints a window at rest, so the suite waits for that picture however
# long a busy machine keeps the app from its events, up to restore_s, and
# prints how long it took. The window manager runs, as on a musician's
# desktop.
restore_s=10
# The average difference of a channel, in levels, over the area the closed
# window covered: a few pixels of text may come out a fraction of a pixel
# off in a partial repaint; the closed window's own picture differs by tens.
restore_levels=2
frame_before=""

# The window at rest with the pointer away: what a closed window must give
# back.
keep_window_at_rest() {
    drive_pointer_away
    check "the window never came to rest" drive_settle 5
    frame_before="$drive_work/before.ppm"
    cp "$drive_frame" "$frame_before"
}

# covered_by <window>: remembers the area of the app's window under it.
covered=""
covered_by() {
    drive_area_over "$1"
    covered="$drive_area"
    [ -n "$covered" ]
}

# The app's windows but its own: an open menu.
menu_window() { xdotool search --all --onlyvisible --pid "$drive_app_pid" --name "" 2>/dev/null | grep -vx "$drive_window" | head -1; }

# comes_back <key...>: presses the keys, then grabs until the covered area is
# as before; fails once a grab begun restore_s after the keys still shows
# something else there.
comes_back() {
    local pressed began
    pressed=$(drive_now)
    xdotool key "$@"
    while :; do
        began=$(drive_now)
        if drive_grab && drive_area_matches $covered "$frame_before" "$restore_levels"; then
            echo "e2e: $step_name: the window showed itself again $(( (began - pressed) / 1000 )) ms after the key (off by $drive_area_distance levels on average)"
            return 0
        fi
        if [ $(( began - pressed )) -ge $(( restore_s * 1000000 )) ]; then
            echo "e2e: $step_name: where it was ($covered), the window is still off by ${drive_area_distance:-?} levels on average; before: $(pamfile "$frame_before"), now: $(pamfile "$drive_frame")" >&2
            return 1
        fi
        sleep 0.02
    done
}

# "Save Preset..." under a name that is taken asks "Replace Preset?"; Escape
# answers Cancel.
step_escape_replace() {
    step "escape-replace${1:+-$1}"
    keep_window_at_rest
    open_preset_menu
    drive_pointer_away
    # "Default Kit", the saved preset, "Save Preset...".
    xdotool key Down Down Down Return
    check "no name prompt opened" drive_wait 5 drive_window_shows "Save Preset"
    check "the name prompt never became the active window" drive_wait 5 prompt_active
    xdotool key ctrl+a
    xdotool type --delay 30 "$preset_name"
    xdotool key Return
    check "no replace question opened" drive_wait 5 drive_window_shows 'Replace Preset\?'
    drive_pointer_away
    sleep 0.3
    keep_around question
    check "the replace question covers none of the window" covered_by "$(drive_window_titled 'Replace Preset\?')"
    check "the window still showed the question $restore_s s after Escape" comes_back Escape
    keep
    check "the replace question stayed open" drive_window_gone 'Replace Preset\?'
}

step_escape_menu() {
    step "escape-menu${1:+-$1}"
    keep_window_at_rest
    open_preset_menu
    drive_pointer_away
    keep_around menu
    check "the menu covers none of the window" covered_by "$(menu_window)"
    check "the window still showed the menu $restore_s s after Escape" comes_back Escape
    keep
    check "the preset menu stayed open" drive_menu_closed
}

#-----------------------------------------------------------------------------
# A musician who goes to another application just as the name prompt opens
# keeps the keyboard there: the prompt does not take it back, nor stays over
# that application.
other_app_pid=""
other_app_window=""
focus_samples=40

other_app_shows() {
    other_app_window=$(xdotool search --onlyvisible --class "^xlogo\$" 2>/dev/null | head -1 || true)
    [ -n "$other_app_window" ]
}

step_prompt_elsewhere() {
    step prompt-elsewhere
    # Over the app's window, where the step's screenshot shows it.
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$drive_window")"
    xlogo -geometry "200x200+$(( X + 40 ))+$(( Y + 60 ))" >/dev/null 2>&1 &
    other_app_pid=$!
    check "xlogo opened no window" drive_wait 10 other_app_shows
    open_preset_menu
    drive_pointer_away
    # "Default Kit", the saved preset, "Save Preset..."; the other
    # application's window is activated as the prompt opens.
    xdotool key Down Down Down Return
    xdotool windowactivate "$other_app_window"
    check "no name prompt opened" drive_wait 5 drive_window_open "Save Preset"
    local sample kept=0 focused
    for (( sample = 0; sample < focus_samples; sample++ )); do
        sleep 0.05
        focused=$(xdotool getwindowfocus 2>/dev/null || echo none)
        [ "$focused" = "$other_app_window" ] && kept=$(( kept + 1 ))
    done
    keep_around
    echo "e2e: $step_name: the other application had the keyboard in $kept of $focus_samples samples"
    check_later "the name prompt took the keyboard back from another application ($kept of $focus_samples samples with it)" \
        test "$kept" -eq "$focus_samples"
    # The prompt is the app's dialog: off the screen or under the other
    # application's window, and up with the app's window when the musician
    # comes back to it.
    local prompt
    prompt=$(drive_window_named "Save Preset")
    check_later "the name prompt is drawn over another application" drive_wait 2 drive_not_drawn_over "$other_app_window" "$prompt"
    wmctrl -i -a "$drive_window"
    check_later "the name prompt stayed under the app's window when the app came back" drive_wait 5 drive_stacked_above "$prompt" "$drive_window"
    drive_stop "$other_app_pid"
    other_app_pid=""
    # The prompt again, and closed.
    xdotool windowactivate "$(drive_window_titled "Save Preset")" 2>/dev/null || true
    drive_wait 5 prompt_active || true
    xdotool key Escape
    check "the name prompt did not close" drive_wait 5 drive_window_gone "Save Preset"
    drive_pointer_away
    check "the window never came to rest" drive_settle 5
}

# "Find my packs..." opens the system's folder chooser (zenity) as a dialog
# of the app's window: with another application activated over both, the
# app brought back through the task bar brings the chooser up with it;
# hidden again, "Find my packs..." a second time brings the open chooser to
# the front and opens no other.
chooser_title="Choose the folder your Q.Zan drum kits are in"
chooser_window=""
chooser_shows() {
    chooser_window=$(xdotool search --onlyvisible --name "^$chooser_title\$" 2>/dev/null | head -1 || true)
    [ -n "$chooser_window" ]
}
choosers_showing() { xdotool search --onlyvisible --name "^$chooser_title\$" 2>/dev/null | wc -l; }
chooser_gone() { [ "$(choosers_showing)" -eq 0 ]; }
chooser_belongs_to_app() { xprop -id "$chooser_window" WM_TRANSIENT_FOR 2>/dev/null | grep -qi "$(printf '0x%x' "$drive_window")"; }

# The sound menu's last item, on a pad far from xlogo.
find_my_packs() {
    drive_click_art $(pad_centre 15) 3
    check "no sound menu opened" drive_wait 5 drive_menu_open
    sleep 0.3
    xdotool key Up Return
    check "the sound menu did not close" drive_wait 5 drive_menu_closed
}

step_pack_chooser() {
    step pack-chooser
    check "no zenity (scripts/setup.sh installs it)" command -v zenity
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$drive_window")"
    xlogo -geometry "200x200+$(( X + 40 ))+$(( Y + 60 ))" >/dev/null 2>&1 &
    other_app_pid=$!
    check "xlogo opened no window" drive_wait 10 other_app_shows
    xdotool windowactivate --sync "$drive_window" 2>/dev/null || true
    find_my_packs
    check "no folder chooser opened" drive_wait 10 chooser_shows
    check "the chooser is not over the app's window" drive_wait 5 drive_stacked_above "$chooser_window" "$drive_window"
    check_later "the chooser is no dialog of the app's window: $(xprop -id "$chooser_window" WM_TRANSIENT_FOR 2>&1)" drive_wait 5 chooser_belongs_to_app
    xdotool windowactivate "$other_app_window"
    check "xlogo did not come over the chooser" drive_wait 5 drive_stacked_above "$other_app_window" "$chooser_window"
    # Back through the task bar.
    wmctrl -i -a "$drive_window"
    check "the app's window did not come back" drive_wait 5 drive_stacked_above "$drive_window" "$other_app_window"
    check_later "the chooser stayed behind the app's window when the app came back" drive_wait 5 drive_stacked_above "$chooser_window" "$drive_window"
    keep_around back
    # Hidden again; the musician asks for it a second time.
    xdotool windowactivate "$other_app_window"
    check "xlogo did not come over the chooser" drive_wait 5 drive_stacked_above "$other_app_window" "$chooser_window"
    find_my_packs
    check_later "the open chooser stayed hidden after a second Find my packs..." drive_wait 5 drive_stacked_above "$chooser_window" "$other_app_window"
    check_later "Find my packs... a second time opened another chooser" test "$(choosers_showing)" -eq 1
    keep_around again
    # Cancelled: it closes and nothing else happens.
    xdotool windowactivate --sync "$chooser_window" 2>/dev/null || true
    xdotool key Escape
    check "the chooser did not close" drive_wait 5 chooser_gone
    drive_stop "$other_app_pid"
    other_app_pid=""
    drive_pointer_away
    check "the window never came to rest" drive_settle 5
}

step_no_trace() {
    step_escape_replace
    step_escape_menu
}

#-----------------------------------------------------------------------------
step_open
step_audition_pad
step_sound_menu
step_shuffle_kit
step_undo
step_save_preset
step_change_kit
step_load_preset
step_maximise
step_size_menu
step_pack_shelf
step_switch_pack
step_no_trace
step_prompt_elsewhere
step_pack_chooser
step_quit
step_restart_renamed_pack
step_restart_no_pack
step_restart_shuffled_locked
step_first_start_beside_a_download
step_fullscreen_under_icewm
if [ ${#late_failures[@]} -gt 0 ]; then
    printf 'e2e: failed: %s\n' "${late_failures[@]}" >&2
    exit 1
fi
echo "e2e: all steps passed in $(( ($(drive_now) - started) / 1000 )) ms"
