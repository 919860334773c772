#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package in a build tree of its own, configured for
# Debian's folders (the prefix /usr, the game in /usr/games, its cues in
# /usr/share/cantrello); builds only what the package holds and runs CPack.
# Two runs on one commit, in any two build folders, give the same bytes: the
# package's time stamps are SOURCE_DATE_EPOCH (by default the last commit's;
# see packaging/CPackProject.cmake).
#
# Before it packs, it builds the fast tests and runs them (ctest -L unit: no
# display, sound server or network), as a Debian build does, which needs Qt
# Test and X11's headers; DEB_BUILD_OPTIONS=nocheck leaves the tests out, and
# with them those two. The package is the same either way.
#
# Usage: packaging/build-deb.sh [build folder] [output folder]
#        (defaults: build-deb/ and build-deb/package/ in the source folder)
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source/build-deb}
out=${2:-$build/package}
check=ON
case " ${DEB_BUILD_OPTIONS:-} " in
*" nocheck "*) check=OFF ;;
esac

# Qt's resource compiler stamps every picture it embeds with a time: the
# file's, or SOURCE_DATE_EPOCH when set. The game never reads the stamps, so
# they are pinned to a constant, which also keeps a tree built at an earlier
# commit in step with a fresh one.
(
    unset SOURCE_DATE_EPOCH
    export QT_RCC_SOURCE_DATE_OVERRIDE=1
    cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_INSTALL_PREFIX=/usr -DCANTRELLO_INSTALL_GAMEDIR=games \
        -DBUILD_TESTING=$check -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
    # what the install rules take; installing then builds nothing else
    cmake --build "$build" --target cantrello_installables -j"$(nproc)"
    if [ "$check" = ON ]; then
        cmake --build "$build" --target cantrello_unit_tests -j"$(nproc)"
        ctest --test-dir "$build" -L unit --output-on-failure -j"$(nproc)"
    fi
)
cpack --config "$build/CPackConfig.cmake" -B "$out"
