#pragma once
// The editorial rubric: a numbered submenu with the rating page, two pages of the editors'
// favourite games and two pages of the editors' profile cards.

#include <span>

#include "screen/toolkit/choice.h"

namespace menus {

// Runs the submenu until the key 1, then returns to the main loop.
void run_editorial_menu();
void draw_editorial_menu();
// The menu's four lines as choices, each taking the digit it starts with.
std::span<const screen::Choice> editorial_menu_choices();
// The pages of the choices 2, 3 and 4; each returns when its last page is dismissed.
void show_rating_page();
void show_games_pages();
void show_member_cards();

}  // namespace menus
