# The terminal's key decoder alone, without the rest of the terminal host and its sound card.
add_library(plamen_terminal_keys STATIC ${CMAKE_SOURCE_DIR}/host/terminal/terminal_keys.cpp)
plamen_fuzz_target(fuzz_terminal_keys plamen_terminal_keys)
