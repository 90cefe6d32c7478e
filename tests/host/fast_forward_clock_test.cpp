// The fast-forward clock: real time until the key is held, twenty times faster while it is,
// never a step back at a press or a release, and waits measured in real time at the rate of the
// moment.

#include "host/parts/fast_forward_clock.h"

#include <gtest/gtest.h>

namespace {

using host::FastForwardClock;

TEST(FastForwardClock, RunsTwentyTimesFasterOnlyWhileHeldAndNeverGoesBack) {
  FastForwardClock clock;
  EXPECT_EQ(clock.now(0), 0u);
  EXPECT_EQ(clock.now(1234), 1234u);
  clock.hold(true, 1000);
  EXPECT_TRUE(clock.held());
  EXPECT_EQ(clock.now(1000), 1000u);
  EXPECT_EQ(clock.now(1001), 1020u);
  clock.hold(true, 1100);  // a key repeat changes nothing
  EXPECT_EQ(clock.now(1500), 11000u);
  clock.hold(false, 1500);
  EXPECT_FALSE(clock.held());
  EXPECT_EQ(clock.now(1500), 11000u);
  EXPECT_EQ(clock.now(1600), 11100u);
  clock.hold(false, 1700);
  clock.hold(true, 2000);
  EXPECT_EQ(clock.now(2000), 11500u);
  EXPECT_EQ(clock.now(2010), 11700u);
}

TEST(FastForwardClock, WaitsLastTheirRealTimeAtTheRateOfTheMoment) {
  struct Case {
    bool held;
    std::uint64_t deadline;
    std::uint64_t real_wait;
  };
  // The program's clock stands at 5000 at real time 5000.
  const Case cases[] = {
      {false, 5000, 0}, {false, 4000, 0},    {false, 5001, 1}, {false, 70535, 65535},
      {true, 5000, 0},  {true, 5001, 1},     {true, 5020, 1},  {true, 5021, 2},
      {true, 5400, 20}, {true, 70535, 3277},
  };
  for (const Case& c : cases) {
    FastForwardClock clock;
    clock.hold(c.held, 5000);
    EXPECT_EQ(clock.real_ms_until(c.deadline, 5000), c.real_wait)
        << (c.held ? "held, " : "") << "deadline " << c.deadline;
  }
}

}  // namespace
