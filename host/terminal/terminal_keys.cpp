#include "host/terminal/terminal_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "host/keyboard/cp852_text.h"
#include "host/keyboard/key_translation.h"
#include "host/utf8.h"

namespace host::terminal {

namespace {

using keyboard::Modifiers;
using keyboard::PhysicalKey;

constexpr char kEsc = 0x1B;
constexpr char kCtrlC = 0x03;

// The final letters of xterm's cursor sequences (ESC [ A, ESC O A, ESC [ 1 ; 5 A).
struct LetterKey {
  char letter;
  PhysicalKey key;
};
constexpr auto kLetterKeys = std::to_array<LetterKey>({
    {'A', PhysicalKey::kUp},
    {'B', PhysicalKey::kDown},
    {'C', PhysicalKey::kRight},
    {'D', PhysicalKey::kLeft},
    {'H', PhysicalKey::kHome},
    {'F', PhysicalKey::kEnd},
    {'P', PhysicalKey::kF1},
    {'Q', PhysicalKey::kF2},
    {'R', PhysicalKey::kF3},
    {'S', PhysicalKey::kF4},
});

// The numbers of the sequences ESC [ n ~ (VT220 editing keys, xterm and rxvt function keys).
struct NumberKey {
  int number;
  PhysicalKey key;
};
constexpr auto kNumberKeys = std::to_array<NumberKey>({
    {1, PhysicalKey::kHome}, {2, PhysicalKey::kInsert}, {3, PhysicalKey::kDelete},
    {4, PhysicalKey::kEnd},  {5, PhysicalKey::kPageUp}, {6, PhysicalKey::kPageDown},
    {7, PhysicalKey::kHome}, {8, PhysicalKey::kEnd},    {11, PhysicalKey::kF1},
    {12, PhysicalKey::kF2},  {13, PhysicalKey::kF3},    {14, PhysicalKey::kF4},
    {15, PhysicalKey::kF5},  {17, PhysicalKey::kF6},    {18, PhysicalKey::kF7},
    {19, PhysicalKey::kF8},  {20, PhysicalKey::kF9},    {21, PhysicalKey::kF10},
    {23, PhysicalKey::kF11}, {24, PhysicalKey::kF12},
});

// A sequence's parameters end after this many bytes, and a parameter's number stops growing at
// kBeyondEveryNumber, larger than any key's: a sequence with such a number is no key. Real keys
// send a few parameter bytes, so a flood of digits is never held for long.
constexpr std::size_t kMostParameterBytes = 16;
constexpr int kBeyondEveryNumber = 1000;

// The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
constexpr std::array<PhysicalKey, 5> kConsoleFunctionKeys = {
    PhysicalKey::kF1, PhysicalKey::kF2, PhysicalKey::kF3, PhysicalKey::kF4, PhysicalKey::kF5};

// The physical key of a control byte or an ASCII character, where the BIOS table has one.
std::optional<PhysicalKey> key_of_byte(char c, Modifiers& held) {
  if (c == '\r' || c == '\n') return PhysicalKey::kReturn;
  if (c == '\t') return PhysicalKey::kTab;
  if (c == 0x7F || c == 0x08) return PhysicalKey::kBackspace;
  if (c == kEsc) return PhysicalKey::kEscape;
  if (c == ' ') return PhysicalKey::kSpace;
  if (c >= 0x01 && c <= 0x1A) {
    held.ctrl = true;
    return static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::kA) + (c - 0x01));
  }
  if (c >= 'a' && c <= 'z')
    return static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::kA) + (c - 'a'));
  if (c >= 'A' && c <= 'Z') {
    held.shift = true;
    return static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::kA) + (c - 'A'));
  }
  if (c >= '1' && c <= '9')
    return static_cast<PhysicalKey>(static_cast<int>(PhysicalKey::k1) + (c - '1'));
  if (c == '0') return PhysicalKey::k0;
  return std::nullopt;
}

// xterm's modifier parameter: 1 plus Shift 1, Alt 2, Ctrl 4.
Modifiers modifiers_of(int parameter) {
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return {.shift = (bits & 1) != 0, .ctrl = (bits & 4) != 0, .alt = (bits & 2) != 0};
}

class Decoder {
 public:
  // whole: bytes are all there is; otherwise a sequence cut off at their end is left for the
  // next read.
  Decoder(std::string_view bytes, bool whole) : in_(bytes), whole_(whole) {}

  std::vector<TerminalKey> run() {
    while (at_ < in_.size() && !cut_) next();
    return std::move(out_);
  }
  // Where the bytes left for the next read begin.
  std::size_t held_from() const { return cut_ ? at_ : in_.size(); }

 private:
  // The bytes' end came inside the sequence that began at start_: with more to come, it is
  // left undecoded.
  bool cut_off() {
    if (whole_) return false;
    cut_ = true;
    at_ = start_;
    return true;
  }

  void press(PhysicalKey key, Modifiers held) {
    const keyboard::KeyResult result = keyboard::translate_key_down(key, held, false);
    if (result.action == keyboard::KeyAction::kKeyStroke ||
        result.action == keyboard::KeyAction::kTextFollows) {
      out_.push_back({result.key});
    }
  }

  void next() {
    start_ = at_;
    const char c = in_[at_];
    if (c == kCtrlC) {
      ++at_;
      out_.push_back({.ctrl_break = true});
      return;
    }
    if (c == kEsc && at_ + 1 < in_.size()) {
      escape();
      return;
    }
    if (c == kEsc && cut_off()) return;
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      ++at_;
      Modifiers held;
      if (const auto key = key_of_byte(c, held)) press(*key, held);
      return;
    }
    // A typed character, as its CP852 byte.
    const std::optional<char32_t> cp = next_code_point(in_, at_);
    if (at_ == start_) ++at_;
    if (!cp) {
      if (at_ == in_.size() && begins_multibyte(c)) cut_off();
      return;
    }
    if (const auto byte = keyboard::cp852_from_unicode(*cp)) out_.push_back({{*byte, 0}});
  }

  static bool begins_multibyte(char c) {
    const auto lead = static_cast<unsigned char>(c);
    return lead >= 0xC0 && lead < 0xF8;
  }

  void escape() {
    const char kind = in_[at_ + 1];
    if (kind == '[' || kind == 'O') {
      at_ += 2;
      sequence(kind);
      return;
    }
    // Esc before a key: the key with Alt.
    at_ += 1;
    Modifiers held;
    const std::optional<PhysicalKey> key = key_of_byte(in_[at_], held);
    ++at_;
    if (!key) return;
    held.alt = true;
    press(*key, held);
  }

  // The rest of ESC [ ... or ESC O ...: numbers separated by ';', then a final byte.
  void sequence(char kind) {
    if (kind == '[' && at_ < in_.size() && in_[at_] == '[') {
      ++at_;
      if (at_ >= in_.size()) {
        cut_off();
        return;
      }
      const char letter = in_[at_++];
      if (letter >= 'A' && letter <= 'E') press(kConsoleFunctionKeys[letter - 'A'], {});
      return;
    }
    std::array<int, 2> numbers{0, 0};
    std::size_t count = 0;
    for (std::size_t n = 0; n < kMostParameterBytes && at_ < in_.size() &&
                            ((in_[at_] >= '0' && in_[at_] <= '9') || in_[at_] == ';');
         ++n, ++at_) {
      if (in_[at_] == ';') {
        if (count < numbers.size()) ++count;
      } else if (count < numbers.size()) {
        numbers[count] = std::min(numbers[count] * 10 + (in_[at_] - '0'), kBeyondEveryNumber);
      }
    }
    if (at_ >= in_.size()) {
      cut_off();
      return;
    }
    const char final_byte = in_[at_++];
    if (numbers[0] == kBeyondEveryNumber || numbers[1] == kBeyondEveryNumber) return;
    const Modifiers held = modifiers_of(numbers[1]);
    if (final_byte == '~') {
      for (const NumberKey& k : kNumberKeys) {
        if (k.number == numbers[0]) press(k.key, held);
      }
      return;
    }
    for (const LetterKey& k : kLetterKeys) {
      if (k.letter == final_byte) press(k.key, held);
    }
  }

  std::string_view in_;
  bool whole_;
  std::size_t at_ = 0;
  std::size_t start_ = 0;
  bool cut_ = false;
  std::vector<TerminalKey> out_;
};

}  // namespace

std::vector<TerminalKey> decode_terminal_keys(std::string_view bytes) {
  return Decoder(bytes, true).run();
}

std::vector<TerminalKey> TerminalKeyDecoder::feed(std::string_view bytes) {
  held_.append(bytes);
  Decoder decoder(held_, false);
  std::vector<TerminalKey> keys = decoder.run();
  held_.erase(0, decoder.held_from());
  return keys;
}

std::vector<TerminalKey> TerminalKeyDecoder::flush() {
  std::vector<TerminalKey> keys = Decoder(held_, true).run();
  held_.clear();
  return keys;
}

}  // namespace host::terminal
