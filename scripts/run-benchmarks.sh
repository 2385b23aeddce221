#!/usr/bin/env bash
# Runs every benchmark of the release build and prints their figures. The idle benchmarks need
# a display: without one, the benchmarks run on a virtual one (Xvfb, large enough for the
# 2160 x 3840 window of the idle benchmark) for as long as they take.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${TUBESORT_BENCH_NESTED:-}" ] &&
  command -v xvfb-run >/dev/null; then
  exec env TUBESORT_BENCH_NESTED=1 xvfb-run -a -s "-screen 0 3840x3840x24" "$0" "$@"
fi
for b in build/release/bench/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true
done
# The browser's benchmarks, against the built site and the floor program beside it.
echo "== browser (bench/web/run.mjs)"
bash scripts/test-web.sh --install-only
node bench/web/run.mjs
