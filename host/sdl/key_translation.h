#pragma once
// The window's key presses in the host-neutral terms of host/keyboard: SDL's scancodes are the
// USB usage ids that the physical keys are numbered by, and its modifier bits become the
// modifiers held. Printable characters come from the text input that follows a key press.

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <cstdint>

#include "host/keyboard/key_translation.h"
#include "host/keyboard/physical_key.h"

namespace host::sdl {

using keyboard::KeyAction;
using keyboard::KeyResult;

constexpr keyboard::PhysicalKey physical_key(SDL_Scancode key) {
  return static_cast<keyboard::PhysicalKey>(key);
}

static_assert(physical_key(SDL_SCANCODE_A) == keyboard::PhysicalKey::kA);
static_assert(physical_key(SDL_SCANCODE_0) == keyboard::PhysicalKey::k0);
static_assert(physical_key(SDL_SCANCODE_F12) == keyboard::PhysicalKey::kF12);
static_assert(physical_key(SDL_SCANCODE_PAUSE) == keyboard::PhysicalKey::kPause);
static_assert(physical_key(SDL_SCANCODE_UP) == keyboard::PhysicalKey::kUp);
static_assert(physical_key(SDL_SCANCODE_KP_0) == keyboard::PhysicalKey::kKp0);
static_assert(physical_key(SDL_SCANCODE_NONUSBACKSLASH) == keyboard::PhysicalKey::kNonUsBackslash);
static_assert(physical_key(SDL_SCANCODE_RGUI) == keyboard::PhysicalKey::kRightGui);

// SDL's KMOD_ bits as the modifiers held; AltGr (KMOD_MODE) is no Alt.
constexpr keyboard::Modifiers modifiers_held(std::uint16_t modifiers) {
  return {.shift = (modifiers & KMOD_SHIFT) != 0,
          .ctrl = (modifiers & KMOD_CTRL) != 0,
          .alt = (modifiers & KMOD_ALT) != 0,
          .num_lock = (modifiers & KMOD_NUM) != 0};
}

// A key press with the modifiers held (SDL's KMOD_ bits); repeat tells an auto-repeat.
constexpr KeyResult translate_key_down(SDL_Scancode key, std::uint16_t modifiers, bool repeat) {
  return keyboard::translate_key_down(physical_key(key), modifiers_held(modifiers), repeat);
}

// Typed text counts only while Ctrl and Alt are up; with them held the key press itself
// gives the keystroke.
constexpr bool text_counts(std::uint16_t modifiers) {
  return (modifiers & (KMOD_CTRL | KMOD_ALT)) == 0;
}

}  // namespace host::sdl
