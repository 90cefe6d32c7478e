#pragma once
// ScreenText: one line of at most 255 CP852 bytes, as the program draws it. Texts are written
// in the source as UTF-8 and converted while compiling; a character that CP852 lacks, or a
// text longer than 255 bytes, stops the build.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/cp852_table.h"
#include "host/utf8.h"

namespace screen {

using host::cp852_byte;

// Decodes one UTF-8 character starting at text[pos] and moves pos past it.
constexpr char32_t decode_utf8(std::string_view text, std::size_t& pos) {
  std::size_t next = pos;
  const std::optional<char32_t> cp = host::next_code_point(text, next);
  if (!cp) throw std::invalid_argument("text is not valid UTF-8");
  pos = next;
  return *cp;
}

class ScreenText {
 public:
  static constexpr std::size_t kCapacity = 255;

  constexpr ScreenText() = default;

  // A text literal: converted from UTF-8 to CP852 while compiling.
  template <std::size_t N>
  consteval ScreenText(const char (&utf8)[N]) {  // NOLINT: implicit on purpose
    append_utf8(std::string_view(utf8, N - 1));
  }

  // One raw CP852 byte, for texts made while running (a key echo).
  static constexpr ScreenText of_byte(std::uint8_t b) {
    ScreenText t;
    t.push(b);
    return t;
  }

  constexpr void push(std::uint8_t b) {
    if (size_ >= kCapacity) throw std::length_error("a screen text holds at most 255 bytes");
    bytes_[size_++] = b;
  }

  // Replaces the byte at i, which must lie inside the text.
  constexpr void set(std::size_t i, std::uint8_t b) {
    if (i >= size_) throw std::out_of_range("position outside the text");
    bytes_[i] = b;
  }

  constexpr ScreenText& operator+=(const ScreenText& more) {
    for (std::uint8_t b : more.bytes()) push(b);
    return *this;
  }
  friend constexpr ScreenText operator+(ScreenText a, const ScreenText& b) { return a += b; }

  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  constexpr std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }
  constexpr std::span<const std::uint8_t> bytes() const { return {bytes_.data(), size_}; }

  friend constexpr bool operator==(const ScreenText& a, const ScreenText& b) {
    if (a.size_ != b.size_) return false;
    for (std::size_t i = 0; i < a.size_; ++i) {
      if (a.bytes_[i] != b.bytes_[i]) return false;
    }
    return true;
  }

 private:
  constexpr void append_utf8(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
      const int b = cp852_byte(decode_utf8(utf8, pos));
      if (b < 0) throw std::invalid_argument("character without a CP852 code");
      push(static_cast<std::uint8_t>(b));
    }
  }

  std::array<std::uint8_t, kCapacity> bytes_{};
  std::uint8_t size_ = 0;
};

// n copies of a text one after another, such as the 77 dashes of a frame row.
constexpr ScreenText repeat(std::size_t n, const ScreenText& t) {
  ScreenText out;
  for (std::size_t i = 0; i < n; ++i) out += t;
  return out;
}

// The text with overlay written over it from column col on.
constexpr ScreenText overlay(ScreenText base, std::size_t col, const ScreenText& over) {
  for (std::size_t i = 0; i < over.size(); ++i) base.set(col + i, over[i]);
  return base;
}

// The text as UTF-8, for the runner's trace.
std::string to_utf8(const ScreenText& text);
// One CP852 byte as UTF-8; control bytes come out as they are.
std::string cp852_to_utf8(std::uint8_t byte);

}  // namespace screen
