// Which screen each key of the main menu opens: every byte typed and as the scan code of an
// extended key, through the dispatch table and through the running key loop.

#include "app/main_menu_keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "screen/dos/machine.h"
#include "screen/kernel/trace.h"
#include "screen/toolkit/globals.h"
#include "screen/toolkit/toolkit.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/program_dir.h"

namespace {

using app::Opening;

// The screen that a key byte opens, as the list of screens states it.
const app::Screen* stated_for(int byte) {
  for (const app::Screen* s : app::kMenuScreens) {
    if (byte == static_cast<std::uint8_t>(s->key.upper) ||
        byte == static_cast<std::uint8_t>(s->key.lower)) {
      return s;
    }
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
    const app::Screen* stated = stated_for(b);
    if (stated == nullptr) {
      EXPECT_EQ(key, nullptr) << hex(b) << " opens nothing";
      continue;
    }
    ASSERT_NE(key, nullptr) << hex(b) << " opens " << stated->name;
    EXPECT_EQ(key->screen, stated->key.screen) << hex(b) << " opens " << stated->name;
    EXPECT_EQ(key->opening, stated->key.opening) << hex(b) << " opens " << stated->name;
    ++found;
  }
  int keys = 0;
  for (const app::Screen* s : app::kMenuScreens) keys += s->key.upper == s->key.lower ? 1 : 2;
  EXPECT_EQ(found, keys) << "both cases of each letter, and each digit once";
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
    const app::Screen* stated = stated_for(byte);
    if (stated == nullptr) return kBeepAndClear;
    return run_to_idle({}, [&] {
      screen::reset_screen();
      screen::globals().last_key = static_cast<std::uint8_t>(byte);
      set_mark();
      if (stated->key.opening != Opening::kOwnScreen)
        screen::draw_page_frame(screen::Color::kBrown, screen::Color::kCyan);
      stated->key.screen();
      if (stated->key.opening == Opening::kFramedPage) screen::wait_for_zero_key();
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
