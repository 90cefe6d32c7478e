#pragma once
// DOS names on the host's file system: names match case-insensitively, as on DOS, and drive
// letter X: is the folder X in the current directory.

#include <filesystem>
#include <optional>
#include <string_view>

namespace screen {

// The entry of dir named name, matched case-insensitively (an exact match wins); when none
// exists, dir / name, so that a new file gets the name as written.
std::filesystem::path resolve_dos_name(const std::filesystem::path& dir, std::string_view name);

// Why a DOS path has no host path.
enum class DosPathRefusal { kNone, kLeavesDrive, kTooLong };

// The host path of a DOS path such as C:\DEKOMP\Pkunzip.exe or a bare name, below the current
// directory. A path that would leave its drive folder, is empty, or is longer than the host
// can name, gives nothing; refusal (when given) then says which.
std::optional<std::filesystem::path> map_dos_path(std::string_view dos_path,
                                                  DosPathRefusal* refusal = nullptr);

}  // namespace screen
