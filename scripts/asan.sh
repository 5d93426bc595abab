#!/usr/bin/env bash
# Builds the tests of outside-file loading (damaged samples, file names and
# archives, and the seeded mutation of every sample reader) with
# AddressSanitizer and UBSan in a build directory of their own, and runs them,
# stopping at the first report. Usage: scripts/asan.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build-asan}"

# Test executables that read outside data; add further ones here.
tests=(test_foundation test_foundation_files test_plugin_loading test_sampler_kit test_sampler_samples)
# The factory installer over folders with names that are not UTF-8, and
# layout files at the bounds of int placed and painted.
tests+=(test_plugin test_gui)
# The toolkit's controls whose cases delete a widget in its own callback or
# mid-gesture (toggles, catchers, editors, drop targets, sliders, long
# presses, preset choosers, lists, meters).
tests+=(test_gui_buttons test_gui_popups test_gui_labels test_gui_input test_gui_touch test_gui_sliders
        test_gui_presets test_gui_lists test_gui_meters)
# The product preset button deleted while its menu is open.
tests+=(test_editor_toolbar_presets)
# Views that die while an action they asked for is posted, and buttons that
# die in the middle of a press or inside their own click.
tests+=(test_editor_toolbar_posted)
tests+=(test_editor_toolbar_lifetime)
# The transport gone in the middle of a swing drag, and the settings menu's
# chooser outliving its button.
tests+=(test_editor_toolbar_transport)
# The brushes area deleted while its slice popup is open or attaching.
tests+=(test_editor_toolbar_brushes)
# Drum pads and the kit panels (desktop and tablet) deleted in the middle
# of a press.
tests+=(test_editor_toolbar_kit test_editor_toolbar_tablet)
# The step circles and lanes rebuilt or deleted mid-gesture, and step edits
# posted for beats that are gone when they run.
tests+=(test_editor_pattern)

# The sound editor rebuilt for another pad in the middle of a drag or with
# its close posted, and the tablet panels.
tests+=(test_editor_sound test_editor_sound_tablet)

# The editor deleted with its popup, banner or posted work pending, a
# global rebuild in the middle of a gesture, the tablet kit-and-master holder
# deleted under a finger; the seeded mutation of the layout and colour files
# the desktop and the tablet editors read.
tests+=(test_editor test_editor_tablet)

cmake -S "$here" -B "$build" -G Ninja -DTAMBRIX_SANITIZE=address -DTAMBRIX_BUILD_BENCH=OFF ${TAMBRIX_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" ${TAMBRIX_JOBS:+-j "$TAMBRIX_JOBS"} --target "${tests[@]}"

# An allocation over 256 MB counts as a fault: no header may make a reader ask
# for that much. Leaks are left to the other runs (JUCE's singletons).
export ASAN_OPTIONS="halt_on_error=1 abort_on_error=1 detect_leaks=0 max_allocation_size_mb=256 allocator_may_return_null=0 ${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1 ${UBSAN_OPTIONS:-}"
for t in "${tests[@]}"; do
  "$build/tests/$t" --gtest_brief=1
done
