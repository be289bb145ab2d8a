#!/usr/bin/env bash
# Builds everything in the given build folder (default: build) and runs every test.
# Extra arguments are passed to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
shift || true
source scripts/compiler-cache.sh
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNV8_UNITY_BUILD=ON "${launcher[@]}" "$@"
cmake --build "$dir" -j"$(nproc)"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
