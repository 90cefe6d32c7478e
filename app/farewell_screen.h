#pragma once

namespace app {

// The farewell screen: the magazine's name in block letters on a field of light shade.
void show_farewell_screen();

// The way out through the main menu's exit key: farewell, closing tones, one key, exit 0.
[[noreturn]] void run_exit_sequence();

}  // namespace app
