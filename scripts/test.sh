#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (headless).
#   scripts/test.sh             the plain suite, built into build/, with a
#                               private CUPS scheduler's queue as the host's
#                               default printer; before it the whole road once
#                               more on a real X server and a short walk on a
#                               Wayland compositor, then held keys on X11 with
#                               every core busy
#   scripts/test.sh --sanitize  the same suite built with AddressSanitizer and
#                               UndefinedBehaviorSanitizer, into build-sanitize/,
#                               with no host printer; the printing through the
#                               private scheduler before it
# Each stage's time is printed at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode="${1:-plain}"
stage_times=()
stage_start=$SECONDS
# Notes the time since the last stage ended as the time of stage "$1".
stage_done() {
  stage_times+=("$(printf '  %-44s %5d s' "$1" $((SECONDS - stage_start)))")
  stage_start=$SECONDS
}
"$root/scripts/deps.sh"
stage_done "Packages"
if [ "$mode" = "--sanitize" ]; then
  export TAVREL_BUILD_DIR="${TAVREL_BUILD_DIR:-$root/build-sanitize}"
  # Qt keeps some allocations for the whole run: leaks are not reported; any
  # other finding fails its test.
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:${ASAN_OPTIONS:-}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
  # Line tables only (-g1): a finding's stack still names files and lines,
  # and the build takes a fifth less time than with full debug information.
  "$root/scripts/build.sh" -DTAVREL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1"
else
  # Line tables only here too: a test's stack still names files and lines.
  "$root/scripts/build.sh" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
fi
stage_done "Build"
build="${TAVREL_BUILD_DIR:-$root/build}"
# No test sees the machine's printers: the CUPS scheduler the run may reach is
# one that does not exist, or the private one of scripts/cups_run.sh.
export CUPS_SERVER=/nonexistent/tavrel-no-cups.sock
rm -rf "$build/test-home"
cd "$build"

# The walk from a folder of music to a printed cover, on X11 under Xvfb:
# window shapes, pointer capture and focus as a real display has them. It
# runs before ctest so that ctest's summary stays the last thing printed.
# The key taps run with the held keys below, in a process of their own: run
# in one process with them, the pointer test that follows a session of the
# Return taps gets no pointer motion from the server (not yet understood).
x11_rc=0
if [ "$mode" != "--sanitize" ]; then
  echo "The road on X11 (Xvfb):"
  (
    cd "$build/bin"
    export QT_QPA_PLATFORM=xcb TAVREL_HOME="$build/test-home/road-x11"
    xvfb-run -a -s "-screen 0 1280x1024x24" ./test_road --gtest_filter='-KeyTaps.*' --gtest_brief=1
    # The report's cell editor with the X11 primary selection, which the
    # offscreen platform has not.
    xvfb-run -a -s "-screen 0 1280x1024x24" ./test_runtime_report --gtest_filter='Editor.*' --gtest_brief=1
  ) || x11_rc=$?
  stage_done "The road on X11"
fi

# A short walk on Wayland: weston inside Xvfb, the pointer driven by xdotool.
wayland_rc=0
if [ "$mode" != "--sanitize" ]; then
  echo "The walk on Wayland (weston in Xvfb):"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$root/scripts/wayland_walk.sh" "$build" || wayland_rc=$?
  stage_done "The walk on Wayland"
fi

# A held Return or Space on buttons that open dialogs, with the X server's
# own auto-repeat, on a busy machine (the test keeps every core busy while
# it holds the keys): one dialog for one hold, not answered by the key. Five
# holds of each of the eight kinds: a key whose repeats reach the program as
# presses fails most holds of its kind. Then single taps of Return and
# Escape around dialogs, idle and busy: each acts once.
held_rc=0
if [ "$mode" != "--sanitize" ]; then
  echo "Held keys and key taps on X11 (Xvfb, every core busy):"
  (
    cd "$build/bin"
    export QT_QPA_PLATFORM=xcb TAVREL_HOME="$build/test-home/held-keys" TAVREL_HELD_KEYS=5
    xvfb-run -a -s "-screen 0 1280x1024x24" ./test_road --gtest_filter='HeldKeys.*:KeyTaps.*' --gtest_brief=1
  ) || held_rc=$?
  stage_done "Held keys and key taps on X11"
fi

export QT_QPA_PLATFORM=offscreen

# File permissions do not bind root: run as root, the tests that depend on
# them (attributes, read-only files and folders, saving into a read-only
# folder) pass whatever the program does with permissions. So a root run
# also runs those tests as an unprivileged user ("nobody"), from a copy of
# the program folder it may read and with a test home it may write.
# Each line: a test executable and the tests of it to run. Each pattern must
# match a test: a renamed test fails the run instead of dropping out of it.
permission_tests=(
  "test_runtime_win32_system Kernel32.Attributes*:Shell32.ShellExecuteHandsOverDocumentsAndAddressesOnly"
  "test_runtime_os DirListTest.*:FullDisk.TheWriterKeepsPermissionsAndLinksAndRefusesFolders"
  "test_services Fileprop.AttributesAreReadBitByBitAndFailureIsReported:Fileprop.SearchListsFilesDepthFirstWithoutFollowingLinks"
  "test_tools FileManagerTest.ExpandingAddsSubfoldersOnceAndSkipsLoops:FileManagerTest.AFolderThatCannotBeListedIsReported:FileManagerTest.Links*"
  "test_steps_input FileList.AFailedSaveLeavesTheOldFileWholeAndNoPartialFile"
  "test_app *Homepage*"
)
unprivileged_rc=0
if [ "$mode" != "--sanitize" ]; then
  for entry in "${permission_tests[@]}"; do
    exe="${entry%% *}"
    IFS=: read -ra patterns <<< "${entry#* }"
    for pattern in "${patterns[@]}"; do
      listed="$("$build/bin/$exe" --gtest_list_tests --gtest_filter="$pattern")" || listed=""
      if ! grep -q '^  ' <<< "$listed"; then
        echo "No test of $exe matches \"$pattern\" (a permission test renamed?)." >&2
        unprivileged_rc=1
      fi
    done
  done
fi
if [ "$mode" != "--sanitize" ] && [ "$(id -u)" -eq 0 ]; then
  echo "Tests that depend on file permissions, as the unprivileged user nobody:"
  stage="$(mktemp -d)"
  trap 'rm -rf "$stage"' EXIT # on any exit
  chmod 755 "$stage"
  mkdir "$stage/bin" "$stage/home"
  for f in "$build/bin"/*; do
    case "$(basename "$f")" in test_*|bench_*) ;; *) cp -a "$f" "$stage/bin/" ;; esac
  done
  for entry in "${permission_tests[@]}"; do
    cp -a "$build/bin/${entry%% *}" "$stage/bin/"
  done
  chmod -R a+rX "$stage/bin"
  chown nobody "$stage/home"
  for entry in "${permission_tests[@]}"; do
    exe="${entry%% *}"
    (
      cd "$stage/bin"
      setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env \
        env QT_QPA_PLATFORM=offscreen HOME="$stage/home" TMPDIR="$stage/home" CUPS_SERVER="$CUPS_SERVER" \
        TAVREL_HOME="$stage/home/$exe" "./$exe" --gtest_filter="${entry#* }" --gtest_brief=1
    ) || unprivileged_rc=$?
  done
  rm -rf "$stage"
  stage_done "Permission tests as nobody"
fi

# The suite under CTest, each test in a process and a runtime home of its own.
# The plain run has a private CUPS scheduler (scripts/cups_run.sh) whose
# queue is the host's default printer, and runs the printing through it first;
# the sanitizer run has no host printer, and runs that printing on its own
# first, so that libcups's side runs under the sanitizers too. Between them
# the suite holds with and without a host printer. The plain run leaves out
# test_road's tests: they ran on a real X server above.
ctest_rc=0
cups_rc=0
if [ "$mode" != "--sanitize" ]; then
  "$root/scripts/cups_run.sh" "$build" \
    ctest --output-on-failure --parallel "$(nproc)" --timeout 300 --label-exclude '^test_road$' || ctest_rc=$?
  stage_done "Printing through CUPS, then CTest"
else
  "$root/scripts/cups_run.sh" "$build" || cups_rc=$?
  stage_done "Printing through CUPS"
  ctest --output-on-failure --parallel "$(nproc)" --timeout 300 || ctest_rc=$?
  stage_done "CTest"
fi

echo "Time per stage:"
printf '%s\n' "${stage_times[@]}"

if [ "$x11_rc" -ne 0 ]; then
  echo "The road on X11 failed (exit code $x11_rc)." >&2
fi
if [ "$wayland_rc" -ne 0 ]; then
  echo "The walk on Wayland failed (exit code $wayland_rc)." >&2
fi
if [ "$held_rc" -ne 0 ]; then
  echo "The held keys or key taps on X11 failed (exit code $held_rc)." >&2
fi
if [ "$unprivileged_rc" -ne 0 ]; then
  echo "The permission tests as an unprivileged user failed (exit code $unprivileged_rc)." >&2
fi
if [ "$cups_rc" -ne 0 ]; then
  echo "The printing through a private CUPS scheduler failed (exit code $cups_rc)." >&2
fi
if [ "$ctest_rc" -ne 0 ]; then
  exit "$ctest_rc"
fi
if [ "$x11_rc" -ne 0 ]; then
  exit "$x11_rc"
fi
if [ "$wayland_rc" -ne 0 ]; then
  exit "$wayland_rc"
fi
if [ "$held_rc" -ne 0 ]; then
  exit "$held_rc"
fi
if [ "$cups_rc" -ne 0 ]; then
  exit "$cups_rc"
fi
exit "$unprivileged_rc"
