#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the game needs to build and run; with --test,
# also what the test suite needs (a virtual X server, a Wayland compositor and
# Qt's Wayland plugin, a sound server, input and screenshot tools, desktop-file
# validators, lintian for the Debian package, a screen reader that speaks
# through speech-dispatcher's dummy output, the desktop's settings portal
# with GNOME's settings behind it, a font with Chinese and Japanese
# letters for the game in those languages, and a font unlike the desktop's
# for the packager's tier). Installs only what is missing.
set -euo pipefail

# libxcb1-dev: the game gives X11 window managers one hint with it; a build
# without it leaves the hint out. ccache: a rebuild, or a build in a fresh
# clone, compiles only what changed (scripts/compiler-cache.sh). gettext and
# po4a: the translations of the desktop entry, metainfo and manual page
packages=(cmake make g++ pkg-config qt6-base-dev qt6-svg-dev libcanberra-dev libcanberra-pulse
          qt6-qpa-plugins qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
          libgl-dev libxcb1-dev fonts-dejavu-core ccache gettext po4a)
if [[ "${1:-}" == "--test" ]]; then
    packages+=(libx11-dev libxtst-dev xvfb xdotool imagemagick pulseaudio pulseaudio-utils
               pipewire pipewire-bin pipewire-pulse wireplumber
               desktop-file-utils appstream dpkg-dev lintian python3
               python3-pyatspi at-spi2-core dbus-daemon dbus-bin openbox x11-utils
               weston qt6-wayland orca speech-dispatcher fonts-noto-cjk qt6ct fonts-urw-base35
               xdg-desktop-portal xdg-desktop-portal-gtk dconf-gsettings-backend dconf-service
               gsettings-desktop-schemas libglib2.0-bin)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
