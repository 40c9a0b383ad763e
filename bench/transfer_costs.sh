#!/usr/bin/env bash
# What a transfer costs the PC (CPU seconds and wake-ups per block) for
# ferry's put, get, os-upgrade and os-backup, the window's receive, and
# lrzsz's sx and rx beside them on the same paced simulator; then goodput of
# put and get at 38400, 57600 and 115200 baud. See transfer_costs.py for the
# goals. About a quarter of an hour. Needs lrzsz (sx, rx) and python3.
#   bench/transfer_costs.sh [BUILD_DIR] [KILOBYTES]   (defaults build, 64)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/${1:-build}
ninja -C "$build" -j2 ferry cartsim hdrgen window_receive_bench >/dev/null
exec python3 "$top/bench/transfer_costs.py" "$build" "${2:-64}"
