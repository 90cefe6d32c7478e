#include "tools/unpacker/folder_tree.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "host/files/below_folder.h"
#include "host/files/dos_name.h"
#include "host/files/fd.h"

namespace unpacker {

namespace {

struct Level {
  host::Fd folder;
  std::string name;  // its name in the level above
  std::vector<std::string> names;
  std::size_t next = 0;
};

}  // namespace

int walk_tree(int dir, const TreeVisit& visit) {
  std::vector<Level> levels;
  const auto open_level = [&levels](int fd, std::string name) {
    int error = 0;
    std::vector<std::string> names = host::folder_entries(fd, &error);
    levels.push_back({host::Fd(fd), std::move(name), std::move(names), 0});
    return error;
  };
  if (const int e = open_level(::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC), "")) {
    return e;
  }
  while (!levels.empty()) {
    Level& level = levels.back();
    const int at = level.folder.get();
    if (level.next == level.names.size()) {
      const std::string name = level.name;
      const host::Fd folder = std::move(level.folder);
      levels.pop_back();
      if (levels.empty()) break;
      if (visit.leave) {
        if (const int e = visit.leave(levels.back().folder.get(), name, folder.get())) return e;
      }
      continue;
    }
    const std::string name = level.names[level.next++];
    struct stat st {};
    if (::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;
      return errno;
    }
    if (!S_ISDIR(st.st_mode)) {
      if (visit.entry) {
        if (const int e = visit.entry(at, name, st)) return e;
      }
      continue;
    }
    if (visit.enter && !visit.enter(at, name, st)) continue;
    const int fd = host::open_name_beneath(at, name, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return errno;
    if (visit.opened) visit.opened(fd);
    if (const int e = open_level(fd, name)) return e;
  }
  return 0;
}

int remove_tree(int dir, const std::string& name) {
  const host::Fd top(host::open_name_beneath(dir, name, O_RDONLY | O_DIRECTORY));
  if (!top.valid()) return ::unlinkat(dir, name.c_str(), 0) == 0 ? 0 : errno;
  // A folder that the reader made read-only is the unpacker's own to remove.
  const auto writable = [](int folder) { ::fchmod(folder, S_IRWXU); };
  writable(top.get());
  const int e = walk_tree(
      top.get(),
      {
          .entry = [](int at, const std::string& n,
                      const struct stat&) { return ::unlinkat(at, n.c_str(), 0) == 0 ? 0 : errno; },
          .enter = {},
          .opened = writable,
          .leave = [](int at, const std::string& n,
                      int) { return ::unlinkat(at, n.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno; },
      });
  if (e != 0) return e;
  return ::unlinkat(dir, name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

int sync_tree(int dir) {
  const int e =
      walk_tree(dir, {
                         .entry = {},
                         .enter = {},
                         .leave = [](int, const std::string&,
                                     int folder) { return ::fsync(folder) == 0 ? 0 : errno; },
                     });
  if (e != 0) return e;
  return ::fsync(dir) == 0 ? 0 : errno;
}

int link_tree(int from, int to, const std::function<bool(int dir, const std::string& name)>& keep) {
  // The folders made so far, one per level entered below from.
  std::vector<host::Fd> made;
  const auto target = [&]() { return made.empty() ? to : made.back().get(); };
  int made_error = 0;
  const int e = walk_tree(
      from, {
                .entry =
                    [&](int at, const std::string& n, const struct stat&) {
                      if (made_error != 0) return made_error;
                      if (!keep(at, n)) return 0;
                      return ::linkat(at, n.c_str(), target(), n.c_str(), 0) == 0 ? 0 : errno;
                    },
                .enter =
                    [&](int, const std::string& n, const struct stat& st) {
                      if (made_error != 0) return false;
                      if (::mkdirat(target(), n.c_str(), (st.st_mode & 07777) | S_IRWXU) != 0) {
                        made_error = errno;
                        return false;
                      }
                      host::Fd folder(host::open_name_beneath(target(), n, O_RDONLY | O_DIRECTORY));
                      if (!folder.valid()) {
                        made_error = errno;
                        return false;
                      }
                      made.push_back(std::move(folder));
                      return true;
                    },
                .leave =
                    [&](int, const std::string&, int) {
                      made.pop_back();
                      return 0;
                    },
            });
  return e != 0 ? e : made_error;
}

}  // namespace unpacker
