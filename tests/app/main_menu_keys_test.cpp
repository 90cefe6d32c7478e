// Which screen each key of the main menu opens: every byte typed and as the scan code of an
// extended key, through the dispatch table and through the running key loop.

#include "app/main_menu_keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "app/farewell_screen.h"
#include "app/main_menu.h"
#include "cdcontents/cd_grid.h"
#include "menus/menus.h"
#include "rubrics/rubric_pages.h"
#include "screen/dos/machine.h"
#include "screen/kernel/trace.h"
#include "screen/toolkit/globals.h"
#include "screen/toolkit/toolkit.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/program_dir.h"

namespace {

using app::Opening;

// The dispatch table as the menu states it: the keys, what is set up before the screen, and
// what ends it.
struct StatedKey {
  std::string_view keys;
  Opening opening;
  void (*screen)();
  const char* name;
};

const StatedKey kStated[] = {
    {"kK", Opening::kOwnScreen, &app::run_exit_sequence, "exit sequence"},
    {"sS", Opening::kFramedPage, &rubrics::draw_old_issues_page, "old issues page"},
    {"Nn", Opening::kOwnScreen, &menus::run_settings_dialog, "settings dialog"},
    {"zZ", Opening::kFramedPage, &rubrics::draw_ads_page, "advertisements page"},
    {"Hh", Opening::kOwnScreen, &menus::run_hardware_selector, "hardware selector"},
    {"Ee", Opening::kFramedPage, &rubrics::draw_reviews_page, "reviews page"},
    {"uU", Opening::kFramedPage, &rubrics::draw_future_page, "future page"},
    {"iI", Opening::kFramedPage, &rubrics::draw_information_page, "information page"},
    {"dD", Opening::kFramedPage, &rubrics::draw_letters_page, "letters page"},
    {"Cc", Opening::kFramedPage, &rubrics::draw_readers_page, "readers page"},
    {"Rr", Opening::kOwnScreen, &menus::run_editorial_menu, "editorial menu"},
    {"Bb", Opening::kFramedPage, &rubrics::draw_bubbles_page, "bubbles page"},
    {"0", Opening::kFramedOnce, &rubrics::show_nothing_page, "nothing-here page"},
    {"Oo", Opening::kOwnScreen, &cdcontents::run_cd_contents, "CD contents"},
};

const StatedKey* stated_for(int byte) {
  for (const StatedKey& s : kStated) {
    if (s.keys.find(static_cast<char>(byte)) != std::string_view::npos) return &s;
  }
  return nullptr;
}

std::string hex(int byte) {
  std::ostringstream s;
  s << "0x" << std::hex << std::setw(2) << std::setfill('0') << byte;
  return s.str();
}

TEST(MenuKeyTable, EveryByteFindsTheScreenItNames) {
  int found = 0;
  for (int b = 0; b < 256; ++b) {
    const app::MenuKey* key = app::find_menu_key(static_cast<std::uint8_t>(b));
    const StatedKey* stated = stated_for(b);
    if (stated == nullptr) {
      EXPECT_EQ(key, nullptr) << hex(b) << " opens nothing";
      continue;
    }
    ASSERT_NE(key, nullptr) << hex(b) << " opens the " << stated->name;
    EXPECT_EQ(key->screen, stated->screen) << hex(b) << " opens the " << stated->name;
    EXPECT_EQ(key->opening, stated->opening) << hex(b) << " opens the " << stated->name;
    ++found;
  }
  EXPECT_EQ(found, 27) << "13 letters in both cases and the digit 0";
}

constexpr const char* kIndicatorCleared = "text 608 462 \"█\"";
const std::vector<std::string> kBeepAndClear = {"tone 300", "wait 300", "silence", "color 7",
                                                kIndicatorCleared};

class MenuKeys : public test_support::MachineTest {
 protected:
  // Runs f with sound on from a fresh machine until it waits for a key that never comes, and
  // returns the events from the mark that f sets (the start when it sets none).
  std::vector<std::string> run_to_idle(const std::vector<host::ScriptedKey>& keys,
                                       const std::function<void()>& f) {
    start({});
    screen::globals().sound_flag = 1;
    host_->queue_keys(keys);
    mark_ = 0;
    try {
      f();
    } catch (const host::RunStopped&) {
    }
    const auto all = trace_events();
    return {all.begin() + static_cast<long>(mark_), all.end()};
  }
  void set_mark() { mark_ = host_->trace_lines().size(); }

  // What the menu does after it has shown the key byte: the stated screen, then the menu drawn
  // anew; or, for a key outside the table, the next read of the same loop.
  std::vector<std::string> stated_continuation(int byte) {
    const StatedKey* stated = stated_for(byte);
    if (stated == nullptr) return kBeepAndClear;
    return run_to_idle({}, [&] {
      screen::reset_screen();
      screen::globals().last_key = static_cast<std::uint8_t>(byte);
      set_mark();
      if (stated->opening != Opening::kOwnScreen)
        screen::draw_page_frame(screen::Color::kBrown, screen::Color::kCyan);
      stated->screen();
      if (stated->opening == Opening::kFramedPage) screen::wait_for_zero_key();
      app::run_main_menu();
    });
  }

  std::size_t mark_ = 0;
};

std::vector<std::string> echo_of(int byte) {
  return {"color 4",
          "text 608 462 " +
              screen::quote_for_trace(screen::cp852_to_utf8(static_cast<std::uint8_t>(byte))),
          "wait 1000"};
}

// After the dispatched key's read, its echo and then what follows it.
std::vector<std::string> after_read(const std::vector<std::string>& events, std::size_t read) {
  return {events.begin() + static_cast<long>(read) + 1, events.end()};
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(MenuKeys, EveryByteTypedOrAsAScanCodeOpensItsScreenThroughTheLoop) {
  for (int b = 0; b < 256; ++b) {
    const std::vector<std::string> expected = joined(echo_of(b), stated_continuation(b));
    // A typed key gives its byte; the BIOS gives 0 only as the start of an extended key.
    for (const bool extended : {false, true}) {
      if (!extended && b == 0) continue;
      const host::KeyStroke key = extended ? host::KeyStroke{0, static_cast<std::uint8_t>(b)}
                                           : host::KeyStroke{static_cast<std::uint8_t>(b), 0};
      const auto events = run_to_idle({{key}}, [] { app::run_main_menu(); });
      std::vector<std::size_t> reads;
      for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i].rfind("key ", 0) == 0) reads.push_back(i);
      }
      const std::string what = hex(b) + (extended ? " as a scan code" : " typed");
      ASSERT_EQ(reads.size(), extended ? 2u : 1u) << what;
      if (extended) {
        // The 0 is shown (nothing visible), waited on and passed over without a redraw.
        EXPECT_EQ(events[reads[0]], "key 00") << what;
        const std::vector<std::string> between(events.begin() + static_cast<long>(reads[0]) + 1,
                                               events.begin() + static_cast<long>(reads[1]));
        EXPECT_EQ(between, joined(echo_of(0), kBeepAndClear)) << what;
      }
      EXPECT_EQ(after_read(events, reads.back()), expected) << what;
    }
  }
}

TEST(MenuExitKeys, TheExitKeysEndTheProgramThroughTheFarewell) {
  for (const char* keys : {"kx", "Kx", "{left}x", "{alt-f4}x"}) {
    test_support::ProgramDir dir("0\r\n");
    const runner::RunResult r = test_support::run_program_in(dir, keys);
    EXPECT_EQ(r.stop, runner::RunResult::Stop::kHalt) << keys;
    EXPECT_EQ(r.exit_code, 0) << keys;
    const auto ev = test_support::events(r);
    EXPECT_NE(std::find(ev.begin(), ev.end(),
                        "text 120 200 \" Press any key to return to operation system\""),
              ev.end())
        << keys;
  }
}

}  // namespace
