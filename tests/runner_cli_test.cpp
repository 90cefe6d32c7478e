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

struct Command {
  int status;
  std::string out;
};

Command run_runner(const ProgramDir& dir, const std::string& args) {
  const std::string cmd = std::string(PLAMEN_RUN_DIR) + "/plamen-headless --dir '" +
                          dir.path().string() + "' " + args + " 2>/dev/null";
  std::FILE* p = ::popen(cmd.c_str(), "r");
  std::string out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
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
  std::string line, last;
  while (std::getline(in, line)) last = line;
  EXPECT_EQ(last, "400 until");
}

TEST(RunnerCommand, TheScreenshotIsAPaletteIndexedPngOfTheSurface) {
  ProgramDir dir;
  const std::string png_path = (dir / "s.png").string();
  ASSERT_EQ(run_runner(dir, "--screenshot '" + png_path + "'").status, 0);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_NE(png_image_begin_read_from_file(&image, png_path.c_str()), 0);
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 480u);
  EXPECT_NE(image.format & PNG_FORMAT_FLAG_COLORMAP, 0u);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  std::vector<png_byte> colormap(PNG_IMAGE_COLORMAP_SIZE(image));
  ASSERT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, colormap.data()), 0);
  // The frame's top-left corner line is cyan (3) on brown (6).
  const auto rgb = [&](int x, int y) {
    const int index = pixels[static_cast<std::size_t>(y * 640 + x)];
    return std::vector<int>{colormap[index * 3u], colormap[index * 3u + 1], colormap[index * 3u + 2]};
  };
  EXPECT_EQ(rgb(320, 240), (std::vector<int>{0xAA, 0x55, 0x00}));
}

}  // namespace
