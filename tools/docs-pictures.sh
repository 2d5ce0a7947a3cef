#!/usr/bin/env bash
# Redraws every picture in docs/ from the current code, at full colour:
#   - docs/pack-skins-<pack id>.png: per pack look (and vol8, the pixel
#     skin), the real window at the three sizes and with the shelf, and the
#     skin's element sheets (zvr_skin_render contact <pack id>);
#   - docs/contact-sheet.png: every skin picture of resources/, as drawn by
#     zvr_artgen (resources/ itself is left alone);
#   - docs/standalone-{SMALL,MEDIUM,LARGE}.png, sound-menu.png, shelf.png,
#     pack-switched.png and size-menu.png: the standalone app on the starter
#     kit, driven by tools/standalone/shots.sh.
# Builds what it needs first. Run it from anywhere after changing a look:
#
#     tools/docs-pictures.sh [build folder]      (default: build)
#
# Needs what scripts/setup.sh installs (Xvfb, xdotool, xwd, netpbm, JACK).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
docs="$root/docs"

cmake --build "$build" --target zvr_skin_render zvr_artgen zvr-make-demo-pack ZVR1_Standalone

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

packs=(starter vol1 vol2 vol3 vol4 vol5 vol6 vol7 vol8)
rm -f "$docs/pack-skins.png"

for id in "${packs[@]}"; do
    (cd "$work" && "$build/tools/zvr_skin_render" "sheets-$id" contact "$id" >/dev/null)
    cp "$work/sheets-$id/contact/contact-sheet.png" "$docs/pack-skins-$id.png"
    echo "docs/pack-skins-$id.png"
done

mkdir -p "$work/resources"
(cd "$root" && "$build/tools/artgen/zvr_artgen" "$work/resources" "$docs/contact-sheet.png" >/dev/null)
echo "docs/contact-sheet.png"

"$root/tools/standalone/shots.sh" "$build" "$work/shots" 1 >/dev/null

for size in SMALL MEDIUM LARGE; do
    cp "$work/shots/standalone-$size-pad-a02.png" "$docs/standalone-$size.png"
    echo "docs/standalone-$size.png"
done

for shot in sound-menu shelf pack-switched size-menu; do
    cp "$work/shots/$shot.png" "$docs/$shot.png"
    echo "docs/$shot.png"
done
