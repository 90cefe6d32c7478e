// Recenze: five reviews, each a yellow heading in three columns over its white text, at fixed
// positions, with the third heading two pixels off the grid.

#include <gtest/gtest.h>

#include "rubrics/rubric_pages.h"
#include "screen/kernel/color.h"
#include "tests/rubrics/fixed_page_fixture.h"

namespace {

using fixed_pages::columns;

class Reviews : public fixed_pages::FixedPageTest {
 protected:
  void SetUp() override {
    FixedPageTest::SetUp();
    draw(rubrics::draw_reviews_page);
  }
};

TEST_F(Reviews, LinesStandInTheOrderPositionsAndColoursOfTheLayout) {
  expect_page_rules(U"Recenze:", 77);
  expect_rows({
      {270, 16, 1, 9},   // title
      {8, 32, 4, 7},     // introduction
      {8, 72, 1, 14},    // Industry Giant
      {8, 80, 10, 15},   //
      {8, 160, 1, 14},   // One Must Fall
      {8, 168, 7, 15},   //
      {8, 226, 1, 14},   // Wolfenstein-3D, off the grid
      {8, 232, 9, 15},   //
      {8, 304, 1, 14},   // Blood
      {8, 312, 5, 15},   //
      {8, 352, 1, 14},   // Diablo
      {8, 360, 10, 15},  // the lowest line at y = 432
      {110, 450, 1, 4},  // prompt
  });
  EXPECT_EQ(lines_.size(), 52u);
  EXPECT_EQ(colors_, (std::vector<int>{9, 7, 14, 15, 14, 15, 14, 15, 14, 15, 14, 15, 4}))
      << "the colour is set before each row";
  expect_empty(8, 440, 623, 449);
}

TEST_F(Reviews, HeadingsNameGameReviewerAndScoreInTheirColumns) {
  struct Heading {
    int y;
    std::u32string game;
    std::size_t reviewer_column;
    std::size_t score_column;
    std::u32string score;
    std::size_t length;
  };
  const Heading headings[] = {
      {72, U"Industry Giant", 17, 31, U"10/11.", 36},
      {160, U"One Must Fall", 16, 30, U"8/11.", 34},
      {226, U"Wolfenstein-3D", 16, 30, U"8/11.", 34},
      {304, U"Blood(Action)", 16, 30, U"8.5/11.", 36},
      {352, U"Diablo+Win95", 16, 30, U"7/11.", 34},
  };
  for (const Heading& h : headings) {
    const fixed_pages::DrawnLine& line = line_at(h.y);
    SCOPED_TRACE(line.text);
    EXPECT_EQ(line.chars.size(), h.length);
    EXPECT_EQ(columns(line, 1, h.game.size()), h.game);
    EXPECT_TRUE(fixed_pages::blank(columns(line, h.game.size() + 1, h.reviewer_column - 1)));
    const std::u32string reviewer = columns(line, h.reviewer_column, h.score_column - 1);
    EXPECT_NE(reviewer.front(), U' ') << "the reviewer begins at his column";
    EXPECT_EQ(reviewer.back(), U' ') << "a space before the score";
    EXPECT_EQ(columns(line, h.score_column, h.length), h.score);
  }
}

TEST_F(Reviews, TheThirdHeadingIsDrawnTwoPixelsBelowTheGridAndUnderItsReview) {
  // Its cell covers the rows 226 to 233; the rows 232 and 233 are the top of the cell of the
  // white line at y = 232, which is drawn after it and so wins where both glyphs set a pixel.
  const fixed_pages::DrawnLine& heading = line_at(226);
  const fixed_pages::DrawnLine& below = line_at(232);
  int shared = 0;
  for (int y = 218; y <= 233; ++y) {
    for (int x = 8; x < 8 + 8 * 77; ++x) {
      const bool white = fixed_pages::sets_pixel(below, x, y);
      const bool yellow = fixed_pages::sets_pixel(heading, x, y);
      if (white) {
        EXPECT_EQ(pixel_at(x, y), screen::pixel_of(screen::Color::kWhite)) << x << ", " << y;
      } else if (yellow) {
        EXPECT_EQ(pixel_at(x, y), screen::pixel_of(screen::Color::kYellow)) << x << ", " << y;
      } else if (y >= 224) {
        EXPECT_EQ(pixel_at(x, y), screen::pixel_of(screen::Color::kBlack)) << x << ", " << y;
      }
      shared += white && yellow;
    }
  }
  EXPECT_GT(shared, 0) << "the two lines overlap in at least one pixel";
  EXPECT_GT(count_color(14, 8, 226, 8 + 34 * 8 - 1, 227), 0) << "the heading's top rows";
  EXPECT_EQ(count_color(14, 8, 218, 623, 225), 0) << "nothing yellow above y = 226";
}

}  // namespace
