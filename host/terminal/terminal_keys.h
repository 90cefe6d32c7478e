#pragma once
// The keys a terminal sends, as the BIOS would have put them into its buffer: the bytes of
// one read decoded into keystrokes. Typed characters arrive as UTF-8 and go in as their CP852
// byte (as a window's text input does); Enter, Tab, Backspace, Esc and Ctrl+letters as their
// control bytes; cursor, editing and function keys as the escape sequences of xterm, the Linux
// console and rxvt, with their Shift, Alt and Ctrl forms; Esc before a key is Alt with it; and
// Ctrl+C, which the terminal no longer turns into a signal, is Ctrl+Break.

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

}  // namespace host::terminal
