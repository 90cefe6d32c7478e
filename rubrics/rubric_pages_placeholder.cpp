/*
 * Defines every page function of the header to do nothing; show_nothing_page too returns without
 * reading a key.
 */
#include "rubrics/rubric_pages.h"

namespace rubrics {

void draw_information_page() {}
void draw_future_page() {}
void draw_readers_page() {}
void draw_letters_page() {}
void draw_reviews_page() {}
void draw_bubbles_page() {}
void draw_ads_page() {}
void draw_old_issues_page() {}
void show_nothing_page() {}

}  // namespace rubrics
