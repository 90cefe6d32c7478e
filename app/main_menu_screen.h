#pragma once

namespace app {

// The main menu on a fresh screen: the frame with its key indicator, the title, the fourteen
// hotkey buttons and the logo. Leaves text size 1, colour 2 and the light grey background.
void draw_main_menu();

}  // namespace app
