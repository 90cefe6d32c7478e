#pragma once
// ZIP archives made by the tests, byte by byte, so that they can hold what no well-behaved
// packer writes: names that climb out, absolute names, links, cut-off data.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

struct ZipEntry {
  std::string name;
  std::string data;  // a link's target for a link
  std::uint32_t unix_mode = 0100644;
  std::uint16_t flags = 0;  // the general purpose flags; 0x0800: the name is UTF-8
  // The uncompressed size that the headers declare, when it is not the data's true size.
  std::optional<std::uint32_t> declared_size;
};

inline constexpr std::uint16_t kUtf8Name = 0x0800;

inline ZipEntry zip_link(std::string name, std::string target) {
  return {std::move(name), std::move(target), 0120777};
}

// A ZIP archive of stored entries, made on a Unix system, with its central directory.
std::string make_zip(const std::vector<ZipEntry>& entries);

}  // namespace test_support
