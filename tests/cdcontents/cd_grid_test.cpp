// The CD contents grid: its static screen, the N, I and C marks that follow the last key, and
// the way out with *.

#include "cdcontents/cd_grid.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "cdcontents/cd_grid_screen.h"
#include "host/keyboard/bios_keys.h"
#include "tests/cdcontents/cd_grid_fixture.h"

namespace {

using test_support::DrawnText;
using test_support::kMarkC;
using test_support::kMarkI;
using test_support::kMarkN;
using test_support::repeat;

constexpr int kGreen = 2;
constexpr int kGrey = 8;

// Items lie two text rows apart, as a ruled line separates them: item 1 is at 32, item 2 at 48,
// item 11 at 192.
int row_y(int item) {
  return 32 + 16 * (item - 1);
}

class CdGrid : public test_support::CdGridTest {
 protected:
  // Checks every item's three marks: item `marked` shows `letter` green and N grey, every
  // other item N green; all remaining letters are grey.
  void expect_marks(int marked, char letter) const {
    // With marked 0 no item matches, so all eleven N are expected green and the letter plays no
    // part.
    for (int item = 1; item <= 11; ++item) {
      SCOPED_TRACE("item " + std::to_string(item));
      const bool is_marked = item == marked;
      EXPECT_EQ(letter_color('N', kMarkN, row_y(item)), is_marked ? kGrey : kGreen);
      EXPECT_EQ(letter_color('I', kMarkI, row_y(item)),
                is_marked && letter == 'I' ? kGreen : kGrey);
      EXPECT_EQ(letter_color('C', kMarkC, row_y(item)),
                is_marked && letter == 'C' ? kGreen : kGrey);
    }
  }
};

// Without keys the grid draws its static screen and one pass, then stops at the wait for a key.
// The expected texts are listed in drawing order and compared with the start of the trace, so a
// change of order fails as well as a change of text, place or colour.
TEST_F(CdGrid, TheStaticScreenIsDrawnInItsOrder) {
  EXPECT_FALSE(run_grid(""));
  const std::vector<std::string> events = trace_events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "graph 0") << "a fresh screen first";

  // Each full row is 78 characters: 31 in the left part, which ends with the right box's border,
  // then 46 blanks and the closing border.
  const std::string blanks46 = repeat(46, " ") + "║";
  const auto grid_row = [&](const std::string& left) { return left + blanks46; };
  std::vector<DrawnText> expected = {
      {8, 1, 1, "╔" + repeat(28, "═") + "╗╔" + repeat(46, "═") + "╗"},
      {8, 1, 8, grid_row("║┌────────┐┌───┬─────┐┌─────┐║║")},
      {8, 1, 16, grid_row("║│        ││   │     ││     │║║")},
      {8, 1, 24, grid_row("║├────────┤├───┼─────┤├─┬─┬─┤║║")},
  };
  // Rows where y - 32 is a multiple of 16 hold an item; those between are rules. So 32 is item 1,
  // 40 a rule, and 192 item 11, with the bottom edge following at 200.
  for (int y = 32; y <= 192; y += 8) {
    expected.push_back({8, 1, y,
                        grid_row((y - 32) % 16 == 0 ? "║│        ││   │     ││ │ │ │║║"
                                                    : "║├────────┤├───┼─────┤├─┼─┼─┤║║")});
  }
  expected.push_back({8, 1, 200, grid_row("║└────────┘└───┴─────┘└─┴─┴─┘║║")});
  expected.push_back({8, 1, 208, "╚" + repeat(28, "═") + "╝╚" + repeat(46, "═") + "╝"});
  expected.push_back({8, 1, 216, "╔" + repeat(76, "═") + "╗"});
  for (int y = 224; y <= 440; y += 8) expected.push_back({8, 1, y, "║" + repeat(76, " ") + "║"});
  expected.push_back({8, 1, 448, "╚" + repeat(76, "═") + "╝"});
  expected.push_back({10, 1, 16, "  Polozka:  Ins Prep:  Stav:"});
  const std::string install_keys = "QWERTYUIOPA";
  const std::string read_keys = "1234567890.";
  for (int i = 0; i < 11; ++i) {
    // The two keys of an item share one text: 13 blanks put the install key at x = 1 + 13 * 8 =
    // 105, and the read key comes 5 characters later at 145. Item 10, for example, gets P and 0.
    expected.push_back({11, 1, row_y(i + 1),
                        repeat(13, " ") + install_keys[static_cast<std::size_t>(i)] + "    " +
                            read_keys[static_cast<std::size_t>(i)]});
  }
  const char* labels[] = {"  Attack",   "  E1M1_Zub", "  Plamdata", "  Plamen1",
                          "  Hrot_lab", "  Kniha",    "  Logo",     "  Kmen_bas",
                          "  Omf_robo", "  Quake1",   "  Zpravy"};
  for (int i = 0; i < 11; ++i) expected.push_back({15, 1, row_y(i + 1), labels[i]});

  const std::vector<DrawnText> drawn = all_texts();
  // Checked with ASSERT because the slices below would run past the end of a shorter list.
  ASSERT_GE(drawn.size(), expected.size() + 21);
  EXPECT_EQ(std::vector<DrawnText>(drawn.begin(),
                                   drawn.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);

  // The help panel: 21 light grey lines at x = 252 from y = 12.
  const std::vector<DrawnText> help(
      drawn.begin() + static_cast<std::ptrdiff_t>(expected.size()),
      drawn.begin() + static_cast<std::ptrdiff_t>(expected.size() + 21));
  const std::vector<std::string> fixed_lines = {
      "Ale jak se toto menu ovládá? Jednoduse. Dve",
      "velká okna:1 vypisuje jen tyto informace a to",
      "dole popisuje práve vybrany objekt. Objekty",
      "vybíráte císly 1-9-0 a teckou (.) a tyto ob-",
      "jekty muzete instalovat na vás HDD do adresá-",
      "re C:\\OBSAHCD\\.. a patricnych podadresáru...",
      "Vedle polozek se postupne rozsvecuji 3 písme-",
      "na: N - neaktivní polozka, I - polozka se in-",
      "staluje a C - polozka se cte. Pri zeleném (",
      "rozsvíceném ) I se nedá pracovat...",
      "Toto menu opustíte klávesou hvezdicky (*).",
      "Instalace objektu je klávesami Q-P a A...",
      "Jakákoliv jiná klávesa vypne funkci Ctení.",
  };
  const std::size_t intro_lengths[] = {44, 42, 42, 44, 42, 30};
  for (std::size_t i = 0; i < help.size(); ++i) {
    SCOPED_TRACE("help line " + std::to_string(i));
    EXPECT_EQ(help[i].color, 7);
    EXPECT_EQ(help[i].x, 252);
    EXPECT_EQ(help[i].y, 12 + 8 * static_cast<int>(i));
    EXPECT_TRUE(test_support::only_plain_letters(help[i].text)) << help[i].text;
    if (i == 0) {
      EXPECT_EQ(help[i].text, "Co naleznete v adresári Plamen na Trend CD");
    } else if (i <= 6) {
      EXPECT_EQ(test_support::char_count(help[i].text), intro_lengths[i - 1]) << help[i].text;
    } else if (i == 7) {
      EXPECT_EQ(help[i].text, repeat(45, "*"));
    } else {
      EXPECT_EQ(help[i].text, fixed_lines[i - 8]);
    }
  }
  // The 33 marks are 11 items with three letters each, and the 28 texts are the box's rows from y
  // = 224 to 440. An exact count also catches anything drawn beyond them.
  EXPECT_EQ(drawn.size(), expected.size() + 21 + 33 + 28)
      << "after the static screen only the first pass: its 33 marks and the blank box";
}

// Every key of the grid, in the pass that it starts.
TEST_F(CdGrid, OnlyTheLastKeyMarksItsItem) {
  const struct {
    const char* keys;
    int item;     // the marked item, 0 for none
    char letter;  // its green letter
  } cases[] = {
      {"1", 1, 'C'}, {"2", 2, 'C'},  {"3", 3, 'C'},  {"4", 4, 'C'},  {"5", 5, 'C'},  {"6", 6, 'C'},
      {"7", 7, 'C'}, {"8", 8, 'C'},  {"9", 9, 'C'},  {"0", 10, 'C'}, {".", 11, 'C'}, {"Q", 1, 'I'},
      {"W", 2, 'I'}, {"E", 3, 'I'},  {"R", 4, 'I'},  {"T", 5, 'I'},  {"Y", 6, 'I'},  {"U", 7, 'I'},
      {"I", 8, 'I'}, {"O", 9, 'I'},  {"P", 10, 'I'}, {"A", 11, 'I'}, {"", 0, 0},     {"x", 0, 0},
      {"q", 0, 0},   {"e", 0, 0},    {"S", 0, 0},    {"3E", 3, 'I'}, {"E3", 3, 'C'}, {"15", 5, 'C'},
      {"3x", 0, 0},  {"W1", 1, 'C'}, {"11", 1, 'C'}, {"\x82", 0, 0}, {",", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("keys \"") + c.keys + "\"");
    EXPECT_FALSE(run_grid(c.keys));
    expect_marks(c.item, c.letter);
    // An item's text fills the box exactly when an item is marked, for reading and installing
    // alike.
    EXPECT_EQ(description_box_empty(), c.item == 0);
  }
}

TEST_F(CdGrid, EachPassRedrawsAllThirtyThreeMarksGreenFirstThenGrey) {
  EXPECT_FALSE(run_grid("5"));
  const std::vector<std::string> pass = events_after_key(0);
  std::vector<std::string> expected = {"mouse 1", "mouse 3", "color 2"};
  const auto mark = [](int x, int item, const char* letter) {
    return "text " + std::to_string(x) + " " + std::to_string(row_y(item)) + " \"" + letter + "\"";
  };
  // Green letters come first, one per item: N everywhere but at item 5, which shows C.
  for (int item = 1; item <= 11; ++item) {
    if (item != 5) expected.push_back(mark(kMarkN, item, "N"));
    if (item == 5) expected.push_back(mark(kMarkC, item, "C"));
  }
  expected.push_back("color 8");
  for (int item = 1; item <= 11; ++item) {
    if (item == 5) expected.push_back(mark(kMarkN, item, "N"));
    expected.push_back(mark(kMarkI, item, "I"));
    if (item != 5) expected.push_back(mark(kMarkC, item, "C"));
  }
  expected.push_back("color 0");
  ASSERT_GE(pass.size(), expected.size() + 28);
  EXPECT_EQ(std::vector<std::string>(pass.begin(),
                                     pass.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
  // The box is emptied by drawing full blocks in colour 0 over its 28 rows, not by a clearing
  // call.
  for (int r = 0; r < 28; ++r) {
    EXPECT_EQ(pass[expected.size() + static_cast<std::size_t>(r)],
              "text 8 " + std::to_string(224 + 8 * r) + " \"" + repeat(76, "█") + "\"");
  }
  EXPECT_EQ(pass[expected.size() + 28], "color 14");
}

TEST_F(CdGrid, AStarLeavesAtOnceWithoutDrawingThatPassesMarks) {
  EXPECT_TRUE(run_grid("3*"));
  const std::vector<std::string> last_pass = events_after_key(0);
  // The pass for 5 above begins with the same two mouse events and goes on with "color 2"; after a
  // star nothing follows them.
  const std::vector<std::string> expected = {"mouse 1", "mouse 3"};
  EXPECT_EQ(last_pass, expected);
  expect_marks(3, 'C');  // still the marks of the pass before
  EXPECT_FALSE(description_box_empty());
}

TEST_F(CdGrid, EveryVisitStartsWithNoItemMarked) {
  EXPECT_TRUE(run_grid("7*"));
  // Called directly and not through run_grid, which would start another machine. The second visit
  // therefore follows the first on the same machine, where the 7 had marked an item. The queue is
  // used up, so it stops at its first wait for a key, after drawing its first pass.
  EXPECT_THROW(cdcontents::run_cd_contents(), host::RunStopped);
  expect_marks(0, 0);
  EXPECT_TRUE(description_box_empty());
}

// Page Down arrives as two bytes, 0 and then the scan code 51 hex, and the grid handles each as a
// key of its own. The trace between the two key events is thus the whole pass made by the 0.
TEST_F(CdGrid, AnExtendedKeyMakesTwoPassesAndPageDownInstallsItemOne) {
  EXPECT_FALSE(run_grid_keys({{{0, host::bios::kPgDn}}}));
  const std::vector<std::string> events = trace_events();
  const auto zero = std::find(events.begin(), events.end(), "key 00");
  const auto scan = std::find(events.begin(), events.end(), "key 51");
  ASSERT_NE(zero, events.end());
  ASSERT_NE(scan, events.end());
  // A pass sets green once, so the number of "color 2" events is the number of passes.
  EXPECT_EQ(std::count(zero, scan, "color 2"), 1) << "the 0 makes a pass of its own";
  // If "color 14" is the last event before the scan code, no page was drawn after it. Were it
  // absent, find would return scan itself and the comparison would fail.
  EXPECT_EQ(std::find(zero, scan, "color 14") + 1, scan) << "and marks nothing";
  // The trace escapes backslashes and this literal escapes them again, so four here stand for one
  // in the path.
  EXPECT_NE(std::find(scan, events.end(),
                      "run \"C:\\\\DEKOMP\\\\Pkunzip.exe\" \"Attack.zip C:\\\\OBSAHCD\\\\ATTACK\""),
            events.end());
  expect_marks(1, 'I');
}

TEST_F(CdGrid, PressingAReadKeyTwiceEmptiesTheBoxBeforeTheSecondPage) {
  EXPECT_FALSE(run_grid("11"));
  const std::vector<DrawnText> second = texts_after_key(0);
  // The marks before the box are drawn in colours 2 and 8, so the first text in colour 0 is the
  // first blank row.
  const auto blank =
      std::find_if(second.begin(), second.end(), [](const DrawnText& t) { return t.color == 0; });
  const auto heading = std::find_if(second.begin(), second.end(), [](const DrawnText& t) {
    return t.text == "Polozka císlo 1 - Attack - Attack.zip ( 7/11 )";
  });
  ASSERT_NE(blank, second.end());
  ASSERT_NE(heading, second.end());
  // The distance counts texts, so 28 also means that nothing else is drawn between the blank rows
  // and the heading.
  EXPECT_EQ(heading - blank, 28) << "28 blank rows, then the page";
  EXPECT_EQ(heading->color, 14);
}

}  // namespace
