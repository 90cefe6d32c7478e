#include "cdcontents/cd_grid.h"

#include <array>

#include "cdcontents/cd_grid_screen.h"
#include "cdcontents/cd_items.h"
#include "cdcontents/item_pages.h"
#include "screen/dos/console.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/globals.h"
#include "screen/toolkit/toolkit.h"

namespace cdcontents {

namespace {

// The three marks of an item, 1 = set, 0 = clear.
struct ItemMarks {
  std::int16_t inactive = 1;
  std::int16_t installing = 0;
  std::int16_t reading = 0;
};

struct MarkLetter {
  std::int16_t ItemMarks::*flag;
  std::uint8_t letter;
  std::int16_t x;
};

// In the order in which each item's marks are drawn.
constexpr std::array<MarkLetter, 3> kMarkLetters = {{
    {&ItemMarks::inactive, 'N', 184},
    {&ItemMarks::installing, 'I', 200},
    {&ItemMarks::reading, 'C', 216},
}};

constexpr screen::Color kSetColor = screen::Color::kGreen;
constexpr screen::Color kClearColor = screen::Color::kDarkGray;
constexpr screen::Color kPageColor = screen::Color::kYellow;
constexpr std::uint8_t kLeaveKey = '*';
// A byte that no key of the grid matches, so the first pass marks nothing.
constexpr std::uint8_t kEntryKey = 'S';

// The marks for the last key: only that key's item is marked, every other item is inactive.
std::array<ItemMarks, kItemCount> marks_for(std::uint8_t key) {
  std::array<ItemMarks, kItemCount> marks{};
  for (std::size_t i = 0; i < kItemCount; ++i) {
    if (key == kCdItems[i].read_key) {
      marks[i].reading = 1;
      marks[i].inactive = 0;
    }
    if (key == kCdItems[i].install_key) {
      marks[i].installing = 1;
      marks[i].inactive = 0;
    }
  }
  return marks;
}

// Draws the letter of every flag whose value is `value`, item by item, N before I before C.
void draw_marks(const std::array<ItemMarks, kItemCount>& marks, std::int16_t value) {
  for (std::size_t i = 0; i < kItemCount; ++i) {
    for (const MarkLetter& m : kMarkLetters) {
      if (marks[i].*m.flag == value) {
        screen::out_text_xy(m.x, item_row_y(i + 1), screen::ScreenText::of_byte(m.letter));
      }
    }
  }
}

// Shows the page or the installation of the marked item, if any.
void show_marked_item(const std::array<ItemMarks, kItemCount>& marks) {
  for (std::size_t i = 0; i < kItemCount; ++i) {
    if (marks[i].reading == 1) {
      show_item_page(i + 1);
      return;
    }
  }
  for (std::size_t i = 0; i < kItemCount; ++i) {
    if (marks[i].installing == 1) {
      start_item_install(i + 1);
      return;
    }
  }
}

}  // namespace

void run_cd_contents() {
  std::uint8_t& cd_key = screen::globals().cd_key;
  cd_key = kEntryKey;
  draw_cd_grid_screen();
  for (;;) {
    screen::show_mouse_pointer();
    const std::array<ItemMarks, kItemCount> marks = marks_for(cd_key);
    if (cd_key == kLeaveKey) return;
    screen::set_color(kSetColor);
    draw_marks(marks, 1);
    screen::set_color(kClearColor);
    draw_marks(marks, 0);
    blank_description_area();
    screen::set_color(kPageColor);
    show_marked_item(marks);
    cd_key = screen::read_key();
  }
}

}  // namespace cdcontents
