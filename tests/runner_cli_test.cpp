// The runner as a command: exit status, standard output, --until, the screenshot and trace files.

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/support/program_dir.h"

namespace {

using test_support::ProgramDir;

// A finished run of the headless runner as a test sees it. status is the exit code, or -1 if the
// shell did not exit normally, and out is everything written to standard output.
struct Command {
  int status;
  std::string out;
};

// args reaches the shell unescaped, so callers put their own single quotes around paths and around
// braces, as in '{nope}'. Standard error is discarded and never shows up in out.
Command run_runner(const ProgramDir& dir, const std::string& args) {
  const std::string cmd = std::string(PLAMEN_RUN_DIR) + "/plamen-headless --dir '" +
                          dir.path().string() + "' " + args + " 2>/dev/null";
  std::FILE* p = ::popen(cmd.c_str(), "r");
  std::string out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
  // pclose waits for the child and returns a wait status, not an exit code: on Linux an exit with
  // 2 comes back as 512, hence the macros below. Files the runner wrote are read only after this
  // wait.
  const int status = ::pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(RunnerCommand, TheProgramsExitCodeAndReportComeThrough) {
  ProgramDir dir(nullptr);
  const Command c = run_runner(dir, "");
  EXPECT_EQ(c.status, 2);
  EXPECT_EQ(c.out, "Runtime error 002 at 0000:0091.\r\n");
}

TEST(RunnerCommand, BadArgumentsAreAUsageError) {
  ProgramDir dir;
  EXPECT_EQ(run_runner(dir, "--keys '{nope}'").status, 64);
  EXPECT_EQ(run_runner(dir, "--until soon").status, 64);
  EXPECT_EQ(run_runner(dir, "--frobnicate 1").status, 64);
}

TEST(RunnerCommand, UntilStopsTheClockAndTheTraceSaysSo) {
  ProgramDir dir("1\r\n");
  const std::string trace = (dir / "t.txt").string();
  EXPECT_EQ(run_runner(dir, "--until 400 --trace '" + trace + "'").status, 0);
  std::ifstream in(trace);
  // last stays empty if the trace can't be opened, so a missing file fails the comparison too.
  std::string line, last;
  while (std::getline(in, line)) last = line;
  EXPECT_EQ(last, "400 until");
}

TEST(RunnerCommand, TheScreenshotIsAPaletteIndexedPngOfTheSurface) {
  ProgramDir dir;
  const std::string png_path = (dir / "s.png").string();
  ASSERT_EQ(run_runner(dir, "--screenshot '" + png_path + "'").status, 0);
  // The reference picture comes from a second run with no keys, so the test relies on both runs
  // ending on the same frame.
  const runner::RunResult same = test_support::run_program_in(dir, "");

  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::FILE* f = std::fopen(png_path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  png_init_io(png, f);
  // Without a transform libpng keeps the palette indexes, and at 8 bits a row holds one byte per
  // pixel, which lets rows[y][x] be compared directly.
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  EXPECT_EQ(png_get_image_width(png, info), 640u);
  EXPECT_EQ(png_get_image_height(png, info), 480u);
  EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(png_get_bit_depth(png, info), 8);
  png_colorp palette = nullptr;
  int entries = 0;
  png_get_PLTE(png, info, &palette, &entries);
  // Stops the test here, as the loop below reads 16 entries whatever the count.
  ASSERT_EQ(entries, 16);
  for (int i = 0; i < 16; ++i) {
    const host::Rgb c = same.frame.palette[static_cast<std::size_t>(i)];
    EXPECT_EQ((host::Rgb{palette[i].red, palette[i].green, palette[i].blue}), c) << i;
  }
  png_bytepp rows = png_get_rows(png, info);
  // Mismatches are counted so that a wrong picture gives one failure, not up to 307,200.
  int differing = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) differing += rows[y][x] != test_support::pixel(same, x, y);
  }
  EXPECT_EQ(differing, 0) << "the pixel values are the surface's";
  // Frees the rows and the palette as well, so it has to follow the last comparison.
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
}

}  // namespace
