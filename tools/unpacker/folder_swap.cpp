#include "tools/unpacker/folder_swap.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "host/files/below_folder.h"
#include "host/files/dos_name.h"
#include "host/files/fd.h"
#include "host/files/plain_file.h"
#include "tools/unpacker/folder_tree.h"

namespace unpacker {

namespace {

constexpr std::string_view kJournal = ".swap";
constexpr std::string_view kOld = ".old";

// Whether the file system refuses the flags of renameat2, so that plain renames must do.
bool flags_refused(int error) {
  return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

bool exists(int dir, const std::string& name) {
  struct stat st {};
  return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool is_folder(int dir, const std::string& name) {
  struct stat st {};
  return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

// The journal beside the two folders: the target's name, on the disk before the first rename.
int write_journal(int parent, const std::string& journal, const std::string& target) {
  host::Fd fd(::openat(parent, journal.c_str(),
                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd.valid()) return errno;
  int e = 0;
  if (::write(fd.get(), target.data(), target.size()) != static_cast<ssize_t>(target.size())) {
    e = errno != 0 ? errno : EIO;
  }
  if (e == 0 && ::fsync(fd.get()) != 0) e = errno;
  if (e == 0 && ::close(fd.release()) != 0) e = errno;
  if (e == 0 && ::fsync(parent) != 0) e = errno;
  if (e != 0) ::unlinkat(parent, journal.c_str(), 0);
  return e;
}

// The target named in a journal: one name of the folder, or "" when it names none (a journal
// that a kill cut short, or not one of ours).
std::string read_journal(int parent, const std::string& journal) {
  const host::Fd fd(host::open_name_beneath(parent, journal, O_RDONLY | O_NONBLOCK));
  struct stat st {};
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  std::array<char, 256> bytes{};
  const ssize_t n = ::read(fd.get(), bytes.data(), bytes.size());
  if (n <= 0 || static_cast<std::size_t>(n) == bytes.size()) return "";
  std::string target(bytes.data(), static_cast<std::size_t>(n));
  if (target == "." || target == ".." ||
      target.find_first_of(std::string("/\0", 2)) != std::string::npos) {
    return "";
  }
  return target;
}

// The two renames: the target to old, then fresh to the target; the first is undone when the
// second fails.
SwapResult swap_by_renames(int parent, const std::string& fresh, const std::string& target) {
  SwapResult result;
  const std::string journal = fresh + std::string(kJournal);
  const std::string old = fresh + std::string(kOld);
  if (const int e = write_journal(parent, journal, target)) return {.error = e};
  if (::renameat(parent, target.c_str(), parent, old.c_str()) != 0) {
    result.error = errno;
    ::unlinkat(parent, journal.c_str(), 0);
    return result;
  }
  if (::renameat(parent, fresh.c_str(), parent, target.c_str()) != 0) {
    result.error = errno;
    if (::renameat(parent, old.c_str(), parent, target.c_str()) == 0) {
      ::unlinkat(parent, journal.c_str(), 0);
    }
    return result;
  }
  ::fsync(parent);
  result.replaced = old;
  result.journal = journal;
  return result;
}

}  // namespace

SwapResult swap_in(int parent, const std::string& fresh, const std::string& target,
                   bool replacing) {
  SwapResult result;
  const unsigned how = replacing ? RENAME_EXCHANGE : RENAME_NOREPLACE;
  if (::renameat2(parent, fresh.c_str(), parent, target.c_str(), how) == 0) {
    ::fsync(parent);
    if (replacing) result.replaced = fresh;
    return result;
  }
  result.error = errno;
  if (!flags_refused(result.error)) return result;
  if (replacing) return swap_by_renames(parent, fresh, target);
  // Nothing to replace: one plain rename, once nothing has taken the name meanwhile.
  if (exists(parent, target)) return {.error = EEXIST};
  if (::renameat(parent, fresh.c_str(), parent, target.c_str()) != 0) return {.error = errno};
  ::fsync(parent);
  return {};
}

void remove_replaced(int parent, const SwapResult& swap) {
  if (!swap.replaced.empty()) remove_tree(parent, swap.replaced);
  if (!swap.journal.empty()) ::unlinkat(parent, swap.journal.c_str(), 0);
  ::fsync(parent);
}

void finish_interrupted_swaps(int parent, std::string_view prefix) {
  for (const std::string& journal : host::folder_entries(parent)) {
    if (journal.size() <= kJournal.size() ||
        journal.compare(journal.size() - kJournal.size(), kJournal.size(), kJournal) != 0) {
      continue;
    }
    const std::string fresh = journal.substr(0, journal.size() - kJournal.size());
    if (!host::is_unique_name(fresh, prefix)) continue;
    const std::string old = fresh + std::string(kOld);
    const std::string target = read_journal(parent, journal);
    if (target.empty()) {
      // Killed before the journal was on the disk, so before the first rename: the target is
      // as it was, and the new folder is a leftover like any other.
      ::unlinkat(parent, journal.c_str(), 0);
      continue;
    }
    if (!exists(parent, target)) {
      // Killed between the renames: the new set was complete before the first, so it goes in.
      if (is_folder(parent, fresh)) {
        ::renameat(parent, fresh.c_str(), parent, target.c_str());
      } else if (is_folder(parent, old)) {
        ::renameat(parent, old.c_str(), parent, target.c_str());
      }
      ::fsync(parent);
    }
    SwapResult left{.error = 0, .replaced = "", .journal = journal};
    if (exists(parent, target) && !exists(parent, fresh) && is_folder(parent, old)) {
      left.replaced = old;
    }
    if (exists(parent, old) && left.replaced.empty()) continue;  // not understood: left alone
    remove_replaced(parent, left);
  }
}

}  // namespace unpacker
