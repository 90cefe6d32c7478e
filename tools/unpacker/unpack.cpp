#include "tools/unpacker/unpack.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "host/files/plain_file.h"
#include "tools/unpacker/entry_name.h"
#include "tools/unpacker/shown_name.h"

namespace unpacker {

namespace {

// Every file is written under a name of this form first and renamed over its own name only
// when it is complete, so a failed entry leaves the file it replaces as it was.
constexpr std::string_view kTempPrefix = ".pkunzip-";
// Room that an archive must leave free on the target's file system besides its files' bytes:
// a little for the folders and the last block of each file.
constexpr std::uint64_t kSpareBytes = 1024 * 1024;
constexpr std::uint64_t kSparePerEntry = 4096;

// A file descriptor that closes itself.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

struct ArchiveCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveCloser>;

// How one entry ended.
enum class Outcome { kDone, kRefused, kBadArchive, kWriteFailed };

std::string joined(const std::vector<std::string>& parts) {
  std::string s;
  for (const std::string& p : parts) s += (s.empty() ? "" : "/") + p;
  return s;
}

bool is_link_at(int dir, const std::string& name) {
  struct stat st {};
  return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

// The entry's name as the archive gives it: UTF-8 where the archive says so (or can be
// converted), else the bytes as they stand.
std::string entry_name_of(archive_entry* entry) {
  if (const char* utf8 = archive_entry_pathname_utf8(entry)) return utf8;
  if (const char* raw = archive_entry_pathname(entry)) return raw;
  return "";
}

// A new file in dir under a name no one else uses, created exclusively, never through a link.
struct TempFile {
  Fd fd;
  std::string name;
};
TempFile create_temp_file(int dir) {
  std::string name;
  Fd fd(host::create_unique_file(dir, std::string(kTempPrefix), 0644, name));
  if (!fd.valid()) return TempFile{Fd(), std::string()};
  return {std::move(fd), std::move(name)};
}

class Unpacker {
 public:
  Unpacker(const Request& request, std::ostream& out, std::ostream& err)
      : request_(request), out_(out), err_(err) {}

  int run() {
    if (const int r = open_archive_file(); r != kUnpacked) return r;
    std::error_code ec;
    std::filesystem::create_directories(request_.target, ec);
    target_ = Fd(::open(request_.target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!target_.valid()) {
      const int error = ec ? ec.value() : errno;
      err_ << "cannot create the folder " << shown_name(request_.target_name) << ": "
           << std::strerror(error) << "\n";
      return kWriteFailed;
    }
    if (const int r = check_room(); r != kUnpacked) return r;
    ArchivePtr a = open_archive();
    if (a == nullptr) return kBadArchive;
    out_ << "Unpacking " << shown_name(request_.archive_name) << " into "
         << shown_name(request_.target_name) << "\n";
    for (;;) {
      archive_entry* entry = nullptr;
      const int r = archive_read_next_header(a.get(), &entry);
      if (r == ARCHIVE_EOF) break;
      if (r < ARCHIVE_WARN) return bad_archive(a.get());
      switch (unpack_entry(a.get(), entry)) {
        case Outcome::kDone:
          break;
        case Outcome::kRefused:
          ++refused_;
          break;
        case Outcome::kBadArchive:
          return kBadArchive;
        case Outcome::kWriteFailed:
          return kWriteFailed;
      }
    }
    out_ << files_ << (files_ == 1 ? " file" : " files") << " unpacked";
    if (refused_ > 0)
      out_ << ", " << refused_ << (refused_ == 1 ? " entry" : " entries") << " refused";
    out_ << ".\n";
    return refused_ > 0 ? kRefused : kUnpacked;
  }

 private:
  static std::string error_of(archive* a) {
    const char* s = archive_error_string(a);
    return s != nullptr ? s : "unknown error";
  }

  int bad_archive(archive* a) {
    err_ << "cannot read " << shown_name(request_.archive_name) << ": " << error_of(a) << "\n";
    return kBadArchive;
  }

  int bad_archive(const char* why) {
    err_ << "cannot read " << shown_name(request_.archive_name) << ": " << why << "\n";
    return kBadArchive;
  }

  // Opens the archive without waiting on it and only when it is a plain file: a FIFO or a
  // device in its place would hang the unpacker or feed it without end.
  int open_archive_file() {
    const host::OpenedFile file = host::open_plain_file(request_.archive);
    if (file.not_plain) return bad_archive("it is not a file");
    if (file.fd < 0) return bad_archive(std::strerror(file.error));
    archive_fd_ = Fd(file.fd);
    return kUnpacked;
  }

  // The archive read from its start; null (after the report) when it cannot be read.
  ArchivePtr open_archive() {
    ArchivePtr a(archive_read_new());
    archive_read_support_format_zip(a.get());
    if (::lseek(archive_fd_.get(), 0, SEEK_SET) != 0 ||
        archive_read_open_fd(a.get(), archive_fd_.get(), 64 * 1024) != ARCHIVE_OK) {
      bad_archive(a.get());
      return nullptr;
    }
    return a;
  }

  // Adds up the sizes that the archive declares for its files and refuses it, before anything
  // is written, when they would not fit in the free space of the target's file system.
  int check_room() {
    ArchivePtr a = open_archive();
    if (a == nullptr) return kBadArchive;
    std::uint64_t declared = 0;
    std::uint64_t entries = 0;
    for (;;) {
      archive_entry* entry = nullptr;
      const int r = archive_read_next_header(a.get(), &entry);
      if (r == ARCHIVE_EOF) break;
      if (r < ARCHIVE_WARN) return bad_archive(a.get());
      ++entries;
      if (archive_entry_filetype(entry) == AE_IFREG && archive_entry_size_is_set(entry) &&
          archive_entry_size(entry) > 0) {
        declared += static_cast<std::uint64_t>(archive_entry_size(entry));
      }
    }
    struct statvfs fs {};
    if (::fstatvfs(target_.get(), &fs) != 0) return kUnpacked;  // nothing known to refuse on
    const std::uint64_t free_bytes =
        static_cast<std::uint64_t>(fs.f_bavail) * static_cast<std::uint64_t>(fs.f_frsize);
    const std::uint64_t needed = declared + kSpareBytes + entries * kSparePerEntry;
    if (needed <= free_bytes) return kUnpacked;
    err_ << "refused " << shown_name(request_.archive_name) << ": its files take " << declared
         << " bytes, and " << shown_name(request_.target_name) << " has only " << free_bytes
         << " bytes free\n";
    return kWriteFailed;
  }

  Outcome refuse(const std::string& name, const std::string& why) {
    err_ << "refused " << shown_name(name) << ": " << why << "\n";
    return Outcome::kRefused;
  }

  Outcome write_failed(const std::string& what, int error) {
    err_ << "cannot write " << shown_name(what) << ": " << std::strerror(error) << "\n";
    return Outcome::kWriteFailed;
  }

  Outcome unpack_entry(archive* a, archive_entry* entry) {
    const std::string name = entry_name_of(entry);
    const EntryName checked = check_entry_name(name);
    if (!checked.accepted()) return refuse(name, checked.refusal);
    if (archive_entry_hardlink(entry) != nullptr || archive_entry_symlink(entry) != nullptr ||
        archive_entry_filetype(entry) == AE_IFLNK) {
      return refuse(name, "the entry is a link");
    }
    const auto type = archive_entry_filetype(entry);
    if (type != AE_IFREG && type != AE_IFDIR) {
      return refuse(name, "the entry is neither a file nor a folder");
    }
    if (type == AE_IFREG && !archive_entry_size_is_set(entry)) {
      return refuse(name, "the entry does not declare its size");
    }
    const std::vector<std::string>& parts = checked.parts;
    const std::size_t folders = type == AE_IFDIR ? parts.size() : parts.size() - 1;
    Fd dir;
    int at = target_.get();
    for (std::size_t i = 0; i < folders; ++i) {
      if (::mkdirat(at, parts[i].c_str(), 0755) != 0 && errno != EEXIST) {
        return write_failed(joined(parts), errno);
      }
      Fd next(::openat(at, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (!next.valid()) {
        const int error = errno;
        if (is_link_at(at, parts[i])) return refuse(name, "a folder on its way is a link");
        return write_failed(joined(parts), error);
      }
      dir = std::move(next);
      at = dir.get();
    }
    if (type == AE_IFDIR) return Outcome::kDone;
    return write_file(a, entry, at, parts, name);
  }

  // Writes the entry into a new temporary file beside its name and renames it over the name
  // once it is complete: an existing file is replaced, never written into, so a hard link
  // planted there keeps what it holds, and a failure leaves it as it was.
  Outcome write_file(archive* a, archive_entry* entry, int dir,
                     const std::vector<std::string>& parts, const std::string& name) {
    const std::string& file = parts.back();
    if (is_link_at(dir, file)) return refuse(name, "the file to write is a link");
    TempFile temp = create_temp_file(dir);
    if (!temp.fd.valid()) {
      const int error = errno;
      return write_failed(joined(parts), error);
    }
    const auto fail = [&](Outcome outcome) {
      ::unlinkat(dir, temp.name.c_str(), 0);
      return outcome;
    };
    const auto declared = static_cast<std::uint64_t>(archive_entry_size(entry));
    std::array<char, 64 * 1024> buffer{};
    std::uint64_t total = 0;
    for (;;) {
      const la_ssize_t n = archive_read_data(a, buffer.data(), buffer.size());
      if (n == 0) break;
      if (n < 0 || total + static_cast<std::uint64_t>(n) > declared) {
        err_ << "cannot read " << shown_name(name) << " from " << shown_name(request_.archive_name)
             << ": " << (n < 0 ? error_of(a) : "the entry grows past its declared size") << "\n";
        return fail(Outcome::kBadArchive);
      }
      for (la_ssize_t done = 0; done < n;) {
        const ssize_t w =
            ::write(temp.fd.get(), buffer.data() + done, static_cast<std::size_t>(n - done));
        if (w < 0) {
          if (errno == EINTR) continue;
          const int error = errno;
          return fail(write_failed(joined(parts), error));
        }
        done += w;
      }
      total += static_cast<std::uint64_t>(n);
    }
    if (archive_entry_mtime_is_set(entry)) {
      const std::array<timespec, 2> times = {
          timespec{archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)},
          timespec{archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)}};
      ::futimens(temp.fd.get(), times.data());
    }
    if (::close(temp.fd.release()) != 0 ||
        ::renameat(dir, temp.name.c_str(), dir, file.c_str()) != 0) {
      const int error = errno;
      return fail(write_failed(joined(parts), error));
    }
    ++files_;
    out_ << "  " << shown_name(joined(parts)) << " (" << total
         << (total == 1 ? " byte)\n" : " bytes)\n");
    return Outcome::kDone;
  }

  const Request& request_;
  std::ostream& out_;
  std::ostream& err_;
  Fd archive_fd_;
  Fd target_;
  int files_ = 0;
  int refused_ = 0;
};

}  // namespace

int unpack_archive(const Request& request, std::ostream& out, std::ostream& err) {
  return Unpacker(request, out, err).run();
}

}  // namespace unpacker
