#!/usr/bin/env python3
"""Builds the sample game (samples/) with the installed CMake package.

    check_cmake_package.py BUILD_DIR SOURCE_DIR

Installs the build tree into a temporary prefix and builds a copy of
samples/ against it with Ninja. Checks that every file is what the tool
makes when run by hand; that a second build, and a second configure, do
nothing; that a changed picture or score rebuilds its resource and the
entry and nothing else; that wrong arguments and a wrong score stop with
messages naming them; and that the upload target puts the entry on a
cartridge (cartsim on a pseudo-terminal) with ferry. Exit code 0 when all
holds, 1 with the differences otherwise.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

problems = []


def expect(condition, message):
    if not condition:
        problems.append(message)


def run(args, cwd=None, check=True):
    result = subprocess.run(args, cwd=cwd, capture_output=True, text=True, check=False)
    if check and result.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} failed ({result.returncode}):\n{result.stdout}{result.stderr}")
    return result


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Sample:
    def __init__(self, work, prefix, source_dir):
        self.prefix = prefix
        self.src = os.path.join(work, "src")
        self.out = os.path.join(work, "build")
        shutil.copytree(os.path.join(source_dir, "samples"), self.src)

    def tool(self, name):
        return os.path.join(self.prefix, "bin", name)

    def configure(self, *options, check=True):
        return run(["cmake", "-S", self.src, "-B", self.out, "-G", "Ninja",
                    f"-DCMAKE_PREFIX_PATH={self.prefix}", *options], check=check)

    def build(self, *targets, check=True):
        args = ["cmake", "--build", self.out]
        for target in targets:
            args += ["--target", target]
        return run(args, check=check)

    def planned_steps(self):
        """The descriptions of the steps the next build would run."""
        plan = run(["ninja", "-n", "-C", self.out]).stdout
        return sorted(re.sub(r"^\[\d+/\d+\] ", "", line) for line in plan.splitlines() if line.startswith("["))

    def touch(self, name):
        """Marks a source as changed now, after every file the last build made."""
        time.sleep(0.05)
        os.utime(os.path.join(self.src, name))


def check_outputs(sample, scratch):
    """Each file as the tool makes it by hand from the same source."""
    by_hand = {
        "title.vr": ["imgpak", "title.png"],
        "tiles.vr": ["imgpak", "-tTL", "-d1", "tiles.png"],
        "bank.vr": ["audpak", "-i", "bank.prg"],
        "theme.vr": ["audpak", "theme.mml"],
        "jump.vr": ["audpak", "-b1", "jump.mml"],
    }
    for output, (tool, *args) in by_hand.items():
        made = os.path.join(scratch, output)
        run([sample.tool(tool), *args[:-1], os.path.join(sample.src, args[-1]), made])
        expect(read(made) == read(os.path.join(sample.out, output)), f"{output} differs from {tool} by hand")
    preview = os.path.join(scratch, "title.vr.png")
    run([sample.tool("imgpak"), "--to-png", os.path.join(sample.out, "title.vr"), preview])
    expect(read(preview) == read(os.path.join(sample.out, "title.vr.png")), "title.vr.png differs from --to-png")

    config = read(os.path.join(sample.out, "game.cf")).decode()
    expected = ("name : GAME\ninfo : Pocketforge sample\nmode : xwr\nappid : 0\n"
                f"source : {os.path.join(sample.src, 'game.bin')}\n"
                "resource : title.vr\nresource : tiles.vr\nresource : bank.vr\nresource : theme.vr\n"
                "resource : jump.vr\noutput : game.vx\n")
    expect(config == expected, f"game.cf is\n{config}")
    listing = run([sample.tool("hdrgen"), "-i", os.path.join(sample.out, "game.vx")]).stdout
    rows = re.findall(r"^[0-9A-F]{6} +\d+  (\S+)(?: #(-?\d+))?", listing, re.M)
    expect(rows == [("<code>", ""), ("VRBM", "0"), ("VRTL", "1"), ("VRSI", "0"), ("VRMD", "0"), ("VRSE", "0")],
           f"hdrgen -i game.vx lists {rows}")
    expect("name: GAME\ninfo: Pocketforge sample\nmode: xwr\n" in listing, f"hdrgen -i shows\n{listing}")


def check_rebuilds(sample):
    expect(sample.planned_steps() == [], f"a second build would run {sample.planned_steps()}")
    sample.configure()
    expect(sample.planned_steps() == [], f"a build after configuring again would run {sample.planned_steps()}")
    cases = {
        "title.png": ["hdrgen game.cf -> game.vx", "imgpak --to-png title.vr -> title.vr.png",
                      "imgpak title.png -> title.vr"],
        "theme.mml": ["audpak theme.mml -> theme.vr", "hdrgen game.cf -> game.vx"],
        "game.bin": ["hdrgen game.cf -> game.vx"],
    }
    for changed, steps in cases.items():
        sample.touch(changed)
        expect(sample.planned_steps() == steps, f"after {changed} changed the build would run {sample.planned_steps()}")
        sample.build()


def check_failures(sample):
    with open(os.path.join(sample.src, "theme.mml"), "a", encoding="ascii") as score:
        score.write("L0 C\n")
    failed = sample.build(check=False)
    expect(failed.returncode != 0, "a wrong score built")
    expect(re.search(r"theme\.mml:10:1: L0 gives no note length", failed.stdout + failed.stderr),
           f"a wrong score is reported as\n{failed.stdout}")
    expect(os.path.isfile(os.path.join(sample.out, "game.vx")), "a failed build removed game.vx")

    wrong = {
        "pocketforge_add_entry(x)": "pocketforge_add_entry: x needs CODE, RESOURCES or both",
        "pocketforge_add_entry(x RESOURCES nothing)":
            "pocketforge_add_entry: nothing is not a resource made with pocketforge_add_image or "
            "pocketforge_add_sound before this call",
        "pocketforge_add_image(x title TYPE ABC)": "pocketforge_add_image: give 'title' with its extension",
        "pocketforge_add_image(x title.png ID 40000)":
            "pocketforge_add_image: ID '40000' is not a number from -32768 to 32767",
        "pocketforge_add_sound(x theme.mml WAVE EFFECTS 2)":
            "pocketforge_add_sound: give one of INSTRUMENT, WAVE and EFFECTS",
        "pocketforge_add_entry(x NAME ABCDEFGHIJKLMNOPQ CODE game.bin)":
            "pocketforge_add_entry: NAME 'ABCDEFGHIJKLMNOPQ' is longer than 16 bytes, which the entry holds",
        "pocketforge_add_upload(up game AREA rom1)": "pocketforge_add_upload: AREA 'rom1' is neither rom0 nor ram0",
    }
    lists = os.path.join(sample.src, "CMakeLists.txt")
    original = read(lists)
    for call, message in wrong.items():
        with open(lists, "wb") as f:
            f.write(original + call.encode() + b"\n")
        result = sample.configure(check=False)
        text = re.sub(r"\s+", " ", result.stderr)
        expect(result.returncode != 0 and message in text, f"{call}: {result.stderr}")
    with open(lists, "wb") as f:
        f.write(original)


def check_upload(sample, work):
    line = os.path.join(work, "line")
    cartsim = subprocess.Popen([sample.tool("cartsim"), "--link", line], stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    try:
        for _ in range(100):
            if os.path.exists(line):
                break
            time.sleep(0.1)
        expect(os.path.exists(line), "cartsim did not start")
        sample.configure(f"-DPOCKETFORGE_PORT={line}")
        for attempt in ("first", "second"):
            result = sample.build("install-game", check=False)
            expect(result.returncode == 0, f"the {attempt} upload failed:\n{result.stdout}{result.stderr}")
        listing = run([sample.tool("ferry"), "--port", line, "ls", "rom0"], check=False)
        expect(re.search(r"\bGAME\b", listing.stdout), f"ferry ls rom0 after the upload:\n{listing.stdout}")
    finally:
        cartsim.terminate()
        cartsim.wait(10)


def main():
    build_dir, source_dir = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        prefix = os.path.join(work, "prefix")
        run(["cmake", "--install", build_dir, "--prefix", prefix])
        expect(os.path.isfile(os.path.join(prefix, "lib/cmake/PocketforgeKit/PocketforgeKitConfig.cmake")),
               "lib/cmake/PocketforgeKit/PocketforgeKitConfig.cmake is missing")
        sample = Sample(work, prefix, source_dir)
        sample.configure()
        sample.build()
        scratch = os.path.join(work, "scratch")
        os.mkdir(scratch)
        check_outputs(sample, scratch)
        check_rebuilds(sample)
        check_upload(sample, work)
        check_failures(sample)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
