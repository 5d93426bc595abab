#!/usr/bin/env bash
# Installs the dependencies, builds the standalone program and starts it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TAMBRIX_BUILD_DIR:-$here/build}"

"$here/scripts/build.sh" "$build" Tambrix_Standalone
exec "$build/targets/Tambrix_artefacts/$(grep -m1 '^CMAKE_BUILD_TYPE:' "$build/CMakeCache.txt" | cut -d= -f2)/Standalone/Tambrix" "$@"
