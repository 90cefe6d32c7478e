#pragma once
// Names as the unpacker's messages show them: UTF-8 as it is, and every byte that could move
// or recolour a terminal (control characters, DEL, the C1 controls), break or end the line
// (the line and paragraph separators), reorder or hide the text around it (the bidirectional
// controls and the characters of no width) or is not UTF-8 at all as \xHH, so that a crafted
// name cannot disguise itself or the messages around it. A backslash is written \\, so that
// the four characters \x1B of a name never look like an escaped byte. A DOS path is shown name
// by name between its single backslashes, as DOS writes it.

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace host {

// The length of the UTF-8 sequence starting at s[i] that shows as a printable character, or
// 0 when the byte there must be escaped.
inline std::size_t printable_sequence(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  if (b >= 0x20 && b < 0x7F) return 1;
  std::size_t n = 0;
  if (b >= 0xC2 && b <= 0xDF)
    n = 2;
  else if (b >= 0xE0 && b <= 0xEF)
    n = 3;
  else if (b >= 0xF0 && b <= 0xF4)
    n = 4;
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  if (b == 0xC2 && byte(i + 1) < 0xA0) return 0;   // U+0080 to U+009F, the C1 controls
  if (b == 0xE0 && byte(i + 1) < 0xA0) return 0;   // overlong
  if (b == 0xED && byte(i + 1) >= 0xA0) return 0;  // surrogates
  if (b == 0xF0 && byte(i + 1) < 0x90) return 0;   // overlong
  if (b == 0xF4 && byte(i + 1) >= 0x90) return 0;  // beyond U+10FFFF
  return n;
}

// The characters that show nothing themselves but break the line or reorder or hide what is
// around them: the soft hyphen, the Arabic letter mark, the Mongolian vowel separator, the
// zero-width spaces and joiners, the directional marks, the line and paragraph separators,
// embeddings, overrides and isolates, the invisible operators, and the zero-width no-break
// space. (The next line, U+0085, is a C1 control.)
inline bool is_invisible(char32_t c) {
  return c == 0xAD || c == 0x61C || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF;
}

// The code point of the valid UTF-8 sequence of n bytes at s[i].
inline char32_t code_point(std::string_view s, std::size_t i, std::size_t n) {
  constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t c = static_cast<unsigned char>(s[i]) & kLeadMask[n];
  for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return c;
}

inline std::string shown_name(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    if (name[i] == '\\') {
      out += "\\\\";
      ++i;
      continue;
    }
    const std::size_t n = printable_sequence(name, i);
    if (n != 0 && !is_invisible(code_point(name, i, n))) {
      out.append(name.substr(i, n));
      i += n;
      continue;
    }
    // Each byte of what cannot be shown as it is.
    for (std::size_t k = 0; k < std::max<std::size_t>(n, 1); ++k) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(name[i + k]));
      out += escaped;
    }
    i += std::max<std::size_t>(n, 1);
  }
  return out;
}

// A DOS path as DOS writes it, C:\OBSAHCD\ATTACK, each of its names between the backslashes
// shown as shown_name shows it. A DOS name holds no backslash, so each one is a separator.
inline std::string shown_dos_path(std::string_view path) {
  std::string out;
  for (std::size_t start = 0;;) {
    const std::size_t end = path.find('\\', start);
    out += shown_name(path.substr(start, end == std::string_view::npos ? path.npos : end - start));
    if (end == std::string_view::npos) return out;
    out += '\\';
    start = end + 1;
  }
}

}  // namespace host
