#!/usr/bin/env bash
# Sending and receiving through ferrymate/operations against cartsim: a
# 256 KB entry each way at 38400 baud (goodput against the line's limit) and
# twenty 1 KB plain files each way unpaced (time per file).
#   bench/operations_transfer.sh [BUILD_DIR] [KILOBYTES] [FILES]   (defaults build, 256, 20)
# The paced part takes about 70 s each way.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
ninja -C "$top/$build" -j2 operations_transfer_bench hdrgen >/dev/null
exec "$top/$build/bench/operations_transfer_bench" "$top/$build/tools/hdrgen/hdrgen" "${2:-256}" "${3:-20}"
