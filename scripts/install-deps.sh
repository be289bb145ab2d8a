#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends \
    build-essential cmake ninja-build pkg-config ccache python3 \
    juce-modules-source fst-dev \
    libasound2-dev libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev libxinerama-dev \
    libxcursor-dev libxext-dev libxtst-dev libgl-dev libpng-dev libjpeg-dev zlib1g-dev libcurl4-openssl-dev \
    libgtest-dev libgmock-dev libbenchmark-dev \
    xvfb xauth fonts-liberation fontconfig
