/*
 * Walks a folder tree depth first on a stack of open folders instead of by recursion, and builds
 * removing, flushing and linking on that one walk. Each operation is a set of hooks: work that a
 * folder's contents depend on is done on the way in, work that needs them finished on the way out.
 * The top folder gets no hook call of its own, so removing and flushing treat it separately. The
 * first nonzero errno from a hook ends the walk.
 */
#include "tools/unpacker/folder_tree.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "host/files/below_folder.h"
#include "host/files/dos_name.h"
#include "host/files/fd.h"
#include "host/files/same_mount.h"
#include "tools/unpacker/entry_copy.h"

namespace unpacker {

namespace {

// next indexes the first name not yet visited, so the walk resumes here once a folder below is
// done.
struct Level {
  host::Fd folder;
  std::string name;  // its name in the level above
  std::vector<std::string> names;
  std::size_t next = 0;
};

// The path below the walk's top of name in the deepest level.
std::string path_of(const std::vector<Level>& levels, const std::string& name) {
  std::string path;
  // Level 0 is the top and has no name: levels "", "a", "b" with name "c" give "a/b/c".
  for (std::size_t i = 1; i < levels.size(); ++i) path += levels[i].name + "/";
  return path + name;
}

}  // namespace

int walk_tree(int dir, const TreeVisit& visit, std::string* where) {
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
  std::string name;
  const auto stop = [&](int error) {
    if (where != nullptr) *where = path_of(levels, name);
    return error;
  };
  while (!levels.empty()) {
    Level& level = levels.back();
    const int at = level.folder.get();
    if (level.next == level.names.size()) {
      name = level.name;
      // Moved out before the pop, which destroys level: leave still gets the folder open, while
      // levels.back() is already its parent and stop() names the folder itself.
      const host::Fd folder = std::move(level.folder);
      levels.pop_back();
      if (levels.empty()) break;
      if (visit.leave) {
        if (const int e = visit.leave(levels.back().folder.get(), name, folder.get())) {
          return stop(e);
        }
      }
      continue;
    }
    name = level.names[level.next++];
    struct stat st {};
    if (::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      // The names were read earlier, so an entry may be gone by now; that is no error.
      if (errno == ENOENT) continue;
      return stop(errno);
    }
    if (!S_ISDIR(st.st_mode)) {
      if (visit.entry) {
        if (const int e = visit.entry(at, name, st)) return stop(e);
      }
      continue;
    }
    host::Fd folder(host::open_name_beneath(at, name, O_RDONLY | O_DIRECTORY));
    if (!folder.valid()) return stop(errno);
    if (!host::same_mount(at, folder.get())) {
      if (visit.mount_point) {
        if (const int e = visit.mount_point(at, name)) return stop(e);
      }
      continue;
    }
    if (visit.enter) {
      if (const int e = visit.enter(at, name, st)) return stop(e);
    }
    if (visit.opened) visit.opened(folder.get());
    // release() hands the descriptor to the new level. The push may move the whole vector, so
    // level must not be used after it; the next pass takes a fresh reference.
    if (const int e = open_level(folder.release(), name)) return stop(e);
  }
  return 0;
}

int remove_tree(int dir, const std::string& name, std::string* where) {
  const host::Fd top(host::open_name_beneath(dir, name, O_RDONLY | O_DIRECTORY));
  // What does not open as a folder, such as a file, is unlinked as a plain entry; an actual folder
  // makes this call fail.
  if (!top.valid()) return ::unlinkat(dir, name.c_str(), 0) == 0 ? 0 : errno;
  if (!host::same_mount(dir, top.get())) {
    if (where != nullptr) where->clear();
    return EBUSY;
  }
  // A folder that the reader made read-only is the unpacker's own to remove.
  const auto writable = [](int folder) { ::fchmod(folder, S_IRWXU); };
  // The walk calls opened only for folders below the top, so the top is done here.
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
          .mount_point = [](int, const std::string&) { return EBUSY; },
      },
      where);
  if (e != 0) return e;
  return ::unlinkat(dir, name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

int sync_tree(int dir) {
  // Flushing in leave puts each folder after those inside it, and dir comes last.
  const int e =
      walk_tree(dir, {
                         .entry = {},
                         .enter = {},
                         .opened = {},
                         .leave = [](int, const std::string&,
                                     int folder) { return ::fsync(folder) == 0 ? 0 : errno; },
                         .mount_point = {},
                     });
  if (e != 0) return e;
  return ::fsync(dir) == 0 ? 0 : errno;
}

int link_tree(int from, int to, const std::function<bool(int dir, const std::string& name)>& keep,
              std::string* where) {
  // The folders made so far, one per level entered below from.
  std::vector<host::Fd> made;
  const auto target = [&]() { return made.empty() ? to : made.back().get(); };
  return walk_tree(
      from,
      {
          .entry =
              [&](int at, const std::string& n, const struct stat& st) {
                if (!keep(at, n)) return 0;
                if (::linkat(at, n.c_str(), target(), n.c_str(), 0) == 0) return 0;
                const int refused = errno;
                return link_refused(refused) ? copy_entry(at, target(), n, st) : refused;
              },
          .enter =
              [&](int, const std::string& n, const struct stat& st) {
                // The owner's bits are added so that the folder can be filled: 0555 is asked for
                // as 0755.
                if (::mkdirat(target(), n.c_str(), (st.st_mode & 07777) | S_IRWXU) != 0)
                  return errno;
                host::Fd folder(host::open_name_beneath(target(), n, O_RDONLY | O_DIRECTORY));
                if (!folder.valid()) return errno;
                // Pushed only once open, and popped by the matching leave, so target() is the
                // counterpart of the folder being visited.
                made.push_back(std::move(folder));
                return 0;
              },
          .opened = {},
          .leave =
              [&](int, const std::string&, int) {
                made.pop_back();
                return 0;
              },
          .mount_point = [](int, const std::string&) { return EXDEV; },
      },
      where);
}

}  // namespace unpacker
