#pragma once
// The screen's text as the graphics kernel keeps it beside the pixels: which glyph each
// drawing put where, with its colour, on the grid of 8 x 8 cells, so that every word a screen
// shows reads in it.
//
// A text drawn at (x, y) belongs to the cell nearest to that corner: column (x + 4) / 8 and
// row (y + 4) / 8, rounded down, so a line at y = 226 reads on row 28 and a label at x = 7 in
// column 1. Of the glyphs drawn in a cell, a letter or digit wins over any other (punctuation,
// frame and block characters), and those over a shade, wherever each lay: a word drawn off the
// grid over a shaded background reads, and a shade drawn over it later leaves it, as its pixels
// still show through. Of two of a kind, the one drawn nearer to the cell's corner wins, the
// later one of two as near: the frame of the main menu, drawn at every pixel step, ends with the
// glyphs that sit on the grid, and the dots drawn over its title leave the frame above it. A
// full block overpaints whatever stands in its cell, letters too; in a colour that shows as the
// background (colour 0, or the menu's light grey on its light grey) it erases the cell. A glyph
// without set pixels (a blank) changes nothing, as on the screen, but for the blanks that stand
// next to a letter or digit of their text between two of its glyphs, where nothing but a shade
// was drawn: they read as the blanks between its words, before and after a shade is drawn
// there. At size n
// a glyph covers n x n cells; its character reads in the first of them and the text's
// characters read one after another, so large text comes out once, as its characters, and the
// rest of the cells it covers read blank.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "host/framebuffer.h"
#include "host/text_rank.h"
#include "screen/kernel/font.h"

namespace screen {

using TextCells = decltype(host::Framebuffer::text);
using host::kKindRanks;
using host::kLetterRank;
using host::kShadeRank;
using host::kSignRank;
using host::kWordSpaceRank;

inline constexpr std::uint8_t kFullBlock = 0xDB;

void clear_text(TextCells& cells);

// The text column or row nearest to a pixel position (the shift rounds negative ones down).
constexpr int text_cell_of(int pixel) {
  return (pixel + 4) >> 3;
}

// How far a text's corner lies from the corner of its cell: the pixels across plus down.
inline std::uint8_t offgrid_of(int x, int y) {
  return static_cast<std::uint8_t>(std::abs(x - 8 * text_cell_of(x)) +
                                   std::abs(y - 8 * text_cell_of(y)));
}

// Whether a glyph has any set pixel; blanks change nothing.
inline bool has_ink(const Glyph& glyph) {
  std::uint64_t rows;
  std::memcpy(&rows, glyph.data(), sizeof rows);
  return rows != 0;
}

// Writes the glyphs of one drawing at size 1 into the text cells: made once for the drawing
// at (x, y) in the colour given (background: the colour shows as the background), then told
// each glyph with ink that is drawn, by its place k in the text, and each blank between words.
// Inline, as it runs for every glyph of every screen.
class TextPen {
 public:
  TextPen(TextCells& cells, int x, int y, std::uint8_t color, bool background)
      : col0_(text_cell_of(x)),
        color_(std::uint32_t{color} << 8),
        offgrid_(offgrid_of(x, y)),
        background_(background) {
    const int row = text_cell_of(y);
    if (row >= 0 && row < host::kTextRows) {
      line_ = &cells[static_cast<std::size_t>(row * host::kTextColumns)];
    }
  }

  void put(int k, std::uint8_t code) const {
    host::TextCell* cell = cell_of(k);
    if (cell == nullptr) return;
    if (background_ && code == kFullBlock) {
      *cell = host::TextCell{};
      return;
    }
    // The whole cell read and written as one word, and without a branch: along an edge drawn
    // at every pixel step, which glyph is nearer changes with each step.
    std::uint32_t word;
    std::memcpy(&word, static_cast<const void*>(cell), sizeof word);
    const std::uint32_t held = (word >> 16) & 0xFF;
    const std::uint32_t rank = kKindRanks[code] | offgrid_;
    const bool wins = rank <= held || (code == kFullBlock && held < kSignRank);
    word = wins ? (rank << 16 | color_ | code) : word;
    std::memcpy(static_cast<void*>(cell), &word, sizeof word);
  }

  // A blank at place k between words: in an empty cell or over a shade it reads as a blank,
  // which a shade drawn later leaves.
  void space(int k) const {
    host::TextCell* cell = cell_of(k);
    if (cell == nullptr || cell->rank < kShadeRank) return;
    *cell = host::TextCell{' ', static_cast<std::uint8_t>(color_ >> 8), kWordSpaceRank};
  }

 private:
  // The cell as one little-endian word: code, colour, rank, one byte unused.
  static_assert(sizeof(host::TextCell) == 4 && offsetof(host::TextCell, code) == 0 &&
                offsetof(host::TextCell, color) == 1 && offsetof(host::TextCell, rank) == 2 &&
                std::endian::native == std::endian::little);

  host::TextCell* cell_of(int k) const {
    const int col = col0_ + k;
    if (line_ == nullptr || col < 0 || col >= host::kTextColumns) return nullptr;
    return &line_[col];
  }

  host::TextCell* line_ = nullptr;
  int col0_;
  std::uint32_t color_;  // the colour in its place in the word
  std::uint32_t offgrid_;
  bool background_;
};

// Records one drawing of text at size n > 1: its bytes at (x, y) in the colour given.
void record_large_text(TextCells& cells, int x, int y, int n, std::uint8_t color, bool background,
                       std::span<const std::uint8_t> bytes);

}  // namespace screen
