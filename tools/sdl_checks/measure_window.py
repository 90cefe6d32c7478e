#!/usr/bin/env python3
"""Measures the magazine's window on an Xvfb desktop against a bare SDL2 window.

For the window host (plamen-sdl-probe, the same host as plamen) and for a bare SDL2 program
built here, each the median of --runs runs: time from start to the first frame, CPU of the
process over --seconds seconds while it waits (for a key, and in the magazine's own 65 s
wait), peak RSS and threads; the three render paths side by side; window close during the
65 s wait (time to exit, exit code); keys typed with xdotool on a Czech layout as the program
reads them; and the 999 Hz beep recorded through SDL's disk audio driver.

The peer, the bare SDL2 window (tools/sdl_checks/bare_window.c), opens a window of the same
size (1280 x 960) with the same hint, fills it through the window surface, shows it with
SDL_UpdateWindowSurface and then sleeps in SDL_WaitEvent; it never opens a sound device.

usage: tools/sdl_checks/measure_window.py [--build build/default] [--runs 3] [--seconds 10]
                                          [--frame-runs 11] [--out DIR]
"""

import argparse
import os
import re
import select
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DEVNULL = subprocess.DEVNULL


def fail(message):
    print("measure_window: " + message, file=sys.stderr)
    sys.exit(1)


def build_helpers(work):
    """The bare SDL2 window and the X helper, compiled into work."""
    cflags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2"], check=True,
                            capture_output=True, text=True).stdout.split()
    bare = os.path.join(work, "bare_window")
    subprocess.run(["cc", "-O2", "-o", bare, os.path.join(HERE, "bare_window.c")] + cflags,
                   check=True)
    helper = os.path.join(work, "x_helper")
    # libXtst's run-time library comes with xdotool; no header package is needed.
    subprocess.run(["cc", "-O2", "-o", helper, os.path.join(HERE, "x_helper.c"), "-lX11",
                    "-l:libXtst.so.6"], check=True)
    return bare, helper


class Xvfb:
    def __init__(self, size="1920x1080x24"):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size, "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=DEVNULL, stderr=DEVNULL)
        os.close(write_end)
        ready, _, _ = select.select([read_end], [], [], 10)
        if not ready:
            self.proc.kill()
            fail("Xvfb did not start")
        self.display = ":" + os.read(read_end, 64).decode().strip()
        os.close(read_end)

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


def cpu_ms(pid):
    """CPU time of the whole process so far, in milliseconds: its live threads' run time,
    plus what threads that have already ended used (the kernel keeps that in the process's
    totals), so a thread that ends during a measurement does not make it negative."""
    live = 0.0
    live_ticks = 0
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/sched" % (pid, tid)) as f:
                for line in f:
                    if line.startswith("se.sum_exec_runtime"):
                        live += float(line.split(":")[1])
                        break
            with open("/proc/%d/task/%s/stat" % (pid, tid)) as f:
                fields = f.read().rsplit(")", 1)[1].split()
                live_ticks += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    all_ticks = int(fields[11]) + int(fields[12])
    ended_ms = max(0, all_ticks - live_ticks) * 1000.0 / os.sysconf("SC_CLK_TCK")
    return live + ended_ms


def proc_status(pid):
    values = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, rest = line.partition(":")
            values[key] = rest.split()
    return {"rss_mb": int(values["VmHWM"][0]) / 1024.0, "threads": int(values["Threads"][0])}


class Run:
    """One program on the Xvfb display, its first-frame report read from standard error."""

    def __init__(self, cmd, env, cwd):
        self.t0 = time.monotonic_ns()
        self.proc = subprocess.Popen(cmd, env=env, cwd=cwd, stdin=DEVNULL, stdout=DEVNULL,
                                     stderr=subprocess.PIPE)
        self.env = env
        self.first_frame_ms = None
        self.shown = threading.Event()
        threading.Thread(target=self._read_errors, daemon=True).start()

    def _read_errors(self):
        for line in self.proc.stderr:
            m = re.match(rb"first-frame (\d+)", line)
            if m and self.first_frame_ms is None:
                self.first_frame_ms = (int(m.group(1)) - self.t0) / 1e6
                self.shown.set()

    def wait_shown(self, timeout=20):
        if not self.shown.wait(timeout):
            self.proc.kill()
            fail("%s showed no frame" % self.proc.args[0])

    def window(self):
        out = subprocess.run(["xdotool", "search", "--sync", "--pid", str(self.proc.pid)],
                             env=self.env, capture_output=True, text=True, timeout=10).stdout
        return out.split()[0]

    def close(self, helper):
        """Closes the window as a window manager does; exit code and milliseconds to exit."""
        window = self.window()
        start = time.monotonic()
        subprocess.run([helper, "close", window], env=self.env, check=True)
        code = self.proc.wait(timeout=10)
        return code, (time.monotonic() - start) * 1000.0

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def wait_for_line(path, pattern, timeout):
    start = time.monotonic()
    while time.monotonic() - start < timeout:
        if os.path.exists(path):
            with open(path) as f:
                if any(re.search(pattern, line) for line in f):
                    return True
        time.sleep(0.05)
    return False


def measure(cmd, env, cwd, seconds, helper, ready=None):
    """Start, first frame, a settling second, CPU over the seconds, RSS, threads, close."""
    run = Run(cmd, env, cwd)
    try:
        run.wait_shown()
        if ready is not None:
            ready()
        time.sleep(1.0)
        before = cpu_ms(run.proc.pid)
        time.sleep(seconds)
        used = cpu_ms(run.proc.pid) - before
        result = proc_status(run.proc.pid)
        result["first_frame_ms"] = run.first_frame_ms
        result["cpu_pct"] = used / (seconds * 1000.0) * 100.0
        result["exit"], result["close_ms"] = run.close(helper)
        return result
    finally:
        run.kill()


def first_frame(cmd, env, cwd):
    """One start of the command: milliseconds to its first frame."""
    run = Run(cmd, env, cwd)
    run.wait_shown()
    run.proc.terminate()
    run.proc.wait()
    return run.first_frame_ms


def first_frames(cmds, env, cwd, runs):
    """Start-to-first-frame of each command, the commands taking turns so that the desktop's
    load falls on all alike; medians in milliseconds."""
    times = {name: [] for name in cmds}
    for _ in range(runs):
        for name, cmd in cmds.items():
            times[name].append(first_frame(cmd, env, cwd))
    return {name: statistics.median(t) for name, t in times.items()}


def first_frame_ratios(bare, probe, env, program_dir, runs):
    """Start to first frame of the bare window and of the magazine with its sound effects off
    and on (Plamen.cfg 0 and 1), taking turns; medians and ratios."""
    settings = os.path.join(program_dir, "Plamen.cfg")
    cfg_for = {"bare SDL2 window": None, "magazine, sound off": b"0\r\n",
               "magazine, sound on": b"1\r\n"}
    times = {name: [] for name in cfg_for}
    for _ in range(runs):
        for name, cfg in cfg_for.items():
            if cfg is not None:
                with open(settings, "wb") as f:
                    f.write(cfg)
            cmd = [bare, "--first-frame"] if cfg is None else [probe, "--first-frame"]
            times[name].append(first_frame(cmd, env, program_dir))
    floor = statistics.median(times["bare SDL2 window"])
    for name, t in times.items():
        m = statistics.median(t)
        print("%-22s first frame %6.1f ms  x%.2f" % (name, m, m / floor))


def medians(results):
    return {k: statistics.median(r[k] for r in results) for k in results[0]}


def row(name, m, floor=None):
    cells = "%-34s %8.1f ms %8.4f %% %7.1f MB %4d" % (
        name, m["first_frame_ms"], m["cpu_pct"], m["rss_mb"], m["threads"])
    if floor is not None:
        cells += "   x%.2f frame  x%.2f RSS  x%.2f threads" % (
            m["first_frame_ms"] / floor["first_frame_ms"], m["rss_mb"] / floor["rss_mb"],
            m["threads"] / floor["threads"])
    return cells


def ppm_to_png(src, dst):
    with open(src, "rb") as f:
        data = f.read()
    magic, dims, depth, pixels = data.split(b"\n", 3)
    w, h = map(int, dims.split())
    raw = b"".join(b"\0" + pixels[y * w * 3:(y + 1) * w * 3] for y in range(h))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(dst, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def tone_frequency(samples, rate):
    """The frequency of a tone from its interpolated rising zero crossings."""
    mean = sum(samples) / len(samples)
    s = [x - mean for x in samples]
    crossings = []
    for i in range(1, len(s)):
        if s[i - 1] < 0 <= s[i]:
            crossings.append(i - 1 + (-s[i - 1]) / (s[i] - s[i - 1]))
    periods = len(crossings) - 1
    return rate * periods / (crossings[-1] - crossings[0])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\nusage:")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "default"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--frame-runs", type=int, default=11,
                        help="short runs for the time to the first frame")
    parser.add_argument("--out", help="folder for the window's screenshots")
    parser.add_argument("--first-frame-only", action="store_true",
                        help="only the time to the first frame: the bare window against the "
                             "magazine with its sound effects off and on, in turns")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)

    probe = os.path.join(args.build, "tools", "sdl_checks", "plamen-sdl-probe")
    driver = os.path.join(args.build, "Plamen", "EGAVGA.BGI")
    for needed in (probe, driver):
        if not os.path.exists(needed):
            fail("%s is missing: build first" % needed)
    for tool in ("Xvfb", "xdotool", "setxkbmap", "cc", "pkg-config"):
        if shutil.which(tool) is None:
            fail("%s is not installed" % tool)

    work = tempfile.mkdtemp(prefix="plamen-measure-")
    out = args.out or work
    os.makedirs(out, exist_ok=True)
    bare, helper = build_helpers(work)
    program_dir = os.path.join(work, "Plamen")
    os.makedirs(program_dir)
    shutil.copy(driver, program_dir)
    with open(os.path.join(program_dir, "Plamen.cfg"), "wb") as f:
        f.write(b"1\r\n")

    xvfb = Xvfb()
    env = dict(os.environ, DISPLAY=xvfb.display)
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("SDL_VIDEODRIVER", None)
    env.pop("SDL_AUDIODRIVER", None)
    try:
        print("Xvfb %s, 1920x1080x24; medians of %d runs, CPU over %.0f s; first frame: "
              "median of %d starts" % (xvfb.display, args.runs, args.seconds, args.frame_runs))
        if args.first_frame_only:
            first_frame_ratios(bare, probe, env, program_dir, args.frame_runs)
            return
        print("%-34s %11s %10s %10s %4s" % ("", "1st frame", "CPU", "peak RSS", "thr"))

        def series(cmd, ready=None, extra_env=None):
            e = dict(env, **(extra_env or {}))
            return [measure(cmd, e, program_dir, args.seconds, helper, ready)
                    for _ in range(args.runs)]

        starts = {"bare": [bare, "--first-frame"],
                  "program": [probe, "--first-frame"]}
        for path in ("surface", "software", "accelerated"):
            starts[path] = [probe, "--first-frame", "--render", path, "--scenario", "wait-key"]
        frames = first_frames(starts, env, program_dir, args.frame_runs)

        floor = medians(series([bare, "--first-frame"]))
        floor["first_frame_ms"] = frames["bare"]
        print(row("bare SDL2 window", floor))
        for path in ("surface", "software", "accelerated"):
            m = medians(series([probe, "--first-frame", "--render", path,
                                "--scenario", "wait-key"]))
            m["first_frame_ms"] = frames[path]
            print(row("host waiting for a key, " + path, m, floor))

        trace = os.path.join(work, "program.trace")

        def in_long_wait():
            if not wait_for_line(trace, r" wait 65535$", 60):
                fail("the magazine never reached its 65 s wait")

        long_runs = series([probe, "--first-frame", "--trace", trace], ready=in_long_wait)
        m = medians(long_runs)
        m["first_frame_ms"] = frames["program"]
        print(row("magazine in its 65 s wait", m, floor))
        # With a sound device (SDL's dummy driver stands in for one): closed again once silent.
        sounding = medians(series([probe, "--first-frame", "--trace", trace], ready=in_long_wait,
                                  extra_env={"SDL_AUDIODRIVER": "dummy"}))
        print(row("  the same with a sound device", sounding, floor))
        # With the sound effects off the magazine never opens the sound device.
        with open(os.path.join(program_dir, "Plamen.cfg"), "wb") as f:
            f.write(b"0\r\n")
        quiet = medians(series([probe, "--first-frame", "--trace", trace], ready=in_long_wait))
        with open(os.path.join(program_dir, "Plamen.cfg"), "wb") as f:
            f.write(b"1\r\n")
        print(row("  the same with sound off", quiet, floor))
        print("window closed during the 65 s wait: exit codes %s, exit after %s ms" % (
            [r["exit"] for r in long_runs], ["%.1f" % r["close_ms"] for r in long_runs]))

        # The picture as the window shows it, at scale 2 in the 1920 x 1080 desktop.
        run = Run([probe, "--first-frame", "--scenario", "program"], env, program_dir)
        run.wait_shown()
        time.sleep(3.0)
        window = run.window()
        geometry = subprocess.run(["xdotool", "getwindowgeometry", window], env=env,
                                  capture_output=True, text=True).stdout.split()
        subprocess.run([helper, "grab", window, os.path.join(work, "window.ppm")], env=env,
                       check=True)
        ppm_to_png(os.path.join(work, "window.ppm"), os.path.join(out, "window.png"))
        run.close(helper)
        print("window geometry %s; screenshot %s" % (geometry[-1] if geometry else "?",
                                                     os.path.join(out, "window.png")))

        # Keys typed on a Czech layout, as read_key returns them.
        subprocess.run(["setxkbmap", "-display", xvfb.display, "cz"], check=True)
        key_trace = os.path.join(work, "keys.trace")
        run = Run([probe, "--first-frame", "--scenario", "echo-keys", "--trace", key_trace],
                  env, program_dir)
        run.wait_shown()
        subprocess.run(["xdotool", "windowfocus", "--sync", run.window(),
                        "key", "--delay", "30", "a", "shift+b",
                        "eacute", "Up", "F8", "alt+b", "ctrl+a", "Return", "ctrl+Pause"],
                       env=env, check=True)
        code = run.proc.wait(timeout=10)
        with open(key_trace) as f:
            keys = [line.split()[2] for line in f if line.split()[1:2] == ["key"]]
        print("typed a B é Up F8 Alt+B Ctrl+A Enter Ctrl+Break on a Czech layout: read_key gave "
              "%s, exit code %d" % (" ".join(keys), code))
        subprocess.run(["setxkbmap", "-display", xvfb.display, "us"], check=True)

        # The intro's 999 Hz beeps through SDL's disk audio driver.
        recording = os.path.join(work, "speaker.raw")
        audio_trace = os.path.join(work, "audio.trace")
        run = Run([probe, "--first-frame", "--trace", audio_trace],
                  dict(env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=recording), program_dir)
        run.wait_shown()
        if not wait_for_line(audio_trace, r"^\d+ silence$", 10):
            fail("no beep")
        time.sleep(0.3)
        run.close(helper)
        with open(recording, "rb") as f:
            raw = f.read()
        samples = struct.unpack("<%dh" % (len(raw) // 2), raw[:len(raw) // 2 * 2])
        onset = next(i for i, s in enumerate(samples) if abs(s) >= 1000)
        tone = samples[onset + 2400:onset + 2400 + 36000]
        freq = tone_frequency(tone, 48000)
        print("recorded beep: %.3f Hz (1193182/1194 = %.3f Hz), %.0f%% of full scale" % (
            freq, 1193182 / 1194, max(abs(s) for s in tone) / 327.67))
        tests = os.path.join(args.build, "tests", "plamen_sdl_tests")
        if os.path.exists(tests):
            out_lines = subprocess.run([tests, "--gtest_filter=SdlSpeaker.*"], env=env,
                                       capture_output=True, text=True).stdout.splitlines()
            for line in out_lines:
                if line.startswith("tone on") or line.startswith("fundamental"):
                    print("disk audio test: " + line)
    finally:
        xvfb.stop()
        if not args.out:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
