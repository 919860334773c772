#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs the whole suite headless; then
# the tier a packager runs (ctest -L unit) once more as a desktop unlike
# ours would run it: another font (URW's C059, a wide serif with no Chinese
# or Japanese letters) and another style (Windows), which it must not mind.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
# the package and packager builds the tests run compile through it too
source scripts/compiler-cache.sh
scripts/build.sh
build=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
# three at a time on two cores: most tests wait on a desktop, a race or a
# sound much of the time
ctest --test-dir "$build" --output-on-failure -j3 "$@"

if (($# == 0)); then
    mkdir -p "$build/other-desktop"
    cat >"$build/other-desktop/fonts.conf" <<FONTS
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/opentype/urw-base35</dir>
  <cachedir>$PWD/$build/other-desktop/cache</cachedir>
  <alias><family>sans-serif</family><prefer><family>C059</family></prefer></alias>
  <alias><family>serif</family><prefer><family>C059</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>Nimbus Mono PS</family></prefer></alias>
</fontconfig>
FONTS
    echo "== the unit tier with another font and style"
    FONTCONFIG_FILE=$PWD/$build/other-desktop/fonts.conf QT_STYLE_OVERRIDE=Windows \
        ctest --test-dir "$build" --output-on-failure -j2 -L unit
fi
