#!/usr/bin/python3
"""Draws the sample game's pictures with Pillow (Debian's python3-pil):
title.png, a 96 x 32 title in four greys (8-bit greyscale), and tiles.png,
a sheet of eight 8 x 8 tiles in black and white (1 bit a pixel). Run it in
this folder; the committed files were made with Pillow 9.4."""
from PIL import Image

WHITE, LIGHT, DARK, BLACK = 255, 0xB0, 0x58, 0

# A 5 x 7 pixel font for the letters of the title.
FONT = {
    'P': ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    'O': [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'C': [".####", "#....", "#....", "#....", "#....", "#....", ".####"],
    'K': ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    'E': ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    'T': ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    'F': ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    'R': ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    'G': [".####", "#....", "#....", "#.###", "#...#", "#...#", ".###."],
}


def draw_text(image, text, left, top, grey, shadow):
    for n, letter in enumerate(text):
        for y, row in enumerate(FONT[letter]):
            for x, pixel in enumerate(row):
                if pixel == '#':
                    at = (left + n * 6 + x, top + y)
                    image.putpixel((at[0] + 1, at[1] + 1), shadow)
                    image.putpixel(at, grey)


title = Image.new("L", (96, 32), WHITE)
for x in range(96):
    for y in range(32):
        if y < 2 or y > 29 or x < 2 or x > 93:
            title.putpixel((x, y), DARK if (x + y) % 2 else BLACK)
        elif 3 <= y <= 12:
            title.putpixel((x, y), LIGHT)
draw_text(title, "POCKET", 30, 4, BLACK, DARK)
draw_text(title, "FORGE", 33, 17, BLACK, LIGHT)
title.save("title.png")

# Eight tiles: brick, ground, ladder, coin, spikes, block, cloud, empty.
TILES = [
    ["########", "#...#...", "#...#...", "########", "..#...#.", "..#...#.", "########", "........"],
    ["########", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", "........", ".#...#..", "........", "...#...#"],
    ["#......#", "########", "#......#", "#......#", "#......#", "########", "#......#", "#......#"],
    ["..####..", ".#....#.", "#..##..#", "#.#....#", "#.#....#", "#..##..#", ".#....#.", "..####.."],
    ["........", "...#...#", "...#...#", "..##..##", "..##..##", ".###.###", "########", "########"],
    ["########", "##....##", "#.#..#.#", "#..##..#", "#..##..#", "#.#..#.#", "##....##", "########"],
    ["........", "...##...", "..#..##.", ".#.....#", "#.......", "#......#", ".######.", "........"],
    ["........"] * 8,
]
tiles = Image.new("1", (64, 8), 1)
for n, tile in enumerate(TILES):
    for y, row in enumerate(tile):
        for x, pixel in enumerate(row):
            tiles.putpixel((n * 8 + x, y), 0 if pixel == '#' else 1)
tiles.save("tiles.png")
