// The runner as a command: exit status, standard output, --until, the screenshot (whole, or cut
// and enlarged), text and trace files.

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "host/speaker/wav_writer.h"
#include "tests/support/file_bytes.h"
#include "tests/support/program_dir.h"

namespace {

using test_support::ProgramDir;

// Starts the built runner through a shell and checks what its caller gets: the exit status, both
// output streams and the files left behind. run_command does the starting and fills a Command;
// run_runner puts the test's own folder in front of the arguments. For pictures, traces and sound
// the tests also run the program inside this process with the same keys and compare the two
// results, so no expected picture or recording has to be stored.
struct Command {
  int status;
  std::string out;
  std::string err;
};

// The runner with the arguments given (a shell's words), its standard error kept in scratch.
Command run_command(const std::filesystem::path& scratch, const std::string& args) {
  // popen hands back standard output alone, so standard error goes through a file. Each call with
  // the same scratch folder overwrites it.
  const std::string err_file = (scratch / "stderr.txt").string();
  // args goes in unquoted so that the shell splits it into words; callers put single quotes round
  // paths and key scripts themselves.
  const std::string cmd =
      std::string(PLAMEN_RUN_DIR) + "/plamen-headless " + args + " 2>'" + err_file + "'";
  std::FILE* p = ::popen(cmd.c_str(), "r");
  std::string out;
  // A line longer than the buffer arrives in pieces, which the appending joins again.
  char buf[256];
  while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
  // pclose waits for the command to end, so the error file is complete before it is opened below.
  const int status = ::pclose(p);
  std::ifstream in(err_file, std::ios::binary);
  std::ostringstream err;
  err << in.rdbuf();
  // Without a normal exit there is no code to report; -1 lies outside the 0 to 255 of real ones,
  // so it matches no expected status.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, err.str()};
}

Command run_runner(const ProgramDir& dir, const std::string& args) {
  return run_command(dir.path(), "--dir '" + dir.path().string() + "' " + args);
}

// A palette-indexed PNG as read back: its size, palette and pixel values.
struct PngFile {
  // Stays false when the file cannot be opened; tests assert it before they look at the rest.
  bool read = false;
  png_uint_32 width = 0, height = 0;
  int color_type = -1, bit_depth = 0;
  std::vector<host::Rgb> palette;
  std::vector<std::vector<std::uint8_t>> rows;
};

PngFile read_png(const std::string& path) {
  PngFile out;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return out;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  // The identity transform leaves the samples as stored, so the rows hold palette indexes and not
  // colours.
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  out.read = true;
  out.width = png_get_image_width(png, info);
  out.height = png_get_image_height(png, info);
  out.color_type = png_get_color_type(png, info);
  out.bit_depth = png_get_bit_depth(png, info);
  // libpng owns what this will point to, and the rows too. Both are copied into out before
  // png_destroy_read_struct frees them.
  png_colorp palette = nullptr;
  int entries = 0;
  png_get_PLTE(png, info, &palette, &entries);
  for (int i = 0; i < entries; ++i) {
    out.palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
  }
  png_bytepp rows = png_get_rows(png, info);
  // Copies width bytes from each row, which fits one byte a pixel: an 8-bit palette image.
  for (png_uint_32 y = 0; y < out.height; ++y) out.rows.emplace_back(rows[y], rows[y] + out.width);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return out;
}

void expect_screen_palette(const PngFile& file, const runner::RunResult& run) {
  // The loop below indexes 16 entries, so a wrong size must stop here. The assertion leaves this
  // helper only; the calling test goes on.
  ASSERT_EQ(file.palette.size(), 16u);
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(file.palette[i], run.frame.palette[i]) << i;
}

TEST(RunnerCommand, TheProgramsExitCodeAndReportComeThrough) {
  // nullptr leaves the folder without Plamen.cfg. The program then ends with runtime error 2, and
  // that number becomes the command's status.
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

// Inputs that could run away are refused before the run, with one line: a key file that is
// not a plain file or is over 1 MiB, --until that is not plain decimal digits, and, with --wav,
// a run that would go on past what a WAVE file holds.
TEST(RunnerCommand, InputsThatCouldRunAwayAreRefusedBeforeTheRun) {
  ProgramDir dir;
  // 1048577 bytes, one more than 1 MiB.
  std::ofstream(dir / "big.txt") << std::string(1024 * 1024 + 1, 'x');
  const std::string wav = " --wav '" + (dir / "f.wav").string() + "'";
  // 18446744073709551616 is 2^64, the first number too big for 64 unsigned bits. The WAVE limit
  // agrees with 48000 two-byte samples a second: 44739242 ms at 96 bytes each make 4294967232
  // bytes, just under 2^32, and one more millisecond goes over.
  const struct {
    std::string args;
    const char* says;
  } cases[] = {
      {"--keys-file /dev/zero", "cannot read the key file /dev/zero: it is not a plain file"},
      {"--keys-file '" + (dir / "big.txt").string() + "'", "it is larger than 1 MiB"},
      {"--until -1", "--until takes milliseconds"},
      {"--until +5", "--until takes milliseconds"},
      {"--until ' 5'", "--until takes milliseconds"},
      {"--until '5 '", "--until takes milliseconds"},
      {"--until 18446744073709551616", "--until takes milliseconds"},
      {"--keys '{@999999999999}k'" + wav,
       "a key typed at 999999999999 ms with --wav: a WAVE file holds at most 44739242 ms"},
      {"--until 44739243" + wav, "--until 44739243 with --wav: a WAVE file holds at most"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Command r = run_runner(dir, c.args);
    EXPECT_EQ(r.status, 64);
    // Searches for a part, as the table leaves out the rest of the message.
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "f.wav"));
  }
  // Up to the limit, both are taken.
  EXPECT_EQ(run_runner(dir, "--until 44739242" + wav).status, 0);
  // The accepted run comes last because it creates the very file whose absence the loop checks.
  EXPECT_TRUE(std::filesystem::exists(dir / "f.wav"));
}

TEST(RunnerCommand, MistakesAndMissingFilesAreSaidInOneLineOnStandardError) {
  ProgramDir good;
  ProgramDir without_driver;
  std::filesystem::remove(without_driver / "EGAVGA.BGI");
  ProgramDir without_settings(nullptr);
  const std::string missing = (good / "missing").string();
  const std::string where = "; run in the program's folder or name it with --dir\n";
  const std::string usage =
      "usage: plamen-headless [--dir DIR] [--keys KEYS] [--keys-file FILE] [--screenshot FILE] "
      "[--crop X,Y,W,H] [--scale N] [--text FILE] [--trace FILE] [--wav FILE] [--until MS] "
      "[--child-limit SECONDS]\n";
  // dir only says where standard error is kept; the runner learns its folder from args, so a row
  // may leave --dir out or name a missing one. In the row with control bytes, the typed text \x1B
  // comes back with its backslash doubled, which keeps it distinct from a real escape byte shown
  // as \x1B.
  const struct {
    const char* what;
    const ProgramDir& dir;
    std::string args;
    int status;
    std::string out, err;
  } cases[] = {
      {"an unknown option", good, "--frobnicate", 64, "",
       "plamen-headless: unknown option --frobnicate; " + usage},
      {"a missing folder", good, "--dir '" + missing + "'", 64, "",
       "plamen-headless: --dir " + missing + ": no such folder\n"},
      // What a message echoes shows its control bytes escaped, and its backslashes.
      {"a folder named with control bytes", good, "--dir '" + missing + "\x1b[2J\\x1B'", 64, "",
       "plamen-headless: --dir " + missing + "\\x1B[2J\\\\x1B: no such folder\n"},
      {"a key file named with control bytes", good, "--keys-file '" + missing + "\x1b]0;x\x07'", 64,
       "",
       "plamen-headless: cannot read the key file " + missing +
           "\\x1B]0;x\\x07: it No such file or directory; " + usage},
      {"an unknown option with a line break", good, "'--x\u2028y'", 64, "",
       "plamen-headless: unknown option --x\\xE2\\x80\\xA8y; " + usage},
      {"a folder without the driver file", without_driver,
       "--dir '" + without_driver.path().string() + "'", 1, "",
       "plamen-headless: exit code 1: there is no EGAVGA.BGI in " + without_driver.path().string() +
           where},
      {"a folder without the settings file", without_settings,
       "--dir '" + without_settings.path().string() + "'", 2, "Runtime error 002 at 0000:0091.\r\n",
       "plamen-headless: exit code 2: there is no Plamen.cfg in " +
           without_settings.path().string() + where},
      {"a run that ends well", good, "--dir '" + good.path().string() + "' --keys k", 0, "", ""},
  };
  for (const auto& c : cases) {
    // Calls run_command directly, since run_runner would add a --dir of its own.
    const Command got = run_command(c.dir.path(), c.args);
    EXPECT_EQ(got.status, c.status) << c.what;
    EXPECT_EQ(got.out, c.out) << c.what;
    EXPECT_EQ(got.err, c.err) << c.what;
  }
}

TEST(RunnerCommand, UntilStopsTheClockAndTheTraceSaysSo) {
  ProgramDir dir("1\r\n");
  const std::string trace = (dir / "t.txt").string();
  EXPECT_EQ(run_runner(dir, "--until 400 --trace '" + trace + "'").status, 0);
  std::ifstream in(trace);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  // The line opens with the virtual time of the stop, equal to the --until given. Being stopped
  // this way still counts as success, status 0.
  EXPECT_EQ(last, "400 until");
}

// The information page as text: its frame, its title in the middle, and its foot line.
TEST(RunnerCommand, TextWritesTheScreensTextWhenTheRunStops) {
  ProgramDir dir("0\r\n");
  const std::string text_path = (dir / "page.txt").string();
  ASSERT_EQ(run_runner(dir, "--keys i --text '" + text_path + "'").status, 0);
  const std::string text = test_support::file_bytes(text_path);
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Must stop the test on failure, because the checks below index lines up to 58.
  ASSERT_EQ(lines.size(), 59u) << text;
  EXPECT_EQ(lines[0].rfind("┌───", 0), 0u);
  EXPECT_EQ(lines[2],
            "│                                Informace:                                   │");
  EXPECT_NE(lines[4].find("Informace jsou rubrikou séfredaktora."), std::string::npos);
  EXPECT_NE(lines[56].find("Stisknete klávesu 0 pro návrat do hlavního menu..."),
            std::string::npos);
  EXPECT_EQ(lines[58].rfind("└───", 0), 0u);
  // The folder "no" does not exist, so the text cannot be written. That gives 74, apart from the
  // 64 of bad arguments.
  EXPECT_EQ(run_runner(dir, "--keys i --text '" + (dir / "no" / "such.txt").string() + "'").status,
            74);
}

TEST(RunnerCommand, TheScreenshotIsAPaletteIndexedPngOfTheSurface) {
  ProgramDir dir;
  const std::string png_path = (dir / "s.png").string();
  ASSERT_EQ(run_runner(dir, "--screenshot '" + png_path + "'").status, 0);
  // An empty script matches the command above, which was given no keys, so both runs should stop
  // on the same screen.
  const runner::RunResult same = test_support::run_program_in(dir, "");

  const PngFile file = read_png(png_path);
  ASSERT_TRUE(file.read);
  EXPECT_EQ(file.width, 640u);
  EXPECT_EQ(file.height, 480u);
  EXPECT_EQ(file.color_type, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(file.bit_depth, 8);
  expect_screen_palette(file, same);
  // Differences are counted, so a wrong picture gives one failure and not up to 307200.
  int differing = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) differing += file.rows[y][x] != test_support::pixel(same, x, y);
  }
  EXPECT_EQ(differing, 0) << "the pixel values are the surface's";
}

// The rectangle is cut first and then enlarged: every pixel of the file is the screen pixel it
// came from, under the screen's own palette.
TEST(RunnerCommand, CropThenScaleCutsTheRectangleAndEnlargesEachPixel) {
  ProgramDir dir;
  const std::string png_path = (dir / "c.png").string();
  // The main menu's top-left corner: frame, background and the start of the title row.
  ASSERT_EQ(run_runner(dir, "--screenshot '" + png_path + "' --crop 3,2,37,21 --scale 3").status,
            0);
  const runner::RunResult same = test_support::run_program_in(dir, "");

  const PngFile file = read_png(png_path);
  ASSERT_TRUE(file.read);
  // 37 columns times 3 are 111, and 21 rows times 3 are 63. The loops below index by these sizes,
  // hence the assertions.
  ASSERT_EQ(file.width, 111u);
  ASSERT_EQ(file.height, 63u);
  EXPECT_EQ(file.color_type, PNG_COLOR_TYPE_PALETTE);
  expect_screen_palette(file, same);
  int differing = 0;
  std::set<int> values;
  for (int y = 0; y < 63; ++y) {
    for (int x = 0; x < 111; ++x) {
      // Whole-number division maps each block of 3 by 3 file pixels to one screen pixel: file
      // column 110 gives 3 + 36 = 39, the last column of the rectangle.
      const int expected = test_support::pixel(same, 3 + x / 3, 2 + y / 3);
      differing += file.rows[y][x] != expected;
      values.insert(expected);
    }
  }
  EXPECT_EQ(differing, 0);
  // In a rectangle of one colour a wrong offset or scale would go unnoticed.
  EXPECT_GE(values.size(), 2u) << "the rectangle should show more than one colour";
}

TEST(RunnerCommand, CropAndScaleTakeOnlyRectanglesOnTheScreenAndFactorsFrom1To16) {
  ProgramDir dir;
  struct Case {
    const char* args;
    int status;
  };
  // The accepted rows touch the limits: the last pixel of the screen at the largest factor, and
  // the whole screen at the smallest. 600 + 41 = 641 passes the right edge by one pixel.
  const Case cases[] = {
      {"--crop 639,479,1,1 --scale 16", 0},
      {"--crop 0,0,640,480 --scale 1", 0},
      {"--crop 0,0,641,1", 64},
      {"--crop 600,0,41,1", 64},
      {"--crop 0,0,0,5", 64},
      {"--crop -1,0,2,2", 64},
      {"--crop 1,2,3", 64},
      {"--crop 1,2,3,4,5", 64},
      {"--crop 1,,3,4", 64},
      {"--crop 1,2,3,4x", 64},
      {"--scale 0", 64},
      {"--scale 17", 64},
      {"--scale 2x", 64},
      {"--scale", 64},
  };
  const std::string shot = "--screenshot '" + (dir / "s.png").string() + "'";
  for (const Case& c : cases) {
    // The case's words come last, so the bare --scale has no word after it to take as its value.
    EXPECT_EQ(run_runner(dir, shot + " " + c.args).status, c.status) << c.args;
  }
}

// Long scripts come from a file (its line ends divide it only); the trace and the sound are
// written as the run goes and hold what a run kept in memory holds.
TEST(RunnerCommand, KeysFromAFileAndTheTraceAndSoundWrittenAsTheRunGoes) {
  ProgramDir dir("1\r\n");
  // Holds both kinds of line end, even right before a moment; with them dropped it equals the
  // script given to the run in memory below.
  dir.write_file("keys.txt", "e0\r\ne0\n{@70000}{esc}");
  const Command c = run_runner(dir, "--keys-file '" + (dir / "keys.txt").string() + "' --trace '" +
                                        (dir / "trace.txt").string() + "' --wav '" +
                                        (dir / "sound.wav").string() + "'");
  EXPECT_EQ(c.status, 0);
  runner::RunOptions options;
  options.record_audio = true;
  const runner::RunResult kept = test_support::run_program_in(dir, "e0e0{@70000}{esc}", options);
  std::string lines;
  // The file ends its last line with a line break too.
  for (const std::string& line : kept.trace) lines += line + "\n";
  EXPECT_EQ(dir.read_file("trace.txt"), lines);
  EXPECT_EQ(host::read_wav_samples((dir / "sound.wav").string()), kept.audio);
  // A minute is 2880000 samples, and the run goes on to 70 seconds. This keeps the comparison
  // above from passing on two empty or short recordings.
  EXPECT_GT(kept.audio.size(), 48000u * 60);
  EXPECT_EQ(run_runner(dir, "--keys-file '" + (dir / "none.txt").string() + "'").status, 64);
  EXPECT_EQ(run_runner(dir, "--child-limit 0").status, 64);
}

}  // namespace
