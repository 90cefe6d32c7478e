/*
 * Copies one directory entry between two open folders, with failures passed up as errno values.
 * The type in st picks the route, so a symbolic link is copied as one only when st was taken
 * without following it. A plain file goes through copy_bytes, then gets its mode and times, and is
 * synced and closed before success is returned.
 */
#include "tools/unpacker/entry_copy.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <vector>

#include "host/files/below_folder.h"
#include "host/files/fd.h"

namespace unpacker {

namespace {

int copy_bytes(int from, int to) {
  std::array<char, 64 * 1024> buffer{};
  for (;;) {
    const ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n == 0) return 0;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write may take fewer bytes than asked: after 40000 of 65536, the next pass sends the
    // remaining 25536.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(to, buffer.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      done += w;
    }
  }
}

int copy_file(int from, int to, const std::string& name, const struct stat& st) {
  // O_NONBLOCK keeps the open from hanging if a FIFO now has this name.
  const host::Fd source(host::open_name_beneath(from, name, O_RDONLY | O_NONBLOCK));
  if (!source.valid()) return errno;
  struct stat opened {};
  if (::fstat(source.get(), &opened) != 0) return errno;
  // Swapped for something else since it was looked at: not copied.
  if (!S_ISREG(opened.st_mode) || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev) {
    return EOPNOTSUPP;
  }
  ::fcntl(source.get(), F_SETFL, ::fcntl(source.get(), F_GETFL) & ~O_NONBLOCK);
  // O_EXCL makes an existing name fail here, before the cleanup below could unlink an entry this
  // call did not create.
  host::Fd copy(
      ::openat(to, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!copy.valid()) return errno;
  const std::array<timespec, 2> times = {st.st_atim, st.st_mtim};
  int e = copy_bytes(source.get(), copy.get());
  // A file system that keeps no modes (FAT) refuses the change; the copy is as it has it.
  if (e == 0) ::fchmod(copy.get(), st.st_mode & 0777);
  // Set after the last write, which would otherwise change the modification time again.
  if (e == 0) ::futimens(copy.get(), times.data());
  if (e == 0 && ::fsync(copy.get()) != 0) e = errno;
  if (e == 0 && ::close(copy.release()) != 0) e = errno;
  if (e != 0) ::unlinkat(to, name.c_str(), 0);
  return e;
}

int copy_link(int from, int to, const std::string& name, const struct stat& st) {
  // The extra byte holds the NUL and exposes a longer target: with st_size 10, a result of 11
  // fills the buffer and is refused.
  std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
  const ssize_t n = ::readlinkat(from, name.c_str(), target.data(), target.size());
  if (n < 0) return errno;
  if (static_cast<std::size_t>(n) >= target.size()) return ENAMETOOLONG;
  target[static_cast<std::size_t>(n)] = '\0';
  return ::symlinkat(target.data(), to, name.c_str()) == 0 ? 0 : errno;
}

}  // namespace

bool link_refused(int error) {
  return error == EPERM || error == EXDEV || error == EMLINK || error == EOPNOTSUPP ||
         error == ENOSYS;
}

int copy_entry(int from, int to, const std::string& name, const struct stat& st) {
  if (S_ISREG(st.st_mode)) return copy_file(from, to, name, st);
  if (S_ISLNK(st.st_mode)) return copy_link(from, to, name, st);
  return EOPNOTSUPP;
}

}  // namespace unpacker
