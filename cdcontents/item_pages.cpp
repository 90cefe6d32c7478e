#include "cdcontents/item_pages.h"

#include <algorithm>
#include <array>
#include <span>

#include "cdcontents/cd_items.h"
#include "screen/dos/console.h"
#include "screen/toolkit/text_rows.h"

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
  const std::array<ScreenText, 4> head = {item.heading, item.size_line, item.target_line,
                                          kRuleLine};
  screen::draw_lines(kPageX, item.first_y, head);
  // The description under the rule, with its one empty row before the line gap_before.
  const DescriptionLines& d = item.description;
  const std::span<const ScreenText> lines(d.lines.data(), d.count);
  const std::size_t before_gap = std::min(d.gap_before, d.count);
  const auto first_y = static_cast<std::int16_t>(item.first_y + screen::kRowStep * head.size());
  screen::draw_lines(kPageX, first_y, lines.first(before_gap));
  screen::draw_lines(kPageX,
                     static_cast<std::int16_t>(first_y + screen::kRowStep * (before_gap + 1)),
                     lines.subspan(before_gap));
}

void show_install_message() {
  screen::draw_lines(kMessageX, kMessageY, kInstallMessage);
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
