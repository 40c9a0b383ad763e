#!/usr/bin/env bash
# Configures and builds one build tree.
#   build.sh DIR [cmake options...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
cmake -S "$top" -B "$top/$dir" -G Ninja "$@" >/dev/null
# BUILD_TARGET limits the build to one target (scripts/fuzz.sh builds "fuzzers").
cmake --build "$top/$dir" ${BUILD_TARGET:+--target "$BUILD_TARGET"}
