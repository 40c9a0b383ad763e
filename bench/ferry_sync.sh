#!/usr/bin/env bash
# `ferry sync` of a folder of 40 entries that the simulator's area already
# holds as they are: from process start to exit, and what went over the
# line (from --log): the listings read and the files sent.
# Goal: under 100 ms, one listing, nothing sent.
#   bench/ferry_sync.sh [BUILD_DIR] [RUNS]   (defaults build, 10)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/${1:-build}
runs=${2:-10}
ninja -C "$build" -j2 ferry cartsim >/dev/null
work=$(mktemp -d)
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
mkdir "$work/game"
for i in $(seq -w 1 40); do
  head -c $((500 + 10#$i * 37)) /dev/urandom > "$work/data$i"
  (cd "$work" && "$build/tools/hdrgen/hdrgen" -f "data$i" >/dev/null 2>&1 || true)
  [ -f "$work/data$i.vx" ] && mv "$work/data$i.vx" "$work/game/"
done
"$build/tools/cartsim/cartsim" --link "$work/pty" >/dev/null 2>&1 &
sim=$!
for _ in $(seq 100); do [ -e "$work/pty" ] && break; sleep 0.05; done
ferry="$build/ferrymate/cli/ferry --port $work/pty"
$ferry --quiet sync "$work/game"
echo "entries: $(ls "$work/game" | wc -l)"
total=0
for run in $(seq "$runs"); do
  start=$(date +%s%N)
  $ferry --log "$work/sync.log" sync "$work/game" >"$work/out"
  end=$(date +%s%N)
  total=$((total + end - start))
done
echo "ferry sync, nothing to send: $((total / runs / 1000000)) ms a run on average over $runs runs (goal: under 100 ms)"
echo "last run: $(tail -1 "$work/out")"
echo "listings read: $(grep -c '^ls -l' "$work/sync.log"), files sent: $(grep -c '^put ' "$work/sync.log" || true)"
