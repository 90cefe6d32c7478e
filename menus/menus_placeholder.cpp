/*
 * Gives three screen entry points empty bodies, so a call returns at once with nothing drawn and
 * no key awaited; settings_dialog.cpp also defines run_settings_dialog, so a program can link only
 * one of the two.
 */
#include "menus/menus.h"

namespace menus {

void run_hardware_selector() {}
void run_editorial_menu() {}
void run_settings_dialog() {}

}  // namespace menus
