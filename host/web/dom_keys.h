#pragma once
// A key press in the page as the program reads it. The browser names each physical key by its
// KeyboardEvent.code and gives the layout's character in KeyboardEvent.key; the code goes
// through the BIOS table like a window's scancode, the character is typed text in CP852.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "host/keyboard/cp852_text.h"
#include "host/keyboard/key_translation.h"
#include "host/keyboard/physical_key.h"

namespace host::web {

using keyboard::PhysicalKey;

struct DomCode {
  std::string_view code;
  PhysicalKey key;
};

// KeyboardEvent.code of every physical key the BIOS table and the host's own keys use. The
// ISO key left of Enter (#~ on a UK keyboard) is "Backslash" too, as the browser names it.
inline constexpr auto kDomCodes = std::to_array<DomCode>({
    {"KeyA", PhysicalKey::kA},
    {"KeyB", PhysicalKey::kB},
    {"KeyC", PhysicalKey::kC},
    {"KeyD", PhysicalKey::kD},
    {"KeyE", PhysicalKey::kE},
    {"KeyF", PhysicalKey::kF},
    {"KeyG", PhysicalKey::kG},
    {"KeyH", PhysicalKey::kH},
    {"KeyI", PhysicalKey::kI},
    {"KeyJ", PhysicalKey::kJ},
    {"KeyK", PhysicalKey::kK},
    {"KeyL", PhysicalKey::kL},
    {"KeyM", PhysicalKey::kM},
    {"KeyN", PhysicalKey::kN},
    {"KeyO", PhysicalKey::kO},
    {"KeyP", PhysicalKey::kP},
    {"KeyQ", PhysicalKey::kQ},
    {"KeyR", PhysicalKey::kR},
    {"KeyS", PhysicalKey::kS},
    {"KeyT", PhysicalKey::kT},
    {"KeyU", PhysicalKey::kU},
    {"KeyV", PhysicalKey::kV},
    {"KeyW", PhysicalKey::kW},
    {"KeyX", PhysicalKey::kX},
    {"KeyY", PhysicalKey::kY},
    {"KeyZ", PhysicalKey::kZ},
    {"Digit1", PhysicalKey::k1},
    {"Digit2", PhysicalKey::k2},
    {"Digit3", PhysicalKey::k3},
    {"Digit4", PhysicalKey::k4},
    {"Digit5", PhysicalKey::k5},
    {"Digit6", PhysicalKey::k6},
    {"Digit7", PhysicalKey::k7},
    {"Digit8", PhysicalKey::k8},
    {"Digit9", PhysicalKey::k9},
    {"Digit0", PhysicalKey::k0},
    {"Enter", PhysicalKey::kReturn},
    {"Escape", PhysicalKey::kEscape},
    {"Backspace", PhysicalKey::kBackspace},
    {"Tab", PhysicalKey::kTab},
    {"Space", PhysicalKey::kSpace},
    {"Minus", PhysicalKey::kMinus},
    {"Equal", PhysicalKey::kEquals},
    {"BracketLeft", PhysicalKey::kLeftBracket},
    {"BracketRight", PhysicalKey::kRightBracket},
    {"Backslash", PhysicalKey::kBackslash},
    {"Semicolon", PhysicalKey::kSemicolon},
    {"Quote", PhysicalKey::kApostrophe},
    {"Backquote", PhysicalKey::kGrave},
    {"Comma", PhysicalKey::kComma},
    {"Period", PhysicalKey::kPeriod},
    {"Slash", PhysicalKey::kSlash},
    {"IntlBackslash", PhysicalKey::kNonUsBackslash},
    {"F1", PhysicalKey::kF1},
    {"F2", PhysicalKey::kF2},
    {"F3", PhysicalKey::kF3},
    {"F4", PhysicalKey::kF4},
    {"F5", PhysicalKey::kF5},
    {"F6", PhysicalKey::kF6},
    {"F7", PhysicalKey::kF7},
    {"F8", PhysicalKey::kF8},
    {"F9", PhysicalKey::kF9},
    {"F10", PhysicalKey::kF10},
    {"F11", PhysicalKey::kF11},
    {"F12", PhysicalKey::kF12},
    {"PrintScreen", PhysicalKey::kPrintScreen},
    {"Pause", PhysicalKey::kPause},
    {"ScrollLock", PhysicalKey::kScrollLock},
    {"Insert", PhysicalKey::kInsert},
    {"Delete", PhysicalKey::kDelete},
    {"Home", PhysicalKey::kHome},
    {"End", PhysicalKey::kEnd},
    {"PageUp", PhysicalKey::kPageUp},
    {"PageDown", PhysicalKey::kPageDown},
    {"ArrowUp", PhysicalKey::kUp},
    {"ArrowDown", PhysicalKey::kDown},
    {"ArrowLeft", PhysicalKey::kLeft},
    {"ArrowRight", PhysicalKey::kRight},
    {"Numpad7", PhysicalKey::kKp7},
    {"Numpad8", PhysicalKey::kKp8},
    {"Numpad9", PhysicalKey::kKp9},
    {"Numpad4", PhysicalKey::kKp4},
    {"Numpad5", PhysicalKey::kKp5},
    {"Numpad6", PhysicalKey::kKp6},
    {"Numpad1", PhysicalKey::kKp1},
    {"Numpad2", PhysicalKey::kKp2},
    {"Numpad3", PhysicalKey::kKp3},
    {"Numpad0", PhysicalKey::kKp0},
    {"NumpadDecimal", PhysicalKey::kKpPeriod},
    {"NumpadDivide", PhysicalKey::kKpDivide},
    {"NumpadMultiply", PhysicalKey::kKpMultiply},
    {"NumpadSubtract", PhysicalKey::kKpMinus},
    {"NumpadAdd", PhysicalKey::kKpPlus},
    {"NumpadEnter", PhysicalKey::kKpEnter},
});

constexpr PhysicalKey physical_key(std::string_view code) {
  for (const DomCode& c : kDomCodes) {
    if (c.code == code) return c.key;
  }
  return PhysicalKey::kUnknown;
}

// What a keydown event carries.
struct DomKeyEvent {
  std::string_view code;
  std::string_view key;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool alt_graph = false;  // AltGr, which some systems also report as Ctrl and Alt
  bool num_lock = false;
  bool repeat = false;
};

struct PageKey {
  enum class Kind {
    kIgnored,           // nothing for the program: the browser may act on the key
    kStrokes,           // keystrokes for the BIOS buffer, possibly none (Ctrl+1)
    kBreak,             // Ctrl+Break
    kToggleFullscreen,  // Alt+Enter
    kFastForward,       // the fast-forward key went down
  };
  Kind kind = Kind::kIgnored;
  std::vector<KeyStroke> strokes;
};

// The layout's character of the key press: KeyboardEvent.key when it is one character, not a
// key name such as "Enter", "Shift" or "Dead".
constexpr bool is_one_character(std::string_view key) {
  if (key.empty()) return false;
  std::size_t pos = 0;
  return host::next_code_point(key, pos).has_value() && pos == key.size();
}

inline PageKey translate_dom_key(const DomKeyEvent& e) {
  const bool ctrl = e.ctrl && !e.alt_graph;
  const bool alt = e.alt && !e.alt_graph;
  const PhysicalKey physical = physical_key(e.code);
  const keyboard::KeyResult r = keyboard::translate_key_down(
      physical, {.shift = e.shift, .ctrl = ctrl, .alt = alt, .num_lock = e.num_lock}, e.repeat);
  using keyboard::KeyAction;
  switch (r.action) {
    case KeyAction::kKeyStroke:
      return {PageKey::Kind::kStrokes, {r.key}};
    case KeyAction::kBreak:
      return {PageKey::Kind::kBreak, {}};
    case KeyAction::kToggleFullscreen:
      return {PageKey::Kind::kToggleFullscreen, {}};
    case KeyAction::kFastForward:
      return {PageKey::Kind::kFastForward, {}};
    case KeyAction::kScreenshot:
    case KeyAction::kCopyText:
      return {};  // the browser's or the desktop's own; the page's text is on the page
    case KeyAction::kNone:
    case KeyAction::kTextFollows:
      break;
  }
  // Typed text counts only while Ctrl and Alt are up, as in the window. A key of the BIOS
  // table is the program's even when it gives nothing; the browser keeps every other key.
  if (ctrl || alt || !is_one_character(e.key)) {
    return {physical != PhysicalKey::kUnknown ? PageKey::Kind::kStrokes : PageKey::Kind::kIgnored,
            {}};
  }
  PageKey typed{PageKey::Kind::kStrokes, {}};
  for (const std::uint8_t byte : keyboard::cp852_from_utf8(e.key))
    typed.strokes.push_back({byte, 0});
  return typed;
}

// Whether a keyup event of that KeyboardEvent.code releases the fast-forward key.
constexpr bool releases_fast_forward(std::string_view code) {
  return keyboard::is_fast_forward_key(physical_key(code));
}

}  // namespace host::web
