// The page's key presses: the KeyboardEvent code through the BIOS table, the layout's
// character as CP852 text, and which keys the browser keeps.

#include "host/web/dom_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "host/keyboard/bios_key_table.h"

namespace {

using host::KeyStroke;
using host::web::DomKeyEvent;
using host::web::PageKey;
using Kind = PageKey::Kind;

// An expected keystroke is the character first and the scan code second, the reverse of the BIOS
// word: Alt+b, 0x3000 in the table, is {0x00, 0x30}. Cases that leave strokes out expect none.
struct DomCase {
  const char* what;
  DomKeyEvent event;
  Kind kind;
  std::vector<KeyStroke> strokes;
};

// A character typed without Ctrl or Alt comes from the event's key, as its CP852 byte with scan
// code 0, so the layout decides it: Digit2 with "ě" gives 0xD8. Cursor and function keys and Ctrl
// or Alt combinations come from the event's code and carry a scan code. AltGr counts as typing
// even when Ctrl and Alt are set. kStrokes with an empty list differs from kIgnored: the key is
// taken from the browser but gives the program nothing.
TEST(DomKeys, KeyPressesGiveTheKeystrokesOfTheWindow) {
  const DomCase cases[] = {
      {"cursor up", {.code = "ArrowUp", .key = "ArrowUp"}, Kind::kStrokes, {{0x00, 0x48}}},
      {"F8", {.code = "F8", .key = "F8"}, Kind::kStrokes, {{0x00, 0x42}}},
      {"Enter", {.code = "Enter", .key = "Enter"}, Kind::kStrokes, {{0x0D, 0x1C}}},
      {"Esc", {.code = "Escape", .key = "Escape"}, Kind::kStrokes, {{0x1B, 0x01}}},
      {"Shift+Tab", {.code = "Tab", .key = "Tab", .shift = true}, Kind::kStrokes, {{0x00, 0x0F}}},
      {"a types its character", {.code = "KeyA", .key = "a"}, Kind::kStrokes, {{0x61, 0x00}}},
      {"Shift+a", {.code = "KeyA", .key = "A", .shift = true}, Kind::kStrokes, {{0x41, 0x00}}},
      {"a Czech layout's digit row", {.code = "Digit2", .key = "ě"}, Kind::kStrokes, {{0xD8, 0}}},
      {"and its š", {.code = "Digit3", .key = "š"}, Kind::kStrokes, {{0xE7, 0x00}}},
      {"a character without a key code", {.code = "", .key = "é"}, Kind::kStrokes, {{0x82, 0}}},
      {"+ of a layout that shifts it",
       {.code = "Equal", .key = "+", .shift = true},
       Kind::kStrokes,
       {{0x2B, 0x00}}},
      {"space", {.code = "Space", .key = " "}, Kind::kStrokes, {{0x20, 0x00}}},
      {"AltGr reported as Ctrl+Alt types its character",
       {.code = "KeyV", .key = "@", .ctrl = true, .alt = true, .alt_graph = true},
       Kind::kStrokes,
       {{0x40, 0x00}}},
      {"Ctrl+a", {.code = "KeyA", .key = "a", .ctrl = true}, Kind::kStrokes, {{0x01, 0x1E}}},
      {"Ctrl+c is no copy",
       {.code = "KeyC", .key = "c", .ctrl = true},
       Kind::kStrokes,
       {{3, 0x2E}}},
      {"Alt+b", {.code = "KeyB", .key = "b", .alt = true}, Kind::kStrokes, {{0x00, 0x30}}},
      {"Alt+F4", {.code = "F4", .key = "F4", .alt = true}, Kind::kStrokes, {{0x00, 0x6B}}},
      {"keypad 8 without Num Lock",
       {.code = "Numpad8", .key = "ArrowUp"},
       Kind::kStrokes,
       {{0x00, 0x48}}},
      {"keypad 8 with Num Lock",
       {.code = "Numpad8", .key = "8", .num_lock = true},
       Kind::kStrokes,
       {{0x38, 0x00}}},
      {"Ctrl+1 gives nothing, and the browser nothing either",
       {.code = "Digit1", .key = "1", .ctrl = true},
       Kind::kStrokes,
       {}},
      {"a dead key waits for its letter", {.code = "Equal", .key = "Dead"}, Kind::kStrokes, {}},
      {"Ctrl+Pause is Break", {.code = "Pause", .key = "Cancel", .ctrl = true}, Kind::kBreak, {}},
      {"Pause alone", {.code = "Pause", .key = "Pause"}, Kind::kStrokes, {}},
      {"Alt+Enter", {.code = "Enter", .key = "Enter", .alt = true}, Kind::kToggleFullscreen, {}},
      {"Scroll Lock", {.code = "ScrollLock", .key = "ScrollLock"}, Kind::kFastForward, {}},
      {"Scroll Lock held",
       {.code = "ScrollLock", .key = "ScrollLock", .repeat = true},
       Kind::kFastForward,
       {}},
      {"PrintScreen is the desktop's",
       {.code = "PrintScreen", .key = "PrintScreen"},
       Kind::kIgnored},
      {"a modifier alone", {.code = "ShiftLeft", .key = "Shift", .shift = true}, Kind::kIgnored},
      {"a key the BIOS lacks", {.code = "MetaLeft", .key = "Meta"}, Kind::kIgnored},
  };
  for (const DomCase& c : cases) {
    const PageKey r = host::web::translate_dom_key(c.event);
    // Cast to int so that a failure prints the kind as a number.
    EXPECT_EQ(static_cast<int>(r.kind), static_cast<int>(c.kind)) << c.what;
    // Checked for every kind, so Break, fullscreen, fast forward and ignored keys must also bring
    // no keystrokes.
    EXPECT_EQ(r.strokes, c.strokes) << c.what;
  }
}

// Covers an ordinary key, a modifier, and the "Unidentified" and empty codes a browser may report
// for a key it cannot name.
TEST(DomKeys, OnlyScrollLockReleasesFastForward) {
  EXPECT_TRUE(host::web::releases_fast_forward("ScrollLock"));
  for (const char* code : {"KeyA", "Pause", "ShiftLeft", "Unidentified", ""}) {
    EXPECT_FALSE(host::web::releases_fast_forward(code)) << code;
  }
}

// The two sets make the pairing one to one: no code appears twice and no physical key has two
// codes.
TEST(DomKeys, EveryBiosKeyHasOneCode) {
  std::set<std::string_view> codes;
  std::set<host::keyboard::PhysicalKey> keys;
  for (const host::web::DomCode& c : host::web::kDomCodes) {
    EXPECT_TRUE(codes.insert(c.code).second) << c.code << " twice";
    EXPECT_TRUE(keys.insert(c.key).second) << c.code << " names a key already named";
  }
  // This runs one way only: each row of the BIOS table needs a code, while a code whose key has no
  // row there passes. A key added to the BIOS table therefore fails here until kDomCodes names it.
  for (const host::keyboard::BiosKeyRow& row : host::keyboard::kBiosKeyTable) {
    EXPECT_TRUE(keys.count(row.key)) << "key " << static_cast<int>(row.key) << " has no code";
  }
}

}  // namespace
