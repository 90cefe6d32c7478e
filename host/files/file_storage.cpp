#include "host/files/file_storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "host/files/dos_name.h"
#include "host/files/dos_path.h"
#include "host/files/plain_file.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// A replacement is written under a name of this form in the folder of the file it replaces.
constexpr std::string_view kSaveTempPrefix = ".Plamen-save-";
// Links followed at most on the way from a name to the file it stands for, as the host does.
constexpr int kLinkLimit = 40;

// The file that path stands for once every symbolic link is followed (the file need not
// exist); nothing when the links go round.
std::optional<fs::path> through_links(fs::path path) {
  for (int i = 0; i < kLinkLimit; ++i) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) return std::nullopt;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return std::nullopt;
}

// Removes what killed saves left in folder: temporary files that no save holds locked.
void remove_leftover_saves(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
       !ec && it != end; it.increment(ec)) {
    const fs::path leftover = it->path();
    if (leftover.filename().string().rfind(kSaveTempPrefix, 0) != 0) continue;
    const int fd = ::open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(leftover.c_str(), &named) == 0 && named.st_ino == held.st_ino &&
        named.st_dev == held.st_dev) {
      ::unlink(leftover.c_str());
    }
    ::close(fd);
  }
}

// Creates a replacement's temporary file in folder under a new name and locks it. Returns the
// descriptor, or -1 with errno set.
int create_save_temp(const fs::path& folder, fs::path& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string created;
    const int fd = create_unique_file(AT_FDCWD, (folder / kSaveTempPrefix).string(), 0666, created);
    if (fd < 0) return -1;
    name = created;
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
    : folder_(folder.empty() ? std::move(folder) : fs::absolute(folder)) {}

FileStorage::~FileStorage() {
  discard();
}

fs::path FileStorage::path_of(std::string_view name) const {
  return resolve_dos_name(folder_, name);
}

std::optional<fs::path> FileStorage::map_dos_path(std::string_view dos_path) const {
  return host::map_dos_path(folder_, dos_path);
}

int FileStorage::open_read(std::string_view name) {
  reading_.reset();
  if (const int e = fault(FileStep::kOpenRead)) return e;
  const OpenedFile file = open_plain_file(path_of(name));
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
  // A name that is a link is replaced at the file it points to, in that file's folder, so
  // that the link stays.
  const std::optional<fs::path> target = through_links(path_of(name));
  if (!target) return ELOOP;
  target_ = *target;
  struct stat st {};
  const bool exists = ::stat(target_.c_str(), &st) == 0;
  // A file without any write permission is read-only, as the DOS attribute made it; only a
  // plain file can be replaced.
  if (exists && (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0)) return EACCES;
  const fs::path folder = target_.parent_path();
  remove_leftover_saves(folder);
  const int fd = create_save_temp(folder, temp_);
  if (fd < 0) {
    const int error = errno;
    temp_.clear();
    return error;
  }
  // The new file keeps the old one's permissions.
  if (exists) ::fchmod(fd, st.st_mode & 07777);
  lock_ = ::dup(fd);
  writing_.reset(::fdopen(fd, "wb"));
  if (!writing_ || lock_ < 0) {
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
  if (e == 0) {
    errno = 0;
    if (std::fflush(writing_.get()) != 0) e = errno != 0 ? errno : EIO;
  }
  if (e == 0) {
    errno = 0;
    const int closed = std::fclose(writing_.release());
    if (closed != 0) e = errno != 0 ? errno : EIO;
  }
  if (e == 0) {
    std::error_code ec;
    fs::rename(temp_, target_, ec);
    if (ec) e = ec.value();
  }
  if (e != 0) {
    discard();
    return e;
  }
  temp_.clear();
  release_lock();
  return 0;
}

void FileStorage::discard() {
  writing_.reset();
  std::error_code ec;
  if (!temp_.empty()) fs::remove(temp_, ec);
  temp_.clear();
  release_lock();
}

void FileStorage::release_lock() {
  if (lock_ >= 0) ::close(lock_);
  lock_ = -1;
}

}  // namespace host
