#pragma once
// What a key press means to the program, on any host: a keystroke for the BIOS buffer, Break,
// or one of the host's own keys. Printable characters are left to the text that the host's
// keyboard layout makes of the same key press, so any layout types what it shows.

#include <cstdint>

#include "host/host.h"
#include "host/keyboard/bios_key_table.h"
#include "host/keyboard/physical_key.h"

namespace host::keyboard {

enum class KeyAction {
  kNone,              // the key gives nothing
  kTextFollows,       // a printable character: it arrives as typed text
  kKeyStroke,         // the keystroke goes into the buffer
  kBreak,             // Ctrl+Break
  kScreenshot,        // PrintScreen: a picture of the screen, never seen by the program
  kCopyText,          // Shift+PrintScreen: the screen's text to the clipboard, never seen either
  kToggleFullscreen,  // Alt+Enter
  kFastForward,       // Scroll Lock held: the host's clock runs fast, never seen by the program
};

// The host's fast-forward key. The BIOS never puts Scroll Lock into the keyboard buffer (it only
// toggles a light), so the program can never have read it.
constexpr bool is_fast_forward_key(PhysicalKey key) {
  return key == PhysicalKey::kScrollLock;
}

struct KeyResult {
  KeyAction action = KeyAction::kNone;
  KeyStroke key{};
};

// The modifier keys held and the Num Lock state at a key press.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool num_lock = false;
};

// The row of the BIOS table for a physical key, if it has one.
constexpr const BiosKeyRow* find_bios_key(PhysicalKey key) {
  for (const BiosKeyRow& row : kBiosKeyTable) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

constexpr bool printable_ascii(std::uint8_t c) {
  return c >= 0x20 && c < 0x7F;
}

// A key press with the modifiers held; repeat tells an auto-repeat.
constexpr KeyResult translate_key_down(PhysicalKey key, Modifiers held, bool repeat) {
  if (key == PhysicalKey::kPrintScreen) {
    if (repeat) return {};
    return {held.shift ? KeyAction::kCopyText : KeyAction::kScreenshot, {}};
  }
  if (is_fast_forward_key(key)) return {KeyAction::kFastForward, {}};
  if (key == PhysicalKey::kPause) return {held.ctrl ? KeyAction::kBreak : KeyAction::kNone, {}};
  if (held.alt && (key == PhysicalKey::kReturn || key == PhysicalKey::kKpEnter)) {
    return {repeat ? KeyAction::kNone : KeyAction::kToggleFullscreen, {}};
  }
  const BiosKeyRow* row = find_bios_key(key);
  if (row == nullptr) return {};
  // As in the BIOS, Alt wins over Ctrl, and Ctrl over Shift; on the keypad Shift undoes
  // Num Lock.
  const bool shifted = row->num_pad ? held.shift != held.num_lock : held.shift;
  const std::uint16_t word = held.alt    ? row->alt
                             : held.ctrl ? row->ctrl
                             : shifted   ? row->shift
                                         : row->normal;
  if (word == 0) return {};
  const KeyStroke stroke{static_cast<std::uint8_t>(word & 0xFF),
                         static_cast<std::uint8_t>(word >> 8)};
  if (!held.alt && !held.ctrl && printable_ascii(stroke.ascii)) {
    return {KeyAction::kTextFollows, stroke};
  }
  return {KeyAction::kKeyStroke, stroke};
}

}  // namespace host::keyboard
