#!/usr/bin/env bash
# Builds the tests with ThreadSanitizer (Debug, no benchmarks, own build folder build-tsan) and
# runs the tests in which the MIDI input thread meets the message thread (object transfer,
# transfer inbox, incoming MIDI, the engine-level transfer, the receive and write dialogs) and in
# which other threads send through the MIDI output queue. Any report fails.
# Only the test files holding them are compiled; NV8_TSAN_TESTS (a ctest regex) picks other
# tests and then every test file is compiled. Extra arguments are passed to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-tsan
jobs="${NV8_JOBS:-$(nproc)}"

tests="^(ObjectTransfer|TransferInbox|IncomingMidiThreads|IncomingTransfer|PortChangeThreads|InputSuppression|Instrument\.|MidiOutputQueue|AudioThreadAllocation|ReceiveDialog|WriteDialog)"
files="midi/ObjectTransferTest.cpp;model/FIFO_ClassTest.cpp;plugin/IncomingMidiTest.cpp;plugin/IncomingTransferTest.cpp"
files+=";midi/PortChangeThreadsTest.cpp;plugin/InputSuppressionTest.cpp;midi/EmulatedInstrumentTest.cpp"
files+=";midi/MidiOutputQueueTest.cpp;arrangements/RecTrnTest.cpp;arrangements/WriteSndTest.cpp"

if [ -n "${NV8_TSAN_TESTS:-}" ]; then
    tests="$NV8_TSAN_TESTS"
    files=""
fi

source scripts/compiler-cache.sh

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DNV8_SANITIZE=thread -DNV8_BUILD_BENCHMARKS=OFF -DNV8_UNITY_BUILD=ON \
    -DNV8_TEST_FILES="$files" "${launcher[@]}" "$@"
cmake --build "$dir" -j"$jobs" --target nv8tests nv8realtimetests

export TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$jobs" -R "$tests"
