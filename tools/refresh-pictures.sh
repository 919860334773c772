#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the window's reference pictures anew, after a change to the look that
# is meant: builds test_pictures into build/ (or $BUILD_DIR), runs it at pixel
# ratios 1, 1.5 and 2 with CANTRELLO_REFRESH_PICTURES=1, which rewrites only
# the pictures whose pixels changed (and removes those no state names), and
# compresses what it wrote, losslessly, with optipng. Review the change with
# git diff --stat tests/look/reference/ and look at the pictures before committing.
#
# The pictures are those of the Qt release it builds with, in
# tests/look/reference/qt<major>.<minor>/. With --copy-to DIR it then puts that
# folder into DIR as well, in place of what DIR held of that release; that
# brings a release's pictures out of the root scripts/debian-root.sh makes:
#
#   sudo CANTRELLO_ROOT_OUT=$PWD/tests/look/reference \
#       bash scripts/debian-root.sh trixie bash tools/refresh-pictures.sh --copy-to /out
set -euo pipefail
cd "$(dirname "$0")/.."
copy_to=
if [[ "${1:-}" == "--copy-to" && -n "${2:-}" ]]; then
    copy_to=$2
elif (($# > 0)); then
    echo "usage: bash tools/refresh-pictures.sh [--copy-to DIR]" >&2
    exit 2
fi

scripts/deps.sh
# beyond the game's own packages: X11's client library and its XTEST
# extension, which configuring the tests needs, and the PNG optimiser
missing=()
for p in libx11-dev libxtst-dev optipng; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} > 0)); then
    sudo=()
    [[ $(id -u) -ne 0 ]] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build" --target test_pictures -j"$(nproc)"

stamp=$(mktemp)
trap 'rm -f "$stamp"' EXIT
CANTRELLO_REFRESH_PICTURES=1 ctest --test-dir "$build" -R '^test_pictures_' --output-on-failure
written=$(find tests/look/reference -name '*.png' -newer "$stamp")
if [[ -n "$written" ]]; then
    # shellcheck disable=SC2086 # one file a line, no blanks in the names
    optipng -quiet -o2 -strip all $written
fi
echo "Pictures written: $(wc -w <<<"$written")"

if [[ -n "$copy_to" ]]; then
    release=qt$(pkg-config --modversion Qt6Core | cut -d. -f1,2)
    mkdir -p "$copy_to"
    rm -rf "${copy_to:?}/$release"
    cp -r "tests/look/reference/$release" "$copy_to/"
    # owned as the folder it went into, should that be a user's checkout
    chown -R --reference="$copy_to" "$copy_to/$release"
    echo "Copied tests/look/reference/$release to $copy_to/"
fi
