// What a display keeps after the program's end: the text screen with the report where graphics
// mode was never entered, the last picture with the BIOS's writing over it where it was.

#include "host/parts/end_screen.h"

#include <gtest/gtest.h>

#include <string_view>

#include "host/text_lines.h"
#include "tests/support/teletype_check.h"

namespace {

using test_support::wrong_teletype_pixels;

constexpr std::string_view kReport = "Runtime error 002 at 0000:0091.";

TEST(PictureAfterEnd, BeforeGraphicsModeTheReportStaysOnTheTextScreen) {
  host::Console console(false);
  console.write("Runtime error 002 at 0000:0091.\r\n", /*graphics_mode=*/false);
  const host::Framebuffer never_drawn;
  const host::Framebuffer shown = host::picture_after_end(never_drawn, console);
  // The 80 x 25 screen of 400 lines lies in the middle of the 480: its first row 40 lines down.
  EXPECT_EQ(wrong_teletype_pixels(shown.pixels, kReport, host::kTextScreenTop), 0u);
  EXPECT_EQ(host::kTextScreenTop, 40);
  EXPECT_EQ(shown.palette[7], (host::Rgb{0xAA, 0xAA, 0xAA}));
  EXPECT_NE(shown.version, 0u);
  EXPECT_EQ(host::text_lines(shown), "\n\n\n\n\nRuntime error 002 at 0000:0091.\n");
}

TEST(PictureAfterEnd, InGraphicsModeTheReportIsWrittenOverThePictureAtTheTopLeft) {
  host::Framebuffer last;
  last.pixels.fill(3);
  last.palette[7] = {1, 2, 3};
  last.version = 5;
  last.graphics_mode = true;
  host::Console console(false);
  console.write("Runtime error 005 at 0000:0157.\r\n", /*graphics_mode=*/true);
  const host::Framebuffer shown = host::picture_after_end(last, console);
  EXPECT_EQ(wrong_teletype_pixels(shown.pixels, "Runtime error 005 at 0000:0157.", 0), 0u);
  // The rest of the picture and its palette stay.
  EXPECT_EQ(shown.pixels[16 * host::kScreenWidth], 3);
  EXPECT_EQ(shown.pixels[31 * 8 + 1], 3);
  EXPECT_EQ(shown.palette, last.palette);
}

TEST(PictureAfterEnd, WithNothingWrittenThePictureStaysAsItWas) {
  host::Framebuffer last;
  last.pixels.fill(9);
  last.version = 2;
  last.graphics_mode = true;
  const host::Framebuffer shown = host::picture_after_end(last, host::Console(false));
  EXPECT_EQ(shown.pixels, last.pixels);
}

}  // namespace
