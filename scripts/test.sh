#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (headless).
#   scripts/test.sh             the plain suite, built into build/
#   scripts/test.sh --sanitize  the same suite built with AddressSanitizer and
#                               UndefinedBehaviorSanitizer, into build-sanitize/
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode="${1:-plain}"
"$root/scripts/deps.sh"
if [ "$mode" = "--sanitize" ]; then
  export TAVREL_BUILD_DIR="${TAVREL_BUILD_DIR:-$root/build-sanitize}"
  # Qt keeps some allocations for the whole run: leaks are not reported; any
  # other finding fails its test.
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:${ASAN_OPTIONS:-}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
  "$root/scripts/build.sh" -DTAVREL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g"
else
  "$root/scripts/build.sh"
fi
build="${TAVREL_BUILD_DIR:-$root/build}"
rm -rf "$build/test-home"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
