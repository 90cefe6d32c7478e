#include "app/main_menu.h"

#include "app/farewell_screen.h"
#include "screen/toolkit.h"

namespace app {

void run_main_menu() {
  screen::draw_page_frame(6, 3);
  screen::wait_for_zero_key();
  run_exit_sequence();
}

}  // namespace app
