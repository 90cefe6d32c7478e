#pragma once
// ZIP archives made by the tests, byte by byte, so that they can hold what no well-behaved
// packer writes: names that climb out, absolute names, links, cut-off data.

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct ZipEntry {
  std::string name;
  std::string data;  // a link's target for a link
  std::uint32_t unix_mode = 0100644;
};

inline ZipEntry zip_link(std::string name, std::string target) {
  return {std::move(name), std::move(target), 0120777};
}

// A ZIP archive of stored entries, made on a Unix system, with its central directory.
std::string make_zip(const std::vector<ZipEntry>& entries);

}  // namespace test_support
