#pragma once
// The picture's 640 x 480 pixel values, one byte each, zero when it is made. Its storage comes
// zeroed from the system, so the memory of a picture is only taken where something is drawn,
// and filling it writes only the pages that do not hold the value already: a program that
// clears the screen at start, or draws on a part of it, leaves the rest untouched.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace host {

class PixelPlane {
 public:
  static constexpr std::size_t kSize = 640 * 480;

  PixelPlane() : data_(allocate()) {}
  PixelPlane(const PixelPlane& other) : data_(allocate()) {
    std::memcpy(data_, other.data_, kSize);
  }
  PixelPlane& operator=(const PixelPlane& other) {
    if (this != &other) std::memcpy(data_, other.data_, kSize);
    return *this;
  }
  ~PixelPlane() { std::free(data_); }

  std::uint8_t& operator[](std::size_t i) { return data_[i]; }
  const std::uint8_t& operator[](std::size_t i) const { return data_[i]; }
  std::uint8_t* data() { return data_; }
  const std::uint8_t* data() const { return data_; }
  static constexpr std::size_t size() { return kSize; }
  std::uint8_t* begin() { return data_; }
  std::uint8_t* end() { return data_ + kSize; }
  const std::uint8_t* begin() const { return data_; }
  const std::uint8_t* end() const { return data_ + kSize; }

  // Every pixel value, writing only the pages that hold another somewhere.
  void fill(std::uint8_t value) {
    for (std::size_t at = 0; at < kSize; at += kPage) {
      if (!page_holds_only(data_ + at, value)) std::memset(data_ + at, value, kPage);
    }
  }

  friend bool operator==(const PixelPlane& a, const PixelPlane& b) {
    return std::memcmp(a.data_, b.data_, kSize) == 0;
  }

 private:
  static constexpr std::size_t kPage = 4096;
  static_assert(kSize % kPage == 0);

  static std::uint8_t* allocate() {
    void* memory = std::calloc(kSize, 1);
    if (memory == nullptr) throw std::bad_alloc();
    return static_cast<std::uint8_t*>(memory);
  }
  // Eight bytes at a time, a cache line between the looks whether one differed.
  static bool page_holds_only(const std::uint8_t* page, std::uint8_t value) {
    const std::uint64_t pattern = 0x0101010101010101u * value;
    for (std::size_t line = 0; line < kPage; line += 64) {
      std::uint64_t differ = 0;
      for (std::size_t i = 0; i < 64; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, page + line + i, sizeof word);
        differ |= word ^ pattern;
      }
      if (differ != 0) return false;
    }
    return true;
  }

  std::uint8_t* data_;
};

}  // namespace host
