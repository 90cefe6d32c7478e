// Installs where the file system refuses hard links or the exchange of two names (a FAT stick,
// a file of another owner), shown with the refusals injected by strace and, where a FAT image
// can be mounted, on one: the new set is in place, or the earlier one is whole.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <map>

#include "tests/cdcontents/child_run.h"
#include "tests/cdcontents/zip_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/program_dir.h"
#include "tools/unpacker/unpack.h"

namespace {

namespace fs = std::filesystem;
using test_support::make_zip;

constexpr const char* kTarget = "C:\\OBSAHCD\\ATTACK";
using test_support::kStrace;

// Every file below dir with what it holds, by its path relative to dir.
std::map<std::string, std::string> files_below(const fs::path& dir) {
  std::map<std::string, std::string> out;
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) {
      out[fs::relative(e.path(), dir).generic_string()] = test_support::file_bytes(e.path());
    }
  }
  return out;
}

// The names an install of the unpacker makes for itself beside the target and in it.
std::vector<std::string> own_names(const fs::path& target) {
  std::vector<std::string> out;
  for (const fs::path& dir : {target.parent_path(), target}) {
    if (!fs::exists(dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      if (e.path().filename().string().rfind(".pkunzip-", 0) == 0) out.push_back(e.path());
    }
  }
  return out;
}

// The earlier install, a reader's own file beside it, and the archive of the new one.
const std::string kOldArchive = make_zip({{"ATTACK.TXT", "old"}, {"MAPY/E1M1.TXT", "old map"}});
const std::string kNewArchive =
    make_zip({{"ATTACK.TXT", "new"}, {"MAPY/E1M1.TXT", "new map"}, {"MAPY/E1M2.TXT", "more"}});
const std::map<std::string, std::string> kOldSet = {
    {"ATTACK.TXT", "old"}, {"MAPY/E1M1.TXT", "old map"}, {"ULOZENO.SAV", "the reader's own"}};
const std::map<std::string, std::string> kNewSet = {{"ATTACK.TXT", "new"},
                                                    {"MAPY/E1M1.TXT", "new map"},
                                                    {"MAPY/E1M2.TXT", "more"},
                                                    {"ULOZENO.SAV", "the reader's own"}};

class InstallFallback : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(work_); }

  fs::path attack_dir() const { return work_ / "C" / "OBSAHCD" / "ATTACK"; }

  void write(const fs::path& p, const std::string& bytes) const {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

  // The unpacker, under strace with the faults given when there are any; strace's log says
  // which calls it refused.
  test_support::ChildResult install(const std::string& archive,
                                    const std::vector<std::string>& faults = {},
                                    test_support::ChildOptions options = {}) {
    write(work_ / "Attack.zip", archive);
    if (faults.empty()) {
      return test_support::run_child_in(work_, test_support::kBuiltUnpacker,
                                        {"Attack.zip", kTarget}, options);
    }
    std::vector<std::string> args = test_support::strace_words(strace_log_, faults);
    args.insert(args.end(), {test_support::kBuiltUnpacker.string(), "Attack.zip", kTarget});
    return test_support::run_child_in(work_, kStrace, args, options);
  }

  // The earlier set in place, as a plain install leaves it, with the reader's own file.
  void install_old_set() {
    ASSERT_EQ(install(kOldArchive).exit_code, unpacker::kUnpacked);
    write(attack_dir() / "ULOZENO.SAV", "the reader's own");
  }

  std::string strace_log() const { return test_support::file_bytes(strace_log_); }

  test_support::ProgramDir dir_;
  fs::path work_ = dir_ / "work";
  fs::path strace_log_ = dir_ / "strace.log";
};

// Each refusal that a file system without hard links or without the exchange of names gives:
// the first install and the re-install both end with the new set in place and nothing of the
// unpacker's own left, and the log shows that the refusal was met.
TEST_F(InstallFallback, RefusedLinksAreCopiedAndARefusedExchangeIsTwoRenames) {
  if (::access(kStrace, X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  const struct {
    const char* what;
    std::vector<std::string> faults;
    const char* met;  // what the log shows of the refusal
  } cases[] = {
      {"hard link of another owner", {"linkat:error=EPERM"}, "linkat("},
      {"hard link across file systems", {"linkat:error=EXDEV"}, "linkat("},
      {"too many links", {"linkat:error=EMLINK"}, "linkat("},
      {"no exchange of names", {"renameat2:error=EINVAL"}, "RENAME_EXCHANGE"},
      {"no renameat2 at all", {"renameat2:error=ENOSYS"}, "RENAME_EXCHANGE"},
      {"none of them, nor modes (a FAT stick)",
       {"fchmod:error=EPERM", "linkat:error=EPERM", "renameat2:error=EINVAL"},
       "RENAME_EXCHANGE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(work_ / "C");
    const auto first = install(kOldArchive, c.faults);
    ASSERT_EQ(first.exit_code, unpacker::kUnpacked) << first.err;
    if (c.faults.back().rfind("renameat2", 0) == 0) {
      EXPECT_NE(strace_log().find("RENAME_NOREPLACE) = -1"), std::string::npos)
          << "a first install meets the refusal too: " << strace_log();
    }
    write(attack_dir() / "ULOZENO.SAV", "the reader's own");
    const auto again = install(kNewArchive, c.faults);
    EXPECT_EQ(again.exit_code, unpacker::kUnpacked) << again.err;
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(files_below(attack_dir()), kNewSet);
    EXPECT_EQ(own_names(attack_dir()), std::vector<std::string>{});
    const std::string log = strace_log();
    const std::size_t injected = log.find("(INJECTED)");
    ASSERT_NE(injected, std::string::npos) << log;
    EXPECT_NE(log.find(c.met), std::string::npos) << log;
  }
}

// A run killed between the two renames (the target moved aside, the new set not yet in its
// place) leaves both sets; the next run puts the new one in place and removes the old.
TEST_F(InstallFallback, ARunKilledBetweenTheTwoRenamesIsCompletedByTheNext) {
  if (::access(kStrace, X_OK) != 0) GTEST_SKIP() << "strace is not installed";
  install_old_set();
  // The renames that put each of the 3 files in its place, then the two of the swap: the
  // second of those is where the run is killed, before it is made.
  const auto killed =
      install(kNewArchive, {"renameat2:error=EINVAL", "renameat:error=EIO:signal=KILL:when=5"});
  EXPECT_EQ(killed.exit_code, -1) << "killed: " << killed.err;
  ASSERT_FALSE(fs::exists(attack_dir())) << "killed with the target moved aside";
  // Any next run of the unpacker finishes the swap first, even one whose archive is damaged.
  const auto next = install("not an archive");
  EXPECT_EQ(next.exit_code, unpacker::kBadArchive);
  EXPECT_EQ(files_below(attack_dir()), kNewSet);
  EXPECT_EQ(own_names(attack_dir()), std::vector<std::string>{});

  // Killed after the first rename failed and was undone, or before the first: the earlier set.
  fs::remove_all(work_ / "C");
  install_old_set();
  const auto before =
      install(kNewArchive, {"renameat2:error=EINVAL", "renameat:error=EIO:signal=KILL:when=4"});
  EXPECT_EQ(before.exit_code, -1);
  EXPECT_EQ(files_below(attack_dir()), kOldSet);
  EXPECT_EQ(install("not an archive").exit_code, unpacker::kBadArchive);
  EXPECT_EQ(files_below(attack_dir()), kOldSet);
  EXPECT_EQ(own_names(attack_dir()), std::vector<std::string>{});

  // Killed while the journal was being written: it is empty, and nothing was renamed yet.
  const fs::path beside = attack_dir().parent_path();
  write(beside / ".pkunzip-0123456789abcdef.swap", "");
  write(beside / ".pkunzip-0123456789abcdef" / "ATTACK.TXT", "new");
  EXPECT_EQ(install("not an archive").exit_code, unpacker::kBadArchive);
  EXPECT_EQ(files_below(attack_dir()), kOldSet);
  EXPECT_EQ(own_names(attack_dir()), std::vector<std::string>{});
}

// Run as root, a file that root put into the installed set and that the reader may read but
// not write cannot be hard-linked by the reader (fs.protected_hardlinks): it is copied. One the
// reader may not read stops the re-install, which names it, and the earlier set stays whole.
TEST_F(InstallFallback, AReinstallOverAFileOfAnotherOwnerCopiesItOrNamesIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to own a file the reader does not";
  const auto as_reader = [this](const std::string& archive) {
    const auto r = install(archive, {}, {.unprivileged = true});
    return r;
  };
  write(work_ / "Attack.zip", kOldArchive);
  ASSERT_EQ(::chown(dir_.path().c_str(), 65534, 65534), 0);
  for (const auto& e : fs::recursive_directory_iterator(dir_.path())) {
    ASSERT_EQ(::lchown(e.path().c_str(), 65534, 65534), 0);
  }
  ASSERT_EQ(as_reader(kOldArchive).exit_code, unpacker::kUnpacked);
  write(attack_dir() / "ULOZENO.SAV", "the reader's own");
  ASSERT_EQ(::lchown((attack_dir() / "ULOZENO.SAV").c_str(), 65534, 65534), 0);
  write(attack_dir() / "MAPY" / "ROOTS.TXT", "root's");
  ::chmod((attack_dir() / "MAPY" / "ROOTS.TXT").c_str(), 0644);
  ASSERT_EQ(::chown((work_ / "Attack.zip").c_str(), 65534, 65534), 0);

  const auto r = as_reader(kNewArchive);
  EXPECT_EQ(r.exit_code, unpacker::kUnpacked) << r.err;
  std::map<std::string, std::string> expected = kNewSet;
  expected["MAPY/ROOTS.TXT"] = "root's";
  EXPECT_EQ(files_below(attack_dir()), expected);
  struct stat st {};
  ASSERT_EQ(::stat((attack_dir() / "MAPY" / "ROOTS.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u) << "the copy keeps the file's mode";
  EXPECT_EQ(own_names(attack_dir()), std::vector<std::string>{});

  write(attack_dir() / "MAPY" / "TAJNE.TXT", "root's only");
  ::chmod((attack_dir() / "MAPY" / "TAJNE.TXT").c_str(), 0600);
  const std::map<std::string, std::string> before = files_below(attack_dir());
  const auto refused = as_reader(kOldArchive);
  EXPECT_EQ(refused.exit_code, unpacker::kWriteFailed);
  EXPECT_EQ(refused.err,
            "cannot keep C:\\OBSAHCD\\ATTACK\\MAPY\\TAJNE.TXT of the earlier install: "
            "Permission denied\n");
  EXPECT_EQ(files_below(attack_dir()), before);
  EXPECT_EQ(own_names(attack_dir()), std::vector<std::string>{});
}

// New folders and files get the modes the umask leaves of 0777 and 0666; a re-install keeps
// the mode the reader gave the target folder.
TEST_F(InstallFallback, ModesFollowTheUmask) {
  const auto mode_of = [](const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
  };
  for (const mode_t mask : {022u, 002u, 077u}) {
    SCOPED_TRACE(mask);
    fs::remove_all(work_ / "C");
    const mode_t was = ::umask(mask);
    const auto r = install(kOldArchive);
    ::umask(was);
    ASSERT_EQ(r.exit_code, unpacker::kUnpacked) << r.err;
    for (const char* folder : {"C", "C/OBSAHCD", "C/OBSAHCD/ATTACK", "C/OBSAHCD/ATTACK/MAPY"}) {
      EXPECT_EQ(mode_of(work_ / folder), 0777 & ~mask) << folder;
    }
    EXPECT_EQ(mode_of(attack_dir() / "ATTACK.TXT"), 0666 & ~mask);
  }
  ::chmod(attack_dir().c_str(), 0750);
  ASSERT_EQ(install(kNewArchive).exit_code, unpacker::kUnpacked);
  EXPECT_EQ(mode_of(attack_dir()), 0750u);
}

// A mount inside the target folder (here a bind mount of a folder of the reader's) is not
// walked into: the re-install is refused before anything is written, names it, and leaves it
// mounted, its files, folders and mode as they were; a target that is itself a mount point is
// refused the same way.
TEST_F(InstallFallback, AMountInsideTheTargetIsLeftAsItIs) {
  install_old_set();
  const fs::path mine = dir_ / "mine";
  fs::create_directories(mine / "EMPTY" / "DEEPER");
  write(mine / "MOJE.TXT", "mine");
  ::chmod(mine.c_str(), 0751);
  fs::create_directories(attack_dir() / "MOJE");
  if (::mount(mine.c_str(), (attack_dir() / "MOJE").c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "no bind mount can be made here: " << std::strerror(errno);
  }
  struct Unmount {
    fs::path at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{attack_dir() / "MOJE"};
  const auto r = install(kNewArchive);
  EXPECT_EQ(r.exit_code, unpacker::kBadCall);
  EXPECT_EQ(r.err,
            "refused C:\\OBSAHCD\\ATTACK: C:\\OBSAHCD\\ATTACK\\MOJE is a mount point, and "
            "it is left as it is; nothing was unpacked\n");
  std::map<std::string, std::string> expected = kOldSet;
  expected["MOJE/MOJE.TXT"] = "mine";
  EXPECT_EQ(files_below(attack_dir()), expected);
  EXPECT_TRUE(fs::is_directory(attack_dir() / "MOJE" / "EMPTY" / "DEEPER"));
  struct stat st {};
  ASSERT_EQ(::stat((attack_dir() / "MOJE").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0751u);
  EXPECT_EQ(own_names(attack_dir()), std::vector<std::string>{});

  Unmount whole{attack_dir()};
  ASSERT_EQ(::mount(mine.c_str(), attack_dir().c_str(), nullptr, MS_BIND, nullptr), 0);
  const auto t = install(kNewArchive);
  EXPECT_EQ(t.exit_code, unpacker::kBadCall);
  EXPECT_EQ(t.err, "refused C:\\OBSAHCD\\ATTACK: it is a mount point, and it is left as it is\n");
  EXPECT_EQ(test_support::file_bytes(attack_dir() / "MOJE.TXT"), "mine");
}

// A file system with few inodes left (a small tmpfs): the refusal says how many the archive
// needs, where, and how many to free.
TEST_F(InstallFallback, TooFewInodesAreRefusedWithHowManyToFree) {
  fs::create_directories(work_ / "C");
  if (::mount("tmpfs", (work_ / "C").c_str(), "tmpfs", 0, "nr_inodes=24,size=4m") != 0) {
    GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
  }
  struct Unmount {
    fs::path at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{work_ / "C"};
  std::vector<test_support::ZipEntry> entries;
  for (int i = 0; i < 10; ++i) entries.push_back({"F" + std::to_string(i) + ".TXT", "x"});
  const auto r = install(make_zip(entries));
  EXPECT_EQ(r.exit_code, unpacker::kWriteFailed);
  struct statvfs free_room {};
  ASSERT_EQ(::statvfs((work_ / "C").c_str(), &free_room), 0);
  const unsigned long left = free_room.f_favail;
  EXPECT_EQ(r.err,
            "refused Attack.zip: its 10 entries need 26 inodes with 16 to spare, and the "
            "file system of C:\\OBSAHCD\\ATTACK has only " +
                std::to_string(left) + " free: free at least " + std::to_string(26 - left) +
                " inodes there\n");
  EXPECT_FALSE(fs::exists(attack_dir()));
}

// Drive C on a FAT file system, where a loop device may be mounted: no hard links, and a
// kernel before 6.0 has no exchange of names there either.
TEST_F(InstallFallback, ReinstallsOnAFatImage) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a FAT image needs root";
  const fs::path image = dir_ / "fat.img";
  std::ofstream(image).close();
  fs::resize_file(image, 16 * 1024 * 1024);
  const std::string make = "mkfs.vfat " + image.string() + " >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "mkfs.vfat (dosfstools) cannot make an image";
  fs::create_directories(work_ / "C");
  const fs::path mount_log = dir_ / "mount.log";
  const std::string mount = "mount -o loop " + image.string() + " " + (work_ / "C").string() +
                            " >" + mount_log.string() + " 2>&1";
  if (std::system(mount.c_str()) != 0) {
    GTEST_SKIP() << "no FAT image can be mounted here: " << test_support::file_bytes(mount_log);
  }
  struct Unmount {
    fs::path at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{work_ / "C"};
  install_old_set();
  const auto r = install(kNewArchive);
  EXPECT_EQ(r.exit_code, unpacker::kUnpacked) << r.err;
  EXPECT_EQ(files_below(attack_dir()), kNewSet);
  EXPECT_EQ(own_names(attack_dir()), std::vector<std::string>{});
}

}  // namespace
