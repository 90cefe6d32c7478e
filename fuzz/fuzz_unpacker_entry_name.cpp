// Any bytes as an archive entry's name: an accepted name is only plain folder and file names
// below the target folder, whatever the bytes.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "tools/unpacker/entry_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  const unpacker::EntryName checked = unpacker::check_entry_name(name);
  if (checked.accepted() == checked.parts.empty()) std::abort();
  for (const std::string& part : checked.parts) {
    if (part.empty() || part == "." || part == "..") std::abort();
    // A part must stay one name however the file system reads it: no separator, no drive,
    // and no NUL byte that would cut it short (".." NUL would climb).
    if (part.find_first_of(std::string_view("/\\:\0", 4)) != std::string::npos) std::abort();
  }
  return 0;
}
