#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAMBRIX_BUILD_DIR:-$here/build}"

"$here/scripts/build.sh" "$build"

# Window tests need a display; everything else runs without one.
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if command -v Xvfb >/dev/null 2>&1; then
  display=":$(( 90 + RANDOM % 400 ))"
  Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY="$display"
  sleep 0.5
fi

# The lock-free rings and the threads that race on purpose once more under
# ThreadSanitizer, in a build of their own; after the display is up, so that
# the play test's window runs too.
"$here/scripts/tsan.sh" "${TAMBRIX_TSAN_BUILD_DIR:-$build-tsan}"

# The loading of outside files (damaged samples, names and archives, and the
# seeded mutation of every reader), and the controls deleted in their own
# callbacks, under AddressSanitizer and UBSan; after the display is up, so
# that the window cases run too.
"$here/scripts/asan.sh" "${TAMBRIX_ASAN_BUILD_DIR:-$build-asan}"

cd "$build"
ctest --output-on-failure -j "$(nproc)" ${TAMBRIX_CTEST_ARGS:-}
