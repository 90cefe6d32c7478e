#pragma once
// The keys a terminal sends, as the BIOS would have put them into its buffer: the bytes that
// the terminal's reads deliver decoded into keystrokes. Typed characters arrive as UTF-8 and go
// in as their CP852 byte (as a window's text input does); Enter, Tab, Backspace, Esc and
// Ctrl+letters as their control bytes; cursor, editing and function keys as the escape
// sequences of xterm, the Linux console and rxvt, with their Shift, Alt and Ctrl forms; Esc
// before a key is Alt with it; and Ctrl+C, which the terminal no longer turns into a signal, is
// Ctrl+Break.

#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"

namespace host::terminal {

struct TerminalKey {
  KeyStroke stroke{};
  bool ctrl_break = false;
  friend bool operator==(const TerminalKey&, const TerminalKey&) = default;
};

// Every key in bytes; a sequence cut off at the end counts as the keys its bytes make alone.
std::vector<TerminalKey> decode_terminal_keys(std::string_view bytes);

// The keys of one read after another. A read may end inside a sequence (an escape sequence or
// a character's UTF-8 bytes): those bytes are held until the next read completes them, so that
// a sequence split across reads gives the keys it gives in one. A terminal sends Esc alone as
// one byte, so a reader holding bytes that no read completes soon takes them as they are.
class TerminalKeyDecoder {
 public:
  // How long held bytes wait for the rest of their sequence.
  static constexpr int kSequenceGapMs = 50;

  // The keys of bytes, after the bytes held from the read before.
  std::vector<TerminalKey> feed(std::string_view bytes);
  // Whether the last read ended inside a sequence.
  bool holding() const { return !held_.empty(); }
  // The held bytes as the keys they make alone, and nothing held.
  std::vector<TerminalKey> flush();

 private:
  std::string held_;
};

}  // namespace host::terminal
