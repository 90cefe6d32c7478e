// The picture's pixels start at zero, a fill gives every pixel the value whatever each page
// held, and a copy is a picture of its own.

#include "host/pixel_plane.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using host::PixelPlane;

bool all_are(const PixelPlane& plane, std::uint8_t value) {
  return std::all_of(plane.begin(), plane.end(), [value](std::uint8_t p) { return p == value; });
}

TEST(PixelPlane, StartsAtZeroAndFillsEveryPageThatDiffers) {
  PixelPlane plane;
  EXPECT_TRUE(all_are(plane, 0));
  // A pixel off deep inside a page, and the very last one.
  plane[4096 + 1000] = 7;
  plane[PixelPlane::kSize - 1] = 1;
  plane.fill(0);
  EXPECT_TRUE(all_are(plane, 0));
  plane.fill(9);
  plane[123] = 9;
  plane[200000] = 3;
  plane.fill(9);
  EXPECT_TRUE(all_are(plane, 9));
}

TEST(PixelPlane, ACopyIsItsOwnAndComparesByPixels) {
  PixelPlane plane;
  plane[640 * 200 + 5] = 14;
  PixelPlane copy = plane;
  EXPECT_EQ(copy, plane);
  copy[640 * 200 + 5] = 4;
  EXPECT_EQ(plane[640 * 200 + 5], 14);
  EXPECT_NE(copy, plane);
  plane = copy;
  EXPECT_EQ(plane, copy);
  EXPECT_EQ(plane[640 * 200 + 5], 4);
}

}  // namespace
