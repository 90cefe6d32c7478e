/*
 * Turns a DOS path into a relative host path purely by its text, without touching the file system.
 * map_dos_path takes off the drive letter, cuts the rest at either slash, settles dots on a list
 * of parts, then joins what is left below the drive folder.
 */
#include "host/files/dos_path.h"

#include <cctype>
#include <string>
#include <vector>

namespace host {

namespace fs = std::filesystem;

namespace {

// The longest name of one folder or file, and of a whole path, that the host takes.
constexpr std::size_t kLongestName = 255;
constexpr std::size_t kLongestPath = 4095;

}  // namespace

std::optional<fs::path> map_dos_path(std::string_view dos_path, DosPathRefusal* refusal) {
  const auto refuse = [refusal](DosPathRefusal why) {
    if (refusal != nullptr) *refusal = why;
    return std::nullopt;
  };
  if (refusal != nullptr) *refusal = DosPathRefusal::kNone;
  fs::path where;
  std::string_view rest = dos_path;
  // C:\A and C:A both give C/A, since the empty part before the backslash is dropped; c: gives the
  // same folder.
  if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    where = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0]))));
    rest.remove_prefix(2);
  }
  std::vector<std::string_view> parts;
  while (!rest.empty()) {
    const std::size_t cut = rest.find_first_of("\\/");
    const std::string_view part = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // C:\A\..\B gives C/B, but C:\..\B has no part left to take back and is refused.
      if (parts.empty()) return refuse(DosPathRefusal::kLeavesDrive);
      parts.pop_back();
      continue;
    }
    if (part.size() > kLongestName) return refuse(DosPathRefusal::kTooLong);
    parts.push_back(part);
  }
  if (parts.empty()) return refuse(DosPathRefusal::kLeavesDrive);
  for (std::string_view part : parts) where /= std::string(part);
  if (where.native().size() > kLongestPath) return refuse(DosPathRefusal::kTooLong);
  return where;
}

}  // namespace host
