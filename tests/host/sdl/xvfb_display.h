#pragma once
// A private X server for tests of the real window: Xvfb on a display it picks itself, ended
// with the test. Tests skip where it cannot start. The server does not reset when its last
// client leaves: a test that runs one program after another would otherwise find it, now and
// then, in the middle of the reset and refusing the next connection.

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "host/process/child_process.h"

namespace sdl_test {

class XvfbDisplay {
 public:
  // Starts Xvfb and waits until it accepts clients; name() is empty when it did not come up.
  explicit XvfbDisplay(const std::filesystem::path& scratch,
                       const std::string& screen = "1280x1024x24") {
    if (access("/usr/bin/Xvfb", X_OK) != 0) return;
    const std::string display_file = (scratch / "xvfb-display").string();
    if (!server_.start("/bin/sh",
                       {"-c", "exec /usr/bin/Xvfb -displayfd 3 -screen 0 " + screen +
                                  " -nolisten tcp -noreset 3>" + display_file + " 2>/dev/null"},
                       {})) {
      return;
    }
    std::string number;
    const auto t = std::chrono::steady_clock::now();
    while (number.empty() && std::chrono::steady_clock::now() - t < std::chrono::seconds(10)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      std::ifstream(display_file) >> number;
    }
    if (!number.empty()) name_ = ":" + number;
  }
  ~XvfbDisplay() {
    if (server_.started()) {
      kill(server_.pid(), SIGTERM);
      server_.finish();
    }
  }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  const std::string& name() const { return name_; }

 private:
  host::ChildProcess server_;
  std::string name_;
};

// Readies folder for the window program on display: the program's driver file and a settings
// file holding settings, DISPLAY naming the display, and the silent sound driver.
inline void prepare_window_run(const std::filesystem::path& folder, const XvfbDisplay& display,
                               const char* settings) {
  setenv("DISPLAY", display.name().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_VIDEODRIVER");
  std::filesystem::copy_file(PLAMEN_RUN_DIR "/EGAVGA.BGI", folder / "EGAVGA.BGI");
  std::ofstream(folder / "Plamen.cfg", std::ios::binary) << settings;
}

}  // namespace sdl_test
