#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
#   fuzz.sh [SECONDS] [TARGET...]      (default 60 seconds, every target)
#
# Each target goes on from its kept corpus, fuzz/corpus/<target>, and its
# hand-made seeds, fuzz/seeds/<target>. After the run the new inputs are
# merged into the kept corpus, which is then minimised (libFuzzer's -merge),
# so committing fuzz/corpus lets the next run start where this one ended.
# Every run appends one line to fuzz/ledger.tsv: date, target, CPU seconds,
# executions and findings, so the total time spent on each target is known
# (`fuzz/ledger.sh` adds it up per target).
# Crashes land in fuzz-artifacts/. FUZZ_JOBS=N runs N targets at once.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
seconds=${1:-60}
shift || true
jobs=${FUZZ_JOBS:-1}

if [ "${FUZZ_SKIP_BUILD:-0}" != 1 ]; then
  BUILD_TARGET=fuzzers CC=clang CXX=clang++ bash scripts/build.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPF_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(find build-fuzz/fuzz -maxdepth 1 -type f -executable -printf '%f\n' | sort)
fi
mkdir -p fuzz-artifacts fuzz/corpus
[ -f fuzz/ledger.tsv ] || printf 'date\ttarget\tcpu_seconds\texecutions\tfindings\n' >fuzz/ledger.tsv

# Runs one target, minimises its corpus and books the run in the ledger.
run_one() {
  local t=$1 corpus="fuzz/corpus/$1" fresh seeds=() log="fuzz-artifacts/$1.log"
  mkdir -p "$corpus"
  fresh=$(mktemp -d)
  [ -d "fuzz/seeds/$t" ] && seeds=("fuzz/seeds/$t")
  echo "fuzz.sh: $t for ${seconds}s"
  local findings=0 timing="fuzz-artifacts/$t.time" timer=()
  # CPU seconds (user + system) are booked where /usr/bin/time can tell them;
  # otherwise the wall-clock budget is.
  [ -x /usr/bin/time ] && timer=(/usr/bin/time -f '%U %S' -o "$timing")
  rm -f "$timing"
  if ! "${timer[@]}" "build-fuzz/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="fuzz-artifacts/$t-" "$fresh" "$corpus" "${seeds[@]}" 2>"$log"; then
    findings=1
    echo "fuzz.sh: $t found a failure; see $log" >&2
  fi
  local runs cpu=$seconds
  [ -s "$timing" ] && cpu=$(awk 'END { printf "%d", $1 + $2 }' "$timing")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  # Minimise: keep only inputs that add coverage, old corpus and new finds together.
  local merged
  merged=$(mktemp -d)
  if "build-fuzz/fuzz/$t" -merge=1 "$merged" "$corpus" "$fresh" >"fuzz-artifacts/$t.merge.log" 2>&1; then
    rm -rf "$corpus" && mv "$merged" "$corpus"
  else
    rm -rf "$merged"
  fi
  rm -rf "$fresh"
  printf '%s\t%s\t%s\t%s\t%s\n' "$(date -u +%F)" "$t" "$cpu" "${runs:-0}" "$findings" >>fuzz/ledger.tsv
  return "$findings"
}

status=0
pids=()
for t in "${targets[@]}"; do
  run_one "$t" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do
  wait "$p" || status=1
done
exit "$status"
