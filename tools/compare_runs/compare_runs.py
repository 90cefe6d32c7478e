#!/usr/bin/env python3
"""Runs the same key scripts on two builds of the runner and compares everything they leave.

Usage: compare_runs.py OLD_RUN_DIR NEW_RUN_DIR

Each RUN_DIR is a build's program folder (build/default/Plamen): plamen-headless, EGAVGA.BGI,
the unpacker C/DEKOMP/Pkunzip.exe and the sample Attack.zip. Every script runs in a fresh
folder per build (its name reads DIR in messages), with --trace, --screenshot, --text and --wav; then the exit codes, standard
output and error, the four outputs and every file left in the folder must be the same bytes.
The scripts visit every screen of the gallery and walk the program as its tests do: tours
with sound on and off, a save, an install, Ctrl+Break, and a missing or damaged Plamen.cfg.
Prints one line per run and exits 1 when any run differs.
"""

import filecmp
import pathlib
import shutil
import subprocess
import sys
import tempfile

# (name, keys, Plamen.cfg or None for none, --until or None)
RUNS = [
    ("intro-zoom", "", "1\r\n", 5500),
    ("intro-wait", "", "0\r\n", 1000),
    ("main-menu", "", "0\r\n", None),
    ("information", "i", "0\r\n", None),
    ("reviews", "e", "0\r\n", None),
    ("future", "u", "0\r\n", None),
    ("readers", "c", "0\r\n", None),
    ("letters", "d", "0\r\n", None),
    ("bubbles", "b", "0\r\n", None),
    ("ads", "z", "0\r\n", None),
    ("old-issues", "s", "0\r\n", None),
    ("nothing-here", "0", "0\r\n", None),
    ("hardware-1", "h", "0\r\n", None),
    ("hardware-2", "h{down}", "0\r\n", None),
    ("hardware-3", "h{down}{down}", "0\r\n", None),
    ("hardware-4", "h{down}{down}{down}", "0\r\n", None),
    ("editorial-menu", "r", "0\r\n", None),
    ("editorial-rating", "r2", "0\r\n", None),
    ("editorial-games-1", "r3", "0\r\n", None),
    ("editorial-games-2", "r30", "0\r\n", None),
    ("editorial-cards-1", "r4", "0\r\n", None),
    ("editorial-cards-2", "r4{enter}", "0\r\n", None),
    ("settings", "n", "0\r\n", None),
    ("settings-saved", "n+", "0\r\n", None),
    ("cd-contents", "o", "0\r\n", None),
    ("cd-item-page", "o1", "0\r\n", None),
    ("cd-install", "oW", "0\r\n", None),
    ("farewell", "k", "0\r\n", None),
    ("farewell-exit", "kx", "0\r\n", None),
    ("tour-sound", "i0e0u0c0d0b0z0s00xh{down}{up}{down}{down}{down}0r2x3x0x4{enter}x1xo1234*n0+x9k", "1\r\n", None),
    ("tour-silent", "i0e0u0c0d0b0z0s00xh{down}{up}{down}{down}{down}0r2x3x0x4{enter}x1xo1234*n1+x9k", "0\r\n", None),
    ("cd-marks", "oQWERTYUIOP1234567890*k", "0\r\n", None),
    ("install", "oQ*kx", "0\r\n", None),
    ("every-key", "".join(chr(c) for c in range(0x21, 0x7F) if chr(c) not in "{kK0"), "1\r\n", None),
    ("extended-keys", "{up}{down}{left}{right}{home}{end}{pgup}{pgdn}{f1}{f10}{alt-x}x", "0\r\n", None),
    ("ctrl-break-intro", "{@2000}{ctrl-break}", "0\r\n", None),
    ("ctrl-break-menu", "i0h{ctrl-break}", "1\r\n", None),
    ("typed-ahead", "{@70000}i{@70100}0{@71500}k", "1\r\n", None),
    ("no-settings", "", None, None),
    ("damaged-settings", "", "x1\r\n", None),
    ("out-of-range-settings", "", "99999\r\n", None),
    ("time-limit", "i0e", "1\r\n", 90000),
]

OUTPUTS = ["trace.txt", "screen.png", "screen.txt", "sound.wav"]


def run(run_dir, work, keys, settings, until):
    folder = work / "dir"
    folder.mkdir(parents=True)
    shutil.copy(run_dir / "EGAVGA.BGI", folder)
    shutil.copy(run_dir / "Attack.zip", folder)
    shutil.copytree(run_dir / "C", folder / "C")
    if settings is not None:
        (folder / "Plamen.cfg").write_bytes(settings.encode())
    args = [str(run_dir / "plamen-headless"), "--dir", str(folder), "--keys", keys]
    for option, name in zip(["--trace", "--screenshot", "--text", "--wav"], OUTPUTS):
        args += [option, str(work / name)]
    if until is not None:
        args += ["--until", str(until)]
    done = subprocess.run(args, capture_output=True, timeout=600)
    # Messages name the folder, which differs between the two runs.
    done.stderr = done.stderr.replace(str(folder).encode(), b"DIR")
    (folder / "C" / "DEKOMP" / "Pkunzip.exe").unlink()  # the binaries differ by build
    return done


def differences(old, new):
    """The relative paths that differ between two folders, recursively."""
    out = []
    cmp = filecmp.dircmp(old, new)
    out += [f"only in one: {p}" for p in cmp.left_only + cmp.right_only]
    for name in cmp.common_files:
        if not filecmp.cmp(old / name, new / name, shallow=False):
            out.append(name)
    for name in cmp.common_dirs:
        out += [f"{name}/{d}" for d in differences(old / name, new / name)]
    return out


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 64
    old_dir, new_dir = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        for name, keys, settings, until in RUNS:
            old = pathlib.Path(tmp) / name / "old"
            new = pathlib.Path(tmp) / name / "new"
            a = run(old_dir, old, keys, settings, until)
            b = run(new_dir, new, keys, settings, until)
            diff = differences(old, new)
            if a.returncode != b.returncode:
                diff.append(f"exit {a.returncode} / {b.returncode}")
            if a.stdout != b.stdout:
                diff.append("standard output")
            if a.stderr != b.stderr:
                diff.append("standard error")
            sizes = ", ".join(
                f"{o} {(new / o).stat().st_size if (new / o).exists() else '-'}" for o in OUTPUTS
            )
            state = "same" if not diff else "DIFFERENT: " + "; ".join(diff)
            print(f"{name}: exit {b.returncode}, {sizes}: {state}")
            failed += bool(diff)
    print(f"{len(RUNS) - failed} of {len(RUNS)} runs the same")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
