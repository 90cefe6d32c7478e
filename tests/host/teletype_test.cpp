// The BIOS's teletype over a picture: where each byte goes, in the pixels and in the text.

#include "host/teletype.h"

#include <gtest/gtest.h>

#include <string>

#include "host/text_lines.h"
#include "tests/support/teletype_check.h"

namespace {

using test_support::wrong_teletype_pixels;

// A graphics picture in colour 3.
host::Framebuffer picture() {
  host::Framebuffer frame;
  // A fill other than 0 tells cells painted black from picture left alone.
  frame.pixels.fill(3);
  frame.graphics_mode = true;
  return frame;
}

TEST(Teletype, EachByteGoesWhereTheBiosPutsIt) {
  // Backspace moves without erasing: ab, back, c makes ac; three more go from column 2 to 0 and
  // stay there, so d replaces a. The tab after b goes from column 9 to 16, the next on to 24.
  const struct {
    const char* what;
    std::string written;
    std::string text;  // the text model's lines: each teletype line is two text rows
  } cases[] = {
      {"CR LF and LF alone end a line", "Unpacking\r\nATTACK.TXT\nok",
       "Unpacking\n\nATTACK.TXT\n\nok"},
      {"CR goes back over the line", "12345\rab", "ab345"},
      {"backspace moves back, not past the start", "ab\bc\b\b\bd", "dc"},
      {"a tab goes on to the next multiple of eight", "a\tb\t\tc", "a       b               c"},
      {"BEL shows nothing", "a\ab", "ab"},
      {"the 81st column begins the next line", std::string(81, 'x'),
       std::string(80, 'x') + "\n\nx"},
  };
  for (const auto& c : cases) {
    host::Framebuffer frame = picture();
    host::Teletype tty;
    host::write_teletype(frame, tty, c.written);
    EXPECT_EQ(host::text_lines(frame), c.text + "\n") << c.what;
  }
}

TEST(Teletype, CellsAreOverpaintedWholeAndTheRestOfThePictureStays) {
  host::Framebuffer frame = picture();
  frame.version = 4;
  host::Teletype tty;
  host::write_teletype(frame, tty, "Runtime error 002\r\n");
  EXPECT_EQ(wrong_teletype_pixels(frame.pixels, "Runtime error 002", 0), 0u);
  // The text is 17 characters of 8 pixels, so x = 136 is the first pixel past it.
  EXPECT_EQ(frame.pixels[17 * 8], 3) << "right of the text";
  // The closing CR LF moves to the next line without painting it, so row 16 keeps its colour.
  EXPECT_EQ(frame.pixels[16 * host::kScreenWidth], 3) << "below it";
  EXPECT_GT(frame.version, 4u);
  EXPECT_EQ(tty.line, 1);
  EXPECT_EQ(tty.column, 0);
}

TEST(Teletype, BelowTheLastLineTheAreaScrollsUp) {
  for (const int top : {0, 40}) {
    SCOPED_TRACE(top);
    host::Framebuffer frame = picture();
    // Three lines of 16 pixels make an area 48 high, so the fourth line pushes the first out at
    // the top.
    host::Teletype tty{.top = top, .lines = 3};
    host::write_teletype(frame, tty, "one\ntwo\nthree\nfour");
    EXPECT_EQ(wrong_teletype_pixels(frame.pixels, "two", top), 0u);
    EXPECT_EQ(wrong_teletype_pixels(frame.pixels, "three", top + 16), 0u);
    EXPECT_EQ(wrong_teletype_pixels(frame.pixels, "four", top + 32), 0u);
    // Row 40 of the area is in its third line, rows 32 to 47, and x = 600 is far right of the
    // text: the line is cleared to its full width.
    EXPECT_EQ(frame.pixels[static_cast<std::size_t>((top + 40) * host::kScreenWidth + 600)], 0)
        << "the new line is black";
    EXPECT_EQ(frame.pixels[static_cast<std::size_t>((top + 48) * host::kScreenWidth)], 3)
        << "below the area the picture stays";
    // An area at pixel 40 begins five text rows down, hence five empty lines before it.
    EXPECT_EQ(host::text_lines(frame),
              std::string(static_cast<std::size_t>(top / 8), '\n') + "two\n\nthree\n\nfour\n");
  }
}

}  // namespace
