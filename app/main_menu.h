#pragma once

namespace app {

// The home loop: the main menu and its key dispatcher; it never returns.
[[noreturn]] void run_main_menu();

}  // namespace app
