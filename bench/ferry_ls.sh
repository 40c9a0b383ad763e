#!/usr/bin/env bash
# `ferry ls` from process start to exit against the unpaced simulator (a
# pseudo-terminal) holding 40 entries: connect, "stty -echo", the greeting,
# "ls -l /rom0", "df", the table. Goal: under 50 ms.
#   bench/ferry_ls.sh [BUILD_DIR] [RUNS]   (defaults build, 50)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/${1:-build}
runs=${2:-50}
ninja -C "$build" -j2 ferry cartsim hdrgen >/dev/null
work=$(mktemp -d)
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/seed"
for i in $(seq -w 1 40); do
  head -c $((10#$i * 97)) /dev/urandom > "$work/seed/FILE$i"
  (cd "$work/seed" && "$build/tools/hdrgen/hdrgen" -f "FILE$i" >/dev/null && rm "FILE$i")
done
"$build/tools/cartsim/cartsim" --link "$work/pty" --seed-rom0 "$work/seed" >/dev/null 2>&1 &
sim=$!
for _ in $(seq 100); do [ -e "$work/pty" ] && break; sleep 0.05; done
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
hyperfine -N --warmup 5 --runs "$runs" --export-json "$work/ls.json" \
  "$build/ferrymate/cli/ferry --port $work/pty ls" >/dev/null
python3 - "$work/ls.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"][0]
print(f"ferry ls: mean {r['mean']*1000:.1f} ms, median {r['median']*1000:.1f} ms, "
      f"min {r['min']*1000:.1f} ms, max {r['max']*1000:.1f} ms over {len(r['times'])} runs (goal < 50 ms)")
PY
