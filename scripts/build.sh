#!/usr/bin/env bash
# Configures and builds one build tree.
#   build.sh DIR [cmake options...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
# ccache, when installed, keeps rebuilds short; paths are hashed relative to
# the checkout so that other checkouts of the kit share its cache.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$top" -B "$top/$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
# BUILD_TARGET limits the build to the targets it names, blank-separated
# (scripts/run.sh builds its three programs, scripts/fuzz.sh "fuzzers").
targets=()
read -r -a targets <<<"${BUILD_TARGET:-}"
cmake --build "$top/$dir" ${targets[@]+--target "${targets[@]}"}
