#!/usr/bin/env bash
# Installs everything the project needs to build, test and run on Debian 12.
# Packages already installed are skipped; apt is only asked when one is missing.
set -euo pipefail

packages=(
    # tool chain
    g++ cmake ninja-build ccache pkg-config git clang-format
    # JUCE 7.0.5 modules and what they link against
    juce-modules-source lv2-dev
    # lv2_validate needs sord_validate
    sordi
    libasound2-dev libfreetype-dev libx11-dev libxext-dev libxinerama-dev
    libxrandr-dev libxcursor-dev libgl-dev
    libflac-dev libvorbis-dev libogg-dev libpng-dev libjpeg-dev zlib1g-dev
    # tests and benchmarks
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    # a display for GUI tests and the standalone app; driving the app and
    # keeping screenshots of it (tools/standalone)
    xvfb xauth xdotool x11-apps x11-utils netpbm bc
    # a window manager, so the end-to-end suite meets focus and stacking as
    # they are on a desktop, and a tool that asks it to maximise a window
    openbox wmctrl
    # a second window manager for the display tests: icewm gives a window the
    # whole screen when asked for fullscreen, whatever its size hints say
    # (openbox ignores such requests)
    icewm
    # a third window manager, with a compositor, for the come-back counts of
    # tools/standalone/comeback.sh (it reads its settings over D-Bus)
    xfwm4 dbus
    # the system's folder chooser that the framework runs, as on a musician's
    # desktop: the display tests check that it stays with the app's window
    zenity
    # the standalone app plays through JACK in the end-to-end suite (tests/e2e):
    # the server with its dummy driver, and the headers JUCE's JACK support needs
    jackd2 libjack-jackd2-dev
    # the default monospaced face of popup menus; the open faces that stand in
    # for the skins' macOS fonts (cmake/SkinFonts.cmake embeds them)
    fonts-dejavu-core fonts-league-spartan fonts-bebas-neue fonts-lato
    fonts-roboto-unhinted fonts-quicksand
    # a small Japanese face: the tests draw kana, which no face above has, to
    # see letters a look's face lacks drawn in a face of the machine
    fonts-motoya-l-cedar
    # libsndfile through Python: a test checks that it reads the sample
    # formats the loader plays as the loader does
    python3-soundfile python3-numpy
    # libsndfile for C: the decode benchmark times it on the same files as
    # the loader (linked into the benchmark program only)
    libsndfile1-dev
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: all ${#packages[@]} packages present"
    exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
