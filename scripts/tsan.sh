#!/usr/bin/env bash
# Builds the concurrency tests with ThreadSanitizer in a build directory of
# their own and runs them. Usage: scripts/tsan.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build-tsan}"

# Test executables whose threads race on purpose; add further ones here.
tests=(test_sampler_rings test_foundation_pooljobs test_instrument_concurrency test_sampler_streams)
# The toolbar's play button in the editor window while the processor renders
# on a thread of its own (skipped without a display).
tests+=(test_editor_play)
# A groove written end to end in the editor window while a host renders on
# a thread of its own (skipped without a display).
tests+=(test_editor_groove)
# A groove written by touch in the tablet editor window while the processor
# renders on a thread of its own (skipped without a display).
tests+=(test_editor_tablet_play)
# The drum pads' drops, decoded on the pool and installed on the message
# thread, and the sliders' typed entry.
tests+=(test_editor_toolbar_kit test_gui_sliders)

cmake -S "$here" -B "$build" -G Ninja -DTAMBRIX_SANITIZE=thread -DTAMBRIX_BUILD_BENCH=OFF ${TAMBRIX_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" ${TAMBRIX_JOBS:+-j "$TAMBRIX_JOBS"} --target "${tests[@]}"
for t in "${tests[@]}"; do
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$here/scripts/tsan.supp ${TSAN_OPTIONS:-}" "$build/tests/$t" --gtest_brief=1
done
