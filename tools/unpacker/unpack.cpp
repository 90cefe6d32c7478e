#include "tools/unpacker/unpack.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "tools/unpacker/entry_name.h"

namespace unpacker {

namespace {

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

class Unpacker {
 public:
  Unpacker(const Request& request, std::ostream& out, std::ostream& err)
      : request_(request), out_(out), err_(err) {}

  int run() {
    ArchivePtr a(archive_read_new());
    archive_read_support_format_zip(a.get());
    if (archive_read_open_filename(a.get(), request_.archive.c_str(), 64 * 1024) != ARCHIVE_OK) {
      err_ << "cannot read " << request_.archive_name << ": " << error_of(a.get()) << "\n";
      return kBadArchive;
    }
    std::error_code ec;
    std::filesystem::create_directories(request_.target, ec);
    target_ = Fd(::open(request_.target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!target_.valid()) {
      err_ << "cannot create the folder " << request_.target_name << ": " << std::strerror(errno)
           << "\n";
      return kWriteFailed;
    }
    out_ << "Unpacking " << request_.archive_name << " into " << request_.target_name << "\n";
    for (;;) {
      archive_entry* entry = nullptr;
      const int r = archive_read_next_header(a.get(), &entry);
      if (r == ARCHIVE_EOF) break;
      if (r < ARCHIVE_WARN) {
        err_ << "cannot read " << request_.archive_name << ": " << error_of(a.get()) << "\n";
        return kBadArchive;
      }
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

  Outcome refuse(const std::string& name, const std::string& why) {
    err_ << "refused " << name << ": " << why << "\n";
    return Outcome::kRefused;
  }

  Outcome write_failed(const std::string& what, int error) {
    err_ << "cannot write " << what << ": " << std::strerror(error) << "\n";
    return Outcome::kWriteFailed;
  }

  Outcome unpack_entry(archive* a, archive_entry* entry) {
    const char* raw = archive_entry_pathname(entry);
    const std::string name = raw != nullptr ? raw : "";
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
        if (is_link_at(at, parts[i])) return refuse(name, "a folder on its way is a link");
        return write_failed(joined(parts), errno);
      }
      dir = std::move(next);
      at = dir.get();
    }
    if (type == AE_IFDIR) return Outcome::kDone;
    return write_file(a, entry, at, parts, name);
  }

  Outcome write_file(archive* a, archive_entry* entry, int dir,
                     const std::vector<std::string>& parts, const std::string& name) {
    const std::string& file = parts.back();
    Fd fd(::openat(dir, file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd.valid()) {
      if (is_link_at(dir, file)) return refuse(name, "the file to write is a link");
      return write_failed(joined(parts), errno);
    }
    std::array<char, 64 * 1024> buffer{};
    std::uint64_t total = 0;
    for (;;) {
      const la_ssize_t n = archive_read_data(a, buffer.data(), buffer.size());
      if (n == 0) break;
      if (n < 0) {
        ::unlinkat(dir, file.c_str(), 0);
        err_ << "cannot read " << name << " from " << request_.archive_name << ": " << error_of(a)
             << "\n";
        return Outcome::kBadArchive;
      }
      for (la_ssize_t done = 0; done < n;) {
        const ssize_t w =
            ::write(fd.get(), buffer.data() + done, static_cast<std::size_t>(n - done));
        if (w < 0) {
          if (errno == EINTR) continue;
          const int error = errno;
          ::unlinkat(dir, file.c_str(), 0);
          return write_failed(joined(parts), error);
        }
        done += w;
      }
      total += static_cast<std::uint64_t>(n);
    }
    if (archive_entry_mtime_is_set(entry)) {
      const std::array<timespec, 2> times = {
          timespec{archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)},
          timespec{archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)}};
      ::futimens(fd.get(), times.data());
    }
    if (::close(fd.release()) != 0) {
      const int error = errno;
      ::unlinkat(dir, file.c_str(), 0);
      return write_failed(joined(parts), error);
    }
    ++files_;
    out_ << "  " << joined(parts) << " (" << total << (total == 1 ? " byte)\n" : " bytes)\n");
    return Outcome::kDone;
  }

  const Request& request_;
  std::ostream& out_;
  std::ostream& err_;
  Fd target_;
  int files_ = 0;
  int refused_ = 0;
};

}  // namespace

int unpack_archive(const Request& request, std::ostream& out, std::ostream& err) {
  return Unpacker(request, out, err).run();
}

}  // namespace unpacker
