#!/usr/bin/env bash
# Times bench_print_cover (one cover printed to the PDF printer, as a whole
# process) side by side with cdlabelgen + ps2pdf making a jewel-case PDF with
# the same 20 tracks, in the same run, and prints the ratio and the peak
# memory of each. Needs the Debian packages cdlabelgen and ghostscript.
#
#   bench/print_cover.sh [build-bench] [runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
runs="${2:-20}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

items=""
for i in $(seq 1 20); do items+="$i. Track number $i%"; done

ours() { env -C "$build/bin" TAVREL_HOME="$work/home" ./bench_print_cover; }
engine() { env -C "$build/bin" TAVREL_HOME="$work/home" TAVREL_BENCH_ENGINE_ONLY=1 ./bench_print_cover; }
theirs() {
  cdlabelgen -c "Songs for a Long Drive" -s "(c) 2026 The Band" -i "${items%\%}" -o "$work/cover.ps" >/dev/null 2>&1
  ps2pdf "$work/cover.ps" "$work/cover.pdf"
}

# One run of each first: caches warm, and both must work.
ours; theirs
[ -s "$work/cover.pdf" ] || { echo "cdlabelgen/ps2pdf made no PDF"; exit 1; }

time_runs() {
  local start end
  start=$(date +%s%N)
  for _ in $(seq 1 "$runs"); do "$1"; done
  end=$(date +%s%N)
  echo $(( (end - start) / runs / 1000 ))
}
peak_kb() { /usr/bin/time -f %M bash -c "$(declare -f "$1"); $(declare -p build work items); $1" 2>&1 >/dev/null | tail -1; }

ours_us=$(time_runs ours)
engine_us=$(time_runs engine)
theirs_us=$(time_runs theirs)
echo "print step, one cover to PDF: ${ours_us} us per run, peak $(peak_kb ours) KiB"
echo "report engine's job alone:    ${engine_us} us per run"
echo "cdlabelgen + ps2pdf:          ${theirs_us} us per run, peak $(peak_kb theirs) KiB"
awk -v a="$ours_us" -v e="$engine_us" -v b="$theirs_us" \
  'BEGIN { printf "ratio: %.3f (aim: at most 0.15); the engine alone: %.3f\n", a / b, e / b }'
