#include "screen/kernel/text_model.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "screen/kernel/font.h"

namespace screen {

namespace {

using host::kScreenHeight;
using host::kScreenWidth;
using host::kTextColumns;
using host::kTextRows;
using host::TextCell;

constexpr TextCell kEmpty{};

TextCell& cell_at(TextCells& cells, int col, int row) {
  return cells[static_cast<std::size_t>(row * kTextColumns + col)];
}

}  // namespace

void clear_text(TextCells& cells) {
  // Copied whole rather than filled cell by cell: graphics mode is entered on every screen.
  static constexpr TextCells kBlankScreen = [] {
    TextCells blank{};
    blank.fill(kEmpty);
    return blank;
  }();
  cells = kBlankScreen;
}

void record_large_text(TextCells& cells, int x, int y, int n, std::uint8_t color, bool background,
                       std::span<const std::uint8_t> bytes) {
  const int col0 = text_cell_of(x);
  const int row = text_cell_of(y);
  const std::uint8_t offgrid = offgrid_of(x, y);
  const auto count = static_cast<int>(bytes.size());
  // The glyphs drawn: those whose cells reach the surface.
  const int cell_size = 8 * n;
  if (y >= kScreenHeight || y + cell_size <= 0) return;
  const int top = std::max(row, 0);
  const int bottom = std::min(row + n, kTextRows);
  int px = x;
  for (int k = 0; k < count && px < kScreenWidth; ++k, px += cell_size) {
    const std::uint8_t code = bytes[static_cast<std::size_t>(k)];
    if (px + cell_size <= 0 || !has_ink(kFont8x8[code])) continue;
    // The n x n cells the glyph covers read blank; its character reads in the k-th cell of
    // the text's row.
    const int left = std::max(col0 + n * k, 0);
    const int right = std::min(col0 + n * (k + 1), kTextColumns);
    for (int r = top; r < bottom; ++r) {
      TextCell* line = &cell_at(cells, 0, r);
      for (int c = left; c < right; ++c) line[c] = kEmpty;
    }
    const int col = col0 + k;
    const bool on_grid = col >= 0 && col < kTextColumns && row >= 0 && row < kTextRows;
    if (on_grid && !(background && code == kFullBlock)) {
      TextCell& cell = cell_at(cells, col, row);
      cell.code = code;
      cell.color = color;
      cell.rank = static_cast<std::uint8_t>(kKindRanks[code] | offgrid);
    }
  }
}

}  // namespace screen
