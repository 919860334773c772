#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the README's test command on another Debian release as a newcomer
# there would: in a fresh root of that release made here with debootstrap,
# holding a clone of this tree (tracked files as they are now, uncommitted
# changes included), where scripts/test.sh installs what it needs and runs the
# whole suite. The release is the first argument, as debootstrap names it
# (trixie for Debian 13, testing for the next one); any other command can
# follow it instead of the suite:
#   bash scripts/debian-root.sh trixie bash scripts/play.sh
#
# Needs root (debootstrap, chroot, mounts). The root runs in mount and process
# namespaces of its own: its mounts, and every process started in it, end
# with it on every exit path, and the root itself is removed as this script
# exits, whether the suite passed, failed or was stopped.
#
# To bring results out, name a host folder in CANTRELLO_ROOT_OUT: it is made
# if missing and mounted read-write (no devices, no set-uid) at /out in the
# root, the one host folder the command can write to. The mount belongs to
# the root's own namespace and ends with it, so removing the root never
# reaches into the folder. A release's reference pictures come out so:
#   sudo CANTRELLO_ROOT_OUT=$PWD/tests/look/reference \
#       bash scripts/debian-root.sh trixie bash tools/refresh-pictures.sh --copy-to /out
#
# What is downloaded and compiled is kept for the next root of the release,
# in CANTRELLO_ROOT_CACHE (by default /var/cache/cantrello-debian-<release>): the
# packages debootstrap fetches, the packages apt fetches in the root, and
# ccache's cache. Every package is still unpacked and installed, and every
# install step of the project's scripts still runs, in each fresh root; only
# the downloads and the compiler's repeated work are saved.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
if (($# == 0)) || [[ "$1" == -* ]]; then
    echo "usage: bash scripts/debian-root.sh RELEASE [command ...]  (RELEASE: trixie, testing, ...)" >&2
    exit 2
fi
suite=$1
shift
if [[ ! "$suite" =~ ^[a-z][a-z0-9-]*$ ]]; then
    echo "scripts/debian-root.sh: \"$suite\" is not a release name as debootstrap takes it" >&2
    exit 2
fi
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
(($# > 0)) || set -- bash scripts/test.sh

if [[ $(id -u) -ne 0 ]]; then
    echo "scripts/debian-root.sh makes a Debian root and must run as root (sudo)" >&2
    exit 1
fi
for tool in debootstrap unshare git; do
    if ! command -v "$tool" >/dev/null; then
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
            debootstrap util-linux git
        break
    fi
done

out=
if [[ -n "${CANTRELLO_ROOT_OUT:-}" ]]; then
    out=$(realpath -m -- "$CANTRELLO_ROOT_OUT")
    if [[ "$out" == / ]]; then
        echo "CANTRELLO_ROOT_OUT names the whole file system" >&2
        exit 1
    fi
    mkdir -p -- "$out"
fi

cache=$(realpath -m -- "${CANTRELLO_ROOT_CACHE:-/var/cache/cantrello-debian-$suite}")
mkdir -p -- "$cache/debootstrap" "$cache/apt" "$cache/ccache"

root=$(mktemp -d "${TMPDIR:-/var/tmp}/cantrello-debian-$suite.XXXXXX")
# --one-file-system: should a mount have outlived its namespace after all,
# what it shows is left alone, and a host folder still mounted in the root
# (the results at /out, a cache) keeps the whole root in place
trap 'if findmnt -rn -o TARGET | grep -q -F "$root/"; then
          echo "a host folder is still mounted in $root: it is left" >&2
      else rm -rf --one-file-system "$root" "$root.log"; fi' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "Debian $suite root in $root"
debootstrap --variant=minbase --include=ca-certificates,git --cache-dir="$cache/debootstrap" \
    "$suite" "$root" "$mirror" \
    >"$root.log" 2>&1 || { cat "$root.log" >&2; exit 1; }

# a clone, as a newcomer makes one, then the tracked files as they are now
# over it, uncommitted changes included; the source is only read. Run through
# sudo, root reads a checkout that a user owns.
git=(git -c safe.directory='*')
"${git[@]}" clone -q --no-hardlinks --upload-pack="git -c safe.directory='*' upload-pack" \
    "$source" "$root/src"
"${git[@]}" ls-files -z | tar --null --ignore-failed-read -T - -c | tar -C "$root/src" -x
"${git[@]}" diff-index -z --name-only --diff-filter=D HEAD | (cd "$root/src" && xargs -0 -r rm -f --)
cp /etc/resolv.conf "$root/etc/resolv.conf"
# A mirror that serves a dated copy of a release whose index expires (testing
# and unstable sign theirs for a week) would otherwise refuse every apt-get
# update in the root; the index's signature is still checked.
if [[ -n "${CANTRELLO_ROOT_DATED_MIRROR:-}" ]]; then
    echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99dated-mirror"
fi
mkdir -p "$root/out" "$root/var/cache/apt/archives" "$root/root/.cache/ccache"

# PID 1 of the new process namespace is the shell below: when it ends, the
# kernel ends everything still running in there, and the mounts go with the
# mount namespace
unshare --mount --propagation private --pid --fork --kill-child \
    bash -euo pipefail -c '
        root=$1 out=$2 cache=$3; shift 3
        if [[ -n "$out" ]]; then
            mount --bind "$out" "$root/out"
            mount -o remount,bind,nodev,nosuid "$root/out"
        fi
        mount --bind "$cache/apt" "$root/var/cache/apt/archives"
        # apt fetches as its own user, into partial/
        mkdir -p "$root/var/cache/apt/archives/partial"
        chroot "$root" chown _apt:root /var/cache/apt/archives/partial
        mount --bind "$cache/ccache" "$root/root/.cache/ccache"
        mount -t proc proc "$root/proc"
        mount -t sysfs sysfs "$root/sys"
        mount --rbind /dev "$root/dev"
        mount -t tmpfs tmpfs "$root/tmp"
        mount -t tmpfs tmpfs "$root/run"
        mount -t tmpfs tmpfs "$root/dev/shm"
        exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
            LANG=C.UTF-8 CI="${CI:-}" TERM="${TERM:-dumb}" \
            bash -c "cd /src && exec \"\$@\"" bash "$@"
    ' bash "$root" "$out" "$cache" "$@"
