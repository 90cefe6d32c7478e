// The cost of drawing the whole main menu: a fresh graphics screen, the frame of about 2,100
// single characters, the title, the buttons and the logo with its large stars.

#include <benchmark/benchmark.h>

#include "app/main_menu_screen.h"
#include "bench/bench_support.h"

namespace {

void BM_DrawMainMenu(benchmark::State& state) {
  bench_support::enter_graphics_mode();
  for (auto _ : state) {
    app::draw_main_menu();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawMainMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
