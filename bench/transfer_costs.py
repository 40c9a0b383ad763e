#!/usr/bin/env python3
"""What a transfer costs the PC: CPU seconds and wake-ups per block.

Runs against the cartridge simulator paced at the line's speed, in one run:
ferry put, get, os-upgrade and os-backup, the window's receive, and lrzsz's
sx -X and rx -X as the reference on the same simulator. A wake-up is a
voluntary context switch (the process went to sleep and was woken); CPU is
user + system time. The CPU rows are taken twice: on the machine as it is,
and with every core kept busy by idle-class spinners, which on a virtual
machine leaves out what waking an idle core costs (see BusyCores). Then
goodput of put and get at 38400, 57600 and 115200 baud: over the transfer
itself (from "125 STARTING" to the command's final line, stamped as ferry's
--log lines arrive through a FIFO) and over the whole run (start of ferry to
its end), as a share of the line's limit (128 data bytes in 132 of 10 bits
each).

Goals: CPU per 64 KB at 38400 for get and put <= 0.06 s (sx), the window
<= 0.1 s; goodput at 57600 and 115200 within 0.98 of 38400's share; an
os-upgrade of 64 KB >= 0.97 of the line limit from the start of ferry to its
end.

    bench/transfer_costs.py BUILD_DIR [KILOBYTES]   (run by transfer_costs.sh)
"""

import os
import pathlib
import resource
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import tty

build = pathlib.Path(sys.argv[1]).resolve()
kilobytes = int(sys.argv[2]) if len(sys.argv) > 2 else 64
ferry = build / "ferrymate/cli/ferry"
cartsim = build / "tools/cartsim/cartsim"
hdrgen = build / "tools/hdrgen/hdrgen"
window = build / "bench/window_receive_bench"
work = pathlib.Path(tempfile.mkdtemp(prefix="transfer-costs-"))
# Goodput is measured this many times: one late wake-up of the machine in
# one transfer moves a single pair's block period by tens of microseconds.
PAIRS = 3
env = dict(os.environ, XDG_CONFIG_HOME=str(work / "config"), XDG_CACHE_HOME=str(work / "cache"),
           QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))


def limit(baud):
    """The line's limit in data bytes a second."""
    return baud / 10 * 128 / 132


def child_usage():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime, usage.ru_nvcsw


def measured(argv, **options):
    """Runs argv to its end: (cpu seconds, wake-ups, wall seconds, result)."""
    cpu0, wakes0 = child_usage()
    start = time.monotonic()
    options.setdefault("stdout", subprocess.PIPE)
    result = subprocess.run(argv, env=env, stderr=subprocess.PIPE, **options)
    wall = time.monotonic() - start
    cpu1, wakes1 = child_usage()
    if result.returncode != 0:
        sys.exit(f"{argv[0]} failed ({result.returncode}): {result.stderr.decode(errors='replace')}")
    return cpu1 - cpu0, wakes1 - wakes0, wall, result


class Simulator:
    """cartsim on a pseudo-terminal reached through a link in the work folder."""

    def __init__(self, name, baud, *options):
        self.link = work / name
        self.process = subprocess.Popen([str(cartsim), "--link", str(self.link), "--baud", str(baud),
                                         "--rom0-blocks", "16384", *options],
                                        stdout=subprocess.DEVNULL, stderr=open(work / f"{name}.err", "wb"))
        for _ in range(200):
            if self.link.exists():
                return
            time.sleep(0.02)
        sys.exit("cartsim did not start")

    def stop(self):
        self.process.terminate()
        self.process.wait()


class Line:
    """The simulator's line opened raw by this script, to play a shell user."""

    def __init__(self, simulator):
        self.fd = os.open(simulator.link, os.O_RDWR | os.O_NOCTTY)
        tty.setraw(self.fd)
        self.pending = b""

    def until(self, token, seconds=30):
        deadline = time.monotonic() + seconds
        while token not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                sys.exit(f"no {token!r} from the simulator: {self.pending[-200:]!r}\n"
                         + "".join(p.read_text(errors="replace") for p in work.glob("*.err")))
            self.pending += os.read(self.fd, 4096)
        self.pending = self.pending[self.pending.index(token) + len(token):]

    def finish_transfer(self, seconds=60):
        """Reads to the end of the command's reply. rx run on a terminal
        flushes the line as it exits and so drops its last ACK: a repeated
        EOT from the cartridge is answered here."""
        deadline = time.monotonic() + seconds
        while not any(code in self.pending for code in (b"200 OK\r\n", b"426 TRANSFER ABORTED\r\n")):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                sys.exit(f"no final line from the simulator: {self.pending[-200:]!r}")
            got = os.read(self.fd, 4096)
            if b"\x04" in got:
                os.write(self.fd, b"\x06")
            self.pending += got
        if b"200 OK\r\n" not in self.pending:
            sys.exit("the simulator aborted the transfer")
        self.pending = b""

    def command(self, text, answer):
        os.write(self.fd, text.encode() + b"\r")
        self.until(answer.encode())

    def close(self):
        os.close(self.fd)


def lrzsz(simulator, command, program):
    """sx or rx run on the line once the simulator's shell has started the transfer."""
    line = Line(simulator)
    line.command("stty -echo", "200 OK\r\n")
    line.command(command, "125 STARTING\r\n")
    costs = measured(program, stdin=line.fd, stdout=line.fd, cwd=work)
    line.finish_transfer()
    line.close()
    return costs


def stamped_log():
    """A FIFO for ferry's --log and a thread noting when each line came."""
    fifo = work / f"log-{time.monotonic_ns()}"
    os.mkfifo(fifo)
    lines = []

    def read():
        with open(fifo, "rb") as log:
            for text in log:
                lines.append((time.monotonic(), text.rstrip(b"\r\n").decode("cp932", errors="replace")))

    reader = threading.Thread(target=read)
    reader.start()
    return fifo, lines, reader


def transfer_seconds(lines, command):
    """From the "125 STARTING" that answered `command` to the final line after it."""
    started = None
    for index, (_, text) in enumerate(lines):
        if text.startswith(command + " "):
            started = next(at for at, t in lines[index:] if t == "125 STARTING")
            ended = next(at for at, t in lines[index:] if t == "200 OK" and at > started)
            return ended - started
    sys.exit(f"no {command} in the log")


def ferry_run(simulator, baud, args, command=None):
    """ferry with --log through a FIFO: (cpu, wake-ups, wall, transfer seconds)."""
    fifo, lines, reader = stamped_log()
    cpu, wakes, wall, _ = measured([str(ferry), "--port", str(simulator.link), "--baud", str(baud),
                                    "--log", str(fifo), *args], cwd=work)
    reader.join()
    os.unlink(fifo)
    return cpu, wakes, wall, transfer_seconds(lines, command) if command else None


def make_entry(name, size):
    plain = work / name
    plain.write_bytes(os.urandom(size))
    subprocess.run([str(hdrgen), "-f", name], cwd=work, check=True, capture_output=True)
    return work / (name + ".vx")


def blocks(path):
    return (path.stat().st_size + 127) // 128


def row(what, cpu, wakes, wall, count):
    print(f"{what:<28} {cpu:7.3f} s  {wakes / count:6.2f} /block  {cpu / count * 1e3:6.3f} ms/block"
          f"  {wall:6.2f} s wall")


class BusyCores:
    """Keeps every core busy with idle-class spinners while in use.

    On a virtual machine, waking a process on an idle virtual core costs
    the host an exit and a re-entry, and part of that is charged to the
    process woken: its CPU time then depends on how idle the machine is
    (on a quiet 2-core VM about twice what it is on a busy one). Spinners
    of the idle scheduling class run only when nothing else wants a core,
    so they take nothing from the programs measured but keep the cores
    from idling; the figures are then the programs' own work.
    """

    def __enter__(self):
        def idle_class():
            os.sched_setscheduler(0, os.SCHED_IDLE, os.sched_param(0))
        self.spinners = [subprocess.Popen([sys.executable, "-c", "while True: pass"], preexec_fn=idle_class)
                         for _ in range(os.cpu_count() or 1)]
        time.sleep(0.5)
        return self

    def __exit__(self, *exc):
        for spinner in self.spinners:
            spinner.kill()
            spinner.wait()


def cost_rows(tag, entry, seed):
    """One row a program; returns the os-upgrade's share of the line limit
    from the start of ferry to its end."""
    size = kilobytes * 1024
    count = blocks(entry)
    sent = make_entry(f"SENT{tag}", size)
    sx_sent = make_entry(f"SXSENT{tag}", size)
    shell = Simulator(f"shell{tag}", 38400, "--seed-rom0", str(seed))
    try:
        cpu, wakes, wall, _ = ferry_run(shell, 38400, ["put", str(sent)])
        row("ferry put", cpu, wakes, wall, count)
        got = work / f"got{tag}"
        got.mkdir()
        cpu, wakes, wall, _ = ferry_run(shell, 38400, ["get", "BIG", "-o", str(got)])
        row("ferry get", cpu, wakes, wall, count)
        if (got / "BIG.vx").read_bytes()[: entry.stat().st_size] != entry.read_bytes():
            sys.exit("the received entry differs")
        if window.exists():
            into = work / f"window{tag}"
            into.mkdir()
            result = subprocess.run([str(window), str(shell.link), "BIG", str(into)], env=env,
                                    capture_output=True, text=True)
            if result.returncode != 0:
                sys.exit("window receive failed: " + result.stderr)
            cpu_s, wakes_n, wall_s, _bytes = result.stdout.split()
            row("window receive", float(cpu_s), int(wakes_n), float(wall_s), count)
        cpu, wakes, wall, _ = lrzsz(shell, "put /rom0", ["sx", "-X", str(sx_sent)])
        row("sx -X (put, reference)", cpu, wakes, wall, count)
        cpu, wakes, wall, _ = lrzsz(shell, 'get "/rom0/BIG"', ["rx", "-X", f"rx{tag}.vx"])
        row("rx -X (get, reference)", cpu, wakes, wall, count)
    finally:
        shell.stop()

    image = work / f"velda{tag}.bin"
    image.write_bytes(os.urandom(size))
    monitor = Simulator(f"recv{tag}", 38400, "--recv-system", str(work / f"cart-os{tag}.bin"))
    try:
        time.sleep(0.5)  # "Recv System" has asked with its first NAK
        cpu, wakes, wall, _ = ferry_run(monitor, 38400, ["os-upgrade", str(image), "--yes"])
        row("ferry os-upgrade", cpu, wakes, wall, blocks(image))
        upgrade = size / wall / limit(38400)
    finally:
        monitor.stop()
    monitor = Simulator(f"send{tag}", 38400, "--send-system", str(image))
    try:
        cpu, wakes, wall, _ = ferry_run(monitor, 38400, ["os-backup", str(work / f"backup{tag}.bin")])
        row("ferry os-backup", cpu, wakes, wall, blocks(image))
    finally:
        monitor.stop()
    return upgrade


def pair_period(shell, baud, command, small, large):
    """The block period of one put or get of each size: the difference of
    their transfer times over the difference of their blocks."""
    got = work / "got-goodput"
    got.mkdir(exist_ok=True)
    seconds = []
    for path in (small, large):
        args = (["put", "--replace", str(path)] if command == "put"
                else ["get", path.name[:-3], "-o", str(got)])
        seconds.append(ferry_run(shell, baud, args, command)[3])
    return (seconds[1] - seconds[0]) / (blocks(large) - blocks(small))


def main():
    size = kilobytes * 1024
    entry = make_entry("BIG", size)
    seed = work / "seed"
    seed.mkdir()
    shutil.copy(entry, seed / "BIG.vx")
    print(f"{entry.stat().st_size} bytes, {blocks(entry)} blocks; simulator paced at 38400 baud")
    print(f"{'':<28} {'CPU':>9}  {'wake-ups':>13}  {'CPU':>14}")
    print("on a quiet machine:")
    upgrade = cost_rows("", entry, seed)
    print("with every core kept busy by idle-class spinners (the programs' own work):")
    with BusyCores():
        cost_rows("-busy", entry, seed)
    print(f"os-upgrade of {kilobytes} KB, start of ferry to its end: {upgrade:.3f} of the line limit (goal >= 0.97)")

    print()
    print(f"goodput: the block period, from the transfer times of two sizes (fixed costs cancel),"
          f" the median of {PAIRS} pairs")
    small, large = make_entry("SMALL", size // 2), make_entry("LARGE", size * 3 // 2)
    for path in (small, large):
        shutil.copy(path, seed / path.name)
    shares = {}
    for baud in (38400, 57600, 115200):
        shell = Simulator(f"shell{baud}", baud, "--seed-rom0", str(seed))
        try:
            for command in ("put", "get"):
                period = statistics.median(pair_period(shell, baud, command, small, large) for _ in range(PAIRS))
                share = 128 / period / limit(baud)
                shares[(command, baud)] = share
                print(f"ferry {command} {baud:>7} baud: {period * 1e3:6.2f} ms a block"
                      f" (wire {132 * 10 / baud * 1e3:5.2f}), {128 / period:7.0f} B/s, {share:.3f} of the line limit")
        finally:
            shell.stop()
    for command in ("put", "get"):
        for baud in (57600, 115200):
            ratio = shares[(command, baud)] / shares[(command, 38400)]
            print(f"ferry {command} at {baud}: {ratio:.3f} of its share at 38400 (goal >= 0.98)")
    shutil.rmtree(work)


main()
