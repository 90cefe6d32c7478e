// Inzerce: two numbered wanted notices, notes in yellow and the magazine's own advertisements,
// the lower part of the page 4 pixels off the grid from the signature at y = 220 on.

#include <gtest/gtest.h>

#include "rubrics/rubric_pages.h"
#include "tests/rubrics/fixed_page_fixture.h"

namespace {

using fixed_pages::columns;

class Ads : public fixed_pages::FixedPageTest {
 protected:
  void SetUp() override {
    FixedPageTest::SetUp();
    draw(rubrics::draw_ads_page);
  }
};

TEST_F(Ads, LinesStandInTheOrderPositionsAndColoursOfTheLayout) {
  expect_page_rules(U"Inzerce:", 77);
  expect_rows({
      {270, 16, 1, 9},   // title
      {8, 32, 3, 7},     // introduction
      {8, 64, 4, 15},    // advertisement 1
      {8, 104, 2, 15},   // advertisement 2
      {8, 128, 1, 15},   // contact
      {8, 144, 2, 14},   // overflow note
      {8, 168, 6, 15},   // own advertisement 1
      {8, 220, 1, 15},   // signature, 12 pixels below
      {8, 236, 8, 15},   // own advertisement 2
      {8, 308, 2, 14},   // closing note, the lowest line at y = 316
      {110, 450, 1, 4},  // prompt
  });
  EXPECT_EQ(lines_.size(), 31u);
  EXPECT_EQ(colors_, (std::vector<int>{9, 7, 15, 14, 15, 14, 4}))
      << "the colour is set only where it changes";
  // Off the grid on screen: the signature's cell begins at y = 220, and the 4 pixel rows
  // between the advertisement above (ending at 215) and it stay empty.
  expect_empty(8, 216, 623, 219);
  EXPECT_GT(count_color(15, 8, 220, 623, 227), 0);
  // The body column is empty from below the closing note down to the prompt.
  expect_empty(8, 324, 623, 449);
}

TEST_F(Ads, NumberedNoticesContinueIndentedByThreeSpaces) {
  const struct {
    int y;
    std::u32string start;
  } notices[] = {
      {64, U"1) "}, {72, U"   "}, {80, U"   "}, {88, U"   "}, {104, U"2) "}, {112, U"   "},
  };
  for (const auto& n : notices) {
    const fixed_pages::DrawnLine& line = line_at(n.y);
    SCOPED_TRACE(line.text);
    EXPECT_EQ(columns(line, 1, n.start.size()), n.start);
    EXPECT_NE(line.chars[n.start.size()], U' ') << "the text follows at once";
  }
  // No other line of the page begins with a number like these.
  for (const fixed_pages::DrawnLine& line : lines_) {
    if (line.y == 64 || line.y == 104) continue;
    EXPECT_NE(columns(line, 2, 2), U")") << line.text;
  }
}

}  // namespace
