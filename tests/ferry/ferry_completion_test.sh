#!/usr/bin/env bash
# ferry's bash completion against the built ferry and a simulator: commands,
# a command's options, and cartridge names from the area's listing (cached).
#   ferry_completion_test.sh COMPLETION_SCRIPT FERRY CARTSIM
set -euo pipefail
script=$(realpath "$1") ferry=$(realpath "$2") cartsim=$(realpath "$3")
work=$(mktemp -d)
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache PATH=$(dirname "$ferry"):$PATH
unset FERRY_PORT
"$cartsim" --link "$work/pty" >/dev/null 2>&1 &
sim=$!
for _ in $(seq 100); do [ -e "$work/pty" ] && break; sleep 0.05; done
printf 'not an entry' >"$work/data.bin"
(cd "$work" && ferry --port "$work/pty" --quiet put data.bin --name GAME && ferry --port "$work/pty" --quiet put data.bin --name GALAXY)
# shellcheck source=/dev/null
source "$script"
failed=0
complete_line() { # words...: the completions of the last word
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _ferry
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}
expect() { # what, expected, got
  if [ "$2" != "$3" ]; then
    echo "FAIL $1: expected [$2], got [$3]"
    failed=1
  fi
}
expect "command" "get " "$(complete_line ferry ge)"
expect "option of get" "--no-clobber " "$(complete_line ferry get --no)"
expect "global option" "--quiet " "$(complete_line ferry --qu)"
expect "area" "ram0 rom0 " "$(complete_line ferry ls '')"
expect "names" "/rom0/GALAXY /rom0/GAME " "$(complete_line ferry --port "$work/pty" get /rom0/GA)"
expect "names cached" "1" "$(ls "$XDG_CACHE_HOME/pocketforge-kit" | wc -l)"
exit $failed
