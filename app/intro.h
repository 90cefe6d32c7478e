#pragma once

namespace app {

// The title animation between start-up and the first main menu.
void run_intro();

}  // namespace app
