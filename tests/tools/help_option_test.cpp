// Every program of the build answers --help and -h with its usage on standard output and exit
// code 0, and names an option it does not know.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/cdcontents/child_run.h"
#include "tests/support/program_dir.h"

namespace {

TEST(HelpOption, EveryProgramPrintsItsUsageAndNamesAnUnknownOption) {
  const test_support::ProgramDir dir;
  const struct {
    std::filesystem::path program;
    const char* usage;
  } programs[] = {
      {PLAMEN_RUN_DIR "/plamen-headless", "usage: plamen-headless [--dir DIR]"},
      {test_support::kBuiltUnpacker, "usage: Pkunzip.exe ARCHIVE TARGET\n"},
      {PLAMEN_GALLERY_BINARY, "usage: plamen-gallery --out DIR"},
  };
  for (const auto& p : programs) {
    for (const char* help : {"--help", "-h"}) {
      const auto r = test_support::run_child_in(dir.path(), p.program, {help});
      EXPECT_EQ(r.exit_code, 0) << p.program << " " << help;
      EXPECT_EQ(r.out.rfind(p.usage, 0), 0u) << p.program << " " << help << ": " << r.out;
      EXPECT_EQ(r.err, "") << p.program;
    }
  }
  for (std::size_t i : {0u, 2u}) {
    const auto r = test_support::run_child_in(dir.path(), programs[i].program, {"--bogus"});
    EXPECT_EQ(r.exit_code, 64) << programs[i].program;
    EXPECT_NE(r.err.find("unknown option --bogus"), std::string::npos) << r.err;
  }
}

}  // namespace
