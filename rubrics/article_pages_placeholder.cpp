/*
 * Gives five page functions empty bodies, so a call draws nothing; future_page.cpp also defines
 * draw_future_page, so only one of the two files can be linked.
 */
#include "rubrics/rubric_pages.h"

namespace rubrics {

void draw_information_page() {}
void draw_future_page() {}
void draw_readers_page() {}
void draw_letters_page() {}
void show_nothing_page() {}

}  // namespace rubrics
