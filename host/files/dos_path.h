#pragma once
// DOS paths on the host's file system: drive letter X: is the folder X in DOS's current
// directory. The mapping is by the letters alone; the host walks the path it gives from the
// open folder, matching each name whatever its case, as DOS matched names.

#include <filesystem>
#include <optional>
#include <string_view>

namespace host {

// Why a DOS path has no host path.
enum class DosPathRefusal { kNone, kLeavesDrive, kTooLong };

// The host path, relative to DOS's current directory, of a DOS path such as
// C:\DEKOMP\Pkunzip.exe ("C/DEKOMP/Pkunzip.exe") or a bare name. A path that would leave its
// drive folder, is empty, or is longer than the host can name, gives nothing; refusal (when
// given) then says which.
std::optional<std::filesystem::path> map_dos_path(std::string_view dos_path,
                                                  DosPathRefusal* refusal = nullptr);

}  // namespace host
