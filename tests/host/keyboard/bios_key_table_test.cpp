// The BIOS key table: every physical key with what it gives alone and with Shift, Ctrl and
// Alt. The regular blocks are derived from the scan codes of host/keyboard/bios_keys.h and the
// ASCII codes; the irregular keys are listed as the BIOS documentation gives them.

#include "host/keyboard/bios_key_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "host/keyboard/bios_keys.h"

namespace {

using host::keyboard::BiosKeyRow;
using host::keyboard::kBiosKeyTable;
using host::keyboard::PhysicalKey;
namespace bios = host::bios;

// One key's four BIOS words, scan code in the high byte and ASCII in the low one; 0 stands for a
// combination that gives no keystroke. A row listed with four values leaves num_pad false, so
// keypad rows must set it.
struct Columns {
  std::uint16_t normal, shift, ctrl, alt;
  bool num_pad = false;
  friend bool operator==(const Columns&, const Columns&) = default;
};

// Scan 0x1E with 'a' (0x61) packs to 0x1E61; an ASCII byte of 0 leaves 0x1E00.
constexpr std::uint16_t word(std::uint8_t scan, std::uint8_t ascii) {
  return static_cast<std::uint16_t>(scan << 8 | ascii);
}

// Keys that follow each other in the usage ids: the letters, the digits, F1-F10.
constexpr PhysicalKey key_after(PhysicalKey first, int n) {
  return static_cast<PhysicalKey>(static_cast<int>(first) + n);
}

std::string key_name(PhysicalKey key) {
  return "key " + std::to_string(static_cast<int>(key));
}

// Four hex words make a mismatch readable in the test output. The table test compares these
// strings rather than the structs, so a field added to Columns goes unchecked until it is printed
// here too.
std::string describe(const Columns& c) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04X %04X %04X %04X%s", c.normal, c.shift, c.ctrl, c.alt,
                c.num_pad ? " keypad" : "");
  return buf;
}

// Each assignment to t[key] replaces the whole row, so a correction to a single column has to come
// after the loop that fills that row.
std::map<PhysicalKey, Columns> expected_table() {
  std::map<PhysicalKey, Columns> t;
  // Letters: the character, its capital, its control code, and Alt with the bare scan code.
  for (int i = 0; i < 26; ++i) {
    const std::uint8_t scan = bios::kLetterScan[static_cast<std::size_t>(i)];
    const auto key = key_after(PhysicalKey::kA, i);
    // For A, with scan code 0x1E, the row is 1E61 1E41 1E01 1E00; for Z the control code is 1 + 25
    // = 0x1A.
    t[key] = {word(scan, static_cast<std::uint8_t>('a' + i)),
              word(scan, static_cast<std::uint8_t>('A' + i)),
              word(scan, static_cast<std::uint8_t>(1 + i)), word(scan, 0)};
  }
  // F1-F10 in their four blocks of scan codes.
  for (int i = 0; i < 10; ++i) {
    const auto key = key_after(PhysicalKey::kF1, i);
    const auto n = static_cast<std::uint8_t>(i);
    // Each block counts up by one from its F1 code, so Alt+F4 is kAltF1 + 3.
    t[key] = {word(static_cast<std::uint8_t>(bios::kF1 + n), 0),
              word(static_cast<std::uint8_t>(bios::kShiftF1 + n), 0),
              word(static_cast<std::uint8_t>(bios::kCtrlF1 + n), 0),
              word(static_cast<std::uint8_t>(bios::kAltF1 + n), 0)};
  }
  // The modified codes of F11 and F12 do not continue the four blocks, so they are spelled out.
  t[PhysicalKey::kF11] = {word(bios::kF11, 0), 0x8700, 0x8900, 0x8B00};
  t[PhysicalKey::kF12] = {word(bios::kF12, 0), 0x8800, 0x8A00, 0x8C00};
  // The digit row: scan codes 2-11, Alt+1-9 from 0x78 on, Alt+0 last.
  const char shifted_digits[] = ")!@#$%^&*(";
  for (int d = 0; d <= 9; ++d) {
    // The usage ids run from 1 to 9 and then 0, so 0 needs its own case here and in the scan code:
    // 1 gives 2, 9 gives 10 and 0 gives 11.
    const auto key = d == 0 ? PhysicalKey::k0 : key_after(PhysicalKey::k1, d - 1);
    const auto scan = static_cast<std::uint8_t>(d == 0 ? 0x0B : d + 1);
    const std::uint8_t alt = d == 0 ? bios::kAlt0 : static_cast<std::uint8_t>(bios::kAlt1 + d - 1);
    // Ctrl starts as 0 for every digit; the two digits that do give a word with it are set after
    // the loop.
    t[key] = {word(scan, static_cast<std::uint8_t>('0' + d)),
              word(scan, static_cast<std::uint8_t>(shifted_digits[d])), 0, word(alt, 0)};
  }
  t[PhysicalKey::k2].ctrl = 0x0300;  // NUL
  // The ASCII byte 0x1E is the low five bits of the shifted character '^' (0x5E).
  t[PhysicalKey::k6].ctrl = 0x071E;
  // Punctuation and the remaining main keys.
  t[PhysicalKey::kMinus] = {0x0C2D, 0x0C5F, 0x0C1F, 0x8200};
  t[PhysicalKey::kEquals] = {0x0D3D, 0x0D2B, 0, 0x8300};
  // Ctrl with a bracket or the backslash keeps the low five bits of the character: '[' is 0x5B and
  // gives 0x1B.
  t[PhysicalKey::kLeftBracket] = {0x1A5B, 0x1A7B, 0x1A1B, 0x1A00};
  t[PhysicalKey::kRightBracket] = {0x1B5D, 0x1B7D, 0x1B1D, 0x1B00};
  t[PhysicalKey::kSemicolon] = {0x273B, 0x273A, 0, 0x2700};
  t[PhysicalKey::kApostrophe] = {0x2827, 0x2822, 0, 0x2800};
  t[PhysicalKey::kGrave] = {0x2960, 0x297E, 0, 0x2900};
  t[PhysicalKey::kBackslash] = {0x2B5C, 0x2B7C, 0x2B1C, 0x2B00};
  t[PhysicalKey::kComma] = {0x332C, 0x333C, 0, 0x3300};
  t[PhysicalKey::kPeriod] = {0x342E, 0x343E, 0, 0x3400};
  t[PhysicalKey::kSlash] = {0x352F, 0x353F, 0, 0x3500};
  // The same characters as kBackslash, told apart by scan code 0x56 instead of 0x2B, and with
  // nothing for Ctrl or Alt.
  t[PhysicalKey::kNonUsBackslash] = {0x565C, 0x567C, 0, 0};
  t[PhysicalKey::kSpace] = {0x3920, 0x3920, 0x3920, 0x3920};
  t[PhysicalKey::kEscape] = {word(bios::kEsc, 0x1B), word(bios::kEsc, 0x1B), word(bios::kEsc, 0x1B),
                             word(bios::kEsc, 0)};
  t[PhysicalKey::kBackspace] = {word(bios::kBackspace, 0x08), word(bios::kBackspace, 0x08),
                                word(bios::kBackspace, 0x7F), word(bios::kBackspace, 0)};
  // Shift+Tab keeps the scan code but has ASCII 0, which is how a program tells it from a plain
  // Tab.
  t[PhysicalKey::kTab] = {word(bios::kTab, 0x09), word(bios::kTab, 0), 0x9400, 0xA500};
  t[PhysicalKey::kReturn] = {word(bios::kEnter, 0x0D), word(bios::kEnter, 0x0D),
                             word(bios::kEnter, 0x0A), word(bios::kEnter, 0)};
  // The grey cursor block: Shift changes nothing, Ctrl and Alt have codes of their own.
  t[PhysicalKey::kInsert] = {word(bios::kIns, 0), word(bios::kIns, 0), 0x9200, 0xA200};
  t[PhysicalKey::kDelete] = {word(bios::kDel, 0), word(bios::kDel, 0), 0x9300, 0xA300};
  t[PhysicalKey::kHome] = {word(bios::kHome, 0), word(bios::kHome, 0), 0x7700, 0x9700};
  t[PhysicalKey::kEnd] = {word(bios::kEnd, 0), word(bios::kEnd, 0), 0x7500, 0x9F00};
  t[PhysicalKey::kPageUp] = {word(bios::kPgUp, 0), word(bios::kPgUp, 0), 0x8400, 0x9900};
  t[PhysicalKey::kPageDown] = {word(bios::kPgDn, 0), word(bios::kPgDn, 0), 0x7600, 0xA100};
  t[PhysicalKey::kUp] = {word(bios::kUp, 0), word(bios::kUp, 0), 0x8D00, 0x9800};
  t[PhysicalKey::kDown] = {word(bios::kDown, 0), word(bios::kDown, 0), 0x9100, 0xA000};
  t[PhysicalKey::kLeft] = {word(bios::kLeft, 0), word(bios::kLeft, 0), 0x7300, 0x9B00};
  t[PhysicalKey::kRight] = {word(bios::kRight, 0), word(bios::kRight, 0), 0x7400, 0x9D00};
  // The keypad: the cursor meaning alone, the digit with Shift, Ctrl as on the grey block.
  struct Pad {
    PhysicalKey key;
    std::uint8_t scan;
    char digit;
    std::uint16_t ctrl;
  };
  const Pad pad[] = {{PhysicalKey::kKp7, bios::kHome, '7', 0x7700},
                     {PhysicalKey::kKp8, bios::kUp, '8', 0x8D00},
                     {PhysicalKey::kKp9, bios::kPgUp, '9', 0x8400},
                     {PhysicalKey::kKp4, bios::kLeft, '4', 0x7300},
                     {PhysicalKey::kKp6, bios::kRight, '6', 0x7400},
                     {PhysicalKey::kKp1, bios::kEnd, '1', 0x7500},
                     {PhysicalKey::kKp2, bios::kDown, '2', 0x9100},
                     {PhysicalKey::kKp3, bios::kPgDn, '3', 0x7600},
                     {PhysicalKey::kKp0, bios::kIns, '0', 0x9200},
                     {PhysicalKey::kKpPeriod, bios::kDel, '.', 0x9300}};
  for (const Pad& p : pad) {
    // Keypad 8 becomes 4800 4838 8D00 0000: the scan code of the grey Up key, with the digit added
    // only under Shift. Alt gives no keystroke on these keys.
    t[p.key] = {word(p.scan, 0), word(p.scan, static_cast<std::uint8_t>(p.digit)), p.ctrl, 0, true};
  }
  // The 5 has no cursor meaning, so alone it gives nothing.
  t[PhysicalKey::kKp5] = {0, 0x4C35, 0x8F00, 0, true};
  // The operators and Enter give the same word with or without Shift and are not marked num_pad.
  // Divide shares 0x352F with the main slash key and differs from it only in the other columns.
  t[PhysicalKey::kKpDivide] = {0x352F, 0x352F, 0x9500, 0xA400};
  t[PhysicalKey::kKpMultiply] = {0x372A, 0x372A, 0x9600, 0x3700};
  t[PhysicalKey::kKpMinus] = {0x4A2D, 0x4A2D, 0x8E00, 0x4A00};
  t[PhysicalKey::kKpPlus] = {0x4E2B, 0x4E2B, 0x9000, 0x4E00};
  t[PhysicalKey::kKpEnter] = {0x1C0D, 0x1C0D, 0x1C0A, 0xA600};
  return t;
}

// Compares in both directions, so a missing key, an extra key and a wrong column each fail under
// their own message.
TEST(BiosKeyTable, EveryKeyGivesItsFourBiosColumns) {
  const std::map<PhysicalKey, Columns> expected = expected_table();
  std::map<PhysicalKey, Columns> actual;
  for (const BiosKeyRow& row : kBiosKeyTable) {
    // emplace keeps the first row of a key and returns false for a later one, so a duplicate is
    // reported here and cannot overwrite what is compared below.
    const bool fresh =
        actual.emplace(row.key, Columns{row.normal, row.shift, row.ctrl, row.alt, row.num_pad})
            .second;
    EXPECT_TRUE(fresh) << key_name(row.key) << " has two rows";
  }
  for (const auto& [key, columns] : expected) {
    const auto it = actual.find(key);
    if (it == actual.end()) {
      ADD_FAILURE() << key_name(key) << " is missing";
      // Without this the end iterator would be dereferenced below; the remaining keys are still
      // checked.
      continue;
    }
    EXPECT_EQ(describe(it->second), describe(columns)) << key_name(key);
  }
  for (const auto& [key, columns] : actual) {
    EXPECT_TRUE(expected.count(key)) << key_name(key) << " is not a BIOS key";
  }
}

}  // namespace
