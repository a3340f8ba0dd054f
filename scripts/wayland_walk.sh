#!/usr/bin/env bash
# The short walk on a Wayland compositor (tests/road/wayland_walk_test.cpp):
# weston draws on the X server this runs on (run it under xvfb-run); its X11
# back end gives it a pointer that xdotool drives, and the test runs as its
# Wayland client. Usage: scripts/wayland_walk.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
if [ -z "${DISPLAY:-}" ]; then
  echo "wayland_walk.sh runs on an X server (xvfb-run)." >&2
  exit 2
fi

# The compositor's sockets go into a private folder of this run (weston
# refuses a runtime folder that others may enter); it goes with weston.
runtime_dir="$(mktemp -d)"
chmod 0700 "$runtime_dir"
weston_pid=""
cleanup() {
  if [ -n "$weston_pid" ]; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
  fi
  rm -rf "$runtime_dir"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$runtime_dir"

# The kiosk shell centres each window on the output, where the test finds it.
socket=tavrel-walk
weston_args=(--backend=x11-backend.so --use-pixman --width=1000 --height=800 --shell=kiosk-shell.so
             --socket="$socket" --idle-time=0 --no-config --log="$runtime_dir/weston.log")
# Some builds of weston refuse to run as root unless told that it is meant.
if [ "$(id -u)" -eq 0 ] && weston --help 2>&1 | grep -q -- '--allow-root'; then
  weston_args+=(--allow-root)
fi
weston "${weston_args[@]}" &
weston_pid=$!
"$(dirname "$0")/wait_for_socket.sh" weston "$weston_pid" "$runtime_dir/$socket" "$runtime_dir/weston.log"

cd "$build/bin"
rm -rf "$build/test-home/road-wayland"
WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland TAVREL_HOME="$build/test-home/road-wayland" \
  ./test_road --gtest_filter='WaylandWalk.*' --gtest_brief=1
