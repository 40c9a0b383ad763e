#!/usr/bin/env python3
"""Installs a build tree into a temporary prefix and checks the layout.

    check_install_tree.py BUILD_DIR PROGRAM...

Checks that every program is installed in bin with its compressed manual
page and answers --version from there; that the installed imgpak finds its
default format file and that hdrgen lies beside ferrymate; that the CMake
package PocketforgeKit and its manual page are installed, and audpak's
language reference (section 5) with the sample game; and, when
ferrymate is built, its desktop entry, AppStream data and icons.
"""
import gzip
import os
import struct
import subprocess
import sys
import tempfile

ICON_SIZES = (32, 48, 64, 128, 256)
APP_ID = "org.orvane.Ferrymate"

problems = []


def expect(condition, message):
    if not condition:
        problems.append(message)


def one_bit_bmp():
    """An 8 x 8 monochrome Windows 3 BMP, black and white stripes."""
    rows = b"".join(bytes([0x55 if y % 2 else 0xAA, 0, 0, 0]) for y in range(8))
    palette = b"\x00\x00\x00\x00\xff\xff\xff\x00"
    offset = 14 + 40 + len(palette)
    header = b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, 8, 8, 1, 1, 0, len(rows), 2835, 2835, 2, 2)
    return header + info + palette + rows


def check_program(prefix, program):
    binary = os.path.join(prefix, "bin", program)
    expect(os.access(binary, os.X_OK), f"bin/{program} is missing or not executable")
    page = os.path.join(prefix, "share/man/man1", program + ".1.gz")
    try:
        with gzip.open(page, "rt", encoding="utf-8") as text:
            content = text.read()
            # A first line '\" t asks man for tbl (the page has tables).
            if content.startswith("'\\\" t\n"):
                content = content.split("\n", 1)[1]
            expect(content.startswith(".TH " + program.upper() + " 1"), f"{page} is no manual page")
    except OSError as error:
        problems.append(f"{page}: {error}")
    if os.access(binary, os.X_OK):
        run = subprocess.run([binary, "--version"], capture_output=True, check=False,
                             env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        expect(run.returncode == 0 and run.stdout, f"bin/{program} --version failed ({run.returncode})")


def check_ferry_completion(prefix):
    for path in ("share/bash-completion/completions/ferry", "share/zsh/vendor-completions/_ferry"):
        expect(os.path.isfile(os.path.join(prefix, path)), f"{path} is missing")


def check_imgpak_format(prefix):
    expect(not os.path.exists(os.path.join(prefix, "bin/format")), "bin/format: data in the program folder")
    expect(os.path.isfile(os.path.join(prefix, "share/pocketforge-kit/format")),
           "share/pocketforge-kit/format is missing")
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "stripes.bmp"), "wb") as picture:
            picture.write(one_bit_bmp())
        run = subprocess.run([os.path.join(prefix, "bin/imgpak"), "-c", "stripes.bmp"], cwd=work,
                             capture_output=True, check=False)
        expect(run.returncode == 0 and os.path.isfile(os.path.join(work, "stripes.h")),
               "installed imgpak -c does not find its format file: " + run.stdout.decode(errors="replace"))


def check_ferrymate(prefix):
    expect(os.access(os.path.join(prefix, "bin/hdrgen"), os.X_OK), "hdrgen is not beside ferrymate")
    desktop = os.path.join(prefix, "share/applications", APP_ID + ".desktop")
    expect(os.path.isfile(desktop), f"{desktop} is missing")
    if os.path.isfile(desktop):
        with open(desktop, encoding="utf-8") as entry:
            lines = entry.read().splitlines()
        expect("Exec=ferrymate" in lines and f"Icon={APP_ID}" in lines, f"{desktop}: wrong Exec or Icon")
    expect(os.path.isfile(os.path.join(prefix, "share/metainfo", APP_ID + ".metainfo.xml")),
           "the AppStream metadata is missing")
    for size in ICON_SIZES:
        icon = os.path.join(prefix, f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png")
        try:
            with open(icon, "rb") as png:
                head = png.read(24)
            expect(head[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", head[16:24]) == (size, size),
                   f"{icon} is not a {size} x {size} PNG")
        except OSError as error:
            problems.append(f"{icon}: {error}")


def check_cmake_package(prefix):
    package = os.path.join(prefix, "lib/cmake/PocketforgeKit")
    for name in ("PocketforgeKitConfig.cmake", "PocketforgeKitConfigVersion.cmake",
                 "PocketforgeKitFunctions.cmake", "PocketforgeKitTargets.cmake"):
        expect(os.path.isfile(os.path.join(package, name)), f"lib/cmake/PocketforgeKit/{name} is missing")
    page = os.path.join(prefix, "share/man/man7/pocketforge-cmake.7.gz")
    try:
        with gzip.open(page, "rt", encoding="utf-8") as text:
            expect(text.read().startswith(".TH POCKETFORGE-CMAKE 7"), f"{page} is no manual page")
    except OSError as error:
        problems.append(f"{page}: {error}")


def check_language_page_and_samples(prefix):
    """audpak's language reference in section 5, and the sample game it points to."""
    page = os.path.join(prefix, "share/man/man5/pocketforge-mml.5.gz")
    try:
        with gzip.open(page, "rt", encoding="utf-8") as text:
            content = text.read()
            expect(content.startswith("'\\\" t\n.TH POCKETFORGE-MML 5"), f"{page} is no manual page")
    except OSError as error:
        problems.append(f"{page}: {error}")
    samples = os.path.join(prefix, "share/doc/pocketforge-kit/samples")
    for name in ("CMakeLists.txt", "README.md", "theme.mml", "jump.mml", "bank.prg", "title.png", "tiles.png"):
        expect(os.path.isfile(os.path.join(samples, name)), f"share/doc/pocketforge-kit/samples/{name} is missing")


def main():
    build, programs = sys.argv[1], sys.argv[2:]
    with tempfile.TemporaryDirectory() as root:
        prefix = os.path.join(root, "usr")
        install = subprocess.run(["cmake", "--install", build, "--prefix", prefix], capture_output=True,
                                 check=False)
        if install.returncode != 0:
            print(install.stdout.decode(errors="replace") + install.stderr.decode(errors="replace"))
            return 1
        installed = sorted(os.listdir(os.path.join(prefix, "bin")))
        expect(installed == sorted(programs), f"bin holds {installed}, expected {sorted(programs)}")
        for program in programs:
            check_program(prefix, program)
        if "imgpak" in programs:
            check_imgpak_format(prefix)
        if "ferry" in programs:
            check_ferry_completion(prefix)
        if "ferrymate" in programs:
            check_ferrymate(prefix)
        if "hdrgen" in programs:
            check_cmake_package(prefix)
        if "audpak" in programs:
            check_language_page_and_samples(prefix)
        expect(os.path.isfile(os.path.join(prefix, "share/doc/pocketforge-kit/copyright")),
               "the copyright file is missing")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
