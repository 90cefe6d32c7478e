// Starsí císla: the first issue's contents as a three-column list, a staircase section, the
// lists of its files and its size.

#include <gtest/gtest.h>

#include "rubrics/rubric_pages.h"
#include "tests/rubrics/fixed_page_fixture.h"

namespace {

using fixed_pages::blank;
using fixed_pages::columns;

class OldIssues : public fixed_pages::FixedPageTest {
 protected:
  void SetUp() override {
    FixedPageTest::SetUp();
    draw(rubrics::draw_old_issues_page);
  }
};

TEST_F(OldIssues, LinesStandInTheOrderPositionsAndColoursOfTheLayout) {
  expect_page_rules(U"Starsí císla:", 76);
  expect_rows({
      {250, 16, 1, 9},   // title
      {8, 32, 4, 7},     // introduction
      {187, 72, 1, 14},  // sub-heading
      {8, 88, 13, 15},   // sections list
      {8, 208, 5, 15},   // editorial section, after two empty rows
      {8, 256, 8, 15},   // CD archives
      {8, 328, 3, 15},   // program files
      {8, 360, 1, 15},   // total size, the lowest line
      {110, 450, 1, 4},  // prompt
  });
  EXPECT_EQ(lines_.size(), 37u);
  EXPECT_EQ(colors_, (std::vector<int>{9, 7, 14, 15, 4}));
  EXPECT_EQ(line_at_x(187).text, "1.císlo casopisu Plamen(srpen):");
  expect_empty(8, 192, 623, 207);
  expect_empty(8, 368, 623, 449);
}

// What a column of the sections list holds on a line: a heading, an item, an item's
// continuation or nothing.
enum Cell : char { kHeading = 'H', kItem = 'I', kMore = 'M', kNone = '-' };

TEST_F(OldIssues, TheSectionsListStandsInThreeColumns) {
  // Left: reviews (9 items), then information (1); middle: short reviews (5), then future
  // (4); right: CD contents (2 items, the second going on to a third line).
  const struct {
    int y;
    const char* cells;  // left, middle, right
  } lines[] = {
      {88, "HHH"},  {96, "III"},  {104, "III"}, {112, "IIM"}, {120, "II-"},
      {128, "II-"}, {136, "I--"}, {144, "IH-"}, {152, "II-"}, {160, "II-"},
      {168, "-I-"}, {176, "HI-"}, {184, "I--"},
  };
  const std::size_t starts[] = {1, 30, 55};
  const std::size_t ends[] = {29, 54, 76};
  for (const auto& l : lines) {
    const fixed_pages::DrawnLine& line = line_at(l.y);
    SCOPED_TRACE(line.text);
    for (std::size_t c = 0; c < 3; ++c) {
      const std::u32string cell = columns(line, starts[c], ends[c]);
      SCOPED_TRACE("column at character " + std::to_string(starts[c]));
      switch (l.cells[c]) {
        case kHeading:
          ASSERT_FALSE(cell.empty());
          EXPECT_EQ(cell[0], U'*');
          EXPECT_EQ(cell[cell.find_last_not_of(U' ')], U':');
          break;
        case kItem:
          ASSERT_GE(cell.size(), 3u);
          EXPECT_EQ(cell.substr(0, 2), U" -");
          EXPECT_NE(cell[2], U' ');
          break;
        case kMore:
          ASSERT_GE(cell.size(), 3u);
          EXPECT_TRUE(blank(cell.substr(0, 2))) << "no dash on a continued line";
          EXPECT_FALSE(blank(cell));
          break;
        default:
          EXPECT_TRUE(blank(cell));
      }
      if (c < 2 && cell.size() == ends[c] - starts[c] + 1) {
        EXPECT_EQ(cell.back(), U' ') << "a space before the next column";
      }
    }
  }
}

TEST_F(OldIssues, TheEditorialSectionIsAStaircase) {
  const struct {
    int y;
    int x;  // where its first character is drawn
    char32_t mark;
  } stairs[] = {
      {208, 240, U'*'}, {216, 216, U'-'}, {224, 200, U'-'}, {232, 184, U'-'}, {240, 168, U'-'}};
  for (const auto& s : stairs) {
    const fixed_pages::DrawnLine& line = line_at(s.y);
    SCOPED_TRACE(line.text);
    const auto spaces = static_cast<std::size_t>((s.x - 8) / 8);
    EXPECT_TRUE(blank(columns(line, 1, spaces)));
    ASSERT_GT(line.chars.size(), spaces);
    EXPECT_EQ(line.chars[spaces], s.mark);
    // On screen: nothing left of the step, the mark's pixels in its cell.
    expect_empty(8, s.y, s.x - 1, s.y + 7);
    EXPECT_GT(count_color(15, s.x, s.y, s.x + 7, s.y + 7), 0);
  }
  EXPECT_EQ(line_at(208).chars.back(), U':');
}

TEST_F(OldIssues, FileListsFollowTheirHeadingsAndTheSizeClosesThePage) {
  const struct {
    int heading_y;
    int lines;
  } lists[] = {{256, 7}, {328, 2}};
  for (const auto& list : lists) {
    const fixed_pages::DrawnLine& heading = line_at(list.heading_y);
    EXPECT_EQ(heading.chars.front(), U'*') << heading.text;
    EXPECT_EQ(heading.chars.back(), U':') << heading.text;
    for (int k = 1; k <= list.lines; ++k) {
      const fixed_pages::DrawnLine& line = line_at(list.heading_y + 8 * k);
      SCOPED_TRACE(line.text);
      // File names separated by a comma and a space, each with its extension.
      std::u32string rest = line.chars;
      while (!rest.empty()) {
        const std::size_t comma = rest.find(U", ");
        std::u32string name = rest.substr(0, comma);
        if (comma == std::u32string::npos && name.back() == U',') name.pop_back();
        EXPECT_EQ(name.find(U' '), std::u32string::npos) << fixed_pages::utf8_of(name);
        const std::size_t dot = name.find(U'.');
        EXPECT_TRUE(dot != std::u32string::npos && dot > 0 && dot + 4 == name.size())
            << fixed_pages::utf8_of(name);
        rest = comma == std::u32string::npos ? U"" : rest.substr(comma + 2);
      }
    }
  }
  // The size in bytes, the size on disk in parentheses after it.
  const std::u32string size = line_at(360).chars;
  const std::size_t open = size.find(U'(');
  ASSERT_NE(open, std::u32string::npos);
  EXPECT_NE(size.find(U')', open), std::u32string::npos);
  EXPECT_NE(size.substr(0, open).find_first_of(U"0123456789"), std::u32string::npos);
  EXPECT_NE(size.substr(open).find_first_of(U"0123456789"), std::u32string::npos);
}

}  // namespace
