#include "screen/kernel/driver_file.h"

#include <cstring>

namespace screen {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic = {'P', 'L', '2', 'B', 'G', 'I', 0x1A, 0x00};
constexpr std::array<std::uint8_t, 8> kFamilyName = {'E', 'G', 'A', 'V', 'G', 'A', 0, 0};

void put16(std::uint8_t* at, std::uint16_t v) {
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}
std::uint16_t get16(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::array<std::uint8_t, kDriverFileSize> make_driver_image() {
  std::array<std::uint8_t, kDriverFileSize> image{};
  std::memcpy(image.data(), kMagic.data(), kMagic.size());
  put16(&image[8], kDriverVersion);
  put16(&image[10], kFamilyEgaVga);
  std::memcpy(&image[12], kFamilyName.data(), kFamilyName.size());
  put16(&image[20], 640);
  put16(&image[22], 480);
  put16(&image[24], 16);
  put16(&image[26], 0);
  const std::uint32_t crc = crc32(std::span(image).first(28));
  put16(&image[28], static_cast<std::uint16_t>(crc));
  put16(&image[30], static_cast<std::uint16_t>(crc >> 16));
  return image;
}

std::int16_t check_driver_image(std::span<const std::uint8_t> bytes) {
  constexpr std::int16_t kInvalid = -4;
  if (bytes.size() != kDriverFileSize) return kInvalid;
  const auto expected = make_driver_image();
  // Every field of a valid driver is fixed, so the file must be exactly the image; the
  // checksum still tells a damaged file from one of another version.
  const std::uint32_t crc =
      get16(&bytes[28]) | (static_cast<std::uint32_t>(get16(&bytes[30])) << 16);
  if (crc != crc32(bytes.first(28))) return kInvalid;
  if (std::memcmp(bytes.data(), expected.data(), kDriverFileSize) != 0) return kInvalid;
  return 0;
}

std::int16_t load_driver_file(host::Storage& storage, std::string_view name) {
  constexpr std::int16_t kNotFound = -3;
  // The storage opens only a plain file, and never waits: a FIFO in its place would wait for
  // a writer, a device would never end.
  if (storage.open_read(name) != 0) return kNotFound;
  std::array<std::uint8_t, kDriverFileSize + 1> buf{};
  std::size_t got = 0;
  while (got < buf.size()) {
    std::size_t n = 0;
    if (storage.read(std::span(buf).subspan(got), n) != 0 || n == 0) break;
    got += n;
  }
  storage.close_read();
  return check_driver_image(std::span(buf).first(got));
}

}  // namespace screen
