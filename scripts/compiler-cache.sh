# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the build scripts: every compiler the build runs, the package's
# and a packager's build trees that the tests configure included, goes
# through ccache when it is installed (scripts/deps.sh installs it). The
# cache lives in the user's cache folder, so a fresh clone builds from what
# the last build compiled; paths are taken relative to the checkout, so a
# clone elsewhere, or a second build tree inside it, finds the same entries.
# Every file is still compiled from this checkout's sources: ccache hands
# back an object only for the same source, headers and flags.
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
fi
