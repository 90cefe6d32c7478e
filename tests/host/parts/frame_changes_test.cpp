// What a present sends: the whole picture first, after a palette change and when asked; then
// only the bands of rows that changed, each with the columns that changed, near bands joined,
// and nothing for a drawing that put back the same pixels. Only rows marked as written are
// looked at, unless the picture is another one than the one shown.

#include "host/parts/frame_changes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using host::FrameBand;
using host::Framebuffer;
using host::FrameChanges;
using host::kScreenWidth;
using host::kWholeFrame;

std::vector<FrameBand> take(FrameChanges& changes, const Framebuffer& frame, bool whole = false) {
  const auto bands = changes.take(frame, whole);
  return {bands.begin(), bands.end()};
}

// A pixel written as the kernel writes one: its row marked.
void put(Framebuffer& frame, int x, int y, std::uint8_t value) {
  frame.pixels[static_cast<std::size_t>(y * kScreenWidth + x)] = value;
  host::mark_rows_written(frame, y, y + 1);
}

TEST(FrameChanges, SendsOnlyTheChangedBandsAndTheWholePictureWhenItMayLookDifferent) {
  auto frame = std::make_unique<Framebuffer>();
  FrameChanges changes;
  EXPECT_EQ(take(changes, *frame), std::vector<FrameBand>{kWholeFrame});
  EXPECT_TRUE(take(changes, *frame).empty());

  // Two pixels 3 rows apart make one band; a third 40 rows lower its own. Columns round out
  // to steps of 8 pixels.
  put(*frame, 17, 100, 4);
  put(*frame, 630, 103, 4);
  put(*frame, 0, 143, 9);
  EXPECT_EQ(take(changes, *frame), (std::vector<FrameBand>{{100, 104, 16, 632}, {143, 144, 0, 8}}));
  EXPECT_TRUE(take(changes, *frame).empty());

  // Put back as it was shown: a drawing of the same pixels sends nothing.
  put(*frame, 17, 100, 0);
  put(*frame, 17, 100, 4);
  EXPECT_TRUE(take(changes, *frame).empty());

  frame->palette[0] = {0, 0, 0xAA};
  EXPECT_EQ(take(changes, *frame), std::vector<FrameBand>{kWholeFrame});
  EXPECT_EQ(take(changes, *frame, true), std::vector<FrameBand>{kWholeFrame});
  EXPECT_TRUE(take(changes, *frame).empty());
}

TEST(FrameChanges, LooksOnlyAtTheMarkedRowsOfThePictureShown) {
  auto frame = std::make_unique<Framebuffer>();
  FrameChanges changes;
  take(changes, *frame);
  // Unmarked rows are not compared: a mark on row 10 sends row 10 and not the pixel on row 20.
  frame->pixels[static_cast<std::size_t>(20 * kScreenWidth)] = 5;
  put(*frame, 8, 10, 3);
  EXPECT_EQ(take(changes, *frame), (std::vector<FrameBand>{{10, 11, 8, 16}}));

  // Another picture (the one left after the end) is compared row by row, marks or none; the
  // picture shown before it, shown again, too.
  auto other = std::make_unique<Framebuffer>(*frame);
  other->pixels[static_cast<std::size_t>(300 * kScreenWidth + 100)] = 7;
  EXPECT_EQ(take(changes, *other), (std::vector<FrameBand>{{20, 21, 0, 8}, {300, 301, 96, 104}}));
  EXPECT_EQ(take(changes, *frame), (std::vector<FrameBand>{{300, 301, 96, 104}}));
}

}  // namespace
