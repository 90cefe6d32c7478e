#include "host/terminal/terminal_screen.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>

#include "host/text_lines.h"

namespace host::terminal {

namespace {

// The 16 ANSI colours in the adapter's order, as their SGR foreground numbers (background is
// 10 more).
constexpr std::array<int, 16> kAnsiForeground = {30, 34, 32, 36, 31, 35, 33, 37,
                                                 90, 94, 92, 96, 91, 95, 93, 97};
std::size_t nearest_adapter_colour(Rgb rgb) {
  std::size_t best = 0;
  int best_distance = INT_MAX;
  for (std::size_t i = 0; i < kAdapterPalette.size(); ++i) {
    const Rgb c = kAdapterPalette[i];
    const int dr = c.r - rgb.r, dg = c.g - rgb.g, db = c.b - rgb.b;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) best = i, best_distance = distance;
  }
  return best;
}

// A number of the escape sequences, in decimal, without a string of its own.
void append_number(std::string& out, int n) {
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0) out += digits[--count];
}

}  // namespace

ColourDepth colour_depth_from(const char* colorterm) {
  if (colorterm == nullptr) return ColourDepth::kAnsi16;
  const std::string_view says = colorterm;
  return says == "truecolor" || says == "24bit" ? ColourDepth::kTrueColour : ColourDepth::kAnsi16;
}

TerminalScreen::TerminalScreen(ColourDepth depth, int rows, int columns) : depth_(depth) {
  resize(rows, columns);
}

void TerminalScreen::resize(int rows, int columns) {
  terminal_rows_ = std::max(rows, 1);
  const int shown_columns = std::clamp(columns, 1, kTextColumns);
  // Rows made for another width are made anew.
  if (shown_columns != columns_) made_frame_ = nullptr;
  columns_ = shown_columns;
  // A terminal that is cut keeps its last line for the notice.
  const bool whole = terminal_rows_ >= kTextRows && columns >= kTextColumns;
  view_rows_ = whole ? kTextRows : std::clamp(terminal_rows_ - 1, 1, kTextRows);
  top_ = std::clamp(top_, 0, kTextRows - view_rows_);
  bring_into_view(focus_);
  forget();
}

void TerminalScreen::forget() {
  drawn_.clear();
  drawn_notice_.clear();
  clear_ = true;
}

bool TerminalScreen::take_view_key(KeyStroke key) {
  if (!cut() || (key != kViewUpKey && key != kViewDownKey)) return false;
  const int step = std::max(view_rows_ / 2, 1);
  top_ = std::clamp(top_ + (key == kViewUpKey ? -step : step), 0, kTextRows - view_rows_);
  return true;
}

void TerminalScreen::append_colour(std::string& out, bool background, Rgb rgb) const {
  if (depth_ == ColourDepth::kTrueColour) {
    out += background ? "\x1b[48;2;" : "\x1b[38;2;";
    append_number(out, rgb.r);
    out += ';';
    append_number(out, rgb.g);
    out += ';';
    append_number(out, rgb.b);
    out += 'm';
    return;
  }
  out += "\x1b[";
  append_number(out, kAnsiForeground[nearest_adapter_colour(rgb)] + (background ? 10 : 0));
  out += 'm';
}

void TerminalScreen::make_row_bytes(std::string& out, const Framebuffer& frame, int row) const {
  out.clear();
  append_colour(out, true, frame.palette[0]);
  int shown_colour = -1;
  for (int column = 0; column < columns_; ++column) {
    const TextCell cell = frame.text[static_cast<std::size_t>(row * kTextColumns + column)];
    const int c = cell.color & 0x0F;
    if (cell.code != ' ' && c != shown_colour) {
      append_colour(out, false, frame.palette[static_cast<std::size_t>(c)]);
      shown_colour = c;
    }
    append_utf8(out, text_character(cell.code));
  }
}

std::array<bool, kTextRows> TerminalScreen::rows_written_since(const Framebuffer& frame,
                                                               std::uint64_t since) {
  // Text row r covers the pixel rows [8r, 8r + 8) and takes a glyph placed up to 8 pixels
  // above or below it, so pixel row y may change the text rows y / 8 - 1 to y / 8 + 1.
  std::array<bool, kTextRows> written{};
  for (int y = 0; y < kScreenHeight; ++y) {
    if (frame.row_versions[static_cast<std::size_t>(y)] <= since) continue;
    const int row = y / 8;
    for (int r = std::max(row - 1, 0); r <= std::min(row + 1, kTextRows - 1); ++r) {
      written[static_cast<std::size_t>(r)] = true;
    }
  }
  return written;
}

bool TerminalScreen::take_cells(const Framebuffer& frame, int row) {
  const auto at = static_cast<std::size_t>(row * kTextColumns);
  bool changed = false;
  for (std::size_t i = at; i < at + kTextColumns; ++i) {
    const TextCell cell = frame.text[i];
    // What a row's bytes show of a cell: its character, and its colour unless it is blank.
    const auto shown =
        static_cast<std::uint16_t>(cell.code | (cell.code != ' ' ? (cell.color & 0x0F) << 8 : 0));
    changed |= shown != made_cells_[i];
    made_cells_[i] = shown;
  }
  return changed;
}

void TerminalScreen::bring_into_view(int row) {
  if (row >= top_ && row < top_ + view_rows_) return;
  top_ = std::clamp(row - view_rows_ + 1, 0, kTextRows - view_rows_);
}

std::string TerminalScreen::notice() const {
  const std::string first = std::to_string(top_ + 1);
  const std::string last = std::to_string(top_ + view_rows_);
  const std::string columns = std::to_string(columns_);
  const bool rows_cut = view_rows_ < kTextRows;
  const bool columns_cut = columns_ < kTextColumns;
  std::string line = columns_cut ? "Only " + columns + " of 80 columns; " : "";
  if (rows_cut) line += "rows " + first + "-" + last + " of 60 (Ctrl+Up/Down scroll); ";
  line += "80 x 60 shows the whole screen.";
  if (static_cast<int>(line.size()) > columns_) {
    line = columns_cut ? columns + "/80 columns, " : "";
    if (rows_cut) line += "rows " + first + "-" + last + "/60, Ctrl+Up/Down; ";
    line += "all at 80 x 60";
  }
  line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
  line.resize(std::min(line.size(), static_cast<std::size_t>(columns_)));
  return line;
}

const std::string& TerminalScreen::update(const Framebuffer& frame) {
  // Of the picture made last, only the rows whose pixels were written since are made anew;
  // every row of another picture, or after a change of palette.
  const bool same_picture =
      &frame == made_frame_ && frame.version >= made_version_ && frame.palette == made_palette_;
  const std::uint64_t since = made_version_;
  made_frame_ = &frame;
  made_version_ = frame.version;
  made_palette_ = frame.palette;
  const bool first = screen_rows_.empty();
  if (first) screen_rows_.resize(static_cast<std::size_t>(kTextRows));
  std::array<bool, kTextRows> look{};
  if (same_picture && !first) {
    look = rows_written_since(frame, since);
  } else {
    look.fill(true);
  }
  // The rows whose bytes changed, and the lowest of them, preferring rows with text.
  std::array<bool, kTextRows> changed{};
  int lowest = -1;
  bool lowest_has_text = false;
  for (int row = 0; row < kTextRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    if (!look[r]) continue;
    // A row whose cells read as they did keeps its bytes.
    if (!take_cells(frame, row) && same_picture && !first) continue;
    make_row_bytes(row_scratch_, frame, row);
    if (!first && row_scratch_ == screen_rows_[r]) continue;
    bool text = false;
    for (int column = 0; column < kTextColumns && !text; ++column) {
      text = frame.text[r * kTextColumns + static_cast<std::size_t>(column)].code != ' ';
    }
    screen_rows_[r].swap(row_scratch_);
    changed[r] = true;
    if (text || !lowest_has_text) lowest = row, lowest_has_text = text;
  }
  if (lowest >= 0) {
    focus_ = lowest;
    bring_into_view(focus_);
  }

  // The terminal shows the rows drawn last unless it was cleared or the view moved: then
  // every row in view is looked at, else only the rows that changed.
  const bool every_row = clear_ || top_ != drawn_top_;
  std::string& out = out_;
  out.clear();
  if (clear_) out = "\x1b[0m\x1b[2J";
  clear_ = false;
  drawn_top_ = top_;
  drawn_.resize(static_cast<std::size_t>(view_rows_));
  for (int row = 0; row < view_rows_; ++row) {
    const auto r = static_cast<std::size_t>(top_ + row);
    if (!every_row && !changed[r]) continue;
    const std::string& bytes = screen_rows_[r];
    std::string& drawn = drawn_[static_cast<std::size_t>(row)];
    if (bytes == drawn) continue;
    out += "\x1b[";
    append_number(out, row + 1);
    out += ";1H";
    out += bytes;
    drawn = bytes;
  }
  // The notice says where the view lies, which moves only with the view.
  if (every_row && cut() && view_rows_ < terminal_rows_) {
    const std::string line = notice();
    if (line != drawn_notice_) {
      out += "\x1b[0m\x1b[";
      append_number(out, view_rows_ + 1);
      out += ";1H" + line + "\x1b[K";
      drawn_notice_ = line;
    }
  }
  if (!out.empty()) out += "\x1b[0m";
  return out;
}

}  // namespace host::terminal
