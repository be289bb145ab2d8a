#!/usr/bin/env bash
# Builds the Windows plug-in and the Windows host suite (scripts/build-windows.sh, same
# arguments) and runs the suite under Wine against the DLL. The Wine prefix lives in the build
# folder and is made on the first run; each test process gets a Windows user of its own there.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-windows}"

scripts/build-windows.sh "$@"

prefix="$(cd "$dir" && pwd)/wineprefix"
trap 'WINEPREFIX="$prefix" wineserver -k > /dev/null 2>&1 || true' EXIT

# No display is needed: the suite opens no window, and Wine runs without one.
ctest --test-dir "$dir" --output-on-failure -j"${NV8_JOBS:-$(nproc)}"
