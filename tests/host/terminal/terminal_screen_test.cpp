// The screen on terminals of any size: whole at 80 x 60; smaller, the view of the rows the
// program drew last above one line that tells how to see the rest, moved by the view keys.
// Of the picture drawn last only the rows marked as written are made anew.

#include "host/terminal/terminal_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/utf8.h"

namespace {

using host::terminal::ColourDepth;
using host::terminal::kViewDownKey;
using host::terminal::kViewUpKey;
using host::terminal::TerminalScreen;

// What a terminal of rows x columns shows after the bytes: the cursor moves, clears and text
// that the screen writes, one string per row with trailing blanks left out.
class Terminal {
 public:
  Terminal(int rows, int columns)
      : columns_(columns), cells_(static_cast<std::size_t>(rows), blank()) {}

  void take(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
      if (bytes[at] == '\x1b') {
        at = sequence(bytes, at);
        continue;
      }
      const std::optional<char32_t> cp = host::next_code_point(bytes, at);
      ASSERT_TRUE(cp.has_value());
      ASSERT_LT(row_, static_cast<int>(cells_.size()));
      ASSERT_LT(column_, columns_) << "written past the terminal's last column";
      cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_++)] = *cp;
    }
  }
  std::string row(int r) const {
    std::string out;
    for (char32_t c : cells_[static_cast<std::size_t>(r)]) host::append_utf8(out, c);
    return out.substr(0, out.find_last_not_of(' ') + 1);
  }

 private:
  std::u32string blank() const { return std::u32string(static_cast<std::size_t>(columns_), U' '); }
  std::size_t sequence(std::string_view bytes, std::size_t at) {
    std::size_t end = at + 2;
    while (end < bytes.size() && !(bytes[end] >= '@' && bytes[end] <= '~')) ++end;
    const std::string_view parameters = bytes.substr(at + 2, end - at - 2);
    switch (bytes[end]) {
      case 'H':
        row_ = std::stoi(std::string(parameters.substr(0, parameters.find(';')))) - 1;
        column_ = std::stoi(std::string(parameters.substr(parameters.find(';') + 1))) - 1;
        break;
      case 'J':
        for (auto& r : cells_) r = blank();
        break;
      case 'K':
        for (int c = column_; c < columns_; ++c) {
          cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(c)] = U' ';
        }
        break;
      default:  // colours
        break;
    }
    return end + 1;
  }

  int columns_;
  std::vector<std::u32string> cells_;
  int row_ = 0;
  int column_ = 0;
};

void put(host::Framebuffer& frame, int row, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    frame.text[static_cast<std::size_t>(row * host::kTextColumns) + i] = {
        static_cast<std::uint8_t>(text[i]), 15, 0};
  }
  host::mark_rows_written(frame, row * 8, row * 8 + 8);
}

// A page as the magazine draws one: a title at the top, a prompt near the foot, a frame's edge
// on the last row.
std::string page_row(int row) {
  switch (row) {
    case 0:
      return "Title";
    case 20:
      return "Middle";
    case 56:
      return "Press 0";
    case 59:
      return std::string(80, '-');
    default:
      return "";
  }
}
host::Framebuffer page() {
  host::Framebuffer frame;
  frame.palette = host::kAdapterPalette;
  for (int row = 0; row < host::kTextRows; ++row) put(frame, row, page_row(row));
  return frame;
}

TEST(TerminalScreen, AWholeTerminalShowsEveryRowAndNoNotice) {
  TerminalScreen screen(ColourDepth::kAnsi16, 60, 80);
  Terminal terminal(60, 80);
  terminal.take(screen.update(page()));
  EXPECT_FALSE(screen.cut());
  EXPECT_EQ(terminal.row(0), "Title");
  EXPECT_EQ(terminal.row(56), "Press 0");
  EXPECT_EQ(terminal.row(59), std::string(80, '-'));
  EXPECT_FALSE(screen.take_view_key(kViewUpKey)) << "the key is the program's";
}

TEST(TerminalScreen, ASmallTerminalFollowsTheRowsDrawnLast) {
  TerminalScreen screen(ColourDepth::kAnsi16, 24, 80);
  Terminal terminal(24, 80);
  host::Framebuffer frame = page();
  terminal.take(screen.update(frame));
  // The lowest rows drawn, with the prompt, above the notice.
  EXPECT_EQ(screen.view_top(), 37);
  EXPECT_EQ(terminal.row(56 - 37), "Press 0");
  EXPECT_EQ(terminal.row(22), std::string(80, '-'));
  EXPECT_EQ(terminal.row(23),
            "Rows 38-60 of 60 (Ctrl+Up/Down scroll); 80 x 60 shows the whole screen.");
  // A row drawn above the view brings it into view.
  put(frame, 3, "Echo");
  terminal.take(screen.update(frame));
  EXPECT_EQ(terminal.row(0), "Title");
  EXPECT_EQ(terminal.row(3), "Echo");
  EXPECT_EQ(terminal.row(23).substr(0, 17), "Rows 1-23 of 60 (");
  // A change that is in view moves nothing.
  put(frame, 20, "Middle again");
  terminal.take(screen.update(frame));
  EXPECT_EQ(screen.view_top(), 0);
  EXPECT_EQ(terminal.row(20), "Middle again");
  // A row changed out of view, above the one that the view follows, shows when the view
  // comes to it.
  EXPECT_TRUE(screen.take_view_key(kViewDownKey));
  terminal.take(screen.update(frame));
  EXPECT_EQ(screen.view_top(), 11);
  put(frame, 3, "Hidden");
  put(frame, 21, "Seen");
  terminal.take(screen.update(frame));
  EXPECT_EQ(screen.view_top(), 11);
  EXPECT_EQ(terminal.row(21 - 11), "Seen");
  EXPECT_TRUE(screen.take_view_key(kViewUpKey));
  terminal.take(screen.update(frame));
  EXPECT_EQ(terminal.row(3), "Hidden");
  EXPECT_EQ(terminal.row(21), "Seen");
}

TEST(TerminalScreen, TheViewKeysMoveACutViewByHalfOfIt) {
  struct Case {
    std::vector<host::KeyStroke> keys;
    int top;
  };
  const std::vector<Case> cases = {
      {{kViewUpKey}, 37 - 11},
      {{kViewUpKey, kViewUpKey, kViewUpKey, kViewUpKey}, 0},
      {{kViewDownKey}, 37},  // already at the foot
      {{kViewUpKey, kViewUpKey, kViewDownKey}, 37 - 11},
  };
  for (const Case& c : cases) {
    TerminalScreen screen(ColourDepth::kAnsi16, 24, 80);
    Terminal terminal(24, 80);
    const host::Framebuffer frame = page();
    terminal.take(screen.update(frame));
    for (const host::KeyStroke key : c.keys) EXPECT_TRUE(screen.take_view_key(key));
    EXPECT_FALSE(screen.take_view_key({0, 0x48})) << "cursor up is the program's";
    terminal.take(screen.update(frame));
    EXPECT_EQ(screen.view_top(), c.top);
    for (int row = 0; row < 23; ++row) EXPECT_EQ(terminal.row(row), page_row(c.top + row));
  }
}

TEST(TerminalScreen, ANarrowTerminalSaysSoAndKeepsItsWidth) {
  struct Case {
    int rows, columns;
    std::string notice;
  };
  const std::vector<Case> cases = {
      {61, 60, "Only 60 of 80 columns; 80 x 60 shows the whole screen."},
      {24, 60, "60/80 columns, rows 38-60/60, Ctrl+Up/Down; all at 80 x 60"},
      {30, 20, "20/80 columns, rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
    TerminalScreen screen(ColourDepth::kTrueColour, c.rows, c.columns);
    Terminal terminal(c.rows, c.columns);
    terminal.take(screen.update(page()));
    EXPECT_TRUE(screen.cut());
    const int view = c.rows == 61 ? 60 : c.rows - 1;
    EXPECT_EQ(terminal.row(view - 1), std::string(static_cast<std::size_t>(c.columns), '-'));
    EXPECT_EQ(terminal.row(view), c.notice);
  }
}

// A terminal that grows is drawn whole, without the notice; one that shrinks shows the rows
// drawn last, as wide as it is.
TEST(TerminalScreen, ANewSizeRedrawsTheWholeTerminal) {
  TerminalScreen screen(ColourDepth::kAnsi16, 24, 80);
  const host::Framebuffer frame = page();
  Terminal small(24, 80);
  small.take(screen.update(frame));
  screen.resize(60, 80);
  Terminal grown(60, 80);
  grown.take(screen.update(frame));
  EXPECT_EQ(grown.row(0), "Title");
  EXPECT_EQ(grown.row(56), "Press 0");
  EXPECT_EQ(grown.row(59), std::string(80, '-'));
  screen.resize(24, 80);
  Terminal shrunk(24, 80);
  shrunk.take(screen.update(frame));
  EXPECT_EQ(shrunk.row(56 - 37), "Press 0");
  EXPECT_EQ(shrunk.row(23).substr(0, 18), "Rows 38-60 of 60 (");
  // A narrower one gets every row cut to its width.
  screen.resize(24, 40);
  Terminal narrow(24, 40);
  narrow.take(screen.update(frame));
  EXPECT_EQ(narrow.row(22), std::string(40, '-'));
}

// How many rows an update moves the cursor to.
int rows_sent(const std::string& out) {
  int rows = 0;
  for (std::size_t at = out.find(";1H"); at != std::string::npos; at = out.find(";1H", at + 1)) {
    ++rows;
  }
  return rows;
}

TEST(TerminalScreen, MakesAnewOnlyTheRowsWrittenSinceOfThePictureDrawnLast) {
  auto frame = std::make_unique<host::Framebuffer>(page());
  TerminalScreen screen(ColourDepth::kAnsi16, 60, 80);
  EXPECT_EQ(rows_sent(screen.update(*frame)), 60);
  EXPECT_EQ(screen.update(*frame), "");

  put(*frame, 10, "a");
  const std::string echo = screen.update(*frame);
  EXPECT_EQ(rows_sent(echo), 1);
  EXPECT_NE(echo.find("\x1b[11;1H"), std::string::npos) << echo;
  // Rows written with what they held send nothing; a change without a mark is not looked for.
  put(*frame, 10, "a");
  frame->text[static_cast<std::size_t>(20 * host::kTextColumns)] = {'b', 7, 0};
  EXPECT_EQ(screen.update(*frame), "");

  // Another picture, and a change of palette: every row is made anew.
  auto other = std::make_unique<host::Framebuffer>(*frame);
  EXPECT_EQ(rows_sent(screen.update(*other)), 1);
  other->palette[0] = {0, 0, 0xAA};
  EXPECT_EQ(rows_sent(screen.update(*other)), 60);
}

}  // namespace
