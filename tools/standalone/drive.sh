# shellcheck shell=bash
# Drives the built standalone app under an X server of its own with real
# input events (xdotool) and reads back what its window shows. Sourced by
# tools/standalone/shots.sh and tests/e2e/e2e.sh, and by
# tools/host/ardour-prompt.sh for the display, the window manager and the
# waits; not a program of its own.
#
# Places are art pixels of the editor's 580 x 360 canvas (the constants in
# src/ui/editor/Layout.h). The editor fills the app's window below the app's
# own title bar, inside a one-pixel border: (window width - 2) / 580 window
# pixels per art pixel.
#
# Needs Xvfb, xdotool, xwd, netpbm, openbox (or icewm, or xfwm4 and
# dbus-daemon) and xprop for drive_start_wm,
# and jackd2 for drive_start_jack
# (scripts/setup.sh installs them).

drive_name="${drive_name:-drive}"
drive_build=""
drive_app=""
drive_work=""
drive_xvfb_pid=""
drive_wm_pid=""
drive_wm_name=openbox
drive_bus_pid=""
drive_jack_pid=""
drive_jack_name=""
drive_app_pid=""
drive_app_status=0
drive_watchdog_pid=""
drive_window=""
drive_windows_at_rest=1
drive_frame=""
drive_frame_width=0
drive_frame_height=0
drive_x=0
drive_y=0

# drive_arguments <usage> <fewest> <most> <the script's arguments...>: -h and
# --help print the usage; an unknown option or a wrong count of arguments
# prints it and exits with code 2.
drive_arguments() {
    local usage="usage: $1" fewest="$2" most="$3"
    shift 3
    case "${1:-}" in
        -h|--help) echo "$usage"; exit 0 ;;
        -*) echo "$usage" >&2; exit 2 ;;
    esac
    if [ $# -lt "$fewest" ] || [ $# -gt "$most" ] || [ -z "${1:-}" ]; then
        echo "$usage" >&2
        exit 2
    fi
}

drive_fail() {
    echo "$drive_name: $*" >&2
    exit 1
}

# drive_init <build folder>: the app of that build, and a scratch folder for
# logs and frames.
drive_init() {
    drive_build="$(cd "$1" && pwd)"
    drive_app="$drive_build/ZVR1_artefacts/Release/Standalone/ZVR-1"
    [ -x "$drive_app" ] || drive_fail "no app at $drive_app (build the target ZVR1_Standalone)"
    drive_work="$(mktemp -d)"
}

# Ends the app, the JACK server and the X server (whichever were started)
# and removes the scratch folder. Callers install it as their EXIT trap. A
# process that has already ended (a bus, server or window manager that went
# down with the display) is passed over, and the scratch folder goes whatever
# failed before: nothing here may end the trap early under `set -e`.
drive_cleanup() {
    local - pid
    set +e
    drive_stop_app
    # The JACK server takes up to some seconds to end after a client that
    # was killed rather than closed.
    if [ -n "$drive_jack_pid" ]; then drive_stop "$drive_jack_pid" 10; fi
    for pid in "$drive_wm_pid" "$drive_xvfb_pid" "$drive_watchdog_pid"; do
        if [ -n "$pid" ]; then drive_stop "$pid"; fi
    done
    # Forked away from this shell: ended by its id, not waited for.
    if [ -n "$drive_bus_pid" ]; then kill "$drive_bus_pid" 2>/dev/null; fi
    # The server leaves semaphores and shared memory named after it behind.
    if [ -n "$drive_jack_name" ]; then rm -f /dev/shm/jack_sem.*_"$drive_jack_name"_* /dev/shm/jack_"$drive_jack_name"_*; fi
    drive_bus_pid=""
    drive_jack_name=""
    drive_jack_pid=""
    drive_wm_pid=""
    drive_xvfb_pid=""
    drive_watchdog_pid=""
    if [ -n "$drive_work" ]; then rm -rf "$drive_work"; fi
    drive_work=""
}

# drive_watchdog <seconds>: ends the calling script (through its traps) when
# it runs longer than that.
drive_watchdog() {
    local script=$$
    # The sleep holds none of the caller's outputs: a test runner waits for
    # those to close.
    (
        # shellcheck disable=SC2217
        sleep "$1" </dev/null >/dev/null 2>&1
        echo "$drive_name: still running after $1 s; giving up" >&2
        kill -TERM "$script" 2>/dev/null
    ) &
    drive_watchdog_pid=$!
}

# Microseconds on the wall clock.
drive_now() { echo "${EPOCHREALTIME/./}"; }

# drive_wait <seconds> <command...>: runs the command every 0.1 s until it
# succeeds; fails when the time runs out first.
drive_wait() {
    local deadline=$(( $(drive_now) + ${1%.*} * 1000000 ))
    shift
    until "$@"; do
        [ "$(drive_now)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# An Xvfb on the first free display number (the server picks it itself, so
# parallel runs never race for one); exports DISPLAY.
drive_start_display() {
    local number="$drive_work/display"
    # drive_pointer_away knows its size.
    Xvfb -displayfd 9 -screen 0 2560x1600x24 -nolisten tcp -noreset 9>"$number" >"$drive_work/xvfb.log" 2>&1 &
    drive_xvfb_pid=$!
    drive_wait 20 test -s "$number" || { cat "$drive_work/xvfb.log" >&2; drive_fail "Xvfb did not start"; }
    export DISPLAY=":$(head -1 "$number")"
}

# drive_start_wm [icewm|xfwm4]: a window manager (openbox, or icewm or
# xfwm4 in its place) on that display, as on a musician's desktop: it
# decides focus and stacking, and the app's windows reach the screen only
# once it has taken them. icewm, unlike openbox, gives a window the whole
# screen when asked for fullscreen; it takes the screen over from a manager
# started earlier, which then ends, and takes over the windows already shown.
# xfwm4 runs with its compositor on, as on a musician's desktop, and focuses
# the windows it maps. Returns when it manages the screen (it names its check
# window on the root window).
drive_start_wm() {
    local earlier="$drive_wm_pid"
    drive_wm_name="${1:-openbox}"
    case "$drive_wm_name" in
        icewm) icewm --replace >"$drive_work/icewm.log" 2>&1 & ;;
        xfwm4)
            drive_start_bus
            xfwm4 --replace --compositor=on --sm-client-disable >"$drive_work/xfwm4.log" 2>&1 & ;;
        *) openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$drive_work/openbox.log" 2>&1 & ;;
    esac
    drive_wm_pid=$!
    drive_wait 20 drive_wm_managing || { cat "$drive_work/$drive_wm_name.log" >&2; drive_fail "$drive_wm_name did not start"; }
    [ -z "$earlier" ] || drive_stop "$earlier"
}

# xfwm4 reads its settings through a D-Bus session: one of the script's
# own, with no accessibility bus.
drive_start_bus() {
    [ -z "$drive_bus_pid" ] || return 0
    local bus
    export NO_AT_BRIDGE=1
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || drive_fail "dbus-daemon did not start"
    export DBUS_SESSION_BUS_ADDRESS="${bus%%$'\n'*}"
    drive_bus_pid="${bus##*$'\n'}"
}

drive_wm_managing() {
    local check
    check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
    [[ "$check" == *"window id #"* ]] || return 1
    xprop -id "${check##* }" -notype _NET_WM_NAME 2>/dev/null | grep -qi "$drive_wm_name"
}

# drive_start_jack <server name>: a JACK server on the dummy driver (it
# keeps time like a sound card, without one) under a name of its own, so
# parallel runs never share one; exports JACK_DEFAULT_SERVER for its clients.
drive_start_jack() {
    drive_jack_name="$1"
    export JACK_DEFAULT_SERVER="$1"
    export JACK_NO_AUDIO_RESERVATION=1
    jackd --name "$1" --no-realtime -d dummy -r 44100 -p 1024 >"$drive_work/jackd.log" 2>&1 &
    drive_jack_pid=$!
    jack_wait --server "$1" --wait --timeout 20 >/dev/null 2>&1 \
        || { cat "$drive_work/jackd.log" >&2; drive_fail "jackd did not start"; }
}

# drive_fresh_home <folder>: an empty HOME, and the starter kit in its Music
# folder.
drive_fresh_home() {
    export HOME="$1"
    mkdir -p "$HOME/.config/Q.Zan/ZVR-1"
    "$drive_build/tools/demo-pack/zvr-make-demo-pack" --unless-installed >/dev/null \
        || drive_fail "zvr-make-demo-pack failed"
}

# The app's own settings name the window size it opens at.
drive_set_window_size() {
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n  <VALUE name="windowSize" val="%s"/>\n</PROPERTIES>\n' "$1" \
        >"$HOME/.config/Q.Zan/ZVR-1/Settings.xml"
}

# The standalone wrapper keeps its audio device in ~/.config/ZVR-1.settings:
# this one names the JACK server's ports ("system"), so the app plays through
# the server started by drive_start_jack whatever other devices there are.
drive_use_jack() {
    cat >"$HOME/.config/ZVR-1.settings" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioDeviceRate="44100.0"
                 audioDeviceBufferSize="1024"/>
  </VALUE>
</PROPERTIES>
EOF
}

drive_find_window() {
    drive_window=$(xdotool search --all --onlyvisible --pid "$drive_app_pid" --name "^ZVR-1\$" 2>/dev/null | head -1 || true)
    [ -n "$drive_window" ]
}

# Starts the app and waits for its window and for its first still picture.
drive_start_app() {
    drive_app_log="$drive_work/app-$(date +%s%N).log"
    # A window that opens under the pointer under a window manager may miss
    # the pointer's leaving and keep previewing the pad it opened over.
    drive_pointer_away
    "$drive_app" >"$drive_app_log" 2>&1 &
    drive_app_pid=$!
    drive_window=""
    drive_wait 30 drive_find_window || { cat "$drive_app_log" >&2; drive_fail "the app opened no window"; }
    # Out of the way of every pad and button.
    drive_pointer_away
    drive_settle 10 || drive_fail "the window never came to rest"
    drive_windows_at_rest=$(drive_window_count)
}

drive_stop_app() {
    if [ -n "$drive_app_pid" ]; then drive_stop "$drive_app_pid"; fi
    drive_app_pid=""
}

# drive_stop <pid> [seconds]: asks a process started here to end, and ends
# it when it has not after that long (3 s).
drive_stop() {
    kill "$1" 2>/dev/null || true
    if ! drive_wait "${2:-3}" drive_gone "$1"; then
        echo "$drive_name: $(ps -o comm= -p "$1" 2>/dev/null || echo "process $1") did not end; killed" >&2
        kill -KILL "$1" 2>/dev/null || true
    fi
    wait "$1" 2>/dev/null || true
}

drive_gone() { ! kill -0 "$1" 2>/dev/null; }

# drive_close_window: a click on the close button at the right end of the
# app's own title bar, as a user quits the app.
drive_close_window() {
    drive_query_window_size
    xdotool mousemove --window "$drive_window" $(( drive_window_pixels_wide - 17 )) 13 click 1
}

# drive_app_quits <seconds>: waits for the app to end by itself; its exit
# status becomes drive_app_status.
drive_app_quits() {
    drive_wait "$1" drive_gone "$drive_app_pid" || return 1
    drive_app_status=0
    wait "$drive_app_pid" || drive_app_status=$?
    drive_app_pid=""
}

drive_app_running() {
    kill -0 "$drive_app_pid" 2>/dev/null || { cat "$drive_app_log" >&2; drive_fail "the app has quit"; }
}

# The window's size in window pixels, as last asked of the X server.
drive_window_pixels_wide=0
drive_window_pixels_high=0

drive_query_window_size() {
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$drive_window")"
    drive_window_pixels_wide=$WIDTH
    drive_window_pixels_high=$HEIGHT
}

drive_window_width() {
    drive_query_window_size
    echo "$drive_window_pixels_wide"
}

# drive_art_point <x> <y> <window width> <window height>: drive_x and drive_y
# become the window pixel at an art pixel's top left corner. Plain arithmetic
# in this shell: the checks grab and crop many times a second.
drive_art_point() {
    local per=$(( $3 - 2 ))
    drive_x=$(( 1 + $1 * per / 580 ))
    drive_y=$(( $4 - 1 - (360 - $2) * per / 580 ))
}

# drive_move_to_art <x> <y>: the pointer onto an art pixel.
drive_move_to_art() {
    drive_query_window_size
    drive_art_point "$1" "$2" "$drive_window_pixels_wide" "$drive_window_pixels_high"
    xdotool mousemove --window "$drive_window" "$drive_x" "$drive_y"
}

# drive_click_art <x> <y> [button]
drive_click_art() {
    drive_move_to_art "$1" "$2"
    xdotool click "${3:-1}"
}

# The screen's bottom right corner: a window manager may place the window
# in the top left corner, never over this one.
drive_pointer_away() { xdotool mousemove 2555 1595; }

# Grabs the window into a PPM frame (the file given, else a scratch one) and
# makes it the frame the crop and hash functions read.
drive_grab() {
    drive_frame="${1:-$drive_work/frame.ppm}"
    # Before the window is mapped xwd fails (BadMatch): callers grab again.
    timeout 10 xwd -id "$drive_window" -silent 2>/dev/null | xwdtopnm 2>/dev/null >"$drive_frame" || return 1
    local magic
    { read -r magic; read -r drive_frame_width drive_frame_height; } <"$drive_frame"
    [ "$magic" = P6 ] || return 1
    # xwd leaves out what lies off the screen, and the art places would be
    # wrong in what is left.
    [ "$drive_frame_width $drive_frame_height" = "$drive_window_pixels_wide $drive_window_pixels_high" ] && return 0
    drive_query_window_size
    [ "$drive_frame_width $drive_frame_height" = "$drive_window_pixels_wide $drive_window_pixels_high" ] \
        || drive_fail "the window ($drive_window_pixels_wide x $drive_window_pixels_high) is not wholly on the screen"
}

# drive_crop <x> <y> <w> <h>: that art rectangle of the current frame, as PPM.
drive_crop() {
    local left top
    drive_art_point "$1" "$2" "$drive_frame_width" "$drive_frame_height"
    left=$drive_x
    top=$drive_y
    drive_art_point $(( $1 + $3 )) $(( $2 + $4 )) "$drive_frame_width" "$drive_frame_height"
    pnmcut "$left" "$top" $(( drive_x - left )) $(( drive_y - top )) "$drive_frame"
}

# drive_hash <x> <y> <w> <h>: a digest of what that art rectangle shows.
drive_hash() {
    local sum
    sum=$(drive_crop "$@" | md5sum)
    echo "${sum%% *}"
}

# drive_settle <seconds>: grabs until two frames 0.15 s apart are the same.
drive_settle() {
    local deadline=$(( $(drive_now) + $1 * 1000000 )) last="" this
    while [ "$(drive_now)" -lt "$deadline" ]; do
        drive_app_running
        if drive_grab; then
            this=$(md5sum <"$drive_frame" | cut -c1-32)
            [ "$this" = "$last" ] && return 0
            last="$this"
        fi
        sleep 0.15
    done
    return 1
}

# drive_area_over <window>: drive_area becomes "x y w h", the part of the
# app's window that the other window covers, in window pixels ("" when none).
drive_area=""
drive_area_over() {
    local WIDTH HEIGHT X Y SCREEN WINDOW left top right bottom
    eval "$(xdotool getwindowgeometry --shell "$drive_window")"
    local window_x=$X window_y=$Y window_right=$(( X + WIDTH )) window_bottom=$(( Y + HEIGHT ))
    eval "$(xdotool getwindowgeometry --shell "$1")"
    left=$(( X > window_x ? X : window_x ))
    top=$(( Y > window_y ? Y : window_y ))
    right=$(( X + WIDTH < window_right ? X + WIDTH : window_right ))
    bottom=$(( Y + HEIGHT < window_bottom ? Y + HEIGHT : window_bottom ))
    drive_area=""
    [ "$left" -lt "$right" ] && [ "$top" -lt "$bottom" ] \
        && drive_area="$(( left - window_x )) $(( top - window_y )) $(( right - left )) $(( bottom - top ))"
}

# drive_area_matches <x y w h> <ppm> <levels>: in that area (window pixels),
# the current frame is the given one of the same window: its channels differ
# from it by no more than the levels given on average. A partial repaint
# places text and clip edges a fraction of a pixel differently from the whole
# window's paint at a scale that is not whole, so a few pixels may differ
# without a trace of anything. drive_area_distance becomes the average found.
drive_area_distance=""
drive_area_matches() {
    local x="$1" y="$2" w="$3" h="$4"
    drive_area_distance=$(pamarith -difference <(pnmcut "$x" "$y" "$w" "$h" "$5" | pamdepth 255) \
        <(pnmcut "$x" "$y" "$w" "$h" "$drive_frame" | pamdepth 255) 2>/dev/null \
        | pamsumm -mean -brief 2>/dev/null) || drive_area_distance=""
    [ -n "$drive_area_distance" ] && [ "$(echo "$drive_area_distance <= $6" | bc)" = 1 ]
}

# drive_save <png>: the current frame as a PNG.
drive_save() { pnmtopng <"$drive_frame" >"$1"; }

# drive_shoot <png>: the window as it is now.
drive_shoot() { drive_grab && drive_save "$1"; }

# drive_shoot_around <png>: the window and what opened around it (menus are
# windows of their own).
drive_shoot_around() {
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$drive_window")"
    local left=$(( X > 20 ? X - 20 : 0 )) top=$(( Y > 20 ? Y - 20 : 0 )) root="$drive_work/root.ppm" magic screen_width screen_height
    timeout 10 xwd -root -silent | xwdtopnm 2>/dev/null >"$root"
    { read -r magic; read -r screen_width screen_height; } <"$root"
    local right=$(( left + WIDTH + 260 )) bottom=$(( top + HEIGHT + 200 ))
    right=$(( right < screen_width ? right : screen_width ))
    bottom=$(( bottom < screen_height ? bottom : screen_height ))
    pnmcut "$left" "$top" $(( right - left )) $(( bottom - top )) "$root" | pnmtopng >"$1"
}

# drive_stacked_above <upper> <lower>: the window manager stacks the first window
# over the second (_NET_CLIENT_LIST_STACKING lists them bottom to top).
drive_stacked_above() {
    local order window index=0 upper=-1 lower=-1
    order=$(xprop -root -notype _NET_CLIENT_LIST_STACKING 2>/dev/null) || return 1
    order=${order#*#}
    for window in ${order//,/ }; do
        [ $(( window )) -eq "$1" ] && upper=$index
        [ $(( window )) -eq "$2" ] && lower=$index
        index=$(( index + 1 ))
    done
    [ "$lower" -ge 0 ] && [ "$upper" -gt "$lower" ]
}

# xdotool's search matches windows that meet any one of its conditions
# unless told --all.

# How many windows of the app are showing: a popup menu is one of its own.
drive_window_count() { xdotool search --all --onlyvisible --pid "$drive_app_pid" --name "" 2>/dev/null | wc -l; }

# drive_window_shows <title>: a window of the app with that title is showing
# (an alert box, a prompt).
drive_window_shows() { [ -n "$(drive_window_titled "$1")" ]; }
drive_window_titled() { xdotool search --all --onlyvisible --pid "$drive_app_pid" --name "^$1\$" 2>/dev/null | head -1 || true; }
drive_window_gone() { ! drive_window_shows "$1"; }

# drive_window_open <title>: a window of the app with that title is open,
# on the screen or kept off it (a prompt waits off the screen while the
# musician is in another application); drive_window_named gives its id.
drive_window_open() { [ -n "$(drive_window_named "$1")" ]; }
drive_window_named() { xdotool search --all --pid "$drive_app_pid" --name "^$1\$" 2>/dev/null | head -1 || true; }

# drive_not_drawn_over <upper> <window>: the window is off the screen or the
# window manager stacks it under the first.
drive_not_drawn_over() {
    [ -z "$2" ] && return 0
    xprop -root -notype _NET_CLIENT_LIST_STACKING 2>/dev/null | grep -qi "$(printf '0x%x' "$2")" || return 0
    drive_stacked_above "$1" "$2"
}

# Which window has the keyboard (the window manager decides): for the
# report of a failed step, as keys that went elsewhere look like keys lost.
drive_focus_report() {
    local focused
    focused=$(xdotool getwindowfocus 2>/dev/null || echo none)
    echo "$drive_name: keyboard focus on window $focused \"$(xdotool getwindowname "$focused" 2>/dev/null || true)\"; the app's window is $drive_window" >&2
}

drive_menu_open() { [ "$(drive_window_count)" -gt "$drive_windows_at_rest" ]; }
drive_menu_closed() { [ "$(drive_window_count)" -le "$drive_windows_at_rest" ]; }
