// Bublinky: six short reviews in white, each a title line, its text and a signature aligned
// to the right, from y = 72 to 440 without a gap.

#include <gtest/gtest.h>

#include "rubrics/rubric_pages.h"
#include "tests/rubrics/fixed_page_fixture.h"

namespace {

using fixed_pages::columns;

class Bubbles : public fixed_pages::FixedPageTest {
 protected:
  void SetUp() override {
    FixedPageTest::SetUp();
    draw(rubrics::draw_bubbles_page);
  }
};

// Each entry as the layout gives it: the title line's y, the title, the number of text
// lines, the score of its signature and where the signature ends.
struct Entry {
  int y;
  std::u32string title;
  int text_lines;
  std::u32string score;
  std::size_t signature_end;
  bool remark;
};

const Entry kEntries[] = {
    {72, U"Destruction Derby 2", 5, U"9/11", 76, false},
    {128, U"Ufo 1 - Enemy Uknown", 6, U"10,9/11", 77, false},
    {192, U"Flight Unlimited 95", 6, U"7/11", 77, false},
    {256, U"Doom 1", 7, U"0,1/11", 77, true},
    {328, U"Doom 2", 6, U"1/11", 77, false},
    {392, U"Alien Trilogy", 5, U"7/11", 77, false},
};

TEST_F(Bubbles, LinesStandInTheOrderPositionsAndColoursOfTheLayout) {
  expect_page_rules(U"Bublinky:", 77);
  std::vector<fixed_pages::Row> rows = {{266, 16, 1, 9}, {8, 32, 4, 7}};
  for (const Entry& e : kEntries) rows.push_back({8, e.y, e.text_lines + 2, 15});
  rows.push_back({110, 450, 1, 4});
  expect_rows(rows);
  EXPECT_EQ(lines_.size(), 53u);
  EXPECT_EQ(lines_[lines_.size() - 2].y, 440) << "the lowest line";
  EXPECT_EQ(colors_, (std::vector<int>{9, 7, 15, 4})) << "white is set once for all entries";
  // The lowest line ends at y = 447; the two pixel rows above the prompt stay empty.
  EXPECT_GT(count_color(15, 8, 440, 623, 447), 0);
  expect_empty(8, 448, 623, 449);
}

TEST_F(Bubbles, EachEntryIsTitledAndSignedOnTheRightWithItsScoreAndOneReviewer) {
  std::u32string reviewer;
  for (const Entry& e : kEntries) {
    EXPECT_EQ(line_at(e.y).chars, e.title) << "the title line holds the name alone";
    const fixed_pages::DrawnLine& signature = line_at(e.y + 8 * (e.text_lines + 1));
    SCOPED_TRACE(signature.text);
    ASSERT_EQ(signature.chars.size(), e.signature_end);
    EXPECT_EQ(signature.chars.front(), U' ');
    const std::u32string signed_text =
        signature.chars.substr(signature.chars.find_first_not_of(U' '));
    const std::size_t score_at = signed_text.find(e.score + U" ");
    ASSERT_NE(score_at, std::u32string::npos) << "the score, then one space";
    if (e.remark) {
      EXPECT_GT(score_at, 1u) << "a remark stands before the score";
      EXPECT_EQ(signed_text[score_at - 1], U' ');
    } else {
      EXPECT_EQ(score_at, 0u) << "the score comes right after the spaces";
    }
    const std::u32string name = signed_text.substr(score_at + e.score.size() + 1);
    EXPECT_FALSE(name.empty());
    EXPECT_NE(name.front(), U' ');
    if (reviewer.empty()) reviewer = name;
    EXPECT_EQ(name, reviewer) << "one reviewer signs every entry";
    // The text lines between title and signature are the review itself.
    for (int k = 1; k <= e.text_lines; ++k) {
      EXPECT_NE(line_at(e.y + 8 * k).chars.front(), U' ') << "text, not a signature";
    }
  }
  EXPECT_EQ(line_at(248).chars, line_at(440).chars) << "the third and sixth signatures";
  // Right-aligned: the first signature's last character ends at x = 615, the others at 623.
  EXPECT_EQ(count_color(15, 616, 120, 623, 127), 0);
  EXPECT_GT(count_color(15, 608, 120, 615, 127), 0);
  EXPECT_GT(count_color(15, 616, 184, 623, 191), 0);
}

}  // namespace
