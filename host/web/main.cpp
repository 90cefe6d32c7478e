// The magazine in a web page: the program in its folder of the page's file system, on the
// page's canvas, keyboard and speaker; the screens' choices go to the host, so that a touch or
// click types what the reader touched. When it ends the last screen stays and the page offers
// to start again.

#include <initializer_list>
#include <span>
#include <vector>

#include "app/main_menu_screen.h"
#include "app/program.h"
#include "cdcontents/cd_grid_screen.h"
#include "host/web/web_host.h"
#include "menus/editorial_menu.h"
#include "menus/settings_dialog.h"

namespace {
// Where the build puts EGAVGA.BGI and the default Plamen.cfg.
constexpr const char* kProgramFolder = "/plamen";

// The screens' own tables of their choices.
std::vector<host::web::TapChoice> screen_choices() {
  std::vector<host::web::TapChoice> out;
  for (const std::span<const screen::Choice> choices :
       {app::main_menu_choices(), cdcontents::cd_grid_choices(), menus::editorial_menu_choices(),
        menus::settings_dialog_choices()}) {
    host::web::add_tap_choices(out, choices);
  }
  return out;
}
}  // namespace

int main() {
  host::web::WebHost page(kProgramFolder, "Plamen.cfg");
  page.set_tap_choices(screen_choices());
  const int exit_code = app::run_plamen(page);
  page.finish(exit_code);
  return exit_code;
}
