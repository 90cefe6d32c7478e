// The keys a terminal sends arrive as the BIOS would have put them into its buffer.

#include "host/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

using host::terminal::decode_terminal_keys;
using host::terminal::TerminalKey;

TerminalKey stroke(std::uint8_t ascii, std::uint8_t scan) {
  return {{ascii, scan}};
}

TEST(TerminalKeys, EachSequenceGivesTheBiosKeystroke) {
  struct Case {
    std::string_view bytes;
    std::vector<TerminalKey> keys;
  };
  const std::vector<Case> cases = {
      {"k", {stroke('k', 0)}},            // typed text, as a window's text input
      {"\xC3\xA9", {stroke(0x82, 0)}},    // é as its CP852 byte
      {"\r", {stroke(0x0D, 0x1C)}},       // Enter
      {"\x1b", {stroke(0x1B, 0x01)}},     // Esc alone
      {"\x7f", {stroke(0x08, 0x0E)}},     // Backspace
      {"\t", {stroke(0x09, 0x0F)}},       // Tab
      {"\x01", {stroke(0x01, 0x1E)}},     // Ctrl+A
      {"\x1b[A", {stroke(0, 0x48)}},      // cursor up, xterm
      {"\x1bOB", {stroke(0, 0x50)}},      // cursor down, application mode
      {"\x1b[H", {stroke(0, 0x47)}},      // Home
      {"\x1b[4~", {stroke(0, 0x4F)}},     // End, VT220
      {"\x1b[5~", {stroke(0, 0x49)}},     // PgUp
      {"\x1b[3~", {stroke(0, 0x53)}},     // Del
      {"\x1bOP", {stroke(0, 0x3B)}},      // F1, xterm
      {"\x1b[[E", {stroke(0, 0x3F)}},     // F5, Linux console
      {"\x1b[21~", {stroke(0, 0x44)}},    // F10
      {"\x1b[24~", {stroke(0, 0x86)}},    // F12
      {"\x1b[1;5D", {stroke(0, 0x73)}},   // Ctrl+Left
      {"\x1b[1;2P", {stroke(0, 0x54)}},   // Shift+F1
      {"\x1b[15;3~", {stroke(0, 0x6C)}},  // Alt+F5
      {"\x1bk", {stroke(0, 0x25)}},       // Esc then k: Alt+K
      {"\x1b"
       "1",
       {stroke(0, 0x78)}},               // Alt+1
      {"\x03", {{.ctrl_break = true}}},  // Ctrl+C is Ctrl+Break
      {"a\x1b[Bb", {stroke('a', 0), stroke(0, 0x50), stroke('b', 0)}},
      {"\x1b[99~", {}},  // a key the BIOS does not know
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(decode_terminal_keys(c.bytes), c.keys);
  }
}

}  // namespace
