// Keys typed at a moment of virtual time: they reach the 15-keystroke buffer as the clock gets
// there, during the intro's long wait and tones as well, as a reader types ahead.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/program_dir.h"

namespace {

using test_support::ProgramDir;

// The intro ends and the main menu reads its first key at this moment (sound off).
constexpr std::uint64_t kMenuReadsAt = 65535;

std::vector<std::string> key_lines(const runner::RunResult& r) {
  std::vector<std::string> out;
  for (const std::string& line : r.trace) {
    if (line.find(" key ") != std::string::npos) out.push_back(line);
  }
  return out;
}

TEST(TimedKeys, KeysTypedDuringTheIntroAreReadByTheMenu) {
  ProgramDir dir;
  const runner::RunResult r = test_support::run_program_in(dir, "{@2000}i");
  ASSERT_FALSE(key_lines(r).empty());
  EXPECT_EQ(key_lines(r).front(), std::to_string(kMenuReadsAt) + " key 69");
  EXPECT_EQ(r.keys_left, 0u);
}

TEST(TimedKeys, TheBufferKeepsFifteenOfTheKeysTypedAhead) {
  ProgramDir dir;
  // x is no key of the main menu: each is read and passed over.
  const runner::RunResult r = test_support::run_program_in(dir, "{@2000}" + std::string(20, 'x'));
  const std::vector<std::string> keys = key_lines(r);
  EXPECT_EQ(std::count_if(keys.begin(), keys.end(),
                          [](const std::string& l) { return l.ends_with(" key 78"); }),
            15);
}

TEST(TimedKeys, CtrlBreakDuringAWaitEmptiesTheBufferAndEndsAtTheNextRead) {
  ProgramDir dir;
  const runner::RunResult r = test_support::run_program_in(dir, "{@1000}ii{@3000}{ctrl-break}");
  EXPECT_EQ(r.stop, runner::RunResult::Stop::kHalt);
  EXPECT_EQ(r.exit_code, 255);
  EXPECT_EQ(key_lines(r), std::vector<std::string>{}) << "the keys typed before it are gone";
  EXPECT_EQ(r.trace.back(), std::to_string(kMenuReadsAt) + " halt 255");
}

TEST(TimedKeys, AProgramWaitingForAKeyGetsItWhenItIsTyped) {
  ProgramDir dir;
  const runner::RunResult r = test_support::run_program_in(dir, "i{@100000}{esc}");
  const std::vector<std::string> keys = key_lines(r);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], std::to_string(kMenuReadsAt) + " key 69") << "a key pressed when asked for";
  EXPECT_EQ(keys[1], "100000 key 1b");
}

}  // namespace
