#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Nothing is fetched when they are
# all installed already.
#
# No curl development package is named: the build does without curl (JUCE_USE_CURL=0), and
# juce-modules-source brings the one it depends on.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

packages=(
    build-essential cmake ninja-build pkg-config ccache python3
    juce-modules-source fst-dev
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev libxinerama-dev
    libxcursor-dev libxext-dev libxtst-dev libgl-dev libpng-dev libjpeg-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth fonts-liberation fontconfig
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f '${Status}' "$package" 2> /dev/null | grep -q ' installed$' || missing+=("$package")
done

[ "${#missing[@]}" -eq 0 ] && exit 0

apt-get update
apt-get install -y --no-install-recommends "${packages[@]}"
