#!/usr/bin/env bash
# Configures once and builds incrementally into build/ (program folder: build/bin).
# Arguments go to the first configure; TAVREL_TARGET names one target to build
# (default: everything, tests included).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TAVREL_BUILD_DIR:-$root/build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
if [ -n "${TAVREL_TARGET:-}" ]; then
  cmake --build "$build" --parallel "$(nproc)" --target "$TAVREL_TARGET"
else
  cmake --build "$build" --parallel "$(nproc)"
fi
