#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests) and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
TAVREL_TARGET=tavrel "$root/scripts/build.sh"
exec "${TAVREL_BUILD_DIR:-$root/build}/bin/tavrel" "$@"
