#pragma once
// Whether an archive fits on the target's file system, from what it declares: the sizes of its
// files, added without wrapping around, and one inode for each of its entries.

#include <cstdint>
#include <optional>

namespace unpacker {

// Room that an archive must leave free besides its files' bytes and inodes: a little for the
// folders and the last block of each file, and a few inodes for the folders that hold them.
inline constexpr std::uint64_t kSpareBytes = 1024 * 1024;
inline constexpr std::uint64_t kSparePerEntry = 4096;
inline constexpr std::uint64_t kSpareInodes = 16;

// What the archive declares: the sum of its files' sizes (past_limit once it passes 2^64 - 1)
// and the number of its entries.
struct Declared {
  std::uint64_t bytes = 0;
  bool past_limit = false;
  std::uint64_t entries = 0;

  void add_entry(std::uint64_t size) {
    ++entries;
    if (__builtin_add_overflow(bytes, size, &bytes)) past_limit = true;
  }
};

// The free room of the file system; inodes is nothing where it does not count them.
struct FreeRoom {
  std::uint64_t bytes = 0;
  std::optional<std::uint64_t> inodes;
};

enum class RoomVerdict { kFits, kTooManyBytes, kTooManyInodes };

inline RoomVerdict check_room(const Declared& declared, const FreeRoom& free) {
  std::uint64_t spare = 0;
  std::uint64_t needed = 0;
  if (declared.past_limit || __builtin_mul_overflow(declared.entries, kSparePerEntry, &spare) ||
      __builtin_add_overflow(spare, kSpareBytes, &spare) ||
      __builtin_add_overflow(declared.bytes, spare, &needed) || needed > free.bytes) {
    return RoomVerdict::kTooManyBytes;
  }
  if (free.inodes &&
      (declared.entries > *free.inodes || *free.inodes - declared.entries < kSpareInodes)) {
    return RoomVerdict::kTooManyInodes;
  }
  return RoomVerdict::kFits;
}

}  // namespace unpacker
