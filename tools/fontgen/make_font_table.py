#!/usr/bin/env python3
"""Builds screen/font_data.cpp, the 8 x 8 font of the graphics kernel, from a console font.

Every byte value 0..255 is taken as IBM code page 437 and gets exactly the glyph that the
console font's Unicode table gives for that character. Codes the font has no glyph for get a
shape drawn below in the manner of the IBM PC 8 x 8 font; the script lists them when it runs.
Standard library only.
"""

import argparse
import gzip
import struct
import sys
import unicodedata
from pathlib import Path

DEFAULT_FONT = "/usr/share/consolefonts/Arabic-VGA8.psf.gz"
REPO_ROOT = Path(__file__).resolve().parents[2]
DEFAULT_OUTPUT = REPO_ROOT / "screen" / "font_data.cpp"

# The graphic characters of codes 0x01-0x1F; the codec knows them only as control codes.
LOW_GRAPHICS = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"

# Codes that must come straight from the console font, never from the drawings below.
MUST_BE_EXACT = (
    set(range(0x20, 0x7F))
    | {0x82, 0x9F, 0xA0, 0xA1, 0xA2, 0xA3}
    | set(range(0xB0, 0xB5))
    | set(range(0xB9, 0xBD))
    | set(range(0xBF, 0xC6))
    | {0xC8, 0xC9, 0xCC, 0xCD, 0xD9, 0xDA, 0xDB, 0xDF}
)

BLANK_CODES = (0x00, 0x20, 0xFF)

# Shapes for characters the console font may lack, keyed by Unicode character.
FALLBACK_DRAWINGS = {
    "►": ["#.......", "###.....", "#####...", "#######.", "#####...", "###.....", "#.......", "........"],
    "◄": ["......#.", "....###.", "..#####.", "#######.", "..#####.", "....###.", "......#.", "........"],
    "å": ["..###...", ".##.##..", ".####...", "....##..", ".#####..", "##..##..", ".###.##.", "........"],
    "ì": [".##.....", "..##....", "........", ".###....", "..##....", "..##....", ".####...", "........"],
    "Å": ["..##....", ".#..#...", "..##....", ".####...", "##..##..", "######..", "##..##..", "........"],
    "ò": [".##.....", "..##....", "........", ".####...", "##..##..", "##..##..", ".####...", "........"],
    "₧": ["#####...", "##..##..", "##..##..", "#####.#.", "##...##.", "##..####", "##...##.", "##...###"],
    "⌐": ["........", "........", "........", "######..", "##......", "##......", "........", "........"],
    "α": ["........", "........", ".###.##.", "##.###..", "##.#....", "##.###..", ".###.##.", "........"],
    "Γ": ["######..", "##..##..", "##......", "##......", "##......", "##......", "##......", "........"],
    "Σ": ["######..", "##..##..", ".##.....", "..##....", ".##.....", "##..##..", "######..", "........"],
    "σ": ["........", "........", ".######.", "##.##...", "##.##...", "##.##...", ".###....", "........"],
    "τ": ["........", ".###.##.", "##.###..", "...##...", "...##...", "...##...", "...##...", "........"],
    "Φ": ["######..", "..##....", ".####...", "##..##..", "##..##..", ".####...", "..##....", "######.."],
    "Θ": ["..###...", ".##.##..", "##...##.", "#######.", "##...##.", ".##.##..", "..###...", "........"],
    "Ω": ["..###...", ".##.##..", "##...##.", "##...##.", ".##.##..", ".##.##..", "###.###.", "........"],
    "δ": ["...###..", "..##....", "...##...", ".#####..", "##..##..", "##..##..", ".####...", "........"],
    "∞": ["........", "........", ".######.", "##.##.##", "##.##.##", ".######.", "........", "........"],
    "φ": [".....##.", "....##..", ".######.", "##.##.##", "##.##.##", ".######.", ".##.....", "##......"],
    "ε": ["..###...", ".##.....", "##......", "#####...", "##......", ".##.....", "..###...", "........"],
    "∩": [".####...", "##..##..", "##..##..", "##..##..", "##..##..", "##..##..", "##..##..", "........"],
    "≡": ["........", "######..", "........", "######..", "........", "######..", "........", "........"],
}


def cp437_char(code):
    """The character of a CP437 code, or None for 0x00, which has none."""
    if code == 0x00:
        return None
    if code < 0x20:
        return LOW_GRAPHICS[code - 1]
    if code == 0x7F:
        return "⌂"
    return bytes([code]).decode("cp437")


class PsfFont:
    def __init__(self, path):
        data = Path(path).read_bytes()
        if data[:2] == b"\x1f\x8b":
            data = gzip.decompress(data)
        if data[:2] == b"\x36\x04":
            self._parse_v1(data)
        elif data[:4] == b"\x72\xb5\x4a\x86":
            self._parse_v2(data)
        else:
            raise ValueError(f"{path}: not a PSF font")
        if (self.width, self.height) != (8, 8):
            raise ValueError(f"{path}: glyphs are {self.width}x{self.height}, not 8x8")

    def _parse_v1(self, data):
        mode, charsize = data[2], data[3]
        count = 512 if mode & 0x01 else 256
        self.width, self.height = 8, charsize
        self.glyphs = [data[4 + i * charsize : 4 + (i + 1) * charsize] for i in range(count)]
        self.unicode = {}
        if not mode & 0x06:
            raise ValueError("the font has no Unicode table")
        table = data[4 + count * charsize :]
        values = struct.unpack(f"<{len(table) // 2}H", table[: len(table) // 2 * 2])
        glyph, in_sequence = 0, False
        for value in values:
            if glyph >= count:
                break
            if value == 0xFFFF:
                glyph, in_sequence = glyph + 1, False
            elif value == 0xFFFE:
                in_sequence = True
            elif not in_sequence:
                self._map(chr(value), glyph)

    def _parse_v2(self, data):
        _, headersize, flags, count, charsize, height, width = struct.unpack_from("<7I", data, 4)
        self.width, self.height = width, height
        self.glyphs = [
            data[headersize + i * charsize : headersize + (i + 1) * charsize] for i in range(count)
        ]
        self.unicode = {}
        if not flags & 0x01:
            raise ValueError("the font has no Unicode table")
        table = data[headersize + count * charsize :]
        pos = 0
        for glyph in range(count):
            end = table.index(b"\xff", pos)
            entry = table[pos:end]
            pos = end + 1
            singles = entry.split(b"\xfe")[0].decode("utf-8")
            for char in singles:
                self._map(char, glyph)

    def _map(self, char, glyph):
        first = self.unicode.setdefault(char, glyph)
        if first != glyph and self.glyphs[first] != self.glyphs[glyph]:
            print(f"note: U+{ord(char):04X} has two different glyphs; taking the first")

    def glyph_for(self, char):
        index = self.unicode.get(char)
        return None if index is None else bytes(self.glyphs[index][:8])


def drawing_to_rows(picture):
    assert len(picture) == 8 and all(len(row) == 8 for row in picture)
    return bytes(int(row.replace("#", "1").replace(".", "0"), 2) for row in picture)


def box_arms(char):
    """Directions in which a box-drawing character joins its neighbours."""
    words = unicodedata.name(char).split()
    arms = set()
    for word in words:
        arms |= {
            "UP": {"up"},
            "DOWN": {"down"},
            "LEFT": {"left"},
            "RIGHT": {"right"},
            "VERTICAL": {"up", "down"},
            "HORIZONTAL": {"left", "right"},
        }.get(word, set())
    return arms


def edge(rows, side):
    """The pixels on one edge of a glyph: a row mask for up/down, a column mask for left/right."""
    if side == "up":
        return rows[0]
    if side == "down":
        return rows[7]
    bit = 0x80 if side == "left" else 0x01
    return sum(1 << (7 - y) for y in range(8) if rows[y] & bit)


def check_edges(font):
    """Line, block and shade characters must fill their cells out to where neighbours join."""
    problems = []
    for code in range(0xB3, 0xDB):
        char = cp437_char(code)
        double = "DOUBLE" in unicodedata.name(char).split()
        for side in ("up", "down", "left", "right"):
            joins = side in box_arms(char)
            if side in ("up", "down"):
                line = font[0xBA if double else 0xB3]
                want = edge(line, "up") if joins else 0
            else:
                line = font[0xCD if double else 0xC4]
                want = edge(line, "left") if joins else 0
            if edge(font[code], side) != want:
                problems.append(f"0x{code:02X} {char}: {side} edge does not meet its neighbour")
    blocks = {
        0xDB: [0xFF] * 8,
        0xDC: [0x00] * 4 + [0xFF] * 4,
        0xDD: [0xF0] * 8,
        0xDE: [0x0F] * 8,
        0xDF: [0xFF] * 4 + [0x00] * 4,
    }
    for code, rows in blocks.items():
        if list(font[code]) != rows:
            problems.append(f"0x{code:02X} {cp437_char(code)}: block does not fill its part of the cell")
    for code in (0xB0, 0xB1, 0xB2):
        rows = font[code]
        tiles = all(r >> 4 == r & 0x0F and r and rows[y] == rows[(y + 4) % 8] for y, r in enumerate(rows))
        if not tiles:
            problems.append(f"0x{code:02X} {cp437_char(code)}: shade does not tile without seams")
    return problems


def describe(code, char):
    if code == 0x00:
        return "0x00 (blank)"
    if char == " ":
        return f"0x{code:02X} U+0020 space"
    if char == "\u00a0":
        return f"0x{code:02X} U+00A0 no-break space"
    return f"0x{code:02X} U+{ord(char):04X} '{char}'"


def build(font_path):
    psf = PsfFont(font_path)
    font, fallen_back = [], []
    for code in range(256):
        char = cp437_char(code)
        rows = None if char is None else psf.glyph_for(char)
        if rows is None and char is not None:
            if char not in FALLBACK_DRAWINGS:
                raise SystemExit(f"error: 0x{code:02X} {char} is neither in the font nor drawn here")
            rows = drawing_to_rows(FALLBACK_DRAWINGS[char])
            fallen_back.append(code)
        font.append(rows if rows is not None else bytes(8))
    return font, fallen_back


def render(font, fallen_back, font_path):
    lines = [
        f"// Generated by tools/fontgen/make_font_table.py from {Path(font_path).name}; do not edit.",
        "// Byte values are code page 437 characters; rows run from the top, the most significant",
        "// bit is the leftmost pixel.",
        "",
        '#include "screen/font.h"',
        "",
        "namespace screen {",
        "",
        "const std::array<Glyph, 256> kFont8x8 = {{",
    ]
    for code, rows in enumerate(font):
        values = ", ".join(f"0x{r:02X}" for r in rows)
        note = " (drawn by the generator)" if code in fallen_back else ""
        lines.append(f"    {{{values}}},  // {describe(code, cp437_char(code))}{note}")
    lines += ["}};", "", "}  // namespace screen", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", default=DEFAULT_FONT, help="PSF console font (.psf or .psf.gz)")
    parser.add_argument("--output", default=str(DEFAULT_OUTPUT), help="C++ file to write")
    args = parser.parse_args()

    font, fallen_back = build(args.font)

    errors = check_edges(font)
    errors += [f"0x{c:02X} must be blank" for c in BLANK_CODES if any(font[c])]
    errors += [f"0x{c:02X} {cp437_char(c)} is not in the font" for c in sorted(MUST_BE_EXACT & set(fallen_back))]
    if errors:
        print("\n".join(f"error: {e}" for e in errors), file=sys.stderr)
        return 1

    if fallen_back:
        print("drawn by the generator (not in the font):")
        print("  " + " ".join(f"0x{c:02X} {cp437_char(c)}" for c in fallen_back))
    Path(args.output).write_text(render(font, fallen_back, args.font), encoding="utf-8")
    print(f"wrote {args.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
