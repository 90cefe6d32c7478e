// Reading the settings file: every token rule, and what a bad file does to the program.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "screen/dos/settings_file.h"
#include "screen/toolkit/globals.h"
#include "tests/support/program_dir.h"

namespace {

using test_support::ProgramDir;
using test_support::run_program_in;

struct TokenCase {
  std::string bytes;
  int error;
  std::int32_t value;
};

TEST(SettingsTokens, BytesGiveTheValueOrTheError) {
  const TokenCase cases[] = {
      {"1\r\n", 0, 1},
      {"0\r\n", 0, 0},
      {"1", 0, 1},                    // no line end
      {"  +1 and more words", 0, 1},  // nothing after the token is read
      {"\t\r\n\x01\x1f 7", 0, 7},     // control bytes before the value are skipped
      {"", 0, 0},                     // empty file
      {"\r\n", 0, 0},                 // only a line end
      {"   \x1a 5", 0, 0},            // 0x1A ends the file
      {"12\x1a"
       "34",
       0, 12},  // and ends the token
      {"-1", 0, -1},
      {"2", 0, 2},
      {"$10", 0, 16},
      {"$fF", 0, 255},
      {"-$10", 0, -16},
      {"$FFFFFFFF", 0, -1},  // hexadecimal gives the 32-bit pattern
      {"$100000000", 106, 0},
      {"32768", 0, 32768},  // fits 32 bits; the range check is the caller's
      {"2147483647", 0, 2147483647},
      {"-2147483648", 0, -2147483647 - 1},
      {"2147483648", 106, 0},
      {"1.0", 106, 0},
      {"on", 106, 0},
      {"+", 106, 0},
      {"$", 106, 0},
      {"1x", 106, 0},
      {"--1", 106, 0},
      // Only the first 32 characters count: 32 zeros and then a 7 give 0.
      {std::string(32, '0') + "7", 0, 0},
      {std::string(31, '0') + "7", 0, 7},
      {std::string(40, '9'), 106, 0},
      {std::string(32, '0') + "x", 0, 0},
  };
  for (const TokenCase& c : cases) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
    const screen::IntegerRead r = screen::read_integer_text({p, c.bytes.size()});
    EXPECT_EQ(r.error, c.error) << "bytes: " << c.bytes;
    EXPECT_EQ(r.value, c.value) << "bytes: " << c.bytes;
  }
}

struct FileCase {
  const char* settings;  // nullptr: no file
  int exit_code;
  const char* report;
};

TEST(SettingsFile, BadFilesEndTheProgramWithTheReportBeforeAnyGraphics) {
  const FileCase cases[] = {
      {nullptr, 2, "Runtime error 002 at 0000:0091.\r\n"},
      {"1.0\r\n", 106, "Runtime error 106 at 0000:00B4.\r\n"},
      {"on\r\n", 106, "Runtime error 106 at 0000:00B4.\r\n"},
      {"32768\r\n", 201, "Runtime error 201 at 0000:00B4.\r\n"},
      {"-32769\r\n", 201, "Runtime error 201 at 0000:00B4.\r\n"},
  };
  for (const FileCase& c : cases) {
    ProgramDir dir(c.settings);
    const runner::RunResult r = run_program_in(dir, "");
    EXPECT_EQ(r.stop, runner::RunResult::Stop::kHalt);
    EXPECT_EQ(r.exit_code, c.exit_code) << (c.settings ? c.settings : "(none)");
    EXPECT_EQ(r.console, c.report);
    for (const std::string& line : r.trace) EXPECT_EQ(line.find("graph"), std::string::npos);
  }
}

// Only a plain file is read: a folder, a FIFO (which would wait for a writer) or a device
// (which never ends) in its place is refused at once as access denied.
TEST(SettingsFile, AnythingButAPlainFileIsAccessDenied) {
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  } cases[] = {
      {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
      {"FIFO", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0644); }},
      {"link to /dev/zero",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramDir dir(nullptr);
    c.make(dir / "Plamen.cfg");
    const runner::RunResult r = run_program_in(dir, "");
    EXPECT_EQ(r.exit_code, 5);
    EXPECT_EQ(r.console, "Runtime error 005 at 0000:0091.\r\n");
  }
}

TEST(SettingsFile, ValuesWithinRangeReachTheSoundFlag) {
  const std::pair<const char*, std::int16_t> cases[] = {
      {"1\r\n", 1},     {"0\r\n", 0},       {"-1", -1}, {"$10", 16},
      {"32767", 32767}, {"-32768", -32768}, {"", 0}};
  for (const auto& [settings, value] : cases) {
    ProgramDir dir(settings);
    const runner::RunResult r = run_program_in(dir, "");
    EXPECT_EQ(r.stop, runner::RunResult::Stop::kIdle) << settings;
    EXPECT_EQ(r.globals.sound_flag, value) << settings;
  }
}

TEST(SettingsFile, TheNameMatchesWithoutRegardToCase) {
  ProgramDir dir(nullptr);
  dir.write_file("PLAMEN.CFG", "1\r\n");
  const runner::RunResult r = run_program_in(dir, "");
  EXPECT_EQ(r.stop, runner::RunResult::Stop::kIdle);
  EXPECT_EQ(r.globals.sound_flag, 1);
}

}  // namespace
