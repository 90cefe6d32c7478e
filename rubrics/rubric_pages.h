#pragma once
// The one-screen article pages of the main menu; each only draws, on a framed page.

namespace rubrics {

void draw_information_page();
void draw_future_page();
void draw_readers_page();
void draw_letters_page();
void draw_reviews_page();
void draw_bubbles_page();
void draw_ads_page();
void draw_old_issues_page();
// The joke page of the key 0, which reads its own single key.
void show_nothing_page();

}  // namespace rubrics
