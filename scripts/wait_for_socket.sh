#!/usr/bin/env bash
# Waits up to ten seconds for a server started in the background to open its
# socket; fails, with the server's log, if the server ends first or the
# socket does not come.
# Usage: scripts/wait_for_socket.sh NAME PID SOCKET LOG
set -euo pipefail
name="$1" pid="$2" socket="$3" log="$4"
for _ in $(seq 1 100); do
  [ -S "$socket" ] && exit 0
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "$name did not start:" >&2
    cat "$log" >&2 || true
    exit 1
  fi
  sleep 0.1
done
echo "$name opened no socket within ten seconds." >&2
exit 1
