#!/usr/bin/env python3
"""Key-to-screen latency of the magazine's real window on an Xvfb desktop.

Starts build/default/Plamen/plamen with sound off, waits out the intro, opens the hardware
selector and then, 20 times, types cursor down or up together with PrintScreen through
xdotool and times how long it takes until the program's PrintScreen picture is on disk. Each
picture must differ from the one before (the highlight moved). Prints the median and the range.

usage: tools/sdl_checks/key_latency.py [--build build/default] [--presses 20]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from measure_window import ROOT, Xvfb, fail  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "default"))
    parser.add_argument("--presses", type=int, default=20)
    args = parser.parse_args()
    run_dir = os.path.join(args.build, "Plamen")
    if shutil.which("xdotool") is None:
        fail("xdotool is missing")
    work = tempfile.mkdtemp(prefix="plamen-latency-")
    shutil.copy(os.path.join(run_dir, "EGAVGA.BGI"), work)
    with open(os.path.join(work, "Plamen.cfg"), "wb") as f:
        f.write(b"0\r\n")
    xvfb = Xvfb()
    env = dict(os.environ, DISPLAY=xvfb.display, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    plamen = subprocess.Popen([os.path.join(run_dir, "plamen")], cwd=work, env=env)
    try:
        def key(*names):
            subprocess.run(["xdotool", "key", *names], env=env, check=True)

        subprocess.run(["xdotool", "search", "--sync", "--name", "^Plamen 2$"], env=env,
                       check=True, stdout=subprocess.DEVNULL)
        time.sleep(67)  # the intro's long wait
        key("h")
        time.sleep(1.5)
        latencies = []
        previous = None
        for n in range(1, args.presses + 1):
            picture = os.path.join(work, "plamen-%03d.png" % n)
            start = time.monotonic()
            key("Down" if n % 2 else "Up", "Print")
            while not os.path.exists(picture):
                if time.monotonic() - start > 5:
                    fail("no picture after press %d" % n)
                time.sleep(0.001)
            latencies.append((time.monotonic() - start) * 1000)
            time.sleep(0.05)
            with open(picture, "rb") as f:
                data = f.read()
            if data == previous:
                fail("press %d did not change the screen" % n)
            previous = data
        print("key to changed PrintScreen over %d presses: median %.1f ms, min %.1f, max %.1f"
              % (len(latencies), statistics.median(latencies), min(latencies), max(latencies)))
    finally:
        plamen.kill()
        plamen.wait()
        xvfb.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
