#!/usr/bin/env bash
# Printing through a real CUPS scheduler (the CupsRun tests): a private cupsd
# whose configuration, spool, logs and socket live in a temporary folder, with
# three queues, the first the scheduler's default:
#   tavrel-cups     takes jobs: cups-pdf when this runs as root (its back end
#                   needs root), else a queue that writes each job to a file
#                   in the temporary folder
#   tavrel-refuses  does not accept jobs ("paper jam")
#   tavrel-stopped  accepts jobs and holds them
# The machine's own scheduler and its configuration are not touched. The
# scheduler is stopped on any exit. Skips itself where cupsd is not installed.
# Given a command, it runs that after the CUPS tests with the scheduler as the
# host's print system (CUPS_SERVER), so that its default queue is the host's
# default printer there. The exit status is the command's when that fails,
# else the CUPS tests'; without cupsd the command runs all the same.
# Usage: scripts/cups_run.sh BUILD_DIR [COMMAND [ARGUMENT...]]
set -euo pipefail
build="$(cd "$1" && pwd)"
shift
cupsd="$(command -v cupsd || true)"
[ -n "$cupsd" ] || cupsd=/usr/sbin/cupsd
if [ ! -x "$cupsd" ]; then
  echo "Skipped the printing through a private CUPS scheduler: cupsd is not installed (packages cups, cups-client)."
  if [ "$#" -gt 0 ]; then
    exec "$@"
  fi
  exit 0
fi

run="$(mktemp -d)"
chmod 755 "$run"   # the scheduler's filters run as another user when root starts it
cupsd_pid=""
cleanup() {
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
  fi
  rm -rf "$run"
}
trap cleanup EXIT

conf="$run/conf"
mkdir -p "$conf/ppd" "$conf/ssl" "$run/spool/tmp" "$run/cache" "$run/state" "$run/log" "$run/out"
chmod 1777 "$run/out"
socket="$run/cups.sock"

if [ "$(id -u)" -eq 0 ]; then
  user=lp group=lp system_group=root
else
  user="$(id -un)" group="$(id -gn)" system_group="$(id -gn)"
fi

cat > "$conf/cups-files.conf" <<EOF
ServerRoot $conf
RequestRoot $run/spool
TempDir $run/spool/tmp
CacheDir $run/cache
StateDir $run/state
AccessLog $run/log/access_log
ErrorLog $run/log/error_log
PageLog $run/log/page_log
Printcap $run/printcap
User $user
Group $group
SystemGroup $system_group
FileDevice Yes
Sandboxing Relaxed
EOF

cat > "$conf/cupsd.conf" <<EOF
Listen $socket
LogLevel info
Browsing No
WebInterface No
DefaultShared No
MaxJobs 0
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

# The queue that takes jobs, and where its jobs end up. The cups-pdf back end
# reads its settings only from /etc/cups/cups-pdf.conf: the scheduler runs in
# a mount namespace of its own in which the run's settings lie over that file,
# so the back end writes into the temporary folder and the machine's file
# stays as it is. Where no such namespace can be made, the file queue serves.
cupsd_cmd=("$cupsd" -f -c "$conf/cupsd.conf" -s "$conf/cups-files.conf")
kind="file"
device="file://$run/out/job.pdf"
# A PDF printer's description, so that the scheduler lays the job on the
# paper as for a printer (a queue without one passes the job on untouched).
if [ -f /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd ]; then
  cp /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd "$conf/ppd/tavrel-cups.ppd"
fi
if [ "$(id -u)" -eq 0 ] && [ -x /usr/lib/cups/backend/cups-pdf ] && [ -f /etc/cups/cups-pdf.conf ] \
   && [ -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ] \
   && unshare --mount --propagation private mount --bind /dev/null /etc/cups/cups-pdf.conf 2>/dev/null; then
  kind="cups-pdf"
  device="cups-pdf:/"
  cp /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd "$conf/ppd/tavrel-cups.ppd"
  # Each job becomes a file whose name begins with its job number.
  cat > "$conf/cups-pdf.conf" <<EOF
Out $run/out
AnonDirName $run/out
Spool $run/spool/cups-pdf
Label 1
Log $run/log
EOF
  cupsd_cmd=(unshare --mount --propagation private sh -c
             'mount --bind "$1" /etc/cups/cups-pdf.conf && shift && exec "$@"' sh "$conf/cups-pdf.conf"
             "${cupsd_cmd[@]}")
fi

cat > "$conf/printers.conf" <<EOF
<DefaultPrinter tavrel-cups>
Info Test queue
DeviceURI $device
State Idle
Accepting Yes
Shared No
</DefaultPrinter>
<Printer tavrel-refuses>
Info Test queue that refuses jobs
DeviceURI file:///dev/null
State Idle
StateMessage paper jam
Accepting No
Shared No
</Printer>
<Printer tavrel-stopped>
Info Test queue that holds jobs
DeviceURI file:///dev/null
State Stopped
Accepting Yes
Shared No
</Printer>
EOF

"${cupsd_cmd[@]}" &
cupsd_pid=$!
"$(dirname "$0")/wait_for_socket.sh" cupsd "$cupsd_pid" "$socket" "$run/log/error_log"
export CUPS_SERVER="$socket"
if ! lpstat -d >/dev/null 2>&1; then
  echo "The private cupsd does not answer:" >&2
  cat "$run/log/error_log" >&2 || true
  exit 1
fi

echo "Printing through a private cupsd (queue tavrel-cups: $kind):"
rc=0
(
  export QT_QPA_PLATFORM=offscreen TAVREL_CUPS_QUEUE=tavrel-cups TAVREL_CUPS_OUTPUT="$run/out"
  export TAVREL_CUPS_REFUSING=tavrel-refuses TAVREL_CUPS_STOPPED=tavrel-stopped
  cd "$build/bin"
  tests_rc=0
  TAVREL_HOME="$run/home/print" ./test_steps_print --gtest_filter='CupsRun*' --gtest_brief=1 || tests_rc=$?
  TAVREL_HOME="$run/home/system" ./test_runtime_win32_system --gtest_filter='Advapi32.DefaultPrinter*' \
    --gtest_brief=1 || tests_rc=$?
  exit "$tests_rc"
) || rc=$?
if [ "$rc" -ne 0 ]; then
  echo "The scheduler's log:" >&2
  tail -n 40 "$run/log/error_log" >&2 || true
fi

command_rc=0
if [ "$#" -gt 0 ]; then
  echo "With the private cupsd's queue tavrel-cups as the host's default printer: $*"
  "$@" || command_rc=$?
fi
if [ "$rc" -ne 0 ] && [ "$#" -gt 0 ]; then
  # After the command's output, so that it is not lost above it.
  echo "The printing through a private CUPS scheduler failed (exit code $rc)." >&2
fi
if [ "$command_rc" -ne 0 ]; then
  exit "$command_rc"
fi
exit "$rc"
