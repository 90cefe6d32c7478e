#include "host/terminal/terminal_screen.h"

#include <algorithm>
#include <array>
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

}  // namespace

ColourDepth colour_depth_from(const char* colorterm) {
  if (colorterm == nullptr) return ColourDepth::kAnsi16;
  const std::string_view says = colorterm;
  return says == "truecolor" || says == "24bit" ? ColourDepth::kTrueColour : ColourDepth::kAnsi16;
}

TerminalScreen::TerminalScreen(ColourDepth depth, int rows, int columns)
    : depth_(depth), rows_(std::min(rows, kTextRows)), columns_(std::min(columns, kTextColumns)) {}

std::string TerminalScreen::colour(bool background, Rgb rgb) const {
  if (depth_ == ColourDepth::kTrueColour) {
    return std::string(background ? "\x1b[48;2;" : "\x1b[38;2;") + std::to_string(rgb.r) + ';' +
           std::to_string(rgb.g) + ';' + std::to_string(rgb.b) + 'm';
  }
  const int sgr = kAnsiForeground[nearest_adapter_colour(rgb)] + (background ? 10 : 0);
  return "\x1b[" + std::to_string(sgr) + 'm';
}

std::string TerminalScreen::row_bytes(const Framebuffer& frame, int row) const {
  std::string out = colour(true, frame.palette[0]);
  int shown_colour = -1;
  for (int column = 0; column < columns_; ++column) {
    const TextCell cell = frame.text[static_cast<std::size_t>(row * kTextColumns + column)];
    const int c = cell.color & 0x0F;
    if (cell.code != ' ' && c != shown_colour) {
      out += colour(false, frame.palette[static_cast<std::size_t>(c)]);
      shown_colour = c;
    }
    append_utf8(out, text_character(cell.code));
  }
  return out;
}

bool TerminalScreen::written_since(const Framebuffer& frame, int row, std::uint64_t since) {
  const int top = std::max(row * 8 - 8, 0);
  const int bottom = std::min(row * 8 + 16, kScreenHeight);
  for (int y = top; y < bottom; ++y) {
    if (frame.row_versions[static_cast<std::size_t>(y)] > since) return true;
  }
  return false;
}

std::string TerminalScreen::update(const Framebuffer& frame) {
  // Only the marked rows of the picture drawn last; every row of another picture, after a
  // change of palette or once the terminal lost what it showed.
  const bool same_picture = &frame == drawn_frame_ && frame.version >= drawn_version_ &&
                            frame.palette == drawn_palette_ &&
                            drawn_.size() == static_cast<std::size_t>(rows_);
  const std::uint64_t since = drawn_version_;
  drawn_frame_ = &frame;
  drawn_version_ = frame.version;
  drawn_palette_ = frame.palette;
  drawn_.resize(static_cast<std::size_t>(rows_));
  std::string out;
  for (int row = 0; row < rows_; ++row) {
    if (same_picture && !written_since(frame, row, since)) continue;
    std::string bytes = row_bytes(frame, row);
    std::string& drawn = drawn_[static_cast<std::size_t>(row)];
    if (bytes == drawn) continue;
    out += "\x1b[" + std::to_string(row + 1) + ";1H" + bytes;
    drawn = std::move(bytes);
  }
  if (!out.empty()) out += "\x1b[0m";
  return out;
}

}  // namespace host::terminal
