#!/usr/bin/env bash
# Builds the sample game (samples/) against a freshly installed kit: the
# Debian package that package-check.sh made in BUILD_DIR, unpacked into a
# temporary root, or else BUILD_DIR installed into a temporary prefix.
# Then lists the entry with the installed hdrgen -i and checks its parts.
#   sample-check.sh [BUILD_DIR]      (default build)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/${1:-build}"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

debs=("$build"/pocketforge-kit_*.deb)
if [ -f "${debs[0]}" ]; then
  dpkg-deb -x "${debs[0]}" "$root"
  kit="the package $(basename "${debs[0]}")"
else
  cmake --install "$build" --prefix "$root/usr" >/dev/null
  kit="$build installed"
fi
prefix="$root/usr"

if ! log=$(cmake -S "$top/samples" -B "$root/sample" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" 2>&1 &&
           cmake --build "$root/sample" 2>&1); then
  echo "$log" >&2
  echo "sample-check: samples/ does not build against $kit" >&2
  exit 1
fi
listing=$("$prefix/bin/hdrgen" -i "$root/sample/game.vx" | tr -d '\r')
status=0
for line in "name: GAME" "info: Pocketforge sample" "mode: xwr" "<code>" "VRBM #0" "VRTL #1" "VRSI #0" \
            "VRMD #0" "VRSE #0"; do
  if ! grep -qF -- "$line" <<<"$listing"; then
    echo "sample-check: hdrgen -i game.vx lacks \"$line\":" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] || echo "$listing" >&2
[ "$status" -eq 0 ] && echo "sample-check: samples/ builds against $kit; game.vx holds its code and five resources"
exit "$status"
