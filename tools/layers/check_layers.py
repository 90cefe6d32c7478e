#!/usr/bin/env python3
"""Checks that no #include reaches up a layer or across to a sibling.

The program's layers, from the bottom: the host's interface headers (the files directly in
host/), the graphics kernel, the DOS run-time, the page toolkit, the screens (rubrics, menus,
cdcontents, each on its own), and the start-up with the main menu. A file may include its own
layer and the layers below it, nothing else. The host's parts (host/files, host/sdl, ...) may
include one another and the interface, never the program. A main.cpp builds an executable
from the layers and may include any of them, and so may a header that only main.cpp files
include (it is a part of theirs). Nothing above host/ includes the headers of SDL, libpng,
emscripten or the POSIX system.

Usage: check_layers.py [ROOT]     (the source tree; default: the one holding this script)
       check_layers.py --self-test
Prints one line per include that breaks the rules and exits 1 when there is any.
"""

import pathlib
import re
import sys
import tempfile

# Each layer and the layers right below it; what those may include, it may include too.
LAYERS = {
    "host interface": [],
    "screen/kernel": ["host interface"],
    "screen/dos": ["screen/kernel"],
    "screen/toolkit": ["screen/dos"],
    "rubrics": ["screen/toolkit"],
    "menus": ["screen/toolkit"],
    "cdcontents": ["screen/toolkit"],
    "app": ["rubrics", "menus", "cdcontents"],
}
HOST_PARTS = "host parts"
# The folders whose files the check reads: the program and the host.
CHECKED = ["host", "screen", "rubrics", "menus", "cdcontents", "app"]
# System headers that only the host's parts may include.
HOST_ONLY_SYSTEM = re.compile(r"^(SDL|png\.h|emscripten|unistd\.h|fcntl\.h|spawn\.h|sys/|dirent\.h)")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def below(layer):
    """The layer and every layer under it."""
    seen = {layer}
    todo = [layer]
    while todo:
        for lower in LAYERS[todo.pop()]:
            if lower not in seen:
                seen.add(lower)
                todo.append(lower)
    return seen


def layer_of(path):
    """The layer of a path relative to the root, or None outside the checked folders."""
    parts = pathlib.PurePosixPath(path).parts
    if not parts or parts[0] not in CHECKED:
        return None
    if parts[0] == "host":
        return "host interface" if len(parts) == 2 else HOST_PARTS
    if parts[0] == "screen":
        return "/".join(parts[:2]) if len(parts) > 2 else None
    return parts[0]


def includes_of(root):
    """Each checked source (relative path) and its includes: (line number, kind, name)."""
    root = pathlib.Path(root)
    sources = {}
    for folder in CHECKED:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in (".h", ".cpp") or not source.is_file():
                continue
            lines = source.read_text(encoding="utf-8").splitlines()
            found = [(n, *m.groups()) for n, m in enumerate(map(INCLUDE.match, lines), 1) if m]
            sources[source.relative_to(root).as_posix()] = found
    return sources


def executables_parts(sources):
    """The main.cpp files and the headers that only they (or other such headers) include."""
    parts = {rel for rel in sources if rel.endswith("/main.cpp")}
    includers = {}
    for rel, found in sources.items():
        for _, kind, name in found:
            if kind == '"':
                includers.setdefault(name, set()).add(rel)
    grew = True
    while grew:
        grew = False
        for name, by in includers.items():
            if name in sources and name not in parts and by <= parts:
                parts.add(name)
                grew = True
    return parts


def problems_in(root):
    sources = includes_of(root)
    roots = executables_parts(sources)
    found = []
    for rel, includes in sources.items():
        layer = layer_of(rel)
        if layer is None:
            found.append(f"{rel}: lies in no layer")
            continue
        is_main = rel in roots
        for number, kind, name in includes:
            where = f"{rel}:{number}"
            if kind == "<":
                if layer != HOST_PARTS and HOST_ONLY_SYSTEM.match(name):
                    found.append(f"{where}: <{name}> belongs to the host's parts, not to {layer}")
                continue
            target = layer_of(name)
            if target is None or is_main:
                continue
            if layer == HOST_PARTS:
                if target not in (HOST_PARTS, "host interface"):
                    found.append(f"{where}: the host's parts include {name} of the program ({target})")
            elif target == HOST_PARTS:
                found.append(f"{where}: {layer} includes {name} of the host's parts; use the interface")
            elif target not in below(layer):
                found.append(f"{where}: {layer} includes {name} of {target}, which is not below it")
    return found


def self_test():
    """Each case: files of a small tree, and whether the check finds a problem in it."""
    cases = [
        ({"screen/dos/a.cpp": '#include "screen/kernel/graphics.h"\n#include <cstdint>\n'}, False),
        ({"app/a.cpp": '#include "screen/kernel/adapter.h"\n#include "menus/menus.h"\n'}, False),
        ({"screen/kernel/graphics.cpp": '#include "screen/dos/machine.h"\n'}, True),
        ({"screen/dos/machine.h": '  #  include "screen/toolkit/globals.h"\n'}, True),
        ({"menus/a.cpp": '#include "rubrics/rubric_layout.h"\n'}, True),
        ({"screen/dos/a.h": '#include "host/files/dos_name.h"\n'}, True),
        ({"screen/kernel/a.cpp": "#include <SDL.h>\n"}, True),
        ({"host/sdl/a.cpp": '#include "host/speaker/synth.h"\n#include <SDL.h>\n'}, False),
        ({"host/files/a.cpp": '#include "screen/dos/console.h"\n'}, True),
        ({"host/sdl/main.cpp": '#include "app/program.h"\n'}, False),
        (
            {
                "host/web/main.cpp": '#include "host/web/gather.h"\n',
                "host/web/gather.h": '#include "menus/menus.h"\n',
            },
            False,
        ),
        (
            {
                "host/web/main.cpp": '#include "host/web/gather.h"\n',
                "host/web/page.cpp": '#include "host/web/gather.h"\n',
                "host/web/gather.h": '#include "menus/menus.h"\n',
            },
            True,
        ),
        ({"screen/a.cpp": "\n"}, True),
    ]
    failures = 0
    for files, expect_problem in cases:
        with tempfile.TemporaryDirectory() as tmp:
            for name, text in files.items():
                path = pathlib.Path(tmp) / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text, encoding="utf-8")
            found = problems_in(tmp)
        if bool(found) != expect_problem:
            failures += 1
            print(f"self-test: {files} gave {found or 'nothing'}")
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    root = argv[1] if len(argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
    found = problems_in(root)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
