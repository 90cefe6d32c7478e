#pragma once
// The pages whose lines stand at fixed positions (Recenze, Bublinky, Inzerce, Starsí císla):
// each is drawn on a framed page as the main menu does, and what it drew is read back from the
// trace as lines with their position, colour and characters.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "host/utf8.h"
#include "screen/kernel/font.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/toolkit.h"
#include "tests/support/machine_fixture.h"

namespace fixed_pages {

struct DrawnLine {
  int x = 0;
  int y = 0;
  int color = 0;
  std::string text;      // as the trace shows it, for messages
  std::u32string chars;  // one element per character cell
};

// A block of lines 8 pixels apart, as a page's table gives it.
struct Row {
  int x;
  int y;
  int lines;
  int color;
};

inline std::u32string decode_utf8(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) out.push_back(host::next_code_point(s, i).value());
  return out;
}

// The text between the quotes of a trace line, with \" and \\ undone.
inline std::string unquote(const std::string& quoted) {
  std::string out;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    if (quoted[i] == '\\') ++i;
    out.push_back(quoted[i]);
  }
  return out;
}

inline std::string utf8_of(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// The characters from the 1-based column `from` to `to` (inclusive), cut at the line's end.
inline std::u32string columns(const DrawnLine& line, std::size_t from, std::size_t to) {
  if (from > line.chars.size()) return {};
  return line.chars.substr(from - 1, to - from + 1);
}

// Whether the line's glyphs set the pixel (px, py), at text size 1.
inline bool sets_pixel(const DrawnLine& line, int px, int py) {
  if (px < line.x || py < line.y || py >= line.y + 8) return false;
  const auto index = static_cast<std::size_t>((px - line.x) / 8);
  if (index >= line.chars.size()) return false;
  const auto code = static_cast<std::size_t>(screen::cp852_byte(line.chars[index]));
  return ((screen::kFont8x8[code][static_cast<std::size_t>(py - line.y)] >>
           (7 - (px - line.x) % 8)) &
          1) != 0;
}

inline bool blank(const std::u32string& s) {
  return s.find_first_not_of(U' ') == s.npos;
}

class FixedPageTest : public test_support::MachineTest {
 protected:
  // Frames the page with background 6 and frame colour 3, draws it and parses what followed.
  void draw(void (*page)()) {
    screen::draw_page_frame(screen::Color::kBrown, screen::Color::kCyan);
    const std::size_t framed = host_->trace_lines().size();
    page();
    const std::vector<std::string> events = trace_events();
    int color = screen::current_color();
    for (std::size_t i = framed; i < events.size(); ++i) {
      const std::string& e = events[i];
      if (e.rfind("color ", 0) == 0) {
        color = std::stoi(e.substr(6));
        colors_.push_back(color);
      } else if (e.rfind("text ", 0) == 0) {
        DrawnLine line;
        const std::size_t x_end = e.find(' ', 5);
        const std::size_t y_end = e.find(' ', x_end + 1);
        line.x = std::stoi(e.substr(5, x_end - 5));
        line.y = std::stoi(e.substr(x_end + 1, y_end - x_end - 1));
        line.color = color;
        line.text = unquote(e.substr(y_end + 1));
        line.chars = decode_utf8(line.text);
        lines_.push_back(line);
      } else {
        others_.push_back(e);
      }
    }
  }

  // The lines at the x, y and colour of the rows, in the order of the rows.
  void expect_rows(const std::vector<Row>& rows) const {
    std::vector<Row> expected;
    for (const Row& row : rows) {
      for (int k = 0; k < row.lines; ++k) expected.push_back({row.x, row.y + 8 * k, 1, row.color});
    }
    ASSERT_EQ(lines_.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const DrawnLine& got = lines_[i];
      EXPECT_EQ(got.x, expected[i].x) << "line " << i << ": " << got.text;
      EXPECT_EQ(got.y, expected[i].y) << "line " << i << ": " << got.text;
      EXPECT_EQ(got.color, expected[i].color) << "line " << i << ": " << got.text;
    }
  }

  // What every such page shares: its title first, the red prompt last and the colour left at
  // 4, nothing drawn but colours and texts, and lines of at most max_length characters of
  // the font's letters (ASCII and é á í ó ú), none of them empty.
  void expect_page_rules(const std::u32string& title, std::size_t max_length) const {
    ASSERT_GE(lines_.size(), 2u);
    EXPECT_EQ(lines_.front().chars, title);
    EXPECT_EQ(lines_.back().text, "Stisknete klávesu 0 pro návrat do hlavního menu...");
    EXPECT_EQ(screen::current_color(), 4);
    EXPECT_EQ(others_, std::vector<std::string>{});
    for (const DrawnLine& line : lines_) {
      EXPECT_FALSE(line.chars.empty()) << "an empty line at y = " << line.y;
      EXPECT_LE(line.chars.size(), max_length) << line.y << ": " << line.text;
      EXPECT_NE(line.chars.back(), U' ') << "trailing space at y = " << line.y;
      for (char32_t c : line.chars) {
        const bool letter = (c >= 0x20 && c < 0x7F) ||
                            std::u32string_view(U"éáíóú").find(c) != std::u32string_view::npos;
        EXPECT_TRUE(letter) << "a character the font lacks at y = " << line.y << ": " << line.text;
      }
    }
  }

  // Every pixel of the rectangle shows the background.
  void expect_empty(int x0, int y0, int x1, int y1) const {
    int drawn = 0;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) drawn += pixel_at(x, y) != 0;
    }
    EXPECT_EQ(drawn, 0) << "pixels drawn in (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1
                        << ")";
  }

  // How many pixels of the rectangle show the colour.
  int count_color(int color, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) n += pixel_at(x, y) == color;
    }
    return n;
  }

  const DrawnLine& line_at(int y) const {
    for (const DrawnLine& line : lines_) {
      if (line.y == y && line.x == 8) return line;
    }
    ADD_FAILURE() << "no line at y = " << y;
    static const DrawnLine none;
    return none;
  }

  const DrawnLine& line_at_x(int x) const {
    for (const DrawnLine& line : lines_) {
      if (line.x == x) return line;
    }
    ADD_FAILURE() << "no line at x = " << x;
    static const DrawnLine none;
    return none;
  }

  std::vector<DrawnLine> lines_;
  std::vector<int> colors_;          // every SetColor of the page, in order
  std::vector<std::string> others_;  // any other event the page caused
};

}  // namespace fixed_pages
