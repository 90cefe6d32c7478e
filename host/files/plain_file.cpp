/*
 * Opens files for reading only when they are regular ones, and makes files and folders under
 * random names. Both creators go through with_unique_name, which offers names until the system
 * call takes one. is_unique_name tests for that same form, and lock_leftover requires it before
 * opening and locking an entry.
 */
#include "host/files/plain_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace host {

OpenedFile open_plain_file(const std::filesystem::path& path) {
  return open_plain_file_at(AT_FDCWD, path.string());
}

OpenedFile open_plain_file_at(int dir, const std::string& name) {
  OpenedFile file;
  const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    file.error = errno;
    return file;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    file.error = errno;
    ::close(fd);
    return file;
  }
  // Asked of the descriptor, not the path, so the answer holds for the very file opened even if
  // the name is replaced meanwhile.
  if (!S_ISREG(st.st_mode)) {
    file.not_plain = true;
    ::close(fd);
    return file;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file.fd = fd;
  return file;
}

namespace {

constexpr std::size_t kUniqueDigits = 16;

// Tries make with new names prefix + 16 random hexadecimal digits until one is free.
template <typename Make>
int with_unique_name(const std::string& prefix, std::string& name, Make make) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[kUniqueDigits + 1];
    // Zero-padded to a fixed width: 0xab becomes fourteen zeros and "ab". is_unique_name counts on
    // that length.
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    name = prefix + suffix;
    const int result = make(name);
    // Only a taken name is worth another try; any other failure returns at once with make's errno
    // untouched.
    if (result >= 0 || errno != EEXIST) return result;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

bool is_unique_name(std::string_view name, std::string_view prefix) {
  // The length must match exactly: a prefix of 5 characters needs a name of 21.
  if (name.size() != prefix.size() + kUniqueDigits || name.substr(0, prefix.size()) != prefix) {
    return false;
  }
  for (const char c : name.substr(prefix.size())) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

int create_unique_file(int dir, const std::string& prefix, mode_t mode, std::string& name) {
  return with_unique_name(prefix, name, [&](const std::string& n) {
    return ::openat(dir, n.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  });
}

int create_unique_folder(int dir, const std::string& prefix, mode_t mode, std::string& name) {
  const int made = with_unique_name(
      prefix, name, [&](const std::string& n) { return ::mkdirat(dir, n.c_str(), mode); });
  return made == 0 ? 0 : errno;
}

Fd lock_leftover(int dir, const std::string& name, std::string_view prefix) {
  if (!is_unique_name(name, prefix)) return Fd();
  Fd fd(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  // LOCK_NB makes a lock held through another open of the file fail at once instead of waiting for
  // its holder.
  if (!fd.valid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return Fd();
  return fd;
}

}  // namespace host
