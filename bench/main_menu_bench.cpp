// The cost of drawing the whole main menu: a fresh graphics screen, the frame of about 2,100
// single characters, the title, the buttons and the logo with its large stars; beside it a
// plain renderer that replays exactly the same text calls on a cleared surface, and the floor:
// only the masked stores that write the menu's pixels, replayed on a cleared surface.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/main_menu_screen.h"
#include "bench/bench_support.h"
#include "bench/masked_store_floor.h"
#include "bench/text_reference.h"
#include "screen/kernel/graphics.h"

namespace {

const std::vector<bench_support::TextCall>& main_menu_calls() {
  static const std::vector<bench_support::TextCall> calls = bench_support::record_main_menu_calls();
  return calls;
}

// The menu as the program draws it on the benchmarks' machine, to check a replay against.
const host::Framebuffer& program_menu() {
  bench_support::enter_graphics_mode();
  app::draw_main_menu();
  return screen::framebuffer();
}

void BM_DrawMainMenu(benchmark::State& state) {
  bench_support::enter_graphics_mode();
  for (auto _ : state) {
    app::draw_main_menu();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawMainMenu)->Unit(benchmark::kMicrosecond);

void BM_ReferenceMainMenu(benchmark::State& state) {
  const std::vector<bench_support::TextCall>& calls = main_menu_calls();
  static bench_support::ReferenceSurface surface;
  // The replay must draw exactly what the program draws.
  surface.clear();
  for (const auto& call : calls) surface.draw(call);
  const host::Framebuffer& menu = program_menu();
  if (!std::equal(surface.pixels().begin(), surface.pixels().end(), menu.pixels.begin())) {
    state.SkipWithError("the reference draws another picture than the program");
    return;
  }
  std::size_t glyphs = 0;
  for (const auto& call : calls) glyphs += call.text.size();
  for (auto _ : state) {
    surface.clear();
    for (const auto& call : calls) surface.draw(call);
    benchmark::ClobberMemory();
  }
  state.counters["calls"] = static_cast<double>(calls.size());
  state.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(BM_ReferenceMainMenu)->Unit(benchmark::kMicrosecond);

void BM_MainMenuFloor(benchmark::State& state) {
  static const std::vector<bench_support::MaskedStore> stores =
      bench_support::masked_stores_of(main_menu_calls());
  static bench_support::StoreReplay surface;
  surface.clear();
  surface.replay(stores);
  if (!surface.same_pixels_as(program_menu().pixels)) {
    state.SkipWithError("the stores draw another picture than the program");
    return;
  }
  for (auto _ : state) {
    surface.clear();
    surface.replay(stores);
    benchmark::ClobberMemory();
  }
  state.counters["stores"] = static_cast<double>(stores.size());
}
BENCHMARK(BM_MainMenuFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
