#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given seconds (default 60) on a
# corpus seeded from the shipped files: the level files, stored texts the game writes, the art
# cache of a headless start (when a build of the game is there), command lines, board codes,
# the shop catalogues, time service replies and web replies (fuzz/seeds/). A finding stops
# the run with its input saved under build/fuzz/findings/.
#   scripts/fuzz.sh [SECONDS] [JOBS] [BUILD_JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${2:-1}
out=$PWD/build/fuzz
# What the targets and libFuzzer write on their way (temporary folders, the log of each job)
# goes into one folder of this run, removed at the end whatever happens: the checkout and /tmp
# stay as they were.
# In memory where the system has a folder for it: the store target writes and syncs a file
# per input, ten times slower on a disk.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work
targets=(level_file stored_text settings_db art_cache command_line board_code shop_catalogue
         time_reply web_reply)

CC=clang CXX=clang++ cmake -S fuzz -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" -j "${3:-$(nproc)}" >/dev/null

seed() {  # target, files...
  local dir="$out/corpus/$1"
  shift
  mkdir -p "$dir"
  for f in "$@"; do [ -f "$f" ] && cp -n "$f" "$dir/" || true; done
}
seed level_file data/levels/*.json fuzz/seeds/level_file/*
seed stored_text fuzz/seeds/stored_text/*
seed settings_db fuzz/seeds/settings_db/*
seed command_line fuzz/seeds/command_line/*
seed board_code fuzz/seeds/board_code/*
seed shop_catalogue fuzz/seeds/shop_catalogue/*
seed time_reply fuzz/seeds/time_reply/*
seed web_reply fuzz/seeds/web_reply/*
game=""
for g in build/debug/app/tubesort build/release/app/tubesort; do [ -x "$g" ] && game=$g && break; done
if [ -n "$game" ] && [ -z "$(ls -A "$out/corpus/art_cache" 2>/dev/null)" ]; then
  tmp=$(mktemp -d)
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --frames 5 --data-dir "$tmp" \
    >/dev/null 2>&1 || true
  # The small entries: a full-screen background would only slow every run down.
  seed art_cache $(find "$tmp/cache" -name '*.bin' -size -64k 2>/dev/null | head -20)
  rm -rf "$tmp"
fi
mkdir -p "$out/corpus/art_cache" "$out/findings"

status=0
for t in "${targets[@]}"; do
  echo "fuzz: $t for ${seconds}s"
  dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="$PWD/fuzz/$t.dict")
  # libFuzzer writes one fuzz-N.log per job into the folder it runs in.
  mkdir -p "$work/$t"
  if ! (cd "$work/$t" && "$out/fuzz_$t" "$out/corpus/$t" "${dict[@]}" -max_total_time="$seconds" \
          -timeout=10 -rss_limit_mb=2048 -max_len=65536 -jobs="$jobs" -workers="$jobs" \
          -artifact_prefix="$out/findings/$t-" -print_final_stats=1 >"$out/$t.log" 2>&1); then
    echo "fuzz: $t found a fault; see $out/$t.log and $out/findings/" >&2
    status=1
  fi
  cat "$work/$t"/fuzz-*.log >> "$out/$t.log" 2>/dev/null || true
  grep -h "stat::number_of_executed_units" "$out/$t.log" | awk -v t="$t" \
    '{s+=$2} END {print "fuzz: " t ": " s " executions"}'
  grep -h "^#[0-9]*.*cov: " "$out/$t.log" | tail -1 | sed -E 's/.*(cov: [0-9]+ ft: [0-9]+).*/fuzz: '"$t"': \1/' || true
done
exit $status
