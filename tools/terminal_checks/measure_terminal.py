#!/usr/bin/env python3
"""Measures the terminal host against a raw-mode echo program, each in a pseudo-terminal.

The peer, plamen-raw-echo (tools/terminal_checks/raw_echo.cpp, C++ built with the same
compiler and flags), puts its terminal in raw mode, as the host does, and writes back each
byte it reads. The host is plamen-terminal-probe's echo-keys scenario: the terminal host
drawing each key at the top left of the screen, which the terminal shows as that cell's
new text. In --sessions sessions, taking turns, the key a is written --presses times to the
terminal and the time until the program's first byte of output is taken, after its output
for the key before has gone quiet. Also the peak RSS (VmHWM) of each program in these
sessions, and of the magazine itself (plamen-terminal) in its title with sound off and on
(sound loads SDL's library at the first tone).

usage: tools/terminal_checks/measure_terminal.py [--build build/default] [--sessions 5]
                                                 [--presses 30]
"""

import argparse
import os
import pty
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def fail(message):
    print("measure_terminal: " + message, file=sys.stderr)
    sys.exit(1)


def peak_rss_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


class InTerminal:
    """One program on a new pseudo-terminal of 80 x 60, the whole screen."""

    def __init__(self, cmd, cwd, env):
        self.master, slave = pty.openpty()
        subprocess.run(["stty", "rows", "60", "cols", "80"], stdin=slave, check=True)
        self.proc = subprocess.Popen(cmd, cwd=cwd, env=env, stdin=slave, stdout=slave,
                                     stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(slave)

    def drain(self, quiet_s):
        """Reads output until there has been none for quiet_s seconds."""
        while True:
            ready, _, _ = select.select([self.master], [], [], quiet_s)
            if not ready:
                return
            try:
                if not os.read(self.master, 65536):
                    return
            except OSError:
                return

    def press(self, key):
        """Writes key; microseconds until the first byte of output."""
        start = time.monotonic_ns()
        os.write(self.master, key)
        ready, _, _ = select.select([self.master], [], [], 5)
        if not ready:
            fail("%s wrote nothing after a key" % self.proc.args[0])
        return (time.monotonic_ns() - start) / 1000.0

    def end(self):
        self.proc.kill()
        self.proc.wait()
        os.close(self.master)


def session(cmd, cwd, env, presses):
    run = InTerminal(cmd, cwd, env)
    try:
        run.drain(0.5)
        times = []
        for _ in range(presses):
            times.append(run.press(b"a"))
            run.drain(0.05)
        return times, peak_rss_mb(run.proc.pid)
    finally:
        run.end()


def magazine_rss(cmd, cwd, env, settings, seconds):
    """Peak RSS of the magazine after seconds of its title, with the settings given."""
    with open(os.path.join(cwd, "Plamen.cfg"), "wb") as f:
        f.write(settings)
    run = InTerminal(cmd, cwd, env)
    try:
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            run.drain(0.1)
        return peak_rss_mb(run.proc.pid)
    finally:
        run.end()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\nusage:")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "default"))
    parser.add_argument("--sessions", type=int, default=5)
    parser.add_argument("--presses", type=int, default=30)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    tools = os.path.join(build, "tools", "terminal_checks")
    echo = os.path.join(tools, "plamen-raw-echo")
    probe = os.path.join(tools, "plamen-terminal-probe")
    terminal = os.path.join(build, "Plamen", "plamen-terminal")
    driver = os.path.join(build, "Plamen", "EGAVGA.BGI")
    for needed in (echo, probe, terminal, driver):
        if not os.path.exists(needed):
            fail("%s is missing: build first" % needed)
    work = tempfile.mkdtemp(prefix="plamen-terminal-")
    shutil.copy(driver, work)
    with open(os.path.join(work, "Plamen.cfg"), "wb") as f:
        f.write(b"0\r\n")
    # No sound card is asked for in the measurements: SDL's dummy audio stands in for one.
    env = dict(os.environ, TERM="xterm-256color", SDL_AUDIODRIVER="dummy")
    env.pop("COLORTERM", None)
    commands = {"raw-mode echo (C++)": [echo],
                "terminal host": [probe, "--scenario", "echo-keys"]}
    times = {name: [] for name in commands}
    per_session = {name: [] for name in commands}
    rss = {name: [] for name in commands}
    try:
        for _ in range(args.sessions):
            for name, cmd in commands.items():
                got, peak = session(cmd, work, env, args.presses)
                times[name].extend(got)
                per_session[name].append(statistics.median(got))
                rss[name].append(peak)
        quiet = magazine_rss([terminal], work, env, b"0\r\n", 3.0)
        sounding = magazine_rss([terminal], work, env, b"1\r\n", 3.0)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("key to first output byte, %d interleaved sessions of %d presses, in a pty" % (
        args.sessions, args.presses))
    floor = statistics.median(times["raw-mode echo (C++)"])
    floor_rss = statistics.median(rss["raw-mode echo (C++)"])
    for name in commands:
        m = statistics.median(times[name])
        r = statistics.median(rss[name])
        print("%-20s median %.3f ms (sessions %s)  x%.2f   peak RSS %.1f MB  x%.2f" % (
            name, m / 1000.0, " ".join("%.3f" % (s / 1000.0) for s in per_session[name]),
            m / floor, r, r / floor_rss))
    print("the magazine after 3 s of its title: peak RSS %.1f MB (x%.2f) with sound off, "
          "%.1f MB (x%.2f) with sound on" % (quiet, quiet / floor_rss, sounding,
                                              sounding / floor_rss))


if __name__ == "__main__":
    main()
