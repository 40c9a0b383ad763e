#!/usr/bin/env bash
# `ferry put` and `ferry get` of a 256 KB entry against the simulator paced
# at 38400 baud (10 bits per byte), from process start to exit: goodput as a
# share of the line's limit, 128/132 of 3840 B/s (XMODEM's block framing).
# Goal: at least 0.95. About 75 s each way.
#   bench/ferry_transfer.sh [BUILD_DIR] [KILOBYTES]   (defaults build, 256)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/${1:-build}
kilobytes=${2:-256}
ninja -C "$build" -j2 ferry cartsim hdrgen >/dev/null
work=$(mktemp -d)
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null; rm -rf "$work"' EXIT
head -c $((kilobytes * 1024)) /dev/urandom > "$work/BIG"
(cd "$work" && "$build/tools/hdrgen/hdrgen" -f BIG >/dev/null)
"$build/tools/cartsim/cartsim" --link "$work/pty" --baud 38400 >/dev/null 2>&1 &
sim=$!
for _ in $(seq 100); do [ -e "$work/pty" ] && break; sleep 0.05; done
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
ferry="$build/ferrymate/cli/ferry --port $work/pty"
bytes=$(stat -c %s "$work/BIG.vx")

measure() { # label, command...
  local start end
  start=$(date +%s.%N)
  "${@:2}" >/dev/null
  end=$(date +%s.%N)
  python3 -c "
b, s = $bytes, $end - $start
limit = 3840 * 128 / 132
print(f'$1: {b} bytes in {s:.2f} s, {b / s:.0f} B/s, {b / s / limit:.3f} of the line limit ({limit:.0f} B/s; goal >= 0.95)')"
}
measure "ferry put" $ferry put "$work/BIG.vx"
mkdir "$work/back"
measure "ferry get" $ferry get BIG -o "$work/back"
cmp <(head -c "$bytes" "$work/back/BIG.vx") "$work/BIG.vx" && echo "received entry matches the sent one"
