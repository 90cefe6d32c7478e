#pragma once
// Every screen of the magazine as the gallery shows it: the picture's file name, the keys that
// lead to the screen, when the picture is taken, whether sound is on, and a line about it.

#include <array>
#include <cstdint>
#include <string_view>

namespace gallery {

struct GalleryScreen {
  std::string_view name;  // the picture is NAME.png
  std::string_view keys;  // in the runner's key syntax
  // Virtual time at which the picture is taken; 0: when the program waits for a key and none
  // is left.
  std::uint64_t at_ms;
  bool sound;  // Plamen.cfg holds 1 instead of 0
  std::string_view caption;
};

// In the order of the README's table. The intro's zoom paces itself by its beeps, so its
// picture needs sound on; every other screen is drawn with sound off.
inline constexpr std::array<GalleryScreen, 28> kGalleryScreens = {{
    {"intro-zoom", "", 5500, true,
     "The title animation: the magazine's name zooms up in 13 steps, a beep at each, every yellow "
     "copy over a white shadow."},
    {"intro-wait", "", 1000, false,
     "The end of the intro: the largest name in red over its yellow copies, the issue number, the "
     "rubrics and \"Prosim cekejte!\" for 65.5 s."},
    {"main-menu", "", 0, false,
     "The main menu: fourteen buttons with their green hotkeys, the character-art logo and the key "
     "indicator at the bottom right."},
    {"information", "i", 0, false,
     "Informace: the editor-in-chief's introduction to the second issue."},
    {"reviews", "e", 0, false,
     "Recenze: five game reviews, each under a yellow line with the title, the reviewer and the "
     "score out of 11."},
    {"future", "u", 0, false, "Budoucnost: what the third issue and its CD should bring."},
    {"readers", "c", 0, false,
     "Ctenári: the readers' ideas and what the editors promise in return."},
    {"letters", "d", 0, false,
     "Dopisy: two readers' letters with the editors' answers; two lines of the introduction run "
     "onto the right border."},
    {"bubbles", "b", 0, false,
     "Bublinky: six short reviews of demos and levels, each with its score and signature at the "
     "right."},
    {"ads", "z", 0, false,
     "Inzerce: a reader's small ads, a word about the magazine and the QZR group's call for "
     "helpers."},
    {"old-issues", "s", 0, false,
     "Starsí císla: the contents of the first issue in three columns, with its CD archives and "
     "files."},
    {"nothing-here", "0", 0, false,
     "The key 0: a joke page saying in large letters that there is nothing here; any key leaves "
     "it."},
    {"hardware-1", "h", 0, false,
     "Hardware: the rubric's title page highlighted in the list of four items, with its rating row "
     "and description below."},
    {"hardware-2", "h{down}", 0, false,
     "Hardware, second item: the review of a pair of small speakers, rated 7/11, with the longest "
     "description."},
    {"hardware-3", "h{down}{down}", 0, false, "Hardware, third item: the review of a sound card."},
    {"hardware-4", "h{down}{down}{down}", 0, false,
     "Hardware, last item: the review of a mouse, after a note on the missing Czech letters."},
    {"editorial-menu", "r", 0, false,
     "Redakce: the editorial submenu with its four numbered choices."},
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
    {"settings", "n", 0, false,
     "Nastavení: the sound switch with its mark on \"off\", and the lines to save and to go back."},
    {"settings-saved", "n+", 0, false,
     "The settings dialog after +: the line confirming that the setting was saved to Plamen.cfg."},
    {"cd-contents", "o", 0, false,
     "Obsah CD: the eleven archives with their install and read keys and N/I/C marks, the help "
     "panel and the empty description box."},
    {"cd-item-page", "o1", 0, false,
     "Obsah CD after 1: the first item's description page; its C mark lights up green."},
    {"cd-install", "oW", 0, false,
     "Obsah CD after W: the install message for the second item; its I mark lights up green."},
    {"farewell", "k", 0, false,
     "The exit key K: the farewell screen in shaded block letters, with the prompt to return to "
     "DOS."},
}};

}  // namespace gallery
