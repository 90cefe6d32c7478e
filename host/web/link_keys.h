#pragma once
// A link to a screen of the page: the keys that bring the program from its start to that
// screen, in the runner's key syntax (every character for its CP852 byte, {up} {f1} {alt-x}
// {enter} {xHH} and the like for the other keys), as the address's #keys= holds them.
// Reading a link gives the keystrokes to type; writing one takes the keys the program read,
// less those that a link must not replay: a key whose reading saved the settings file or
// started a program, together with the key that ended the pause after it. Ctrl+Break, which
// the program never reads, is never in a link, and a link that names it is taken without it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/cp852_table.h"
#include "host/host.h"
#include "host/keyboard/bios_keys.h"
#include "host/utf8.h"

namespace host::web {

struct LinkKeyName {
  std::string name;
  KeyStroke stroke;
};

// Every named key of the syntax but {ctrl-break}, each with its keystroke.
inline const std::vector<LinkKeyName>& link_key_names() {
  static const std::vector<LinkKeyName> names = [] {
    std::vector<LinkKeyName> all = {
        {"up", {0, bios::kUp}},      {"down", {0, bios::kDown}},
        {"left", {0, bios::kLeft}},  {"right", {0, bios::kRight}},
        {"home", {0, bios::kHome}},  {"end", {0, bios::kEnd}},
        {"pgup", {0, bios::kPgUp}},  {"pgdn", {0, bios::kPgDn}},
        {"ins", {0, bios::kIns}},    {"del", {0, bios::kDel}},
        {"esc", {0x1B, bios::kEsc}}, {"enter", {0x0D, bios::kEnter}},
        {"tab", {0x09, bios::kTab}}, {"bs", {0x08, bios::kBackspace}},
        {"f11", {0, bios::kF11}},    {"f12", {0, bios::kF12}},
    };
    for (int n = 1; n <= 10; ++n) {
      all.push_back({"f" + std::to_string(n), {0, static_cast<std::uint8_t>(bios::kF1 + n - 1)}});
      all.push_back(
          {"alt-f" + std::to_string(n), {0, static_cast<std::uint8_t>(bios::kAltF1 + n - 1)}});
    }
    for (std::size_t i = 0; i < bios::kLetterScan.size(); ++i) {
      all.push_back({std::string("alt-") + static_cast<char>('a' + i), {0, bios::kLetterScan[i]}});
    }
    for (int d = 1; d <= 9; ++d) {
      all.push_back(
          {"alt-" + std::to_string(d), {0, static_cast<std::uint8_t>(bios::kAlt1 + d - 1)}});
    }
    all.push_back({"alt-0", {0, bios::kAlt0}});
    return all;
  }();
  return names;
}

// The keystrokes of a link's keys; nullopt for keys that are not in the syntax (an unknown or
// unended name, a character without a CP852 byte, keys given a moment with {@MS}).
inline std::optional<std::vector<KeyStroke>> read_link_keys(std::string_view script) {
  std::vector<KeyStroke> keys;
  std::size_t pos = 0;
  while (pos < script.size()) {
    if (script[pos] != '{') {
      const std::optional<char32_t> cp = next_code_point(script, pos);
      const int byte = cp ? cp852_byte(*cp) : -1;
      if (byte < 0) return std::nullopt;
      keys.push_back({static_cast<std::uint8_t>(byte), 0});
      continue;
    }
    const std::size_t end = script.find('}', pos);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view name = script.substr(pos + 1, end - pos - 1);
    pos = end + 1;
    if (name == "ctrl-break") continue;
    if (name.size() == 3 && name[0] == 'x') {
      const std::string digits(name.substr(1));
      if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return std::nullopt;
      }
      keys.push_back({static_cast<std::uint8_t>(std::stoi(digits, nullptr, 16)), 0});
      continue;
    }
    bool known = false;
    for (const LinkKeyName& k : link_key_names()) {
      if (k.name == name) {
        keys.push_back(k.stroke);
        known = true;
        break;
      }
    }
    if (!known) return std::nullopt;
  }
  return keys;
}

// The keys the program read, one byte at a time, as a link's keys.
class LinkRecorder {
 public:
  // The program read the byte b.
  void key_read(std::uint8_t b) {
    if (scan_due_) {
      scan_due_ = false;
      if (dropping_) {
        // The pause read only the 0 of its key; the scan code is the next key read, which a
        // link types as that byte.
        dropping_ = false;
        keys_.push_back({b, 0});
      } else if (!keys_.empty()) {
        // The second byte of an extended key belongs to the key of its 0.
        keys_.back().scan = b;
      }
      return;
    }
    const bool drop = effect_;
    if (drop && !keys_.empty()) keys_.pop_back();
    effect_ = false;
    scan_due_ = b == 0;
    dropping_ = drop && scan_due_;
    if (!drop) keys_.push_back({b, 0});
  }
  // The last key read saved the settings file or started a program.
  void effect() { effect_ = true; }

  // The keys as a link holds them; an extended key that has no name in the syntax is left out.
  std::string script() const {
    std::string out;
    // A key whose effect came last has no pause after it yet, and goes too.
    const std::size_t count = effect_ && !keys_.empty() ? keys_.size() - 1 : keys_.size();
    for (std::size_t i = 0; i < count; ++i) {
      const KeyStroke k = keys_[i];
      if (k.ascii == 0 || k.ascii == 0x0D || k.ascii == 0x1B || k.ascii == 0x09 ||
          k.ascii == 0x08) {
        for (const LinkKeyName& n : link_key_names()) {
          if (n.stroke.ascii == k.ascii && (k.ascii != 0 || n.stroke.scan == k.scan)) {
            out += "{" + n.name + "}";
            break;
          }
        }
      } else if (k.ascii >= 0x80) {
        append_utf8(out, kCp852High[k.ascii - 0x80]);
      } else if (k.ascii >= 0x20 && k.ascii < 0x7F && k.ascii != '{') {
        out += static_cast<char>(k.ascii);
      } else {
        static constexpr char kHex[] = "0123456789ABCDEF";
        out += {'{', 'x', kHex[k.ascii >> 4], kHex[k.ascii & 0x0F], '}'};
      }
    }
    return out;
  }

 private:
  std::vector<KeyStroke> keys_;
  bool effect_ = false;    // what the last key did makes it no key of a link
  bool scan_due_ = false;  // the last byte was the 0 of an extended key
  bool dropping_ = false;  // and that key is left out
};

}  // namespace host::web
