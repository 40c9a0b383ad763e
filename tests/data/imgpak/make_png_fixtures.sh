#!/usr/bin/env bash
# Writes the PNG pictures of imgpak's tests into this folder: the pictures
# of tests/imgpak/test_pictures.h and test_pictures.py here (and a ramp of
# the greys a 2-bit PNG can hold) in every PNG colour type and depth, and
# the pictures imgpak refuses. Made with Pillow (Debian's python3-pil, run with /usr/bin/python3)
# and ImageMagick 6 (/usr/bin/convert) for the depths and the interlacing
# Pillow does not write. The committed files were made with Pillow 9.4 and
# ImageMagick 6.9.11.
set -euo pipefail
cd "$(dirname "$0")"

PYTHONDONTWRITEBYTECODE=1 PYTHONPATH=. /usr/bin/python3 - <<'PY'
from PIL import Image
from test_pictures import colour, colours, grey, mono, mono_image, palette_image, ramp, rgb

mono_image().save("png_mono_grey1.png")
palette_image(mono, ".B").save("png_mono_palette1.png", bits=1)
palette_image(grey, "WLDB").save("png_grey_palette2.png", bits=2)
palette_image(grey, "BDLWM").save("png_grey_palette4.png", bits=4)
palette_image(colour, "WMLDB", 256).save("png_colour_palette8.png")
rgb(grey).convert("L").save("png_grey_grey8.png")
grey16 = Image.new("I", (16, 8))
grey16.putdata([colours[c][0] * 257 for row in grey for c in row])
grey16.convert("I;16").save("png_grey_grey16.png")
rgb(grey).convert("LA").save("png_grey_greyalpha8.png")
rgb(colour).save("png_colour_rgb8.png")
rgb(colour).convert("RGBA").save("png_colour_rgba8.png")
rgb(ramp).save("ramp.ppm")
rgb(grey).save("grey.ppm")
rgb(colour).save("colour.ppm")
# Transparency on a colour the picture does not use is no transparency.
unused = palette_image(colour, "WMLDBR")
unused.save("png_colour_unused_transparent.png", transparency=bytes([255, 255, 255, 255, 255, 0]))

# Refused: a transparent pixel (5, 3) in RGBA; magenta, first at (0, 2),
# half transparent in the palette; the grey 0xC0, first at (1, 0), as the
# transparent grey; 300 colours; 12 pixels wide; 2048 pixels wide.
hole = rgb(colour).convert("RGBA")
hole.putpixel((5, 3), (255, 255, 255, 0))
hole.save("png_refused_hole.png")
palette_image(colour, "WMLDB").save("png_refused_palette_alpha.png", transparency=bytes([255, 128]))
rgb(grey).convert("L").save("png_refused_grey_key.png", transparency=0xC0)
many = Image.new("RGB", (24, 16))
many.putdata([(i % 256, 0, i // 256 * 100) for i in range(300)] + [(0, 0, 0)] * 84)
many.save("png_refused_300_colours.png")
Image.new("L", (12, 8), 255).save("png_refused_12_wide.png")
Image.new("1", (2048, 8), 1).save("png_refused_2048_wide.png")
PY

# Depths and interlacing that Pillow does not write.
/usr/bin/convert ramp.ppm -define png:color-type=0 -define png:bit-depth=2 -define png:exclude-chunks=date,time png_ramp_grey2.png
/usr/bin/convert ramp.ppm -define png:color-type=0 -define png:bit-depth=4 -define png:exclude-chunks=date,time png_ramp_grey4.png
/usr/bin/convert colour.ppm -define png:color-type=2 -define png:bit-depth=16 -define png:exclude-chunks=date,time png_colour_rgb16.png
/usr/bin/convert grey.ppm -define png:color-type=0 -define png:bit-depth=8 -interlace PNG -define png:exclude-chunks=date,time png_grey_interlaced8.png
/usr/bin/convert colour.ppm -define png:color-type=2 -define png:bit-depth=8 -interlace PNG -define png:exclude-chunks=date,time png_colour_interlaced_rgb8.png
rm -f ramp.ppm grey.ppm colour.ppm

# Refused: pixel (5, 3) uses colour 5 of a palette of two (written by hand:
# PNG writers do not make such files).
/usr/bin/python3 - <<'PY'
import struct, zlib

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

rows = b"".join(b"\0" + bytes([0, 1, 0, 0, 0, 5, 0, 0] if y == 3 else [0] * 8) for y in range(8))
with open("png_refused_short_palette.png", "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 8, 8, 8, 3, 0, 0, 0))
            + chunk(b"PLTE", bytes([255, 255, 255, 0, 0, 0])) + chunk(b"IDAT", zlib.compress(rows))
            + chunk(b"IEND", b""))
PY
