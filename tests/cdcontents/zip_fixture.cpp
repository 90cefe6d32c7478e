/*
 * Builds a ZIP archive in memory, with its entries stored uncompressed. Each entry's local header,
 * name and data go straight to the output, while its directory record gathers in a second string.
 * That string is appended after the last entry, and the end record then tells where it starts and
 * how long it is. Names, flags, modes and declared sizes are written as the test gives them.
 */
#include "tests/cdcontents/zip_fixture.h"

#include <array>

namespace test_support {

namespace {

// The usual reflected CRC-32, one table lookup per byte; the table is built on the first call.
// Empty data gives 0.
std::uint32_t crc32(const std::string& data) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Low byte first, as ZIP wants it: 0x2374 goes out as 74 23.
void put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

}  // namespace

std::string make_zip(const std::vector<ZipEntry>& entries) {
  constexpr std::uint32_t kVersion = 20;
  constexpr std::uint32_t kMadeOnUnix = (3u << 8) | kVersion;
  constexpr std::uint32_t kDosTime = 0x6000;  // 12:00:00
  constexpr std::uint32_t kDosDate = 0x2374;  // 20 November 1997
  std::string out;
  std::string directory;
  for (const ZipEntry& e : entries) {
    // Taken before the header is appended, as the directory must point at the header's first byte.
    const auto offset = static_cast<std::uint32_t>(out.size());
    const std::uint32_t crc = crc32(e.data);
    const auto size = static_cast<std::uint32_t>(e.data.size());
    // Replaces only the uncompressed size; the CRC and the compressed size still describe the real
    // data.
    const std::uint32_t declared = e.declared_size.value_or(size);
    const auto name_size = static_cast<std::uint32_t>(e.name.size());
    put32(out, 0x04034B50);
    put16(out, kVersion);
    put16(out, e.flags);
    put16(out, 0);  // stored
    put16(out, kDosTime);
    put16(out, kDosDate);
    put32(out, crc);
    put32(out, size);
    put32(out, declared);
    put16(out, name_size);
    put16(out, 0);
    out += e.name;
    out += e.data;

    put32(directory, 0x02014B50);
    put16(directory, kMadeOnUnix);
    put16(directory, kVersion);
    put16(directory, e.flags);
    put16(directory, 0);
    put16(directory, kDosTime);
    put16(directory, kDosDate);
    put32(directory, crc);
    put32(directory, size);
    put32(directory, declared);
    put16(directory, name_size);
    put16(directory, 0);  // extra field
    put16(directory, 0);  // comment
    put16(directory, 0);  // disk
    put16(directory, 0);  // internal attributes
    // The Unix mode sits in the upper half of the external attributes: 0100644 becomes 0x81A40000.
    put32(directory, e.unix_mode << 16);
    put32(directory, offset);
    directory += e.name;
  }
  // Must be read before the directory is appended, or it would point past it.
  const auto directory_offset = static_cast<std::uint32_t>(out.size());
  out += directory;
  put32(out, 0x06054B50);
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<std::uint32_t>(entries.size()));
  put16(out, static_cast<std::uint32_t>(entries.size()));
  put32(out, static_cast<std::uint32_t>(directory.size()));
  put32(out, directory_offset);
  put16(out, 0);
  return out;
}

}  // namespace test_support
