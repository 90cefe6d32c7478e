#pragma once
// The operations every screen is built from: a fresh graphics screen, the standard page frame,
// sound effects, text size, the mouse pointer, the wait for the key 0 and body text lines.

#include <cstdint>

#include "screen/kernel/color.h"
#include "screen/kernel/screen_text.h"
#include "screen/toolkit/text_columns.h"

namespace screen {

// Enters graphics mode afresh: blank screen, colour 15, background 0, size 1. Ends the
// program with exit code 1 when graphics mode cannot be entered.
void reset_screen();
// A fresh screen with the 79 x 58 character frame; leaves size 1 and the frame colour.
void draw_page_frame(Color background, Color color);
// Plays f Hz for f ms when sound effects are on; otherwise does nothing.
void beep(std::uint16_t f);
void set_text_size(std::int16_t n);
void show_mouse_pointer();
// Reads keys into last_key until the key 0.
void wait_for_zero_key();

// Body text at x = 8 from a running y.
void start_body(std::int16_t y, Color color);
void put_line(const ScreenText& text);
void put_line_gap(const ScreenText& text);

// The page frame's three row texts.
inline constexpr ScreenText kFrameTop = box_row("┌", "─", 77, "┐");
inline constexpr ScreenText kFrameSide = box_row("│", " ", 77, "│");
inline constexpr ScreenText kFrameBottom = box_row("└", "─", 77, "┘");

}  // namespace screen
