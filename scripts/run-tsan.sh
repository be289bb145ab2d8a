#!/usr/bin/env bash
# Builds the tests with ThreadSanitizer (Debug, no benchmarks, own build folder build-tsan) and
# runs the tests in which the MIDI input thread meets the message thread (object transfer,
# transfer inbox, incoming MIDI and the engine-level transfer). Any report fails.
# Extra arguments are passed to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-tsan
jobs="${NV8_JOBS:-$(nproc)}"

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNV8_SANITIZE=thread -DNV8_BUILD_BENCHMARKS=OFF "$@"
cmake --build "$dir" -j"$jobs" --target nv8tests

export TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
xvfb-run -a ctest --test-dir "$dir" --output-on-failure -j"$jobs" -R "${NV8_TSAN_TESTS:-^(ObjectTransfer|TransferInbox|IncomingMidiThreads|IncomingTransfer|PortChangeThreads|InputSuppression|Instrument\.)}"
