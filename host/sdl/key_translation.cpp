/*
 * Turns SDL key presses into BIOS keystrokes, and typed UTF-8 text into CP852 bytes. A press goes
 * through translate_key_down, which settles a few host keys first and looks the rest up in a
 * table. A printable character pressed without Ctrl or Alt is answered with kTextFollows, and
 * text_counts is true under those same modifiers. Text is decoded one code point at a time, and
 * what CP852 lacks is dropped.
 */
#include "host/sdl/key_translation.h"

#include "host/cp852_table.h"

namespace host::sdl {

namespace {

constexpr bool printable(std::uint8_t c) {
  return c >= 0x20 && c < 0x7F;
}

// The code point of the UTF-8 sequence at text[pos], moving pos past it; nullopt for a
// malformed sequence, of which one byte is skipped.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& pos) {
  // The caller must leave at least one byte at pos; this step always moves on, so the loop in
  // cp852_from_utf8 ends.
  const auto lead = static_cast<std::uint8_t>(text[pos++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07u;
  } else {
    return std::nullopt;
  }
  for (int i = 0; i < extra; ++i) {
    if (pos >= text.size()) return std::nullopt;
    const auto b = static_cast<std::uint8_t>(text[pos]);
    // The offending byte is not consumed and is read next as a lead: C5 41 loses C5 but still
    // gives 41.
    if ((b & 0xC0) != 0x80) return std::nullopt;
    // Six bits per byte: C5 82 starts as 5 and becomes 0x142.
    cp = (cp << 6) | (b & 0x3Fu);
    ++pos;
  }
  return cp;
}

}  // namespace

const BiosKeyRow* find_bios_key(SDL_Scancode key) {
  for (const BiosKeyRow& row : kBiosKeyTable) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

KeyResult translate_key_down(SDL_Scancode key, std::uint16_t modifiers, bool repeat) {
  const bool alt = (modifiers & KMOD_ALT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  if (key == SDL_SCANCODE_PRINTSCREEN) {
    return {repeat ? KeyAction::kNone : KeyAction::kScreenshot, {}};
  }
  if (key == SDL_SCANCODE_PAUSE) return {ctrl ? KeyAction::kBreak : KeyAction::kNone, {}};
  if (alt && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER)) {
    return {repeat ? KeyAction::kNone : KeyAction::kToggleFullscreen, {}};
  }
  const BiosKeyRow* row = find_bios_key(key);
  if (row == nullptr) return {};
  // As in the BIOS, Alt wins over Ctrl, and Ctrl over Shift.
  const bool num_lock = (modifiers & KMOD_NUM) != 0;
  // On the number pad Shift and Num Lock cancel out, so both together pick the normal word.
  const bool shifted = row->num_pad ? shift != num_lock : shift;
  const std::uint16_t word = alt ? row->alt : ctrl ? row->ctrl : shifted ? row->shift : row->normal;
  // A zero word means that this combination gives no keystroke.
  if (word == 0) return {};
  // The character is the low byte: 0x1E61 splits into 0x61 and 0x1E.
  const KeyStroke stroke{static_cast<std::uint8_t>(word & 0xFF),
                         static_cast<std::uint8_t>(word >> 8)};
  if (!alt && !ctrl && printable(stroke.ascii)) return {KeyAction::kTextFollows, stroke};
  return {KeyAction::kKeyStroke, stroke};
}

bool text_counts(std::uint16_t modifiers) {
  return (modifiers & (KMOD_CTRL | KMOD_ALT)) == 0;
}

std::optional<std::uint8_t> cp852_from_unicode(char32_t c) {
  if (c < 0x80) {
    if (!printable(static_cast<std::uint8_t>(c))) return std::nullopt;
    return static_cast<std::uint8_t>(c);
  }
  const int byte = cp852_byte(c);
  if (byte < 0) return std::nullopt;
  return static_cast<std::uint8_t>(byte);
}

std::vector<std::uint8_t> cp852_from_utf8(std::string_view text) {
  std::vector<std::uint8_t> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::optional<char32_t> cp = next_code_point(text, pos);
    if (!cp) continue;
    if (const auto byte = cp852_from_unicode(*cp)) out.push_back(*byte);
  }
  return out;
}

}  // namespace host::sdl
