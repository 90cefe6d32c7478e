// The CD contents rubric in the whole program, through the runner: opened with O from the
// main menu, its keys, the installation of the first item, and * back to the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "tests/cdcontents/cd_grid_fixture.h"
#include "tests/cdcontents/child_run.h"
#include "tests/cdcontents/zip_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/program_dir.h"
#include "tests/support/teletype_check.h"

namespace {

namespace fs = std::filesystem;
using test_support::kMarkC;
using test_support::kMarkI;
using test_support::kMarkN;

constexpr int kGreen = 2;
constexpr int kGrey = 8;

int row_y(int item) {
  return 32 + 16 * (item - 1);
}

// Item `marked` shows `letter` green and N grey; every other item N green; the rest grey.
void expect_marks(const host::Framebuffer& f, int marked, char letter) {
  for (int item = 1; item <= 11; ++item) {
    SCOPED_TRACE("item " + std::to_string(item));
    const bool is_marked = item == marked;
    EXPECT_EQ(test_support::letter_color_in(f, 'N', kMarkN, row_y(item)),
              is_marked ? kGrey : kGreen);
    EXPECT_EQ(test_support::letter_color_in(f, 'I', kMarkI, row_y(item)),
              is_marked && letter == 'I' ? kGreen : kGrey);
    EXPECT_EQ(test_support::letter_color_in(f, 'C', kMarkC, row_y(item)),
              is_marked && letter == 'C' ? kGreen : kGrey);
  }
}

TEST(CdContentsInTheProgram, TheGridKeysMarkTheirItems) {
  const struct {
    const char* keys;  // after the O that opens the grid
    int item;
    char letter;
    bool box_empty;
  } cases[] = {
      {"", 0, 0, true},      {"1", 1, 'C', false},   {"2", 2, 'C', false},
      {"3", 3, 'C', false},  {"4", 4, 'C', false},   {"5", 5, 'C', false},
      {"6", 6, 'C', false},  {"7", 7, 'C', false},   {"8", 8, 'C', false},
      {"9", 9, 'C', false},  {"0", 10, 'C', false},  {".", 11, 'C', false},
      {"Q", 1, 'I', false},  {"W", 2, 'I', false},   {"E", 3, 'I', false},
      {"R", 4, 'I', false},  {"T", 5, 'I', false},   {"Y", 6, 'I', false},
      {"U", 7, 'I', false},  {"I", 8, 'I', false},   {"O", 9, 'I', false},
      {"P", 10, 'I', false}, {"A", 11, 'I', false},  {"x", 0, 0, true},
      {"3E", 3, 'I', false}, {"q", 0, 0, true},      {"{pgdn}", 1, 'I', false},
      {"11", 1, 'C', false}, {"1{esc}", 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("keys o") + c.keys);
    test_support::ProgramDir dir;
    const runner::RunResult r = test_support::run_program_in(dir, std::string("o") + c.keys);
    EXPECT_EQ(r.stop, runner::RunResult::Stop::kIdle);
    expect_marks(r.frame, c.item, c.letter);
    EXPECT_EQ(test_support::description_box_empty_in(r.frame), c.box_empty);
  }
}

TEST(CdContentsInTheProgram, AVisitInstallsItemOneAndStarGoesBackToTheMenu) {
  test_support::ProgramDir dir;
  fs::create_directories(dir / "C" / "DEKOMP");
  fs::copy_file(test_support::kBuiltUnpacker, dir / "C" / "DEKOMP" / "Pkunzip.exe");
  dir.write_file("Attack.zip", test_support::make_zip({{"ATTACK.TXT", "25 novych urovni\r\n"}}));
  const runner::RunResult r = test_support::run_program_in(dir, "o3Eq{pgdn}x11*kx");
  EXPECT_EQ(r.stop, runner::RunResult::Stop::kHalt);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(test_support::file_bytes(dir / "C" / "OBSAHCD" / "ATTACK" / "ATTACK.TXT"),
            "25 novych urovni\r\n");

  const std::vector<std::string> events = test_support::events(r);
  const auto run =
      std::find(events.begin(), events.end(),
                "run \"C:\\\\DEKOMP\\\\Pkunzip.exe\" \"Attack.zip C:\\\\OBSAHCD\\\\ATTACK\"");
  ASSERT_NE(run, events.end());
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const std::string& e) { return e.rfind("run ", 0) == 0; }),
            1)
      << "E installs nothing";
  EXPECT_EQ(*(run + 1), "key 78") << "x only ends the pause";
  const auto star = std::find(run, events.end(), "key 2a");
  ASSERT_NE(star, events.end());
  ASSERT_GE(events.end() - star, 4);
  EXPECT_EQ(*(star + 1), "mouse 1");
  EXPECT_EQ(*(star + 2), "mouse 3");
  EXPECT_EQ(*(star + 3), "graph 0") << "the main menu is drawn anew";
}

// What the unpacker prints is written over the grid as the BIOS's teletype writes it: from the
// top left, a line of 8 x 16 cells each, in the picture and in its text. It stays after the key
// that ends the pause, and goes when the menu is drawn anew. It reaches neither the runner's
// own output nor a file in the program's folder.
TEST(CdContentsInTheProgram, TheUnpackersLinesShowOverTheGridUntilTheScreenIsDrawnAnew) {
  const std::vector<std::string> printed = {
      "Unpacking Attack.zip into C:\\OBSAHCD\\ATTACK",
      "  ATTACK.TXT (18 bytes)",
      "  MAPY/E1M1.TXT (14 bytes)",
      "2 files unpacked.",
  };
  const struct {
    const char* keys;
    bool shown;
  } cases[] = {{"oQ", true}, {"oQx", true}, {"oQx*", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    test_support::ProgramDir dir;
    fs::create_directories(dir / "C" / "DEKOMP");
    fs::copy_file(test_support::kBuiltUnpacker, dir / "C" / "DEKOMP" / "Pkunzip.exe");
    dir.write_file("Attack.zip", test_support::make_zip({{"ATTACK.TXT", "25 novych urovni\r\n"},
                                                         {"MAPY/E1M1.TXT", "Vstupni hala\r\n"}}));
    const runner::RunResult r = test_support::run_program_in(dir, c.keys);
    std::vector<std::string> rows;
    std::istringstream text(host::text_lines(r.frame));
    for (std::string row; std::getline(text, row);) rows.push_back(row);
    ASSERT_GE(rows.size(), 2 * printed.size());
    for (std::size_t line = 0; line < printed.size(); ++line) {
      // A line's characters read in the first of the two text rows its cells cover.
      const std::string& row = rows[2 * line];
      EXPECT_EQ(row.rfind(printed[line], 0) == 0, c.shown) << row;
      EXPECT_EQ(test_support::wrong_teletype_pixels(r.frame.pixels, printed[line],
                                                    static_cast<int>(16 * line)) == 0,
                c.shown)
          << printed[line];
    }
    if (c.shown) {
      EXPECT_NE(rows[10].find("│Plamen1 │"), std::string::npos) << "over the grid";
    }
    EXPECT_EQ(r.console.find("Unpacking"), std::string::npos);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"Attack.zip", "C", "EGAVGA.BGI", "Plamen.cfg"}))
        << "no log of the install is written beside the settings";
  }
}

}  // namespace
