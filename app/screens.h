#pragma once
// Every screen of the magazine in one list, in reading order: the pictures that the gallery
// and the book show of it; for a screen that the main menu opens, its hotkey, how the menu
// opens it and its button on the menu; and for a screen that offers choices, where they are.
// A new screen is one entry here (and one more for each further picture of it); the main
// menu's keys and buttons, the gallery, the book, the page's touch and the tests take theirs
// from this list.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "app/farewell_screen.h"
#include "app/main_menu_screen.h"
#include "cdcontents/cd_grid.h"
#include "cdcontents/cd_grid_screen.h"
#include "menus/editorial_menu.h"
#include "menus/hardware_selector.h"
#include "menus/menus.h"
#include "menus/settings_dialog.h"
#include "rubrics/rubric_pages.h"
#include "screen/kernel/screen_text.h"
#include "screen/toolkit/choice.h"

namespace app {

enum class Opening {
  kOwnScreen,   // the screen draws itself and runs to its own end
  kFramedPage,  // a rubric page on the brown page frame, left with the key 0
  kFramedOnce,  // a page on the brown page frame that reads its own single key
};

// A key of the main menu and the screen it opens.
struct MenuKey {
  char upper = 0;
  char lower = 0;  // the same as upper for a key with one case
  Opening opening = Opening::kOwnScreen;
  void (*screen)() = nullptr;
};

// A button of the main menu: a yellow box of three rows, a red label inside and its hotkey
// letter in green over the same letter of the label.
struct MenuButton {
  std::int16_t box_x = 0;
  std::int16_t box_y = 0;
  screen::ScreenText label;
  std::int16_t label_x = 0;
  std::size_t letter = 0;  // the hotkey's position in the label
};

struct Screen {
  std::string_view name;  // its picture is NAME.png
  std::string_view keys;  // typed after the intro, in the runner's key syntax
  // Virtual time at which the picture is taken; 0: when the program waits for a key and none
  // is left.
  std::uint64_t at_ms = 0;
  bool sound = false;  // Plamen.cfg holds 1 instead of 0
  std::string_view caption;
  // For the first picture of a screen that the main menu opens: its key and its button.
  MenuKey key;
  MenuButton button;
  // For a screen that offers choices, on its first picture: where they are and their keys.
  std::span<const screen::Choice> (*choices)() = nullptr;

  // Whether the main menu opens the screen: it has a key.
  constexpr bool in_menu() const { return key.upper != 0; }
};

// The intro's zoom paces itself by its beeps, so its picture needs sound on; every other
// screen is shown with sound off.
inline constexpr auto kScreens = std::to_array<Screen>({
    {"intro-zoom", "", 5500, true,
     "The title animation: the magazine's name zooms up in 13 steps, a beep at each, every yellow "
     "copy over a white shadow."},
    {"intro-wait", "", 1000, false,
     "The end of the intro: the largest name in red over its yellow copies, the issue number, the "
     "rubrics and \"Prosim cekejte!\" for 65.5 s."},
    {"main-menu",
     "",
     0,
     false,
     "The main menu: fourteen buttons with their green hotkeys, the character-art logo and the key "
     "indicator at the bottom right.",
     {},
     {},
     &main_menu_choices},
    {"information",
     "i",
     0,
     false,
     "Informace: the editor-in-chief's introduction to the second issue.",
     {'I', 'i', Opening::kFramedPage, &rubrics::draw_information_page},
     {10, 30, "Informace", 18, 0}},
    {"reviews",
     "e",
     0,
     false,
     "Recenze: five game reviews, each under a yellow line with the title, the reviewer and the "
     "score out of 11.",
     {'E', 'e', Opening::kFramedPage, &rubrics::draw_reviews_page},
     {275, 30, "Recenze", 290, 1}},
    {"future",
     "u",
     0,
     false,
     "Budoucnost: what the third issue and its CD should bring.",
     {'U', 'u', Opening::kFramedPage, &rubrics::draw_future_page},
     {364, 30, "Budoucnost", 369, 1}},
    {"readers",
     "c",
     0,
     false,
     "Ctenári: the readers' ideas and what the editors promise in return.",
     {'C', 'c', Opening::kFramedPage, &rubrics::draw_readers_page},
     {364, 54, "Ctenári", 380, 0}},
    {"letters",
     "d",
     0,
     false,
     "Dopisy: two readers' letters with the editors' answers; two lines of the introduction run "
     "onto the right border.",
     {'D', 'd', Opening::kFramedPage, &rubrics::draw_letters_page},
     {453, 54, "Dopisy", 473, 0}},
    {"bubbles",
     "b",
     0,
     false,
     "Bublinky: six short reviews of demos and levels, each with its score and signature at the "
     "right.",
     {'B', 'b', Opening::kFramedPage, &rubrics::draw_bubbles_page},
     {186, 30, "Bublinky", 198, 0}},
    {"ads",
     "z",
     0,
     false,
     "Inzerce: a reader's small ads, a word about the magazine and the QZR group's call for "
     "helpers.",
     {'Z', 'z', Opening::kFramedPage, &rubrics::draw_ads_page},
     {275, 54, "Inzerce", 291, 2}},
    {"old-issues",
     "s",
     0,
     false,
     "Starsí císla: the contents of the first issue in three columns, with its CD archives and "
     "files.",
     {'S', 's', Opening::kFramedPage, &rubrics::draw_old_issues_page},
     {186, 54, "St. cisla", 194, 0}},
    {"nothing-here",
     "0",
     0,
     false,
     "The key 0: a joke page saying in large letters that there is nothing here; any key leaves "
     "it.",
     {'0', '0', Opening::kFramedOnce, &rubrics::show_nothing_page},
     {542, 54, "0 - Nic", 558, 0}},
    {"hardware-1",
     "h",
     0,
     false,
     "Hardware: the rubric's title page highlighted in the list of four items, with its rating row "
     "and description below.",
     {'H', 'h', Opening::kOwnScreen, &menus::run_hardware_selector},
     {98, 54, "Hardware", 110, 0},
     &menus::hardware_selector_choices},
    {"hardware-2", "h{down}", 0, false,
     "Hardware, second item: the review of a pair of small speakers, rated 7/11, with the longest "
     "description."},
    {"hardware-3", "h{down}{down}", 0, false, "Hardware, third item: the review of a sound card."},
    {"hardware-4", "h{down}{down}{down}", 0, false,
     "Hardware, last item: the review of a mouse, after a note on the missing Czech letters."},
    {"editorial-menu",
     "r",
     0,
     false,
     "Redakce: the editorial submenu with its four numbered choices.",
     {'R', 'r', Opening::kOwnScreen, &menus::run_editorial_menu},
     {98, 30, "Redakce", 114, 0},
     &menus::editorial_menu_choices},
    {"editorial-rating", "r2", 0, false,
     "Redakce, choice 2: the new rating scale from 0/11 to 12/11, with a verdict for programs, "
     "games and hardware."},
    {"editorial-games-1", "r3", 0, false,
     "Redakce, choice 3: two editors' nine favourite games each, and why."},
    {"editorial-games-2", "r30", 0, false,
     "The second games page: the third editor's nine games and her long list of reasons."},
    {"editorial-cards-1", "r4", 0, false,
     "Redakce, choice 4: the editors' profile cards, the first one and most of the second."},
    {"editorial-cards-2", "r4{enter}", 0, false,
     "The second card page: the end of the second card, the third card and the closing note of the "
     "issue."},
    {"settings",
     "n",
     0,
     false,
     "Nastavení: the sound switch with its mark on \"off\", and the lines to save and to go back.",
     {'N', 'n', Opening::kOwnScreen, &menus::run_settings_dialog},
     {10, 54, "Nastaveni", 18, 0},
     &menus::settings_dialog_choices},
    {"settings-saved", "n+", 0, false,
     "The settings dialog after +: the line confirming that the setting was saved to Plamen.cfg."},
    {"cd-contents",
     "o",
     0,
     false,
     "Obsah CD: the eleven archives with their install and read keys and N/I/C marks, the help "
     "panel and the empty description box.",
     {'O', 'o', Opening::kOwnScreen, &cdcontents::run_cd_contents},
     {453, 30, "Obsah CD", 465, 0},
     &cdcontents::cd_grid_choices},
    {"cd-item-page", "o1", 0, false,
     "Obsah CD after 1: the first item's description page; its C mark lights up green."},
    {"cd-install", "oW", 0, false,
     "Obsah CD after W: the install message for the second item; its I mark lights up green."},
    {"farewell",
     "k",
     0,
     false,
     "The exit key K: the farewell screen in shaded block letters, with the prompt to return to "
     "DOS.",
     {'K', 'k', Opening::kOwnScreen, &run_exit_sequence},
     {542, 30, "Ukonceni", 554, 1}},
});

// How many screens the main menu opens.
inline constexpr std::size_t kMenuScreenCount = [] {
  std::size_t n = 0;
  for (const Screen& s : kScreens) n += s.in_menu() ? 1 : 0;
  return n;
}();

// The screens that the main menu opens, in the order of the list.
inline constexpr std::array<const Screen*, kMenuScreenCount> kMenuScreens = [] {
  std::array<const Screen*, kMenuScreenCount> menu{};
  std::size_t n = 0;
  for (const Screen& s : kScreens) {
    if (s.in_menu()) menu[n++] = &s;
  }
  return menu;
}();

// No two screens share a key, and the green letter of each button is its screen's key.
static_assert([] {
  for (const Screen* a : kMenuScreens) {
    const auto letter = static_cast<char>(a->button.label[a->button.letter]);
    if (letter != a->key.upper && letter != a->key.lower) return false;
    for (const Screen* b : kMenuScreens) {
      if (a == b) continue;
      for (const char k : {b->key.upper, b->key.lower}) {
        if (k == a->key.upper || k == a->key.lower) return false;
      }
    }
  }
  return true;
}());

}  // namespace app
