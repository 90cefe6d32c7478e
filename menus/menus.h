#pragma once
// The interactive screens of the main menu, each with its own key loop.

namespace menus {

void run_hardware_selector();
void run_editorial_menu();
void run_settings_dialog();

}  // namespace menus
