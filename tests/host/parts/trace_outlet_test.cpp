// One trace outlet for every host: none, lines kept by the outlet, lines written to a stream, or
// any function of the time and the event. Options that are used twice keep a trace per run.

#include "host/parts/trace_outlet.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/program_dir.h"
#include "tools/runner/runner.h"

namespace {

TEST(TraceOutlet, EachKindHandsOnTheTimeAndTheEvent) {
  host::TraceOutlet none;
  EXPECT_FALSE(none);
  none(5, "tone 440");  // goes nowhere

  host::TraceOutlet kept = host::TraceOutlet::kept();
  kept(5, "tone 440");
  EXPECT_EQ(kept.lines(), std::vector<std::string>{"5 tone 440"});

  std::ostringstream out;
  host::TraceOutlet streamed = host::TraceOutlet::lines_to(out);
  streamed(7, "wait 3");
  EXPECT_EQ(out.str(), "7 wait 3\n");
  EXPECT_TRUE(streamed.lines().empty());

  std::string events;
  host::TraceOutlet called = [&](std::uint64_t ms, std::string_view event) {
    events += std::to_string(ms) + ":" + std::string(event);
  };
  called(9, "key 6b");
  EXPECT_EQ(events, "9:key 6b");
}

TEST(TraceOutlet, TheSameOptionsRunTwiceKeepATraceForEachRun) {
  const test_support::ProgramDir dir("0\r\n");
  runner::RunOptions options;
  options.folder = dir.path();
  const runner::RunResult first = runner::run_headless(options);
  const runner::RunResult second = runner::run_headless(options);
  EXPECT_FALSE(first.trace.empty());
  EXPECT_EQ(second.trace, first.trace);
  EXPECT_TRUE(options.trace.lines().empty());
}

}  // namespace
