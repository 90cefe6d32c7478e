#pragma once
// The screen's text model drawn on a terminal: each cell's character as UTF-8 (box characters
// as themselves) in its colour through the picture's palette, on the background colour
// (palette entry 0), row by row, rewriting only the rows that changed since the last drawing:
// of the picture drawn last, only the rows whose pixels were written since are looked at.
// Colours are 24-bit where the terminal says it has them, else the nearest of the 16 ANSI
// colours, which are the adapter's own 16 in the same order.
//
// A terminal smaller than the screen's 80 x 60 cells shows a view of it: as many whole rows as
// fit above one line of notice that says which rows (and columns) are shown, the keys that move
// the view and the size that shows the whole screen. The view follows the program: when rows
// change, the lowest changed row that holds text is brought into view, so the prompt at the
// foot of a page and the key echo are seen as they are drawn.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/framebuffer.h"
#include "host/host.h"

namespace host::terminal {

enum class ColourDepth { kAnsi16, kTrueColour };

// What COLORTERM says ("truecolor" or "24bit" for 24-bit colour); null when it is unset.
ColourDepth colour_depth_from(const char* colorterm);

// The keys that move a cut view: Ctrl+Up and Ctrl+Down. Their keystrokes (character 0, scan
// code 0x8D or 0x91) have no meaning on any screen of the magazine.
inline constexpr KeyStroke kViewUpKey{0, 0x8D};
inline constexpr KeyStroke kViewDownKey{0, 0x91};

class TerminalScreen {
 public:
  TerminalScreen(ColourDepth depth, int rows, int columns);

  // The bytes that bring the terminal from what was drawn last to frame, valid until the next
  // update.
  const std::string& update(const Framebuffer& frame);
  // The terminal lost what it showed (another program wrote there, it was stopped and
  // continued): the next update clears it and draws every row.
  void forget();
  // The terminal's new size: the next update draws it whole.
  void resize(int rows, int columns);

  // Whether the terminal shows less than the whole screen.
  bool cut() const { return view_rows_ < kTextRows || columns_ < kTextColumns; }
  // A key that moves the cut view moves it (by half a view) and is taken: false for every
  // other key, and for every key while the whole screen shows.
  bool take_view_key(KeyStroke key);
  // The first screen row in view.
  int view_top() const { return top_; }

 private:
  void append_colour(std::string& out, bool background, Rgb rgb) const;
  // The bytes that draw text row row, in out.
  void make_row_bytes(std::string& out, const Framebuffer& frame, int row) const;
  std::string notice() const;
  // The text rows that may have changed since version since: a pixel row each covers, or one
  // a glyph placed off the grid may have given it, was written later.
  static std::array<bool, kTextRows> rows_written_since(const Framebuffer& frame,
                                                        std::uint64_t since);
  // Takes what text row row shows of each cell; whether any of it changed since it was taken.
  bool take_cells(const Framebuffer& frame, int row);
  void bring_into_view(int row);

  ColourDepth depth_;
  int terminal_rows_ = 0;
  int columns_ = 0;    // the screen's columns shown
  int view_rows_ = 0;  // the screen's rows shown
  int top_ = 0;
  int focus_ = 0;  // the row the program drew last
  bool clear_ = true;
  std::vector<std::string> screen_rows_;  // every row of the frame last drawn
  std::array<std::uint16_t, kTextColumns * kTextRows> made_cells_{};  // what they were made of
  const Framebuffer* made_frame_ = nullptr;  // the picture screen_rows_ were made from
  std::uint64_t made_version_ = 0;
  std::array<Rgb, 16> made_palette_{};
  std::string row_scratch_;         // a row's bytes while they are made
  std::vector<std::string> drawn_;  // what each terminal row shows
  int drawn_top_ = 0;               // the view's top when they were drawn
  std::string drawn_notice_;
  std::string out_;  // the bytes of the last update
};

}  // namespace host::terminal
