#include "host/files/file_storage.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "host/files/dos_name.h"
#include "host/files/dos_path.h"
#include "host/files/plain_file.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// A replacement is written under a name of this form (and 16 hexadecimal digits) in the
// folder of the file it replaces.
constexpr std::string_view kSaveTempPrefix = ".Plamen-save-";
// Links followed at most on the way from a name to the file it stands for, as the host does.
constexpr int kLinkLimit = 40;

int open_folder(int at, const char* path) {
  return ::openat(at, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Follows the links from name in the folder dir to the file they stand for (which need not
// exist), leaving dir and name at that file's folder and name. A link is the reader's own
// choice of where the file lives, so its target is followed as the host would. Returns 0 or
// the host's errno.
int follow_links(Fd& dir, std::string& name) {
  for (int i = 0; i < kLinkLimit; ++i) {
    char target[PATH_MAX];
    const ssize_t n = ::readlinkat(dir.get(), name.c_str(), target, sizeof target);
    if (n < 0) return errno == EINVAL || errno == ENOENT ? 0 : errno;
    if (static_cast<std::size_t>(n) == sizeof target) return ENAMETOOLONG;
    const fs::path to(std::string(target, static_cast<std::size_t>(n)));
    if (!to.has_filename()) return EACCES;  // a link to a folder is not a file to replace
    if (to.has_parent_path()) {
      Fd next(open_folder(to.is_absolute() ? AT_FDCWD : dir.get(), to.parent_path().c_str()));
      if (!next.valid()) return errno;
      dir = std::move(next);
    }
    name = to.filename().string();
  }
  return ELOOP;
}

// Removes what killed saves left in the folder dir: temporary files of the exact form a save
// makes that no save holds locked.
void remove_leftover_saves(int dir) {
  for (const std::string& name : folder_entries(dir)) {
    const Fd fd = lock_leftover(dir, name, kSaveTempPrefix);
    if (!fd.valid()) continue;
    struct stat held {};
    struct stat named {};
    if (::fstat(fd.get(), &held) == 0 && S_ISREG(held.st_mode) &&
        ::fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_ino == held.st_ino && named.st_dev == held.st_dev) {
      ::unlinkat(dir, name.c_str(), 0);
    }
  }
}

// Creates a replacement's temporary file in the folder dir under a new name and locks it.
// Returns the descriptor, or -1 with errno set.
int create_save_temp(int dir, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int fd = create_unique_file(dir, std::string(kSaveTempPrefix), 0666, name);
    if (fd < 0) return -1;
    struct stat st {};
    // Another save's clean-up may have taken the file for a leftover before it was locked.
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

FileStorage::FileStorage(fs::path folder)
    : folder_(folder.empty() ? std::move(folder) : fs::absolute(folder)),
      folder_fd_(open_folder(AT_FDCWD, folder_.empty() ? "." : folder_.c_str())) {}

FileStorage::~FileStorage() {
  discard();
}

fs::path FileStorage::path_of(std::string_view name) const {
  if (!folder_fd_.valid()) return folder_ / std::string(name);
  return folder_ / find_dos_name(folder_fd_.get(), name);
}

std::optional<fs::path> FileStorage::map_dos_path(std::string_view dos_path) const {
  return host::map_dos_path(dos_path);
}

int FileStorage::open_read(std::string_view name) {
  reading_.reset();
  if (const int e = fault(FileStep::kOpenRead)) return e;
  if (!folder_fd_.valid()) return ENOENT;
  const OpenedFile file =
      open_plain_file_at(folder_fd_.get(), find_dos_name(folder_fd_.get(), name));
  if (file.fd < 0) return file.not_plain ? EACCES : file.error;
  reading_.reset(::fdopen(file.fd, "rb"));
  if (reading_) return 0;
  const int error = errno;
  ::close(file.fd);
  return error;
}

int FileStorage::read(std::span<std::uint8_t> into, std::size_t& got) {
  got = 0;
  if (!reading_) return EBADF;
  if (const int e = fault(FileStep::kRead)) return e;
  errno = 0;
  got = std::fread(into.data(), 1, into.size(), reading_.get());
  if (got == 0 && std::ferror(reading_.get()) != 0) return errno != 0 ? errno : EIO;
  return 0;
}

int FileStorage::close_read() {
  const int e = fault(FileStep::kCloseRead);
  reading_.reset();
  return e;
}

int FileStorage::create(std::string_view name) {
  discard();
  if (const int e = fault(FileStep::kCreate)) return e;
  if (!folder_fd_.valid()) return ENOENT;
  // A name that is a link is replaced at the file it points to, in that file's folder, so
  // that the link stays.
  target_dir_ = Fd(open_folder(folder_fd_.get(), "."));
  if (!target_dir_.valid()) return errno;
  target_name_ = find_dos_name(folder_fd_.get(), name);
  if (const int e = follow_links(target_dir_, target_name_)) return e;
  const int dir = target_dir_.get();
  struct stat st {};
  const bool exists = ::fstatat(dir, target_name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  // A file without any write permission is read-only, as the DOS attribute made it; only a
  // plain file can be replaced.
  if (exists && (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0)) return EACCES;
  remove_leftover_saves(dir);
  const int fd = create_save_temp(dir, temp_name_);
  if (fd < 0) {
    const int error = errno;
    temp_name_.clear();
    return error;
  }
  // The new file keeps the old one's permissions.
  if (exists) ::fchmod(fd, st.st_mode & 07777);
  lock_ = Fd(::dup(fd));
  writing_.reset(::fdopen(fd, "wb"));
  if (!writing_ || !lock_.valid()) {
    const int error = errno;
    if (!writing_) ::close(fd);
    discard();
    return error;
  }
  return 0;
}

int FileStorage::write(std::span<const std::uint8_t> bytes) {
  if (!writing_) return EBADF;
  int e = fault(FileStep::kWrite);
  if (e == 0) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), writing_.get()) != bytes.size()) {
      e = errno != 0 ? errno : EIO;
    }
  }
  if (e != 0) discard();
  return e;
}

int FileStorage::commit() {
  if (!writing_) return EBADF;
  int e = fault(FileStep::kCloseWrite);
  // The bytes reach the disk before the new file takes the name, so that a power cut leaves
  // the old file or the new one, never an empty one.
  if (e == 0 && (std::fflush(writing_.get()) != 0 || ::fsync(::fileno(writing_.get())) != 0)) {
    e = errno != 0 ? errno : EIO;
  }
  if (e == 0) {
    errno = 0;
    const int closed = std::fclose(writing_.release());
    if (closed != 0) e = errno != 0 ? errno : EIO;
  }
  if (e == 0 && ::renameat(target_dir_.get(), temp_name_.c_str(), target_dir_.get(),
                           target_name_.c_str()) != 0) {
    e = errno;
  }
  if (e != 0) {
    discard();
    return e;
  }
  // The rename itself reaches the disk with the folder. The file is replaced by now, so a
  // folder that cannot be flushed changes nothing of the outcome.
  ::fsync(target_dir_.get());
  temp_name_.clear();
  release_lock();
  return 0;
}

void FileStorage::discard() {
  writing_.reset();
  if (!temp_name_.empty() && target_dir_.valid()) {
    ::unlinkat(target_dir_.get(), temp_name_.c_str(), 0);
  }
  temp_name_.clear();
  release_lock();
}

void FileStorage::release_lock() {
  lock_ = Fd();
}

}  // namespace host
