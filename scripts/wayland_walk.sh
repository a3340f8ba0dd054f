#!/usr/bin/env bash
# The short walks on a Wayland compositor (tests/road/wayland_walk_test.cpp,
# pointer_test.cpp and wayland_dialogs_test.cpp): weston draws on the X
# server this runs on (run it under xvfb-run); its X11 back end gives it a
# pointer that xdotool drives, and the tests run as its Wayland clients.
# First under the kiosk shell, which centres each window on the output where
# the tests find it; then, briefly, under the desktop shell, which stacks
# windows as a desktop does, for the dialogs that must stay above their
# owner. Usage: scripts/wayland_walk.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
scripts="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${DISPLAY:-}" ]; then
  echo "wayland_walk.sh runs on an X server (xvfb-run)." >&2
  exit 2
fi

# The compositor's sockets go into a private folder of this run (weston
# refuses a runtime folder that others may enter); it goes with weston.
runtime_dir="$(mktemp -d)"
chmod 0700 "$runtime_dir"
weston_pid=""
stop_weston() {
  if [ -n "$weston_pid" ]; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
  fi
  weston_pid=""
}
cleanup() {
  stop_weston
  rm -rf "$runtime_dir"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$runtime_dir"

# Starts weston with the shell named (kiosk or desktop) on socket $2.
start_weston() {
  local shell="$1" socket="$2"
  local args=(--backend=x11-backend.so --use-pixman --width=1000 --height=800 --shell="$shell-shell.so"
              --socket="$socket" --idle-time=0 --log="$runtime_dir/weston-$shell.log")
  if [ "$shell" = desktop ]; then
    # No panel: nothing on the output but the background and the windows.
    printf '[shell]\npanel-position=none\nbackground-color=0xff305070\n' >"$runtime_dir/weston.ini"
    args+=(--config="$runtime_dir/weston.ini")
  else
    args+=(--no-config)
  fi
  # Some builds of weston refuse to run as root unless told that it is meant.
  if [ "$(id -u)" -eq 0 ] && weston --help 2>&1 | grep -q -- '--allow-root'; then
    args+=(--allow-root)
  fi
  weston "${args[@]}" &
  weston_pid=$!
  "$scripts/wait_for_socket.sh" weston "$weston_pid" "$runtime_dir/$socket" "$runtime_dir/weston-$shell.log"
}

cd "$build/bin"
rm -rf "$build/test-home/road-wayland" "$build/test-home/road-wayland-desktop"
rc=0
start_weston kiosk tavrel-walk
WAYLAND_DISPLAY=tavrel-walk QT_QPA_PLATFORM=wayland TAVREL_HOME="$build/test-home/road-wayland" \
  ./test_road --gtest_filter='WaylandWalk.*:PointerAfterDialog.*' --gtest_brief=1 || rc=$?
stop_weston

# Without the decorations Qt draws itself, a window that loses the keyboard
# looks the same, and what changes on the output is only what moved.
start_weston desktop tavrel-desktop
WAYLAND_DISPLAY=tavrel-desktop QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1 \
  TAVREL_WAYLAND_SHELL=desktop TAVREL_HOME="$build/test-home/road-wayland-desktop" \
  ./test_road --gtest_filter='WaylandDialogs.*' --gtest_brief=1 || rc=$?
exit "$rc"
