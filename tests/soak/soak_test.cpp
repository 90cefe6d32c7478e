// A long run of random keys across every screen: the program never crashes, hangs or grows,
// every screen is reached, and the main menu always comes back exactly as it was first drawn.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include "screen/kernel/graphics.h"
#include "tests/support/program_dir.h"

namespace {

using host::ScriptedKey;

// The total is tested only between runs, so the last run can carry it past this number, to at most
// 203999 when it starts at 199999 and uses all 4000 keys.
constexpr std::size_t kSoakKeys = 200000;
constexpr std::size_t kKeysPerRun = 4000;

// A text that only one screen draws, and the screen's name.
struct ScreenSignature {
  std::string_view text;
  std::string_view screen;
};
// Each text is searched for inside a trace event, quotes included; one without a closing quote
// lets any ending follow. The array size must equal the number of entries, since a spare one would
// have an empty text, which is found in every text event.
constexpr std::array<ScreenSignature, 20> kSignatures = {{
    {"\"Informace:\"", "information"},
    {"\"Budoucnost:\"", "future"},
    {"\"Ctenári:\"", "readers"},
    {"\"Dopisy:\"", "letters"},
    {"\"Recenze:\"", "reviews"},
    {"\"Bublinky:\"", "bubbles"},
    {"\"Inzerce:\"", "ads"},
    {"\"Starsí císla:\"", "old issues"},
    {"\"N I C\"", "nothing here"},
    {"\"Pohyb v menu", "hardware"},
    {"\"Redakce:\"", "editorial menu"},
    {"\"Nové hodnocení:\"", "rating page"},
    {"\"Jaké hrajeme hry?:\"", "games pages"},
    {"\"Predstavení celé redakce:\"", "member cards"},
    {"Nastavení casopisu Plamen", "settings"},
    {"\"Co naleznete v adresári Plamen na Trend CD\"", "cd grid"},
    {"\"****************************************************************************\"",
     "cd item page"},
    {"\"Zahájena instalace polozky...\"", "cd install message"},
    {"\" Press any key to return to operation system\"", "farewell"},
    {"\"Prosim cekejte!\"", "intro"},
}};

std::size_t peak_rss_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // The number follows the six characters of the label; stoul skips the blanks and stops at the
    // unit, so "VmHWM:   5120 kB" gives 5120.
    if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6));
  }
  return 0;
}

// Reads what is resident now, not the highest mark so far, because the growth check compares two
// moments.
std::size_t rss_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6));
  }
  return 0;
}

// Every byte typed, extended keys, now and then a lone 0 byte, and Ctrl+Break rarely.
ScriptedKey random_key(std::mt19937& rng) {
  // One draw picks the kind of key: of 100000 values, 5 give Ctrl+Break, 995 a lone 0, 19000 an
  // extended key and 80000 a plain byte. A whole soak thus has about ten breaks.
  const auto r = rng() % 100000;
  if (r < 5) return {{}, true};
  if (r < 1000) return {{0, 0}, false};
  if (r < 20000) return {{0, static_cast<std::uint8_t>(1 + rng() % 0x86)}, false};
  return {{static_cast<std::uint8_t>(1 + rng() % 255), 0}, false};
}

// Watches the trace: which screens open, and the main menu each time it is drawn.
class Observer {
 public:
  void on_event(std::string_view event) {
    if (event.rfind("text ", 0) == 0) {
      for (const ScreenSignature& s : kSignatures) {
        if (event.find(s.text) != std::string_view::npos) ++entered_[std::string(s.screen)];
      }
    }
    // The main menu is drawn completely when its pointer call follows its last row.
    if (event == "mouse 1") {
      // The first pointer call seen is taken as the main menu's: the event before it marks the
      // last row, and the screen is copied as the reference. Both stay for all later runs,
      // whichever setting they start with.
      if (!menu_.has_value()) {
        menu_last_row_ = previous_;
        menu_ = screen::framebuffer();
        ++menu_draws_;
      } else if (previous_ == menu_last_row_) {
        // A pointer call that follows some other event is not taken for the main menu and is not
        // compared.
        ++menu_draws_;
        const host::Framebuffer& now = screen::framebuffer();
        if (now.pixels != menu_->pixels || now.palette != menu_->palette) ++menu_mismatches_;
      }
    }
    // Stored last, so that the checks above still see the event before this one.
    previous_.assign(event);
  }

  const std::map<std::string, int>& entered() const { return entered_; }
  int menu_draws() const { return menu_draws_; }
  int menu_mismatches() const { return menu_mismatches_; }

 private:
  std::map<std::string, int> entered_;
  std::optional<host::Framebuffer> menu_;
  std::string menu_last_row_;
  std::string previous_;
  int menu_draws_ = 0;
  int menu_mismatches_ = 0;
};

TEST(Soak, RandomKeysAcrossEveryScreenWithSoundOnAndOff) {
  // The fixed seed gives the same sequence of random numbers each time, so a failure can be
  // repeated.
  std::mt19937 rng(19970402);
  Observer observer;
  std::size_t keys_used = 0;
  int runs = 0;
  std::map<int, int> exit_codes;
  std::size_t rss_after_warmup = 0;
  const auto started = std::chrono::steady_clock::now();
  test_support::ProgramDir dir;
  while (keys_used < kSoakKeys) {
    // Written anew before each run, so that no run inherits the settings left by the last; even
    // runs start with 1, odd ones with 0.
    dir.write_file("Plamen.cfg", runs % 2 == 0 ? "1\r\n" : "0\r\n");
    runner::RunOptions options;
    options.folder = dir.path();
    options.trace = [&](std::uint64_t /*ms*/, std::string_view e) { observer.on_event(e); };
    for (std::size_t i = 0; i < kKeysPerRun; ++i) options.keys.push_back(random_key(rng));
    const runner::RunResult r = runner::run_headless(options);
    ASSERT_NE(r.stop, runner::RunResult::Stop::kUntil);
    if (r.stop == runner::RunResult::Stop::kHalt) {
      ASSERT_TRUE(r.exit_code == 0 || r.exit_code == 255) << "exit " << r.exit_code;
      ++exit_codes[r.exit_code];
    }
    // Only keys the run took are counted: one that halts with 1500 left adds 2500.
    keys_used += kKeysPerRun - r.keys_left;
    ++runs;
    // Sampled once, after the first run that reaches 50000 keys, so that memory taken early on
    // does not count as growth. Zero means not yet sampled.
    if (rss_after_warmup == 0 && keys_used >= kSoakKeys / 4) rss_after_warmup = rss_kb();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const std::size_t rss_end = rss_kb();

  std::cout << "soak: " << keys_used << " keys in " << runs << " runs, " << seconds << " s ("
            << static_cast<long>(static_cast<double>(keys_used) / seconds) << " keys/s), peak RSS "
            << peak_rss_kb() << " kB, RSS after warm-up " << rss_after_warmup << " kB, at the end "
            << rss_end << " kB\n";
  std::cout << "exits: 0 x" << exit_codes[0] << ", 255 x" << exit_codes[255] << "; main menu drawn "
            << observer.menu_draws() << " times\n";
  for (const auto& [screen_name, times] : observer.entered()) {
    std::cout << "  " << screen_name << ": " << times << "\n";
  }
  RecordProperty("keys_per_second", std::to_string(static_cast<double>(keys_used) / seconds));
  RecordProperty("peak_rss_kb", std::to_string(peak_rss_kb()));

  for (const ScreenSignature& s : kSignatures) {
    EXPECT_GT(observer.entered().count(std::string(s.screen)), 0u) << s.screen << " never opened";
  }
  // Without enough draws, finding no mismatch below would prove little.
  EXPECT_GT(observer.menu_draws(), 500);
  EXPECT_EQ(observer.menu_mismatches(), 0) << "the main menu came back different";
#if !defined(__SANITIZE_ADDRESS__)
  // Under AddressSanitizer its quarantine holds freed memory; LeakSanitizer checks leaks there.
  EXPECT_LT(rss_end, rss_after_warmup + 4 * 1024) << "memory grew during the run";
#endif
}

}  // namespace
