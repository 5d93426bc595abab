#!/usr/bin/env bash
# Configures and builds the tree. Usage: scripts/build.sh [build-dir] [ninja targets...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
shift || true

"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$build" -G Ninja ${TAMBRIX_CMAKE_ARGS:-}
cmake --build "$build" ${TAMBRIX_JOBS:+-j "$TAMBRIX_JOBS"} ${@:+--target "$@"}
