// The keys a terminal sends arrive as the BIOS would have put them into its buffer, however the
// terminal's reads cut them.

#include "host/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using host::terminal::decode_terminal_keys;
using host::terminal::TerminalKey;
using host::terminal::TerminalKeyDecoder;

TerminalKey stroke(std::uint8_t ascii, std::uint8_t scan) {
  return {{ascii, scan}};
}

struct Case {
  std::string bytes;
  std::vector<TerminalKey> keys;
};

// A grey or function key: character 0 and the key's scan code.
struct KeyRow {
  std::string_view name;  // what follows the sequence's introducer
  std::uint8_t scan;
};

// Every key that the terminals' sequences name, by the BIOS scan code it gives.
constexpr KeyRow kCursorKeys[] = {
    // ESC [ x and ESC O x
    {"A", 0x48}, {"B", 0x50}, {"C", 0x4D}, {"D", 0x4B}, {"H", 0x47},
    {"F", 0x4F}, {"P", 0x3B}, {"Q", 0x3C}, {"R", 0x3D}, {"S", 0x3E},
};
constexpr KeyRow kNumberedKeys[] = {
    // ESC [ n ~
    {"1", 0x47},  {"2", 0x52},  {"3", 0x53},  {"4", 0x4F},  {"5", 0x49},
    {"6", 0x51},  {"7", 0x47},  {"8", 0x4F},  {"11", 0x3B}, {"12", 0x3C},
    {"13", 0x3D}, {"14", 0x3E}, {"15", 0x3F}, {"17", 0x40}, {"18", 0x41},
    {"19", 0x42}, {"20", 0x43}, {"21", 0x44}, {"23", 0x85}, {"24", 0x86},
};
constexpr KeyRow kConsoleKeys[] = {
    // ESC [ [ x, the Linux console's F1-F5
    {"A", 0x3B}, {"B", 0x3C}, {"C", 0x3D}, {"D", 0x3E}, {"E", 0x3F},
};

std::vector<Case> every_case() {
  std::vector<Case> cases = {
      {"k", {stroke('k', 0)}},            // typed text, as a window's text input
      {"\xC3\xA9", {stroke(0x82, 0)}},    // é as its CP852 byte
      {"\r", {stroke(0x0D, 0x1C)}},       // Enter
      {"\x1b", {stroke(0x1B, 0x01)}},     // Esc alone
      {"\x7f", {stroke(0x08, 0x0E)}},     // Backspace
      {"\t", {stroke(0x09, 0x0F)}},       // Tab
      {"\x01", {stroke(0x01, 0x1E)}},     // Ctrl+A
      {"\x1b[1;5D", {stroke(0, 0x73)}},   // Ctrl+Left
      {"\x1b[1;2P", {stroke(0, 0x54)}},   // Shift+F1
      {"\x1b[15;3~", {stroke(0, 0x6C)}},  // Alt+F5
      {"\x1b[6;5~", {stroke(0, 0x76)}},   // Ctrl+PgDn
      {"\x1bk", {stroke(0, 0x25)}},       // Esc then k: Alt+K
      {"\x1b"
       "1",
       {stroke(0, 0x78)}},               // Alt+1
      {"\x03", {{.ctrl_break = true}}},  // Ctrl+C is Ctrl+Break
      {"a\x1b[Bb", {stroke('a', 0), stroke(0, 0x50), stroke('b', 0)}},
      {"\x1b[99~", {}},                         // a key the BIOS does not know
      {"\x1b[99999999999~", {}},                // numbers beyond every key's
      {"\x1b[5;99999999999~", {}},              // and beyond every modifier's
      {"\x1b[4294967302~k", {stroke('k', 0)}},  // 6 more than 2^32 is not key 6
      {"\x1b[", {}},                            // cut off: nothing it could be
      {"\xE2\x82", {}},                         // half a character
      {"\xC3\xA9\xC3", {stroke(0x82, 0)}},      // a character, then half of one
  };
  for (const KeyRow& k : kCursorKeys) {
    cases.push_back({"\x1b[" + std::string(k.name), {stroke(0, k.scan)}});
    cases.push_back({"\x1bO" + std::string(k.name), {stroke(0, k.scan)}});
  }
  for (const KeyRow& k : kNumberedKeys) {
    cases.push_back({"\x1b[" + std::string(k.name) + "~", {stroke(0, k.scan)}});
  }
  for (const KeyRow& k : kConsoleKeys) {
    cases.push_back({"\x1b[[" + std::string(k.name), {stroke(0, k.scan)}});
  }
  return cases;
}

TEST(TerminalKeys, EachSequenceGivesTheBiosKeystroke) {
  for (const Case& c : every_case()) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(decode_terminal_keys(c.bytes), c.keys);
  }
}

// Wherever a read ends, the keys are those of the bytes in one read: what a read leaves
// unfinished waits for the next.
TEST(TerminalKeys, ASequenceSplitAcrossReadsGivesTheSameKeys) {
  for (const Case& c : every_case()) {
    for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
      SCOPED_TRACE(testing::PrintToString(c.bytes) + " cut at " + std::to_string(cut));
      TerminalKeyDecoder decoder;
      std::vector<TerminalKey> keys = decoder.feed(std::string_view(c.bytes).substr(0, cut));
      for (const TerminalKey& k : decoder.feed(std::string_view(c.bytes).substr(cut))) {
        keys.push_back(k);
      }
      for (const TerminalKey& k : decoder.flush()) keys.push_back(k);
      EXPECT_EQ(keys, c.keys);
      EXPECT_FALSE(decoder.holding());
    }
  }
}

// Bytes held at the end of a read that no read completes are the keys they make alone: an Esc
// typed alone is Esc.
TEST(TerminalKeys, HeldBytesAreTheirOwnKeysWhenNothingFollows) {
  TerminalKeyDecoder decoder;
  EXPECT_EQ(decoder.feed("a\x1b"), (std::vector<TerminalKey>{stroke('a', 0)}));
  EXPECT_TRUE(decoder.holding());
  EXPECT_EQ(decoder.flush(), (std::vector<TerminalKey>{stroke(0x1B, 0x01)}));
  EXPECT_FALSE(decoder.holding());
  EXPECT_EQ(decoder.feed("b"), (std::vector<TerminalKey>{stroke('b', 0)}));
}

}  // namespace
