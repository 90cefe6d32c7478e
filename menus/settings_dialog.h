#pragma once
// The settings dialog: sound effects on or off, saved to Plamen.cfg on request.

#include <span>

#include "screen/toolkit/choice.h"

namespace menus {

// Runs the dialog until the key 9, then returns to the main loop.
void run_settings_dialog();
// The shaded background and the title, drawn once per entry.
void draw_settings_screen();
// Writes sound_flag to the settings file and shows the confirmation until a key.
void save_settings();
// The two options and the two actions as choices, each taking the key it names.
std::span<const screen::Choice> settings_dialog_choices();

}  // namespace menus
