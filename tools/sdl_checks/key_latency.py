#!/usr/bin/env python3
"""Key-to-screen latency of the window host against a bare SDL2 window, on one Xvfb desktop.

In --sessions sessions, taking turns: the window host in plamen-sdl-probe's echo-keys
scenario (each key redraws the 16 picture rows from y = 200 in another colour, as the
magazine's key echo does, and the host sends those rows to the window) and its peer, a bare
SDL2 window (tools/sdl_checks/bare_window.c) that does the same work for each key: it fills
the same band of the window (the 32 rows from y = 400 at scale 2) with another colour and
sends only that band, with the same call, SDL_UpdateWindowSurfaceRects. In each session the
key A is pressed --presses times through the XTest extension and the time from the press
until the window's pixels changed is taken (a small rectangle inside the changed rows, read
back from the X server). Prints the medians of all presses, their ratio and each session's
median.

usage: tools/sdl_checks/key_latency.py [--build build/default] [--sessions 5] [--presses 30]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from measure_window import ROOT, Run, Xvfb, build_helpers, fail  # noqa: E402

# Window pixels read back: inside the rows the echo changes (y 200-215 at scale 2).
PROBE_RECT = ["16", "408", "32", "4"]


def session(cmd, env, cwd, helper, presses):
    run = Run(cmd, env, cwd)
    try:
        run.wait_shown()
        window = run.window()
        out = subprocess.run([helper, "presses", window] + PROBE_RECT + [str(presses)], env=env,
                             capture_output=True, text=True, timeout=120)
        if out.returncode != 0:
            fail("%s: %s" % (cmd[0], out.stderr.strip()))
        return [float(v) / 1000.0 for v in out.stdout.split()]
    finally:
        run.kill()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\nusage:")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "default"))
    parser.add_argument("--sessions", type=int, default=5)
    parser.add_argument("--presses", type=int, default=30)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    probe = os.path.join(build, "tools", "sdl_checks", "plamen-sdl-probe")
    driver = os.path.join(build, "Plamen", "EGAVGA.BGI")
    for needed in (probe, driver):
        if not os.path.exists(needed):
            fail("%s is missing: build first" % needed)
    for tool in ("Xvfb", "xdotool", "cc", "pkg-config"):
        if shutil.which(tool) is None:
            fail("%s is not installed" % tool)
    work = tempfile.mkdtemp(prefix="plamen-latency-")
    bare, helper = build_helpers(work)
    shutil.copy(driver, work)
    xvfb = Xvfb()
    env = dict(os.environ, DISPLAY=xvfb.display)
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("SDL_VIDEODRIVER", None)
    commands = {"bare SDL2 window": [bare, "--first-frame"],
                "window host": [probe, "--first-frame", "--scenario", "echo-keys"]}
    times = {name: [] for name in commands}
    per_session = {name: [] for name in commands}
    try:
        for _ in range(args.sessions):
            for name, cmd in commands.items():
                got = session(cmd, env, work, helper, args.presses)
                times[name].extend(got)
                per_session[name].append(statistics.median(got))
    finally:
        xvfb.stop()
        shutil.rmtree(work, ignore_errors=True)
    print("XTest key press to changed pixels, %d interleaved sessions of %d presses, Xvfb %s" % (
        args.sessions, args.presses, xvfb.display))
    floor = statistics.median(times["bare SDL2 window"])
    for name in commands:
        m = statistics.median(times[name])
        print("%-18s median %.3f ms (sessions %s)  x%.2f" % (
            name, m, " ".join("%.3f" % s for s in per_session[name]), m / floor))


if __name__ == "__main__":
    main()
