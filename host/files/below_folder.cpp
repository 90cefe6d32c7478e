/*
 * Walks a relative path from an open root folder, opening each name from the descriptor of the
 * folder before it. open_below takes the names from path_names, matches them with find_dos_name
 * unless exact names are asked for, and opens nearly all of them through open_name_beneath. The
 * atomic flag is shared by the whole process: it picks openat2 or plain openat, and use_openat2 or
 * a kernel's ENOSYS changes it.
 */
#include "host/files/below_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

#include <atomic>
#include <cctype>
#include <cerrno>

#include "host/files/dos_name.h"

namespace host {

namespace {

// Cleared once a kernel without openat2 has said so.
[[maybe_unused]] std::atomic<bool> kernel_has_openat2{true};

bool is_drive_folder(const std::string& name) {
  return name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]));
}

}  // namespace

void use_openat2(bool allowed) {
  kernel_has_openat2.store(allowed, std::memory_order_relaxed);
}

std::vector<std::string> path_names(const std::filesystem::path& relative) {
  std::vector<std::string> names;
  for (const auto& part : relative) {
    const std::string name = part.string();
    if (name.empty() || name == "." || name == "/") continue;
    names.push_back(name);
  }
  return names;
}

int open_name_beneath(int dir, const std::string& name, int flags) {
  flags |= O_CLOEXEC | O_NOFOLLOW;
#if defined(SYS_openat2) && defined(RESOLVE_BENEATH)
  if (kernel_has_openat2.load(std::memory_order_relaxed)) {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    const long fd = ::syscall(SYS_openat2, dir, name.c_str(), &how, sizeof how);
    // Only ENOSYS means the call itself is absent; another failure is the answer for this name.
    // Clearing the flag then spares later opens the useless call.
    if (fd >= 0 || errno != ENOSYS) return static_cast<int>(fd);
    kernel_has_openat2.store(false, std::memory_order_relaxed);
  }
#endif
  return ::openat(dir, name.c_str(), flags);
}

Reached open_below(int root, const std::filesystem::path& relative, Reach reach, Names match) {
  Reached reached;
  if (relative.is_absolute()) {
    reached.error = EXDEV;
    return reached;
  }
  const std::vector<std::string> names = path_names(relative);
  if (names.empty()) {
    reached.error = ENOENT;
    return reached;
  }
  const bool folder_wanted = reach == Reach::kFolder || reach == Reach::kFolderMade;
  Fd held;
  int at = root;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A climb is refused even where it would stay inside, so A/../B gives EXDEV.
    if (names[i] == "..") {
      reached.error = EXDEV;
      return reached;
    }
    const bool last = i + 1 == names.size();
    const std::string name = match == Names::kDos ? find_dos_name(at, names[i]) : names[i];
    int fd = -1;
    if (!last || folder_wanted) {
      // A folder that may not be searched says so (EACCES) before a folder is made in it.
      struct stat st {};
      if (reach == Reach::kFolderMade &&
          ::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        reached.error = errno;
        if (reached.error != ENOENT) return reached;
        // EEXIST means something else made the name since the check; the open below decides
        // whether it is a usable folder.
        if (::mkdirat(at, name.c_str(), 0777) != 0 && errno != EEXIST) {
          reached.error = errno;
          reached.not_made = true;
          return reached;
        }
        reached.error = 0;
      }
      fd = i == 0 && match == Names::kDos && is_drive_folder(name)
               ? ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
               : open_name_beneath(at, name, O_RDONLY | O_DIRECTORY);
    } else if (reach == Reach::kProgram) {
      fd = open_name_beneath(at, name, O_PATH);
    } else {
      // Without O_NONBLOCK, opening a FIFO would wait for a writer before its type could be
      // checked.
      fd = open_name_beneath(at, name, O_RDONLY | O_NONBLOCK);
    }
    if (fd < 0) {
      reached.error = errno;
      // A link where a folder is wanted is refused as not being one; it is told as a link.
      struct stat st {};
      if (reached.error == ENOTDIR && ::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISLNK(st.st_mode)) {
        reached.error = ELOOP;
      }
      return reached;
    }
    // The move swaps descriptors, so the previous folder is closed at the end of this statement;
    // root is never held and stays open.
    held = Fd(fd);
    at = fd;
  }
  if (!folder_wanted) {
    struct stat st {};
    if (::fstat(at, &st) != 0) {
      reached.error = errno;
      return reached;
    }
    // O_PATH with O_NOFOLLOW opens a link itself instead of failing, so a link in a program's
    // place is caught only here.
    if (S_ISLNK(st.st_mode)) {
      reached.error = ELOOP;
      return reached;
    }
    if (!S_ISREG(st.st_mode)) {
      // error stays 0 here; the caller has to look at not_plain or the invalid fd.
      reached.not_plain = true;
      return reached;
    }
    if (reach == Reach::kPlainFile) ::fcntl(at, F_SETFL, ::fcntl(at, F_GETFL) & ~O_NONBLOCK);
  }
  reached.fd = std::move(held);
  return reached;
}

}  // namespace host
