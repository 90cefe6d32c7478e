#include "screen/settings_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "screen/dos_path.h"
#include "screen/io_check.h"

namespace screen {

namespace fs = std::filesystem;

std::function<int(FileStep)> file_fault_injector;

namespace {

// Only this many characters of a token are converted.
constexpr std::size_t kTokenLimit = 32;
constexpr int kEndOfFile = 0x1A;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A save is written under a name of this form in the folder of the file it replaces, and
// renamed over it when complete. A save killed on the way leaves its file behind; the next
// save removes it.
constexpr std::string_view kSaveTempPrefix = ".Plamen-save-";
// Links followed at most on the way from Plamen.cfg to the file it stands for, as the host does.
constexpr int kLinkLimit = 40;

// The one file the program has open at a time, and the name of the file being written. The
// save holds a lock on its temporary file through a descriptor of its own until the rename,
// so that another program's clean-up never takes a save in progress for a leftover.
File open_file;
fs::path write_target;
fs::path write_temp;
int write_lock = -1;

int injected(FileStep step) {
  return file_fault_injector ? file_fault_injector(step) : 0;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the first token from next(), which gives a byte, -1 at the end or -2 on a read error.
template <typename Next>
IntegerRead read_token(Next next, int& read_error) {
  read_error = 0;
  int c = next();
  while (c >= 0 && c <= 0x20 && c != kEndOfFile) c = next();
  std::string token;
  while (c > 0x20 && c != kEndOfFile) {
    if (token.size() < kTokenLimit) token += static_cast<char>(c);
    c = next();
  }
  if (c == -2) {
    read_error = kErrDiskRead;
    return {};
  }
  if (token.empty()) return {};
  return convert_integer_token(token);
}

void release_write_lock() {
  if (write_lock >= 0) ::close(write_lock);
  write_lock = -1;
}

void discard_temp() {
  open_file.reset();
  std::error_code ec;
  if (!write_temp.empty()) fs::remove(write_temp, ec);
  write_temp.clear();
  release_write_lock();
}

// Opens a file for reading without waiting on it, and only when it is a plain file: a FIFO
// would wait for a writer and a device such as /dev/zero never ends. Returns the descriptor,
// or -1 with the host error in error (EACCES for anything that is not a plain file).
int open_plain_file(const fs::path& path, int& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = EACCES;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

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

// Creates the save's temporary file in folder under a new name, exclusively and never through
// a link, and locks it. Returns the descriptor, or -1 with errno set.
int create_save_temp(const fs::path& folder, fs::path& name) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    name = folder / (std::string(kSaveTempPrefix) + suffix);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    struct stat st {};
    // Another save's clean-up may have taken the file for a leftover before it was locked.
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

IntegerRead convert_integer_token(std::string_view token) {
  constexpr IntegerRead kNotANumber{kErrInvalidNumber, 0};
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  if (i < token.size() && token[i] == '$') {
    ++i;
    if (i == token.size()) return kNotANumber;
    std::uint64_t u = 0;
    for (; i < token.size(); ++i) {
      const int d = hex_digit(token[i]);
      if (d < 0) return kNotANumber;
      u = u * 16 + static_cast<std::uint64_t>(d);
      if (u > 0xFFFFFFFFu) return kNotANumber;
    }
    // Hexadecimal gives the 32-bit pattern, so $FFFFFFFF is -1.
    const auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
    return {0, negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v)) : v};
  }
  if (i == token.size()) return kNotANumber;
  std::int64_t v = 0;
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  for (; i < token.size(); ++i) {
    if (token[i] < '0' || token[i] > '9') return kNotANumber;
    v = v * 10 + (token[i] - '0');
    if (v > limit) return kNotANumber;
  }
  return {0, static_cast<std::int32_t>(negative ? -v : v)};
}

IntegerRead read_integer_text(std::span<const std::uint8_t> bytes) {
  std::size_t pos = 0;
  int read_error = 0;
  return read_token([&] { return pos < bytes.size() ? bytes[pos++] : -1; }, read_error);
}

void settings_open_read() {
  open_file.reset();
  if (const int e = injected(FileStep::kOpenRead)) {
    io_result = dos_error_for_read(e);
    return;
  }
  const fs::path path = resolve_dos_name(fs::path(), kSettingsFileName);
  int error = 0;
  const int fd = open_plain_file(path, error);
  if (fd < 0) {
    io_result = dos_error_for_read(error);
    return;
  }
  open_file.reset(::fdopen(fd, "rb"));
  if (!open_file) ::close(fd);
  io_result = open_file ? 0 : dos_error_for_read(errno);
}

std::int32_t settings_read_integer() {
  if (!open_file) {
    io_result = kErrDiskRead;
    return 0;
  }
  const int fault = injected(FileStep::kRead);
  std::FILE* f = open_file.get();
  int read_error = 0;
  const IntegerRead r = read_token(
      [&] {
        if (fault != 0) return -2;
        const int c = std::getc(f);
        if (c == EOF) return std::ferror(f) ? -2 : -1;
        return c;
      },
      read_error);
  if (read_error != 0) {
    io_result = fault != 0 ? dos_error_for_read(fault) : kErrDiskRead;
    return 0;
  }
  io_result = r.error;
  return r.value;
}

void settings_close_read() {
  const int e = injected(FileStep::kCloseRead);
  open_file.reset();
  io_result = e != 0 ? dos_error_for_read(e) : 0;
}

void settings_rewrite() {
  discard_temp();
  if (const int e = injected(FileStep::kCreate)) {
    io_result = dos_error_for_write(e);
    return;
  }
  // A Plamen.cfg that is a link is saved through to the file it points to, in that file's
  // folder, so that the link stays.
  const std::optional<fs::path> target =
      through_links(resolve_dos_name(fs::path(), kSettingsFileName));
  if (!target) {
    io_result = dos_error_for_write(ELOOP);
    return;
  }
  write_target = *target;
  struct stat st {};
  const bool exists = ::stat(write_target.c_str(), &st) == 0;
  // A file without any write permission is read-only, as the DOS attribute made it; only a
  // plain file can be replaced.
  if (exists && (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0)) {
    io_result = kErrAccessDenied;
    return;
  }
  const fs::path folder = write_target.parent_path();
  remove_leftover_saves(folder);
  const int fd = create_save_temp(folder, write_temp);
  if (fd < 0) {
    io_result = dos_error_for_write(errno);
    write_temp.clear();
    return;
  }
  // The new file keeps the old one's permissions.
  if (exists) ::fchmod(fd, st.st_mode & 07777);
  write_lock = ::dup(fd);
  open_file.reset(::fdopen(fd, "wb"));
  if (!open_file || write_lock < 0) {
    const int error = errno;
    if (!open_file) ::close(fd);
    discard_temp();
    io_result = dos_error_for_write(error);
    return;
  }
  io_result = 0;
}

void settings_write_integer(std::int16_t value) {
  if (!open_file) {
    io_result = kErrDiskWrite;
    return;
  }
  const std::string text = std::to_string(value) + "\r\n";
  int e = injected(FileStep::kWrite);
  if (e == 0) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), open_file.get()) != text.size()) {
      e = errno != 0 ? errno : EIO;
    }
  }
  if (e != 0) {
    discard_temp();
    io_result = dos_error_for_write(e);
    return;
  }
  io_result = 0;
}

void settings_close_write() {
  if (!open_file) {
    io_result = kErrDiskWrite;
    return;
  }
  int e = injected(FileStep::kCloseWrite);
  if (e == 0) {
    errno = 0;
    if (std::fflush(open_file.get()) != 0) e = errno != 0 ? errno : EIO;
  }
  if (e == 0) {
    errno = 0;
    const int closed = std::fclose(open_file.release());
    if (closed != 0) e = errno != 0 ? errno : EIO;
  }
  if (e == 0) {
    std::error_code ec;
    fs::rename(write_temp, write_target, ec);
    if (ec) e = ec.value();
  }
  if (e != 0) {
    discard_temp();
    io_result = dos_error_for_write(e);
    return;
  }
  write_temp.clear();
  release_write_lock();
  io_result = 0;
}

}  // namespace screen
