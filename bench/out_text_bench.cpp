// The cost of drawing text: one glyph at the sizes the screens use, and a whole screen of
// about 2,700 glyphs like the main menu's.

#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/toolkit.h"

namespace {

using screen::ScreenText;

constexpr ScreenText kLine = screen::repeat(79, "▓");

void BM_GlyphsAtSize(benchmark::State& state) {
  bench_support::enter_graphics_mode();
  const auto n = static_cast<std::int16_t>(state.range(0));
  screen::set_text_style(0, 0, n);
  const int per_line = std::max(1, 640 / (8 * n));
  const ScreenText line = screen::repeat(static_cast<std::size_t>(per_line), "█");
  std::int16_t y = 0;
  for (auto _ : state) {
    screen::out_text_xy(0, y, line);
    y = static_cast<std::int16_t>((y + 8 * n) % 480);
  }
  state.SetItemsProcessed(state.iterations() * per_line);
  state.counters["ns_per_glyph"] =
      benchmark::Counter(static_cast<double>(state.iterations() * per_line),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  screen::set_text_style(0, 0, 1);
}
BENCHMARK(BM_GlyphsAtSize)->Arg(1)->Arg(2)->Arg(13);

// 34 rows of 79 glyphs at size 1 (2,686 glyphs), the size of a full main menu.
void BM_FullScreenFrame(benchmark::State& state) {
  bench_support::enter_graphics_mode();
  screen::set_text_style(0, 0, 1);
  for (auto _ : state) {
    for (std::int16_t row = 0; row < 34; ++row) {
      screen::out_text_xy(1, static_cast<std::int16_t>(row * 14), kLine);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 34 * 79);
}
BENCHMARK(BM_FullScreenFrame)->Unit(benchmark::kMicrosecond);

// The standard page frame as every rubric draws it (sound off, so no wait).
void BM_PageFrame(benchmark::State& state) {
  bench_support::enter_graphics_mode();
  for (auto _ : state) {
    screen::draw_page_frame(screen::Color::kBrown, screen::Color::kCyan);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
