#!/usr/bin/env bash
# Installs what building and testing Quorvel needs on Debian 12, skipping
# what is already there.
set -euo pipefail

packages=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev libxcb1-dev libxkbcommon-dev x11proto-dev
    xvfb xdotool openbox x11-utils x11-xserver-utils xauth x11-apps imagemagick dbus-daemon dbus-bin
    desktop-file-utils librsvg2-bin man-db wmctrl
    python3
    clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
