#pragma once
// Tests of the services and the toolkit on a headless machine in a folder with the driver
// file, without running the whole program.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "host/headless/headless_host.h"
#include "screen/dos/halt.h"
#include "screen/toolkit/program_run.h"
#include "tests/support/program_dir.h"

namespace test_support {

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override { start({}); }

  // A fresh machine with the options given (tracing is always on).
  void start(host::HeadlessHost::Options options) {
    options.echo_console = false;
    options.folder = dir_.path();
    run_.reset();
    host_ = std::make_unique<host::HeadlessHost>(options);
    run_ = std::make_unique<screen::ProgramRun>(*host_);
  }

  // Runs f and returns the exit code it halted with, or -1 when it returned.
  static int exit_code_of(const std::function<void()>& f) {
    try {
      f();
    } catch (const screen::ProgramHalt& h) {
      return h.exit_code;
    }
    return -1;
  }

  int pixel_at(int x, int y) const {
    return host_->frame()->pixels[static_cast<std::size_t>(y * host::kScreenWidth + x)];
  }

  std::vector<std::string> trace_events() const {
    std::vector<std::string> out;
    for (const std::string& line : host_->trace_lines()) {
      out.push_back(line.substr(line.find(' ') + 1));
    }
    return out;
  }

  ProgramDir dir_;
  std::unique_ptr<host::HeadlessHost> host_;
  std::unique_ptr<screen::ProgramRun> run_;
};

}  // namespace test_support
