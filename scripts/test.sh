#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (headless), and walks
# the whole road once more on a real X server.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TAVREL_BUILD_DIR:-$root/build}"
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
rm -rf "$build/test-home"
cd "$build"

# The walk from a folder of music to a printed cover, on X11 under Xvfb:
# window shapes, pointer capture and focus as a real display has them. It
# runs first so that ctest's summary stays the last thing printed.
x11_rc=0
echo "The road on X11 (Xvfb):"
(
  cd "$build/bin"
  export QT_QPA_PLATFORM=xcb TAVREL_HOME="$build/test-home/road-x11"
  xvfb-run -a -s "-screen 0 1280x1024x24" ./test_road --gtest_brief=1
) || x11_rc=$?

export QT_QPA_PLATFORM=offscreen
ctest_rc=0
ctest --output-on-failure --parallel "$(nproc)" --timeout 300 || ctest_rc=$?

if [ "$x11_rc" -ne 0 ]; then
  echo "The road on X11 failed (exit code $x11_rc)." >&2
fi
if [ "$ctest_rc" -ne 0 ]; then
  exit "$ctest_rc"
fi
exit "$x11_rc"
