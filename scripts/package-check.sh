#!/usr/bin/env bash
# Builds the Debian package of a build tree, unpacks it into a temporary
# root, runs every installed program's --version from there, checks the
# package's dependencies and runs lintian on it.
#   package-check.sh [BUILD_DIR]      (default build)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/${1:-build}"

rm -f "$build"/pocketforge-kit_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/pocketforge-kit_*.deb)
deb=${debs[0]}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

status=0
for program in "$root"/usr/bin/*; do
  if ! version=$(QT_QPA_PLATFORM=offscreen "$program" --version 2>&1) || [ -z "$version" ]; then
    echo "package-check: $(basename "$program") --version failed: $version" >&2
    status=1
  fi
done
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6widgets6; do
  case "$depends" in
    *"$library"*) ;;
    *) echo "package-check: Depends lacks $library: $depends" >&2; status=1 ;;
  esac
done
if ! lintian --fail-on error "$deb"; then
  echo "package-check: lintian found errors in $(basename "$deb")" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "package-check: $(basename "$deb") installs and runs"
exit "$status"
