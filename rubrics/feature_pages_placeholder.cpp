/*
 * Gives two page functions empty bodies, so a call draws nothing; ads_page.cpp also defines
 * draw_ads_page, so only one of the two files can be linked.
 */
#include "rubrics/rubric_pages.h"

namespace rubrics {

void draw_ads_page() {}
void draw_old_issues_page() {}

}  // namespace rubrics
