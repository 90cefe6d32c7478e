#include "tools/unpacker/unpack.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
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

#include "host/files/below_folder.h"
#include "host/files/dos_name.h"
#include "host/files/plain_file.h"
#include "host/files/same_mount.h"
#include "host/files/shown_name.h"
#include "tools/unpacker/entry_name.h"
#include "tools/unpacker/folder_swap.h"
#include "tools/unpacker/folder_tree.h"
#include "tools/unpacker/room.h"

namespace unpacker {

namespace {

using host::Fd;
using host::shown_dos_path;
using host::shown_name;

// The install is made in a folder of this name (and 16 hexadecimal digits) beside the target,
// and every file in a file of such a name beside its own name before it takes that name.
constexpr std::string_view kTempPrefix = ".pkunzip-";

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
  Fd fd(host::create_unique_file(dir, std::string(kTempPrefix), 0666, name));
  if (!fd.valid()) return TempFile{Fd(), std::string()};
  return {std::move(fd), std::move(name)};
}

class Unpacker {
 public:
  Unpacker(const Request& request, std::ostream& out, std::ostream& err)
      : request_(request), out_(out), err_(err) {}

  ~Unpacker() {
    if (!staging_name_.empty()) remove_tree(parent(), staging_name_);
    remove_replaced(parent(), replaced_);
  }
  Unpacker(const Unpacker&) = delete;
  Unpacker& operator=(const Unpacker&) = delete;

  int run() {
    // One install at a time beside the target: the next waits for the one before (as long as
    // the program that started it lets it run).
    if (::flock(parent(), LOCK_EX | LOCK_NB) != 0) {
      out_ << "Waiting for another install beside " << shown_dos_path(request_.target_name)
           << " to end\n"
           << std::flush;
      ::flock(parent(), LOCK_EX);
    }
    umask_ = ::umask(0);
    ::umask(umask_);
    finish_interrupted_swaps(parent(), kTempPrefix);
    remove_leftovers();
    if (const int r = check_target(); r != kUnpacked) return r;
    if (const int r = check_free_room(); r != kUnpacked) return r;
    if (const int r = make_staging(); r != kUnpacked) return r;
    ArchivePtr a = open_archive();
    if (a == nullptr) return kBadArchive;
    out_ << "Unpacking " << shown_dos_path(request_.archive_name) << " into "
         << shown_dos_path(request_.target_name) << "\n";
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
    if (const int r = put_in_place(); r != kUnpacked) return r;
    out_ << files_ << (files_ == 1 ? " file" : " files") << " unpacked";
    if (refused_ > 0)
      out_ << ", " << refused_ << (refused_ == 1 ? " entry" : " entries") << " refused";
    out_ << ".\n";
    return refused_ > 0 ? kRefused : kUnpacked;
  }

 private:
  int parent() const { return request_.parent.get(); }

  static std::string error_of(archive* a) {
    const char* s = archive_error_string(a);
    return s != nullptr ? s : "unknown error";
  }

  int bad_archive(archive* a) {
    err_ << "cannot read " << shown_dos_path(request_.archive_name) << ": " << error_of(a) << "\n";
    return kBadArchive;
  }

  int refuse_target(const char* why) {
    err_ << "refused " << shown_dos_path(request_.target_name) << ": " << why << "\n";
    return kBadCall;
  }

  int cannot_create(int error) {
    err_ << "cannot create the folder " << shown_dos_path(request_.target_name) << ": "
         << std::strerror(error) << "\n";
    return kWriteFailed;
  }

  // The DOS path of what lies at path ("/"-separated) below the target folder.
  std::string below_target(const std::string& path) const {
    std::string dos = request_.target_name;
    if (path.empty()) return dos;
    if (dos.back() != '\\' && dos.back() != '/') dos += '\\';
    for (const char c : path) dos += c == '/' ? '\\' : c;
    return dos;
  }

  // Removes what killed installs left beside the target: their folders, and the files that
  // an install of an earlier kind left.
  void remove_leftovers() {
    for (const std::string& name : host::folder_entries(parent())) {
      const Fd held = host::lock_leftover(parent(), name, kTempPrefix);
      if (held.valid()) remove_tree(parent(), name);
    }
  }

  // The target folder, when there is one: never a link, and a folder.
  int check_target() {
    struct stat st {};
    if (::fstatat(parent(), request_.target.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) return kUnpacked;
      if (errno == EACCES) return refuse_target("permission denied");
      return cannot_create(errno);
    }
    if (S_ISLNK(st.st_mode)) return refuse_target("the path leaves its drive");
    if (!S_ISDIR(st.st_mode)) return cannot_create(ENOTDIR);
    const Fd target(host::open_name_beneath(parent(), request_.target, O_RDONLY | O_DIRECTORY));
    if (target.valid() && !host::same_mount(parent(), target.get())) {
      return refuse_target("it is a mount point, and it is left as it is");
    }
    target_exists_ = true;
    target_mode_ = st.st_mode & 07777;
    return kUnpacked;
  }

  // The archive read from its start; null (after the report) when it cannot be read.
  ArchivePtr open_archive() {
    ArchivePtr a(archive_read_new());
    archive_read_support_format_zip(a.get());
    if (::lseek(request_.archive.get(), 0, SEEK_SET) != 0 ||
        archive_read_open_fd(a.get(), request_.archive.get(), 64 * 1024) != ARCHIVE_OK) {
      bad_archive(a.get());
      return nullptr;
    }
    return a;
  }

  // Adds up the sizes that the archive declares for its files and refuses it, before anything
  // is written, when they or its entries would not fit in the free room of the target's file
  // system.
  int check_free_room() {
    ArchivePtr a = open_archive();
    if (a == nullptr) return kBadArchive;
    Declared declared;
    for (;;) {
      archive_entry* entry = nullptr;
      const int r = archive_read_next_header(a.get(), &entry);
      if (r == ARCHIVE_EOF) break;
      if (r < ARCHIVE_WARN) return bad_archive(a.get());
      const bool sized = archive_entry_filetype(entry) == AE_IFREG &&
                         archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0;
      declared.add_entry(sized ? static_cast<std::uint64_t>(archive_entry_size(entry)) : 0);
    }
    struct statvfs fs {};
    if (::fstatvfs(parent(), &fs) != 0) return kUnpacked;  // nothing known to refuse on
    FreeRoom free;
    free.bytes = static_cast<std::uint64_t>(fs.f_bavail) * static_cast<std::uint64_t>(fs.f_frsize);
    // A file system that counts no inodes (f_files 0) has no limit on them.
    if (fs.f_files != 0) free.inodes = static_cast<std::uint64_t>(fs.f_favail);
    const RoomVerdict verdict = check_room(declared, free);
    if (verdict == RoomVerdict::kFits) return kUnpacked;
    err_ << "refused " << shown_dos_path(request_.archive_name) << ": ";
    if (verdict == RoomVerdict::kTooManyBytes) {
      if (declared.past_limit) {
        err_ << "its files take more than " << UINT64_MAX;
      } else {
        err_ << "its files take " << declared.bytes;
      }
      err_ << " bytes, and " << shown_dos_path(request_.target_name) << " has only " << free.bytes
           << " bytes free\n";
    } else {
      const std::uint64_t needed = declared.entries + kSpareInodes;
      err_ << "its " << declared.entries << " entries need " << needed << " inodes with "
           << kSpareInodes << " to spare, and the file system of "
           << shown_dos_path(request_.target_name) << " has only " << *free.inodes
           << " free: free at least " << needed - *free.inodes << " inodes there\n";
    }
    return kWriteFailed;
  }

  // The new hidden folder beside the target, locked while the install lasts, holding the
  // files of the target folder as hard links (copies where the file system refuses a link):
  // the archive's files replace them there. A mount point in the target folder stops it
  // before anything is written: it could not go along into the new folder.
  int make_staging() {
    if (const int e =
            host::create_unique_folder(parent(), std::string(kTempPrefix), 0700, staging_name_)) {
      staging_name_.clear();
      return cannot_create(e);
    }
    staging_ = Fd(host::open_name_beneath(parent(), staging_name_, O_RDONLY | O_DIRECTORY));
    if (!staging_.valid() || ::flock(staging_.get(), LOCK_EX) != 0) return cannot_create(errno);
    if (!target_exists_) return kUnpacked;
    const Fd target(host::open_name_beneath(parent(), request_.target, O_RDONLY | O_DIRECTORY));
    if (!target.valid()) return cannot_create(errno);
    std::string where;
    const int e = link_tree(
        target.get(), staging_.get(),
        [](int dir, const std::string& name) {
          return !host::lock_leftover(dir, name, kTempPrefix).valid();
        },
        &where);
    if (e == 0) return kUnpacked;
    if (e == EXDEV) {
      err_ << "refused " << shown_dos_path(request_.target_name) << ": "
           << shown_dos_path(below_target(where))
           << " is a mount point, and it is left as it is; nothing was unpacked\n";
      return kBadCall;
    }
    err_ << "cannot keep " << shown_dos_path(below_target(where))
         << " of the earlier install: " << std::strerror(e) << "\n";
    return kWriteFailed;
  }

  // Puts the complete set in the target's place, once all of it is on the disk, with the
  // target's mode (a new one's as the umask gives it), and removes the set it replaced.
  int put_in_place() {
    // A file system that keeps no modes (FAT) refuses the change; the folder is as it has it.
    ::fchmod(staging_.get(), target_exists_ ? target_mode_ : (0777 & ~umask_));
    if (const int e = sync_tree(staging_.get())) return cannot_create(e);
    SwapResult swap = swap_in(parent(), staging_name_, request_.target, target_exists_);
    if (swap.error != 0) return cannot_create(swap.error);
    staging_name_.clear();
    replaced_ = std::move(swap);
    return kUnpacked;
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
    int at = staging_.get();
    for (std::size_t i = 0; i < folders; ++i) {
      if (::mkdirat(at, parts[i].c_str(), 0777) != 0 && errno != EEXIST) {
        return write_failed(joined(parts), errno);
      }
      Fd next(host::open_name_beneath(at, parts[i], O_RDONLY | O_DIRECTORY));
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
  // once it is complete and on the disk: a file of the earlier install is replaced, never
  // written into, so a hard link planted there keeps what it holds.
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
        err_ << "cannot read " << shown_name(name) << " from "
             << shown_dos_path(request_.archive_name) << ": "
             << (n < 0 ? error_of(a) : "the entry grows past its declared size") << "\n";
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
    if (::fsync(temp.fd.get()) != 0 || ::close(temp.fd.release()) != 0 ||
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
  bool target_exists_ = false;
  mode_t target_mode_ = 0755;
  mode_t umask_ = 022;
  Fd staging_;
  // The hidden folder's name beside the target while the new set is not in place, to be
  // removed at the end; then what the swap left to remove.
  std::string staging_name_;
  SwapResult replaced_;
  int files_ = 0;
  int refused_ = 0;
};

}  // namespace

int unpack_archive(const Request& request, std::ostream& out, std::ostream& err) {
  return Unpacker(request, out, err).run();
}

}  // namespace unpacker
