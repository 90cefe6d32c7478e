#pragma once
// Which entry names of an archive may be unpacked: a name is taken apart into the folders
// and the file below the target folder, and refused when it could lead anywhere else.

#include <string>
#include <string_view>
#include <vector>

namespace unpacker {

struct EntryName {
  std::vector<std::string> parts;  // folders, then the entry itself; empty when refused
  std::string refusal;             // why the name is refused; empty when it is accepted
  bool accepted() const { return refusal.empty(); }
};

// Splits name at "/" and "\" (archives made on DOS use either), dropping empty and "."
// parts. Refuses a name that starts at a root, names a drive, climbs with "..", is empty, or
// has a part longer than the host's file systems allow for one name.
inline constexpr std::size_t kLongestNamePart = 255;

inline EntryName check_entry_name(std::string_view name) {
  EntryName result;
  const auto refuse = [&result](const char* why) {
    result.parts.clear();
    result.refusal = why;
    return result;
  };
  if (!name.empty() && (name.front() == '/' || name.front() == '\\')) {
    return refuse("the name is an absolute path");
  }
  if (name.find(':') != std::string_view::npos) return refuse("the name names a drive");
  // A NUL or other control byte would cut or disguise the name on the host's file system.
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20) return refuse("the name holds a control character");
  }
  while (!name.empty()) {
    const std::size_t cut = name.find_first_of("/\\");
    const std::string_view part = name.substr(0, cut);
    name = cut == std::string_view::npos ? std::string_view() : name.substr(cut + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") return refuse("the name climbs out of the target folder");
    if (part.size() > kLongestNamePart) return refuse("a part of the name is over 255 bytes long");
    result.parts.emplace_back(part);
  }
  if (result.parts.empty()) return refuse("the entry has no name");
  return result;
}

}  // namespace unpacker
