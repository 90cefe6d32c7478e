#pragma once
// DOS names on the host's file system: a name matches an entry whatever the case of its
// letters, as on DOS.

#include <filesystem>
#include <string_view>

namespace host {

// The entry of dir named name, matched case-insensitively (an exact match wins); when none
// exists, dir / name, so that a new file gets the name as written.
std::filesystem::path resolve_dos_name(const std::filesystem::path& dir, std::string_view name);

}  // namespace host
