#!/usr/bin/env bash
# Builds the Windows plug-in and the Windows host suite (scripts/build-windows.sh, same
# arguments) and runs the suite under Wine against the DLL. The Wine prefix lives in the build
# folder and is made on the first run; each test process gets a Windows user of its own there.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-windows}"

scripts/build-windows.sh "$@"

# The DLL must export VSTPluginMain and need nothing beyond Windows' own DLLs (no MinGW
# runtime, thread, zlib, PNG or JPEG DLLs).
dll="$(cd "$dir" && pwd)/NV8SE_artefacts/Release/VST/NV8 SE Vendra.dll"
[ -f "$dll" ] || dll="$(find "$dir/NV8SE_artefacts" -name '*.dll' | head -n 1)"
headers="$(x86_64-w64-mingw32-objdump -p "$dll")"
imports="$(awk '/DLL Name:/ { print $3 }' <<< "$headers")"

if ! grep -q '^[[:space:]]*\[ *[0-9]*\] VSTPluginMain$' <<< "$headers"; then
    echo "test-windows: $dll does not export VSTPluginMain" >&2
    exit 1
fi

if grep -Eiq '^lib|zlib|pthread|png|jpeg|stdc|gcc' <<< "$imports"; then
    echo "test-windows: $dll needs non-system DLLs:" $(grep -Ei '^lib|zlib|pthread|png|jpeg|stdc|gcc' <<< "$imports") >&2
    exit 1
fi

echo "Windows DLL: exports VSTPluginMain, imports only" $imports

prefix="$(cd "$dir" && pwd)/wineprefix"
trap 'WINEPREFIX="$prefix" wineserver -k > /dev/null 2>&1 || true' EXIT

# No display is needed: the suite opens no window, and Wine runs without one.
ctest --test-dir "$dir" --output-on-failure -j"${NV8_JOBS:-$(nproc)}"
