#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs the whole suite headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
# the package and packager builds the tests run compile through it too
source scripts/compiler-cache.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# three at a time on two cores: most tests wait on a desktop, a race or a
# sound much of the time
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j3 "$@"
