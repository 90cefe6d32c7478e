// Writing the settings file: the exact bytes, and a failed save that keeps the old file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "screen/io_check.h"
#include "screen/settings_file.h"
#include "tests/support/machine_fixture.h"

namespace {

using screen::FileStep;

// Saves go through the real steps into the test's own folder, with failures coming either from
// file_fault_injector or from real permissions.
class SettingsWrite : public test_support::MachineTest {
 protected:
  void TearDown() override {
    // The injector is global and may still hold a lambda that refers to a finished test's locals,
    // so it must be gone before anything else writes a file.
    screen::file_fault_injector = nullptr;
    MachineTest::TearDown();
  }

  // The whole save as the settings dialog makes it, each step checked.
  int save(std::int16_t value) {
    // Gives -1 when all steps run to the end, otherwise the exit code of the io_check that ended
    // the program. That check also keeps the later steps from running.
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
    // Plamen.cfg and one other file; a leftover would make it 3.
    EXPECT_EQ(files_in_folder(), 2u) << "no temporary file is left";
  }
}

TEST_F(SettingsWrite, EveryWrittenValueReadsBack) {
  // v is an int because the step after the last value, 32707, gives 32804, which a 16-bit counter
  // could not hold.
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
    // Fails the chosen step alone; 0 lets the others go on.
    screen::file_fault_injector = [&](FileStep s) { return s == c.step ? c.host_errno : 0; };
    // Saves 0 over a file holding 1, so a changed file would show.
    EXPECT_EQ(save(0), c.exit_code);
    char report[64];
    // The code is padded to three digits, so 5 reads as 005, and the address is kWhere from save.
    std::snprintf(report, sizeof report, "Runtime error %03d at 0001:0200.\r\n", c.exit_code);
    EXPECT_EQ(machine_->console_text(), report);
    EXPECT_EQ(dir_.read_file("Plamen.cfg"), "1\r\n");
    EXPECT_EQ(files_in_folder(), 2u);
    // The console text is compared whole, so the next case needs a machine without this report.
    start({});
  }
}

TEST_F(SettingsWrite, AFileWithoutWritePermissionIsReadOnly) {
  dir_.write_file("Plamen.cfg", "1\r\n");
  std::filesystem::permissions(
      dir_ / "Plamen.cfg", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  // Renaming a new file over this one would need write permission on the folder alone, so the
  // refusal has to come from the file's own permissions.
  EXPECT_EQ(save(0), 5);
  EXPECT_EQ(dir_.read_file("Plamen.cfg"), "1\r\n");
}

TEST_F(SettingsWrite, AWriteProtectedFolderKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder; covered by injection";
  dir_.write_file("Plamen.cfg", "1\r\n");
  std::filesystem::permissions(
      dir_.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_EQ(save(0), 5);
  // Given back before the test ends, since nothing can be deleted from the folder without write
  // permission.
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(dir_.read_file("Plamen.cfg"), "1\r\n");
}

}  // namespace
