#!/usr/bin/env bash
# A 64 KB put to one simulated cartridge, then the same put to four at once
# (--port given four times: one ferry process each), each simulator paced at
# 38400 baud. Goal: four take at most 1.1 times as long as one.
#   bench/ferry_many_ports.sh [BUILD_DIR] [KILOBYTES]   (defaults build, 64)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/${1:-build}
kilobytes=${2:-64}
ninja -C "$build" -j2 ferry cartsim hdrgen >/dev/null
work=$(mktemp -d)
sims=()
trap 'for s in "${sims[@]}"; do kill "$s" 2>/dev/null; wait "$s" 2>/dev/null; done; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
head -c $((kilobytes * 1024)) /dev/urandom > "$work/BIG"
(cd "$work" && "$build/tools/hdrgen/hdrgen" -f BIG >/dev/null)
for i in 1 2 3 4; do
  "$build/tools/cartsim/cartsim" --link "$work/pty$i" --baud 38400 >/dev/null 2>&1 &
  sims+=($!)
done
for i in 1 2 3 4; do for _ in $(seq 100); do [ -e "$work/pty$i" ] && break; sleep 0.05; done; done
ferry=$build/ferrymate/cli/ferry

seconds() { # command... ; prints the seconds it took
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  python3 -c "print(f'{$end - $start:.2f}')"
}
one=$(seconds "$ferry" --port "$work/pty1" put --replace "$work/BIG.vx")
four=$(seconds "$ferry" --port "$work/pty1" --port "$work/pty2" --port "$work/pty3" --port "$work/pty4" \
  put --replace "$work/BIG.vx")
python3 -c "
one, four = $one, $four
print(f'put of {$kilobytes} KB: one port {one:.2f} s, four ports {four:.2f} s, ratio {four / one:.3f} (goal: at most 1.1)')"
