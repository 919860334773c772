#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer (leak checking
# on) into build-asan/ and runs the whole suite there, end-to-end tests included.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --test
BUILD_DIR=build-asan BUILD_TYPE=Debug scripts/build.sh -DCANTRELLO_SANITIZE=ON
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0
ctest --test-dir build-asan --output-on-failure -j2 "$@"
