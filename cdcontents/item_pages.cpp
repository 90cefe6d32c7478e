#include "cdcontents/item_pages.h"

#include <array>

#include "cdcontents/cd_items.h"
#include "screen/console.h"
#include "screen/graphics.h"

namespace cdcontents {

namespace {

using screen::ScreenText;

constexpr std::int16_t kPageX = 8;
constexpr ScreenText kRuleLine = screen::repeat(76, "*");

constexpr std::int16_t kMessageX = 16;
constexpr std::int16_t kMessageY = 228;
constexpr std::array<ScreenText, 7> kInstallMessage = {
    "Zahájena instalace polozky...",
    "Instaluje se do C:\\OBSAHCD\\..",
    "Mozné podadresáre: Podle jména polozky.",
    "Instalátor rozbalí ZIP soubor do slozky...",
    "Poté se Obsah CD prepne do neaktivního rezimu...",
    "Tato podobrazovka se vymaze...",
    "Prosím, chvíli pockejte...",
};

}  // namespace

void show_item_page(std::size_t number) {
  const CdItem& item = kCdItems.at(number - 1);
  const std::int16_t y = item.first_y;
  screen::out_text_xy(kPageX, y, item.heading);
  screen::out_text_xy(kPageX, static_cast<std::int16_t>(y + 8), item.size_line);
  screen::out_text_xy(kPageX, static_cast<std::int16_t>(y + 16), item.target_line);
  screen::out_text_xy(kPageX, static_cast<std::int16_t>(y + 24), kRuleLine);
  const DescriptionLines& d = item.description;
  std::int16_t line_y = static_cast<std::int16_t>(y + 32);
  for (std::size_t i = 0; i < d.count; ++i) {
    if (i == d.gap_before) line_y = static_cast<std::int16_t>(line_y + 8);
    screen::out_text_xy(kPageX, line_y, d.lines[i]);
    line_y = static_cast<std::int16_t>(line_y + 8);
  }
}

void show_install_message() {
  std::int16_t y = kMessageY;
  for (const ScreenText& line : kInstallMessage) {
    screen::out_text_xy(kMessageX, y, line);
    y = static_cast<std::int16_t>(y + 8);
  }
}

void start_item_install(std::size_t number) {
  show_install_message();
  if (number != 1) return;
  // Whatever the unpacker does is left on the screen; the key read afterwards only ends the
  // pause, so the reader can see it.
  screen::run_program(kUnpackerPath, kUnpackerTail);
  static_cast<void>(screen::read_key());
}

}  // namespace cdcontents
