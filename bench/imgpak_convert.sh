#!/usr/bin/env bash
# Times imgpak on a 2040 x 2040 256-colour picture (the largest it takes):
# a resource, an entry and a C header, beside the start-up of a process
# that does nothing (/bin/true) and of imgpak itself (--version). Then the
# same pixels as PNG against BMP (goal: PNG within 1.5 times the BMP time):
# 256 greys (PNG greyscale), 256 colours (PNG palette, and PNG RGB, where
# every pixel is looked up by its colour), black and white (1 bit); and
# --to-png of the grey resource.
#   bench/imgpak_convert.sh [BUILD_DIR]      (default build-imgpak)
# Needs hyperfine, python3-pil (/usr/bin/python3).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-imgpak}
imgpak="$top/$build/tools/imgpak/imgpak"
[ -x "$imgpak" ] || { echo "imgpak_convert.sh: build $imgpak first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Four greys over most of the picture and a band of colour: every pixel
# goes through the survey and the level table.
/usr/bin/python3 - <<'PY'
from PIL import Image
side = 2040
grey = Image.linear_gradient("L").resize((side, side))
grey.convert("P").save("grey.bmp")
grey.save("grey.png")
colour = Image.radial_gradient("L").resize((side, side)).convert("RGB")
colour.paste((255, 0, 255), (0, 0, side, 64))
palette = colour.quantize(256)
palette.save("colour.bmp")
palette.save("colour.png")
palette.convert("RGB").save("rgb.png")
mono = grey.convert("1")
mono.save("mono.bmp")
mono.save("mono.png")
PY
ls -l ./*.bmp ./*.png
# The PNG pictures hold the pixels of the BMP ones.
for picture in grey colour mono; do
  "$imgpak" $picture.bmp $picture-bmp.vr >/dev/null
  "$imgpak" $picture.png $picture-png.vr >/dev/null
  cmp $picture-bmp.vr $picture-png.vr
done
"$imgpak" rgb.png rgb-png.vr >/dev/null
cmp colour-bmp.vr rgb-png.vr

hyperfine --warmup 3 --min-runs 20 -N \
  --command-name "true (a process that does nothing)" "/bin/true" \
  --command-name "imgpak --version" "$imgpak --version" \
  --command-name "256 greys, BMP -> .vr" "$imgpak grey.bmp grey.vr" \
  --command-name "256 greys, PNG greyscale -> .vr" "$imgpak grey.png grey.vr" \
  --command-name "256 greys, BMP -> .h" "$imgpak -c grey.bmp grey.h" \
  --command-name "256 colours, BMP -> .vr" "$imgpak colour.bmp colour.vr" \
  --command-name "256 colours, PNG palette -> .vr" "$imgpak colour.png colour.vr" \
  --command-name "256 colours, PNG RGB -> .vr" "$imgpak rgb.png colour.vr" \
  --command-name "3 colours, BMP -> .vx" "$imgpak -e colour.bmp colour.vx" \
  --command-name "mono, BMP -> .vr" "$imgpak mono.bmp mono.vr" \
  --command-name "mono, PNG 1 bit -> .vr" "$imgpak mono.png mono.vr" \
  --command-name "preview (--to-png) of the grey resource" "$imgpak --to-png grey-bmp.vr preview.png"
