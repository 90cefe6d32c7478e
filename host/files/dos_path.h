#pragma once
// DOS names on the host's file system: names match case-insensitively, as on DOS, and drive
// letter X: is the folder X in DOS's current directory.

#include <filesystem>
#include <optional>
#include <string_view>

#include "host/files/dos_name.h"

namespace host {

// Why a DOS path has no host path.
enum class DosPathRefusal { kNone, kLeavesDrive, kTooLong };

// The host path of a DOS path such as C:\DEKOMP\Pkunzip.exe or a bare name, below the current
// directory. A path that would leave its drive folder, is empty, or is longer than the host
// can name, gives nothing; refusal (when given) then says which.
std::optional<std::filesystem::path> map_dos_path(std::string_view dos_path,
                                                  DosPathRefusal* refusal = nullptr);
// The same below folder, DOS's current directory.
std::optional<std::filesystem::path> map_dos_path(const std::filesystem::path& folder,
                                                  std::string_view dos_path,
                                                  DosPathRefusal* refusal = nullptr);

}  // namespace host
