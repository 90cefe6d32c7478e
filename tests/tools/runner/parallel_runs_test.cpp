// Two runs of the program in one process: each has its own machine and its own folder, so runs
// on two threads at once end exactly as they end one after the other.

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/program_dir.h"

namespace {

using test_support::ProgramDir;
using test_support::run_program_in;

TEST(ParallelRuns, TwoRunsAtOnceEndAsEachEndsAlone) {
  // One run saves sound on in its folder, the other walks the pages with sound off; both move
  // through the hardware list and mark items of the CD grid, whose state is the run's own.
  ProgramDir saving("0\r\n");
  ProgramDir reading("0\r\n");
  const char* const saving_keys = "h{down}{down}0o2*n1+x9";
  const char* const reading_keys = "i0h{down}0o1*e0r4{enter}x1ok";
  const runner::RunResult saving_alone = run_program_in(saving, saving_keys);
  const runner::RunResult reading_alone = run_program_in(reading, reading_keys);
  saving.write_file("Plamen.cfg", "0\r\n");

  runner::RunResult saving_together;
  runner::RunResult reading_together;
  std::thread other([&] { saving_together = run_program_in(saving, saving_keys); });
  reading_together = run_program_in(reading, reading_keys);
  other.join();

  EXPECT_EQ(saving_together.trace, saving_alone.trace);
  EXPECT_EQ(saving_together.frame.pixels, saving_alone.frame.pixels);
  EXPECT_EQ(saving_together.globals.sound_flag, 1);
  EXPECT_EQ(saving.read_file("Plamen.cfg"), "1\r\n");
  EXPECT_EQ(reading_together.trace, reading_alone.trace);
  EXPECT_EQ(reading_together.frame.pixels, reading_alone.frame.pixels);
  EXPECT_EQ(reading_together.exit_code, 0);
  EXPECT_EQ(reading.read_file("Plamen.cfg"), "0\r\n");
}

}  // namespace
