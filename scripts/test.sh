#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (headless).
#   scripts/test.sh             the plain suite, built into build/, and before
#                               it the whole road once more on a real X server
#                               and a short walk on a Wayland compositor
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
cd "$build"

# The walk from a folder of music to a printed cover, on X11 under Xvfb:
# window shapes, pointer capture and focus as a real display has them. It
# runs before ctest so that ctest's summary stays the last thing printed.
x11_rc=0
if [ "$mode" != "--sanitize" ]; then
  echo "The road on X11 (Xvfb):"
  (
    cd "$build/bin"
    export QT_QPA_PLATFORM=xcb TAVREL_HOME="$build/test-home/road-x11"
    xvfb-run -a -s "-screen 0 1280x1024x24" ./test_road --gtest_brief=1
  ) || x11_rc=$?
fi

# A short walk on Wayland: weston inside Xvfb, the pointer driven by xdotool.
wayland_rc=0
if [ "$mode" != "--sanitize" ]; then
  echo "The walk on Wayland (weston in Xvfb):"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$root/scripts/wayland_walk.sh" "$build" || wayland_rc=$?
fi

export QT_QPA_PLATFORM=offscreen
ctest_rc=0
ctest --output-on-failure --parallel "$(nproc)" --timeout 300 || ctest_rc=$?

if [ "$x11_rc" -ne 0 ]; then
  echo "The road on X11 failed (exit code $x11_rc)." >&2
fi
if [ "$wayland_rc" -ne 0 ]; then
  echo "The walk on Wayland failed (exit code $wayland_rc)." >&2
fi
if [ "$ctest_rc" -ne 0 ]; then
  exit "$ctest_rc"
fi
if [ "$x11_rc" -ne 0 ]; then
  exit "$x11_rc"
fi
exit "$wayland_rc"
