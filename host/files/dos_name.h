#pragma once
// DOS names on the host's file system: a name matches an entry whatever the case of its
// letters, as on DOS.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The names in the folder open as dir, without "." and "..". error is set (and the list is
// what was read) when the folder cannot be read to its end.
std::vector<std::string> folder_entries(int dir, int* error = nullptr);

// The name of the entry of the folder open as dir that name matches case-insensitively (an
// exact match wins); name itself when none does, so that a new entry gets the name as written.
std::string find_dos_name(int dir, std::string_view name);

// The same for a folder named by its path: dir / the matching name.
std::filesystem::path resolve_dos_name(const std::filesystem::path& dir, std::string_view name);

}  // namespace host
