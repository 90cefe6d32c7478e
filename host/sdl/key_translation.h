#pragma once
// What a key pressed in the window means to the program: a keystroke for the BIOS buffer,
// Break, or one of the window's own keys. Printable characters are left to the text that the
// window system delivers for the same key press, so any keyboard layout types what it shows.

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "host/sdl/bios_key_table.h"

namespace host::sdl {

enum class KeyAction {
  kNone,              // the key gives nothing
  kTextFollows,       // a printable character: it arrives as typed text
  kKeyStroke,         // the keystroke goes into the buffer
  kBreak,             // Ctrl+Break
  kScreenshot,        // PrintScreen: a picture of the screen, never seen by the program
  kToggleFullscreen,  // Alt+Enter
};

struct KeyResult {
  KeyAction action = KeyAction::kNone;
  KeyStroke key{};
};

// The row of the BIOS table for a physical key, if it has one.
const BiosKeyRow* find_bios_key(SDL_Scancode key);

// A key press with the modifiers held (SDL's KMOD_ bits); repeat tells an auto-repeat.
KeyResult translate_key_down(SDL_Scancode key, std::uint16_t modifiers, bool repeat);

// Typed text counts only while Ctrl and Alt are up; with them held the key press itself
// gives the keystroke.
bool text_counts(std::uint16_t modifiers);

// The CP852 code of a character, if it has one.
std::optional<std::uint8_t> cp852_from_unicode(char32_t c);
// Typed text (UTF-8) as CP852 bytes; characters without a CP852 code, control characters
// and malformed sequences are dropped.
std::vector<std::uint8_t> cp852_from_utf8(std::string_view text);

}  // namespace host::sdl
