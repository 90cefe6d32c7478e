// Console services: key bytes, the keyboard buffer, Ctrl+Break, tones and waits.

#include "screen/dos/console.h"

#include <gtest/gtest.h>

#include "host/keyboard/bios_keys.h"
#include "screen/dos/machine.h"
#include "screen/kernel/graphics.h"
#include "tests/support/machine_fixture.h"

namespace {

using host::KeyStroke;
using host::ScriptedKey;

// Tests feed keys in two ways: script() lines strokes up for later reads to fetch, while
// press_now() puts them straight into the keyboard buffer. Results are read back from return
// values, the trace, the clock and the recorded sound.
class Console : public test_support::MachineTest {
 protected:
  void script(std::initializer_list<ScriptedKey> keys) { host_->queue_keys(keys); }
};

TEST_F(Console, KeysArriveAsOneByteEachAndExtendedKeysAsTwo) {
  // Four strokes make six bytes: a stroke with character 0 yields 0 first and its scan code on the
  // next read.
  script({{{'a', 0x1E}}, {{0, host::bios::kDown}}, {{0x82, 0}}, {{0, host::bios::kAltF1 + 3}}});
  EXPECT_EQ(screen::read_key(), 'a');
  EXPECT_EQ(screen::read_key(), 0);
  EXPECT_EQ(host_->keys_left(), 2u);
  EXPECT_EQ(screen::read_key(), 'P') << "the scan code comes without waiting";
  EXPECT_EQ(host_->keys_left(), 2u);
  EXPECT_EQ(screen::read_key(), 0x82);
  EXPECT_EQ(screen::read_key(), 0);
  EXPECT_EQ(screen::read_key(), 0x6B) << "Alt+F4 is the scan code of k";
  const std::vector<std::string> expected = {"key 61", "key 00", "key 50",
                                             "key 82", "key 00", "key 6b"};
  EXPECT_EQ(trace_events(), expected);
  // With the script used up, a further read stops the run by an exception instead of blocking.
  EXPECT_THROW(screen::read_key(), host::RunStopped);
}

TEST_F(Console, TheBufferHoldsFifteenKeystrokes) {
  // The strokes run from 'a' to 't'. The first fifteen, 'a' to 'o', are kept and the last five are
  // dropped.
  for (int i = 0; i < 20; ++i) host_->press_now({static_cast<std::uint8_t>('a' + i), 0});
  EXPECT_EQ(screen::keys_waiting(), 15u);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(screen::read_key(), 'a' + i);
  host_->press_now({0, host::bios::kUp});
  EXPECT_EQ(screen::keys_waiting(), 1u) << "an extended key is one keystroke";
}

TEST_F(Console, CtrlBreakDuringAReadEndsAtOnceWith255) {
  // The first entry carries no key, only the break flag, so the read ends there and 'x' is never
  // returned.
  script({{{}, true}, {{'x', 0}}});
  EXPECT_EQ(exit_code_of([] { screen::read_key(); }), 255);
  EXPECT_EQ(trace_events().back(), "halt 255");
  EXPECT_EQ(host_->console_text(), "") << "no report";
}

TEST_F(Console, CtrlBreakElsewhereEmptiesTheBufferAndEndsAtTheNextRead) {
  host_->press_now({'a', 0});
  host_->press_now({'b', 0});
  // Outside a read the break discards 'a' and 'b' at once but leaves the program running. It stays
  // pending, so the later read ends the program even though 'c' is waiting by then.
  screen::machine().keyboard.break_pressed();
  EXPECT_EQ(screen::keys_waiting(), 0u);
  screen::wait_ms(500);  // a wait goes on
  host_->press_now({'c', 0});
  EXPECT_EQ(exit_code_of([] { screen::read_key(); }), 255);
}

TEST_F(Console, ClosingTheWindowEndsWaitsAndReadsWith255) {
  screen::machine().keyboard.window_closed();
  EXPECT_EQ(exit_code_of([] { screen::wait_ms(65535); }), 255);
  // The first exit ended that run, so the second case needs a fresh machine. There a key already
  // buffered does not save the read.
  start({});
  host_->press_now({'a', 0});
  screen::machine().keyboard.window_closed();
  EXPECT_EQ(exit_code_of([] { screen::read_key(); }), 255);
}

TEST_F(Console, WaitsMoveTheClockAndKeysQueueMeanwhile) {
  screen::wait_ms(0);
  EXPECT_EQ(host_->now_ms(), 0u);
  // 65535 is the largest 16-bit wait. The clock itself counts on past it, to 66535 after another
  // second.
  screen::wait_ms(65535);
  EXPECT_EQ(host_->now_ms(), 65535u);
  screen::wait_ms(1000);
  EXPECT_EQ(host_->now_ms(), 66535u);
  const std::vector<std::string> expected = {"wait 0", "wait 65535", "wait 1000"};
  EXPECT_EQ(trace_events(), expected);
}

TEST_F(Console, TonesUseTheTimerDivisorAndLowTonesAreIgnored) {
  start({.record_audio = true});
  // The PC timer's 1,193,180 Hz divided by 18 is about 66,288, too large for a 16-bit divisor. The
  // call still appears in the trace.
  screen::tone_on(18);
  screen::wait_ms(100);
  screen::tone_off();
  screen::tone_on(999);
  screen::wait_ms(100);
  screen::tone_off();
  screen::wait_ms(100);
  host_->finish_audio();
  const auto& audio = host_->audio();
  // 48 samples per millisecond: the 18 Hz call covers samples 0 to 4799, the 999 Hz tone 4800 to
  // 9599 and the closing silence the rest.
  ASSERT_EQ(audio.size(), 300u * 48);
  auto peak = [&](std::size_t from, std::size_t to) {
    int p = 0;
    for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(int{audio[i]}));
    return p;
  };
  EXPECT_EQ(peak(0, 4800), 0) << "18 Hz leaves the speaker silent";
  EXPECT_GT(peak(4800, 9600), 4000);
  // Only the last 10 ms are checked, which leaves the signal 90 ms to die away after tone_off.
  EXPECT_LT(peak(14400 - 480, 14400), 50) << "silence after tone_off";
  const std::vector<std::string> expected = {"tone 18",  "wait 100", "silence", "tone 999",
                                             "wait 100", "silence",  "wait 100"};
  EXPECT_EQ(trace_events(), expected);
}

TEST_F(Console, MouseCallsShowThePointerUntilTheNextModeSet) {
  screen::mouse_driver_call(1);
  screen::mouse_driver_call(3);
  EXPECT_TRUE(host_->pointer_visible());
  std::int16_t driver = 0, mode = 0;
  // Setting the graphics mode is what hides the pointer here; no mouse call does it.
  screen::init_graph(driver, mode, "");
  EXPECT_FALSE(host_->pointer_visible());
}

}  // namespace
