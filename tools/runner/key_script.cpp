/*
 * Turns a line of text into key strokes, going through it once from left to right. Plain
 * characters become their CP852 bytes, and names in braces become special keys. A moment such as
 * {@500} types nothing itself but sends the keys after it to the timed list. The first error ends
 * the work with a message, and the keys read so far stay in the result, so callers must look at
 * the error first.
 */
#include "tools/runner/key_script.h"

#include <array>
#include <cstdint>

#include "host/keyboard/bios_keys.h"
#include "screen/kernel/screen_text.h"

namespace runner {

namespace {

using host::KeyStroke;
namespace bios = host::bios;

struct NamedKey {
  std::string_view name;
  KeyStroke key;
};

// Each key is a character byte and a scan code; keys that type no character have 0 as the byte.
// Names match exactly, in lower case. F11 and F12 are listed because their BIOS codes do not
// follow on from F10, while F1 to F10 are worked out by number.
constexpr std::array<NamedKey, 16> kNamedKeys = {{
    {"up", {0, bios::kUp}},
    {"down", {0, bios::kDown}},
    {"left", {0, bios::kLeft}},
    {"right", {0, bios::kRight}},
    {"home", {0, bios::kHome}},
    {"end", {0, bios::kEnd}},
    {"pgup", {0, bios::kPgUp}},
    {"pgdn", {0, bios::kPgDn}},
    {"ins", {0, bios::kIns}},
    {"del", {0, bios::kDel}},
    {"esc", {0x1B, bios::kEsc}},
    {"enter", {0x0D, bios::kEnter}},
    {"tab", {0x09, bios::kTab}},
    {"bs", {0x08, bios::kBackspace}},
    {"f11", {0, bios::kF11}},
    {"f12", {0, bios::kF12}},
}};

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A number from 1 to 10 written after a prefix, such as the 7 of f7.
std::optional<int> function_number(std::string_view name, std::string_view prefix) {
  // Only the exact forms pass: "f7" gives 7 and "f10" gives 10, while "f0", "f07" and "f12" give
  // nothing.
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view digits = name.substr(prefix.size());
  if (digits == "10") return 10;
  if (digits.size() == 1 && digits[0] >= '1' && digits[0] <= '9') return digits[0] - '0';
  return std::nullopt;
}

std::optional<host::ScriptedKey> named_key(std::string_view name) {
  // Ctrl-Break is passed on as a flag with an empty key stroke, not as a character or scan code.
  if (name == "ctrl-break") return host::ScriptedKey{{}, true};
  for (const NamedKey& k : kNamedKeys) {
    if (k.name == name) return host::ScriptedKey{k.key, false};
  }
  if (const auto n = function_number(name, "f")) {
    // The codes run on from F1, so f7 is kF1 + 6.
    return host::ScriptedKey{{0, static_cast<std::uint8_t>(bios::kF1 + *n - 1)}, false};
  }
  if (const auto n = function_number(name, "alt-f")) {
    return host::ScriptedKey{{0, static_cast<std::uint8_t>(bios::kAltF1 + *n - 1)}, false};
  }
  // "alt-f" alone also gets here: with no digits after it the function key test above gives
  // nothing, so it is read as Alt with the letter F.
  if (name.size() == 5 && name.substr(0, 4) == "alt-") {
    const char c = name[4];
    if (c >= 'a' && c <= 'z') {
      // Letters need a table because scan codes follow the rows of the keyboard, not the alphabet.
      // Digits 1 to 9 run in order, and 0 has its own constant.
      return host::ScriptedKey{{0, bios::kLetterScan[static_cast<std::size_t>(c - 'a')]}, false};
    }
    if (c == '0') return host::ScriptedKey{{0, bios::kAlt0}, false};
    if (c >= '1' && c <= '9') {
      return host::ScriptedKey{{0, static_cast<std::uint8_t>(bios::kAlt1 + (c - '1'))}, false};
    }
  }
  // Two hex digits give any byte directly: "x1b" is 1 * 16 + 11 = 27. The scan code stays 0.
  if (name.size() == 3 && name[0] == 'x') {
    const int hi = hex_value(name[1]);
    const int lo = hex_value(name[2]);
    if (hi >= 0 && lo >= 0) {
      return host::ScriptedKey{{static_cast<std::uint8_t>(hi * 16 + lo), 0}, false};
    }
  }
  return std::nullopt;
}

// The MS of {@MS}: up to 12 decimal digits.
std::optional<std::uint64_t> moment(std::string_view name) {
  // At most 12 digits after the "@" keep the sum far below the 64-bit limit; "@" alone is refused.
  if (name.size() < 2 || name[0] != '@' || name.size() > 13) return std::nullopt;
  std::uint64_t ms = 0;
  for (const char c : name.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    ms = ms * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return ms;
}

}  // namespace

KeyScriptResult parse_key_script(std::string_view script) {
  KeyScriptResult result;
  std::optional<std::uint64_t> typed_at;
  const auto add = [&](const host::ScriptedKey& key) {
    if (typed_at) {
      result.timed.push_back({*typed_at, key});
    } else {
      result.keys.push_back(key);
    }
  };
  std::size_t pos = 0;
  while (pos < script.size()) {
    if (script[pos] == '{') {
      // The first closing brace ends the name, so an opening brace cannot be typed as itself;
      // {x7b} types it. A closing brace outside a name is a plain character.
      const std::size_t end = script.find('}', pos);
      if (end == std::string_view::npos) {
        result.error = "unterminated key name at position " + std::to_string(pos);
        return result;
      }
      const std::string_view name = script.substr(pos + 1, end - pos - 1);
      if (const auto ms = moment(name)) {
        // The moment holds until the next one: in "a{@500}bc" the a goes to the plain list, and b
        // and c are both timed at 500.
        typed_at = ms;
        pos = end + 1;
        continue;
      }
      const auto key = named_key(name);
      if (!key) {
        result.error = "unknown key name {" + std::string(name) + "}";
        return result;
      }
      add(*key);
      pos = end + 1;
      continue;
    }
    char32_t cp = 0;
    try {
      // The decoder moves pos past the character itself, so this branch has no step of its own.
      cp = screen::decode_utf8(script, pos);
    } catch (const std::invalid_argument&) {
      result.error = "keys are not valid UTF-8 at position " + std::to_string(pos);
      return result;
    }
    const int byte = screen::cp852_byte(cp);
    if (byte < 0) {
      result.error = "a key character has no CP852 code at position " + std::to_string(pos);
      return result;
    }
    add({{static_cast<std::uint8_t>(byte), 0}, false});
  }
  return result;
}

}  // namespace runner
