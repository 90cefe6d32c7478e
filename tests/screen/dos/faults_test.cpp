// Faults of the files and the display the program finds at start: what the user sees and the
// exit code, with nothing lost on disk.

#include <gtest/gtest.h>

#include <cerrno>

#include "screen/dos/settings_file.h"
#include "screen/kernel/driver_file.h"
#include "screen/toolkit/globals.h"
#include "tests/support/program_dir.h"

namespace {

using test_support::ProgramDir;
using test_support::run_program_in;

// Runs the whole program in a throwaway folder where one thing is wrong at start, then compares
// what it leaves behind: stop reason, exit code, console text, trace events and end time. Driver
// and display faults show up as a graph event followed by halt 1, while settings faults show up as
// a runtime error report or as the sound flag the run ends with. Each case builds its own
// ProgramDir, so no case sees the files of another.
bool screen_is_blank(const runner::RunResult& r) {
  for (std::uint8_t p : r.frame.pixels) {
    if (p != 0) return false;
  }
  return true;
}

TEST(DriverFileFaults, EndTheProgramWithOneAndDrawNothing) {
  const auto good = screen::make_driver_image();
  const std::string image(good.begin(), good.end());
  // Both altered images keep the right length, so only their content can get them refused.
  std::string other_version = image;
  other_version[8] = 7;
  std::string corrupt = image;
  corrupt[3] = '?';
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"missing", std::nullopt},
      {"empty", std::string()},
      {"truncated", image.substr(0, 31)},
      {"other version", other_version},
      {"corrupt", corrupt},
  };
  for (const auto& [what, bytes] : cases) {
    // Valid settings are needed here, because a bad settings file ends the program before any
    // graphics.
    ProgramDir dir("1\r\n");
    std::filesystem::remove(dir / "EGAVGA.BGI");
    if (bytes) dir.write_file("EGAVGA.BGI", *bytes);
    const runner::RunResult r = run_program_in(dir, "");
    EXPECT_EQ(r.stop, runner::RunResult::Stop::kHalt) << what;
    EXPECT_EQ(r.exit_code, 1) << what;
    EXPECT_TRUE(screen_is_blank(r)) << what;
    EXPECT_EQ(r.console, "") << what;
    const auto ev = test_support::events(r);
    ASSERT_EQ(ev.size(), 2u) << what;
    // An empty string is still an engaged optional: the empty file gives -4, and only the removed
    // one gives -3.
    EXPECT_EQ(ev[0], bytes ? "graph -4" : "graph -3") << what;
    EXPECT_EQ(ev[1], "halt 1") << what;
    EXPECT_EQ(r.end_ms, 0u);
  }
}

TEST(DisplayFaults, NoDisplayEndsWithOneAtOnce) {
  ProgramDir dir("1\r\n");
  runner::RunOptions options;
  options.display = false;
  const runner::RunResult r = run_program_in(dir, "", options);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(test_support::events(r), (std::vector<std::string>{"graph -2", "halt 1"}));
  EXPECT_EQ(r.end_ms, 0u);
}

TEST(SettingsFaults, OddFilesFollowTheReadingRules) {
  struct Case {
    const char* what;
    std::string bytes;
    int exit_code;  // -1: the program runs on
    std::int16_t flag;
  };
  // Strings holding NUL bytes are given their length, since a plain literal would end at the first
  // one. Only 32 characters of a token count, so 40 zeros and a 1 give 0, while the first 32
  // sevens already overflow 32 bits.
  const Case cases[] = {
      {"NUL bytes before the value", std::string("\0\0\0 1", 5), -1, 1},
      {"a NUL byte ends the token", std::string("1\0junk", 6), -1, 1},
      {"a NUL byte inside a word", std::string("o\0n", 3), 106, 0},
      {"40 digits", std::string(40, '7'), 106, 0},
      {"40 digits of zeros then 1", std::string(40, '0') + "1", -1, 0},
      {"4 MB of blanks before the value", std::string(4 << 20, ' ') + "1\r\n", -1, 1},
      {"a 4 MB token", "1" + std::string(4 << 20, 'x'), 106, 0},
      {"binary junk", std::string("\x89PNG\r\n\x1a\n", 8), 106, 0},
  };
  for (const Case& c : cases) {
    ProgramDir dir(nullptr);
    dir.write_file("Plamen.cfg", c.bytes);
    const runner::RunResult r = run_program_in(dir, "");
    // Rows that end the program are judged by exit code alone; their flag is not compared.
    if (c.exit_code < 0) {
      EXPECT_EQ(r.stop, runner::RunResult::Stop::kIdle) << c.what;
      EXPECT_EQ(r.globals.sound_flag, c.flag) << c.what;
    } else {
      EXPECT_EQ(r.exit_code, c.exit_code) << c.what;
    }
    EXPECT_EQ(dir.read_file("Plamen.cfg"), c.bytes) << "the file is only read";
  }
}

TEST(SettingsFaults, AnUnreadableFileReportsItsDosError) {
  const std::pair<int, const char*> cases[] = {
      {EACCES, "Runtime error 005 at 0000:0091.\r\n"},
      {EMFILE, "Runtime error 004 at 0000:0091.\r\n"},
      {EIO, "Runtime error 100 at 0000:0091.\r\n"},
  };
  for (const auto& [err, report] : cases) {
    ProgramDir dir("1\r\n");
    const runner::RunResult r =
        run_program_in(dir, "", {.file_faults = [e = err](host::FileStep s) {
                         return s == host::FileStep::kOpenRead ? e : 0;
                       }});
    EXPECT_EQ(r.console, report);
    // "Runtime error " is 14 characters long, so the three digits after it are the exit code:
    // "005" gives 5.
    EXPECT_EQ(r.exit_code, std::stoi(std::string(report).substr(14, 3)));
  }
  ProgramDir dir("1\r\n");
  // A failed read gives 100 just as EIO at opening does; only the address tells the two steps
  // apart.
  const runner::RunResult r = run_program_in(dir, "", {.file_faults = [](host::FileStep s) {
                                               return s == host::FileStep::kRead ? EIO : 0;
                                             }});
  EXPECT_EQ(r.console, "Runtime error 100 at 0000:00B4.\r\n");
}

}  // namespace
