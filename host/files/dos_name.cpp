/*
 * Finds the entry a DOS name stands for by trying the exact spelling first and listing the folder
 * only when that fails. resolve_dos_name opens a folder by its path and hands the descriptor to
 * find_dos_name, which searches the list from folder_entries.
 */
#include "host/files/dos_name.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <memory>

#include "host/files/fd.h"

namespace host {

namespace fs = std::filesystem;

namespace {

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

}  // namespace

std::vector<std::string> folder_entries(int dir, int* error) {
  std::vector<std::string> names;
  if (error != nullptr) *error = 0;
  // The listing reads through a descriptor of its own, so that dir keeps its position.
  const int own = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // On success fdopendir takes own over and closedir closes it; on failure own still has to be
  // closed by hand.
  std::unique_ptr<DIR, DirCloser> stream(own >= 0 ? ::fdopendir(own) : nullptr);
  if (!stream) {
    if (error != nullptr) *error = errno;
    if (own >= 0) ::close(own);
    return names;
  }
  for (;;) {
    // readdir returns null both at the end and on failure, and only errno tells them apart.
    errno = 0;
    const dirent* entry = ::readdir(stream.get());
    if (entry == nullptr) {
      if (errno != 0 && error != nullptr) *error = errno;
      break;
    }
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  return names;
}

std::string find_dos_name(int dir, std::string_view name) {
  const std::string exact(name);
  struct stat st {};
  if (::fstatat(dir, exact.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return exact;
  for (std::string& entry : folder_entries(dir)) {
    // With README and ReadMe both present, readme gets whichever the listing gives first.
    if (same_name_ignoring_case(entry, name)) return std::move(entry);
  }
  return exact;
}

fs::path resolve_dos_name(const fs::path& dir, std::string_view name) {
  const Fd folder(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A folder that cannot be opened still yields a path, with the name as written.
  if (!folder.valid()) return dir / std::string(name);
  return dir / find_dos_name(folder.get(), name);
}

}  // namespace host
