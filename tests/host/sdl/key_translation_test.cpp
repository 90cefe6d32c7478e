// How the window's key presses become keystrokes: which keys wait for their text, which give
// BIOS keystrokes, which belong to the window, and which modifiers let typed text count.

#include "host/sdl/key_translation.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using host::KeyStroke;
using host::sdl::KeyAction;
using host::sdl::translate_key_down;

// One row of the table below: a key press as SDL reports it, and what translate_key_down must make
// of it. The label is printed with a failed check, so it has to tell its row from the others.
struct KeyCase {
  const char* what;
  SDL_Scancode key;
  // SDL's KMOD_ bits, joined with | when several are down. Left and right keys have bits of their
  // own, so the rows use now one side, now the other.
  std::uint16_t modifiers;
  // True for the repeats of a key that is held. Cursor down and Scroll Lock keep their action on a
  // repeat, while PrintScreen and Alt+Enter turn to kNone, so that holding them acts once.
  bool repeat;
  KeyAction action;
  // The character first, then the scan code: {0x61, 0x1E} is "a" on the key with scan code 0x1E.
  // Keys without a character have 0 first, as cursor up does with {0x00, 0x48}. Rows whose action
  // carries no keystroke leave it empty, and it is not compared there.
  KeyStroke stroke;
};

TEST(KeyTranslation, KeyPressesGiveTheirKeystrokeOrLeaveItToTheText) {
  // Rows that differ in one modifier pin down which rule wins. Keypad 8 gives {0x00, 0x48} without
  // Num Lock, waits for the text "8" with it, and gives {0x00, 0x48} again once Shift is added.
  // Ctrl turns a letter into its place in the alphabet: a gives 0x01, z gives 0x1A. Ctrl+2 is a
  // real keystroke whose character is 0, unlike Ctrl+1, which gives none.
  const KeyCase cases[] = {
      {"a", SDL_SCANCODE_A, KMOD_NONE, false, KeyAction::kTextFollows, {0x61, 0x1E}},
      {"Shift+a", SDL_SCANCODE_A, KMOD_LSHIFT, false, KeyAction::kTextFollows, {0x41, 0x1E}},
      {"Caps Lock leaves the letter to the text",
       SDL_SCANCODE_A,
       KMOD_CAPS,
       false,
       KeyAction::kTextFollows,
       {0x61, 0x1E}},
      {"AltGr types a character",
       SDL_SCANCODE_V,
       KMOD_MODE,
       false,
       KeyAction::kTextFollows,
       {0x76, 0x2F}},
      {"space", SDL_SCANCODE_SPACE, KMOD_NONE, false, KeyAction::kTextFollows, {0x20, 0x39}},
      {"Ctrl+a", SDL_SCANCODE_A, KMOD_LCTRL, false, KeyAction::kKeyStroke, {0x01, 0x1E}},
      {"Ctrl+Shift+z",
       SDL_SCANCODE_Z,
       KMOD_RCTRL | KMOD_LSHIFT,
       false,
       KeyAction::kKeyStroke,
       {0x1A, 0x2C}},
      {"Alt+b", SDL_SCANCODE_B, KMOD_LALT, false, KeyAction::kKeyStroke, {0x00, 0x30}},
      {"Alt wins over Ctrl",
       SDL_SCANCODE_B,
       KMOD_LALT | KMOD_LCTRL,
       false,
       KeyAction::kKeyStroke,
       {0x00, 0x30}},
      {"Alt+1", SDL_SCANCODE_1, KMOD_RALT, false, KeyAction::kKeyStroke, {0x00, 0x78}},
      {"Alt+0", SDL_SCANCODE_0, KMOD_LALT, false, KeyAction::kKeyStroke, {0x00, 0x81}},
      {"Ctrl+2 is NUL", SDL_SCANCODE_2, KMOD_LCTRL, false, KeyAction::kKeyStroke, {0x00, 0x03}},
      {"Ctrl+1 gives nothing", SDL_SCANCODE_1, KMOD_LCTRL, false, KeyAction::kNone, {}},
      {"Ctrl+space", SDL_SCANCODE_SPACE, KMOD_LCTRL, false, KeyAction::kKeyStroke, {0x20, 0x39}},
      {"Enter", SDL_SCANCODE_RETURN, KMOD_NONE, false, KeyAction::kKeyStroke, {0x0D, 0x1C}},
      {"Esc", SDL_SCANCODE_ESCAPE, KMOD_NONE, false, KeyAction::kKeyStroke, {0x1B, 0x01}},
      {"Backspace", SDL_SCANCODE_BACKSPACE, KMOD_NONE, false, KeyAction::kKeyStroke, {0x08, 0x0E}},
      {"Tab", SDL_SCANCODE_TAB, KMOD_NONE, false, KeyAction::kKeyStroke, {0x09, 0x0F}},
      {"Shift+Tab", SDL_SCANCODE_TAB, KMOD_RSHIFT, false, KeyAction::kKeyStroke, {0x00, 0x0F}},
      {"cursor up", SDL_SCANCODE_UP, KMOD_NONE, false, KeyAction::kKeyStroke, {0x00, 0x48}},
      {"held cursor down repeats",
       SDL_SCANCODE_DOWN,
       KMOD_NONE,
       true,
       KeyAction::kKeyStroke,
       {0x00, 0x50}},
      {"F8", SDL_SCANCODE_F8, KMOD_NONE, false, KeyAction::kKeyStroke, {0x00, 0x42}},
      {"Shift+F8", SDL_SCANCODE_F8, KMOD_LSHIFT, false, KeyAction::kKeyStroke, {0x00, 0x5B}},
      {"Alt+F10", SDL_SCANCODE_F10, KMOD_LALT, false, KeyAction::kKeyStroke, {0x00, 0x71}},
      {"keypad 8 without Num Lock",
       SDL_SCANCODE_KP_8,
       KMOD_NONE,
       false,
       KeyAction::kKeyStroke,
       {0x00, 0x48}},
      {"keypad 8 with Num Lock types 8",
       SDL_SCANCODE_KP_8,
       KMOD_NUM,
       false,
       KeyAction::kTextFollows,
       {0x38, 0x48}},
      {"Shift undoes Num Lock",
       SDL_SCANCODE_KP_8,
       KMOD_NUM | KMOD_LSHIFT,
       false,
       KeyAction::kKeyStroke,
       {0x00, 0x48}},
      {"Shift+keypad 2 types 2",
       SDL_SCANCODE_KP_2,
       KMOD_LSHIFT,
       false,
       KeyAction::kTextFollows,
       {0x32, 0x50}},
      {"keypad 5 without Num Lock", SDL_SCANCODE_KP_5, KMOD_NONE, false, KeyAction::kNone, {}},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, KMOD_NUM, false, KeyAction::kKeyStroke, {0x0D, 0x1C}},
      {"keypad minus types its character",
       SDL_SCANCODE_KP_MINUS,
       KMOD_NONE,
       false,
       KeyAction::kTextFollows,
       {0x2D, 0x4A}},
      {"Ctrl+Pause is Break", SDL_SCANCODE_PAUSE, KMOD_LCTRL, false, KeyAction::kBreak, {}},
      {"Pause alone", SDL_SCANCODE_PAUSE, KMOD_NONE, false, KeyAction::kNone, {}},
      {"PrintScreen", SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, false, KeyAction::kScreenshot, {}},
      {"Scroll Lock", SDL_SCANCODE_SCROLLLOCK, KMOD_NONE, false, KeyAction::kFastForward, {}},
      {"Scroll Lock held, with Ctrl",
       SDL_SCANCODE_SCROLLLOCK,
       KMOD_LCTRL,
       true,
       KeyAction::kFastForward,
       {}},
      {"Alt+PrintScreen", SDL_SCANCODE_PRINTSCREEN, KMOD_LALT, false, KeyAction::kScreenshot, {}},
      {"Shift+PrintScreen copies the text",
       SDL_SCANCODE_PRINTSCREEN,
       KMOD_RSHIFT,
       false,
       KeyAction::kCopyText,
       {}},
      {"held Shift+PrintScreen copies once",
       SDL_SCANCODE_PRINTSCREEN,
       KMOD_LSHIFT,
       true,
       KeyAction::kNone,
       {}},
      {"held PrintScreen saves once",
       SDL_SCANCODE_PRINTSCREEN,
       KMOD_NONE,
       true,
       KeyAction::kNone,
       {}},
      {"Alt+Enter", SDL_SCANCODE_RETURN, KMOD_LALT, false, KeyAction::kToggleFullscreen, {}},
      {"Alt+keypad Enter",
       SDL_SCANCODE_KP_ENTER,
       KMOD_RALT,
       false,
       KeyAction::kToggleFullscreen,
       {}},
      {"held Alt+Enter toggles once", SDL_SCANCODE_RETURN, KMOD_LALT, true, KeyAction::kNone, {}},
      {"a key the BIOS lacks", SDL_SCANCODE_LGUI, KMOD_NONE, false, KeyAction::kNone, {}},
      {"a modifier alone", SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, false, KeyAction::kNone, {}},
  };
  // The checks are EXPECTs, so a wrong row is reported and the rows after it still run.
  for (const KeyCase& c : cases) {
    const host::sdl::KeyResult r = translate_key_down(c.key, c.modifiers, c.repeat);
    // Compared as ints, so a failure prints both actions as plain numbers.
    EXPECT_EQ(static_cast<int>(r.action), static_cast<int>(c.action)) << c.what;
    // kTextFollows is checked as well: the keystroke is filled in even though the text is to
    // decide the character. With Caps Lock on, the row for a still expects 0x61.
    if (c.action == KeyAction::kKeyStroke || c.action == KeyAction::kTextFollows) {
      EXPECT_EQ(r.key.ascii, c.stroke.ascii) << c.what;
      // The character alone could not tell many keys apart: Shift+Tab and Ctrl+2 both have 0, and
      // only 0x0F against 0x03 separates them.
      EXPECT_EQ(r.key.scan, c.stroke.scan) << c.what;
    }
  }
}

// A press with Ctrl or Alt already gives its own keystroke, so text arriving with it must be
// dropped, or Ctrl+a would deliver 0x01 and then an "a".
TEST(KeyTranslation, TypedTextCountsOnlyWhileCtrlAndAltAreUp) {
  EXPECT_TRUE(host::sdl::text_counts(KMOD_NONE));
  EXPECT_TRUE(host::sdl::text_counts(KMOD_LSHIFT | KMOD_CAPS | KMOD_NUM));
  // KMOD_MODE is a bit apart from KMOD_RALT, so AltGr can type characters while a plain right Alt,
  // checked last, still blocks the text.
  EXPECT_TRUE(host::sdl::text_counts(KMOD_MODE));  // AltGr
  EXPECT_FALSE(host::sdl::text_counts(KMOD_LCTRL));
  // Shift lets text through by itself but does not lift the block that Ctrl sets.
  EXPECT_FALSE(host::sdl::text_counts(KMOD_RCTRL | KMOD_LSHIFT));
  EXPECT_FALSE(host::sdl::text_counts(KMOD_LALT));
  EXPECT_FALSE(host::sdl::text_counts(KMOD_RALT));
}

}  // namespace
