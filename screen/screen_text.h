#pragma once
// ScreenText: one line of at most 255 CP852 bytes, as the program draws it. Texts are written
// in the source as UTF-8 and converted while compiling; a character that CP852 lacks, or a
// text longer than 255 bytes, stops the build.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/cp852_table.h"

namespace screen {

using host::cp852_byte;

// Decodes one UTF-8 character starting at text[pos] and moves pos past it.
constexpr char32_t decode_utf8(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    cp = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07;
  } else {
    throw std::invalid_argument("text is not valid UTF-8");
  }
  for (int k = 1; k <= extra; ++k) {
    if (pos + k >= text.size() || (byte(pos + k) & 0xC0) != 0x80) {
      throw std::invalid_argument("text is not valid UTF-8");
    }
    cp = (cp << 6) | (byte(pos + k) & 0x3F);
  }
  pos += 1 + extra;
  return cp;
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

  // Raw CP852 bytes, for texts made while running (a key echo, a number).
  static constexpr ScreenText from_bytes(std::span<const std::uint8_t> bytes) {
    ScreenText t;
    for (std::uint8_t b : bytes) t.push(b);
    return t;
  }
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
// One CP852 byte as UTF-8; control bytes come out as \xHH.
std::string cp852_to_utf8(std::uint8_t byte);

}  // namespace screen
