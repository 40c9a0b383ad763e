"""The pictures of imgpak's tests (tests/imgpak/test_pictures.h), for the
scripts of this folder that write them with Pillow and ImageMagick."""
from PIL import Image

# W white, L grey 0xC0, D grey 0x40, B black, M magenta, R red; "." is white
# in the monochrome picture; in the ramp, l and d are the greys 0xAA and 0x55.
colours = {'W': (255, 255, 255), '.': (255, 255, 255), 'L': (0xC0,) * 3, 'D': (0x40,) * 3,
           'B': (0, 0, 0), 'M': (255, 0, 255), 'R': (255, 0, 0), 'l': (0xAA,) * 3, 'd': (0x55,) * 3}
mono = ["B...............",
        ".B......B.......",
        "..B.....BB......",
        "...B....BBB.....",
        "....B...BBBB....",
        ".....B..BBBBB...",
        "......B.BBBBBB..",
        ".......BBBBBBBB."]
grey = ["WLDBWWWWBBBBBBBB",
        "BDLWBDLWWWWWWWWW",
        "WWWWWWWWWWWWWWWW",
        "WWWWWWWWWWWWWWWW",
        "WWWWWWWWWWWWWWWW",
        "WWWWWWWWWWWWWWWW",
        "WWWWWWWWWWWWWWWW",
        "BBBBBBBBWWWWWWWB"]
colour = [row if y != 2 else "M" + row[1:] for y, row in enumerate(grey)]
ramp = [row.replace('L', 'l').replace('D', 'd') for row in grey]


def rgb(rows):
    image = Image.new("RGB", (len(rows[0]), len(rows)))
    image.putdata([colours[c] for row in rows for c in row])
    return image


def palette_image(rows, order, entries=0):
    """Mode P with the colours of `order` first in its palette, then unused
    red entries up to `entries` in all."""
    image = Image.new("P", (len(rows[0]), len(rows)))
    image.putpalette([v for c in order for v in colours[c]] + [255, 0, 0] * (entries - len(order)))
    image.putdata([order.index(c) for row in rows for c in row])
    return image


def mono_image():
    image = Image.new("1", (len(mono[0]), len(mono)))
    image.putdata([0 if c == 'B' else 255 for row in mono for c in row])
    return image
