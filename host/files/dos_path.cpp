#include "host/files/dos_path.h"

#include <cctype>
#include <string>
#include <vector>

namespace host {

namespace fs = std::filesystem;

namespace {

// Whether path lies inside folder once every link on the way is followed.
DosPathRefusal stays_inside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  const auto failed = [&ec] {
    return ec == std::errc::filename_too_long ? DosPathRefusal::kTooLong
                                              : DosPathRefusal::kLeavesDrive;
  };
  const fs::path real_path = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec) return failed();
  const fs::path real_folder = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  if (ec) return failed();
  auto p = real_path.begin();
  for (auto f = real_folder.begin(); f != real_folder.end(); ++f, ++p) {
    if (f->empty()) continue;  // the trailing separator of a folder
    if (p == real_path.end() || *p != *f) return DosPathRefusal::kLeavesDrive;
  }
  return DosPathRefusal::kNone;
}

}  // namespace

std::optional<fs::path> map_dos_path(std::string_view dos_path, DosPathRefusal* refusal) {
  return map_dos_path(fs::path(), dos_path, refusal);
}

std::optional<fs::path> map_dos_path(const fs::path& folder, std::string_view dos_path,
                                     DosPathRefusal* refusal) {
  const auto refuse = [refusal](DosPathRefusal why) {
    if (refusal != nullptr) *refusal = why;
    return std::nullopt;
  };
  if (refusal != nullptr) *refusal = DosPathRefusal::kNone;
  fs::path where = folder;
  fs::path drive_folder = folder.empty() ? fs::path(".") : folder;
  std::string_view rest = dos_path;
  if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    where = resolve_dos_name(folder, std::string(1, drive));
    drive_folder = where;
    rest.remove_prefix(2);
  }
  std::vector<std::string_view> parts;
  while (!rest.empty()) {
    const std::size_t cut = rest.find_first_of("\\/");
    const std::string_view part = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (parts.empty()) return refuse(DosPathRefusal::kLeavesDrive);
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  if (parts.empty()) return refuse(DosPathRefusal::kLeavesDrive);
  for (std::string_view part : parts) where = resolve_dos_name(where, part);
  // A link inside the drive folder must not lead out of it either.
  if (const DosPathRefusal why = stays_inside(where, drive_folder); why != DosPathRefusal::kNone) {
    return refuse(why);
  }
  return where;
}

}  // namespace host
