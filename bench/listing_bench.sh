#!/usr/bin/env bash
# Times reading a PC folder of 10,000 entries into a listing and each of the
# three sort orders on it (goals: reading under 100 ms, each sort under 10 ms).
#   bench/listing_bench.sh [BUILD_DIR]      (default build-listing)
# The folder was just written, so its entries are in the page cache: these are warm reads.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-listing}
ninja -C "$top/$build" -j2 listing_bench >/dev/null
bench="$top/$build/bench/listing_bench"
# Names are compared in the user's locale; without one, C.UTF-8 is used.
"$bench"
