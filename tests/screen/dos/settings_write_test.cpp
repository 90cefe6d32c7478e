// Writing the settings file: the exact bytes, and a failed save that keeps the old file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "screen/dos/io_check.h"
#include "screen/dos/settings_file.h"
#include "tests/support/machine_fixture.h"

namespace {

using host::FileStep;

class SettingsWrite : public test_support::MachineTest {
 protected:
  // The whole save as the settings dialog makes it, each step checked.
  int save(std::int16_t value) {
    return exit_code_of([&] {
      constexpr screen::CodeLocation kWhere{0x0001, 0x0200};
      screen::settings_rewrite();
      screen::io_check(kWhere);
      screen::settings_write_integer(value);
      screen::io_check(kWhere);
      screen::settings_close_write();
      screen::io_check(kWhere);
    });
  }

  std::size_t files_in_folder() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_.path())) ++n;
    return n;
  }
};

TEST_F(SettingsWrite, WritesTheDigitsAndCrLf) {
  const std::pair<std::int16_t, std::string> cases[] = {
      {1, "1\r\n"}, {0, "0\r\n"}, {-1, "-1\r\n"}, {32767, "32767\r\n"}, {-32768, "-32768\r\n"}};
  for (const auto& [value, bytes] : cases) {
    EXPECT_EQ(save(value), -1);
    EXPECT_EQ(dir_.read_file("Plamen.cfg"), bytes);
    EXPECT_EQ(files_in_folder(), 2u) << "no temporary file is left";
  }
}

TEST_F(SettingsWrite, EveryWrittenValueReadsBack) {
  for (int v = -32768; v <= 32767; v += 97) {
    const std::string text = std::to_string(v) + "\r\n";
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    EXPECT_EQ(screen::read_integer_text({p, text.size()}).value, v);
  }
}

TEST_F(SettingsWrite, AFailedStepKeepsTheOldFileAndReports) {
  struct Case {
    FileStep step;
    int host_errno;
    int exit_code;
  };
  const Case cases[] = {
      {FileStep::kCreate, EACCES, 5},       {FileStep::kCreate, EROFS, 5},
      {FileStep::kWrite, ENOSPC, 101},      {FileStep::kWrite, EIO, 101},
      {FileStep::kCloseWrite, ENOSPC, 101},
  };
  for (const Case& c : cases) {
    dir_.write_file("Plamen.cfg", "1\r\n");
    host_->storage().inject_faults([&](FileStep s) { return s == c.step ? c.host_errno : 0; });
    EXPECT_EQ(save(0), c.exit_code);
    char report[64];
    std::snprintf(report, sizeof report, "Runtime error %03d at 0001:0200.\r\n", c.exit_code);
    EXPECT_EQ(host_->console_text(), report);
    EXPECT_EQ(dir_.read_file("Plamen.cfg"), "1\r\n");
    EXPECT_EQ(files_in_folder(), 2u);
    start({});
  }
}

TEST_F(SettingsWrite, AFileWithoutWritePermissionIsReadOnly) {
  dir_.write_file("Plamen.cfg", "1\r\n");
  std::filesystem::permissions(
      dir_ / "Plamen.cfg", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  EXPECT_EQ(save(0), 5);
  EXPECT_EQ(dir_.read_file("Plamen.cfg"), "1\r\n");
}

TEST_F(SettingsWrite, AWriteProtectedFolderKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder; covered by injection";
  dir_.write_file("Plamen.cfg", "1\r\n");
  std::filesystem::permissions(
      dir_.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_EQ(save(0), 5);
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(dir_.read_file("Plamen.cfg"), "1\r\n");
}

namespace fs = std::filesystem;

// Nothing planted beside Plamen.cfg receives the save: neither a link nor a FIFO under the
// name of an earlier save's temporary file.
TEST_F(SettingsWrite, NothingPlantedBesideTheFileReceivesTheSave) {
  dir_.write_file("Plamen.cfg", "1\r\n");
  dir_.write_file("victim.txt", "keep");
  fs::create_symlink("victim.txt", dir_ / "Plamen.cfg.tmp");
  ::mkfifo((dir_ / "Plamen.cfg.save").c_str(), 0644);
  EXPECT_EQ(save(0), -1);
  EXPECT_EQ(dir_.read_file("victim.txt"), "keep");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "Plamen.cfg")));
  EXPECT_EQ(dir_.read_file("Plamen.cfg"), "0\r\n");
  EXPECT_EQ(files_in_folder(), 5u);
}

// What a killed save left is removed by the next one; the file of a save still in progress
// (held locked) stays, and so does a reader's file whose name only starts like a save's.
TEST_F(SettingsWrite, TheNextSaveRemovesWhatKilledSavesLeft) {
  dir_.write_file("Plamen.cfg", "1\r\n");
  dir_.write_file(".Plamen-save-0123456789abcdef", "");
  dir_.write_file(".Plamen-save-fedcba9876543210", "1");
  dir_.write_file(".Plamen-save-notes", "the reader's own");
  dir_.write_file(".Plamen-save-0123456789abcdeF", "the reader's own");
  dir_.write_file(".Plamen-save-0123456789abcdef0", "the reader's own");
  dir_.write_file(".Plamen-save-00000000000000aa", "");
  const int held = ::open((dir_ / ".Plamen-save-00000000000000aa").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_EQ(save(0), -1);
  ::close(held);
  EXPECT_EQ(dir_.read_file("Plamen.cfg"), "0\r\n");
  EXPECT_FALSE(fs::exists(dir_ / ".Plamen-save-0123456789abcdef"));
  EXPECT_FALSE(fs::exists(dir_ / ".Plamen-save-fedcba9876543210"));
  for (const char* kept : {".Plamen-save-00000000000000aa", ".Plamen-save-notes",
                           ".Plamen-save-0123456789abcdeF", ".Plamen-save-0123456789abcdef0"}) {
    EXPECT_TRUE(fs::exists(dir_ / kept)) << kept;
  }
}

// The saved file keeps the old one's permissions, and a Plamen.cfg that is a link stays one:
// the save goes through it to its target, replaced in the target's own folder.
TEST_F(SettingsWrite, KeepsThePermissionsAndSavesThroughALink) {
  for (const fs::perms mode :
       {fs::perms::owner_read | fs::perms::owner_write,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
    dir_.write_file("Plamen.cfg", "1\r\n");
    fs::permissions(dir_ / "Plamen.cfg", mode);
    EXPECT_EQ(save(0), -1);
    EXPECT_EQ(fs::status(dir_ / "Plamen.cfg").permissions(), mode);
  }
  fs::remove(dir_ / "Plamen.cfg");
  fs::create_directory(dir_ / "conf");
  dir_.write_file("conf/plamen.cfg", "1\r\n");
  fs::create_symlink("conf/plamen.cfg", dir_ / "Plamen.cfg");
  EXPECT_EQ(save(0), -1);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "Plamen.cfg")));
  EXPECT_EQ(dir_.read_file("conf/plamen.cfg"), "0\r\n");
  EXPECT_EQ(files_in_folder(), 3u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "conf"), fs::directory_iterator()), 1)
      << "no temporary file is left beside the target";
}

}  // namespace
