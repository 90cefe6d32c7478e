#pragma once
// A fresh folder for one run of the program: the driver file and, when asked, a settings file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/runner/runner.h"

namespace test_support {

class ProgramDir {
 public:
  // A folder with EGAVGA.BGI and a Plamen.cfg holding settings (none when nullptr).
  explicit ProgramDir(const char* settings = "0\r\n");
  ~ProgramDir();
  ProgramDir(const ProgramDir&) = delete;
  ProgramDir& operator=(const ProgramDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
  void write_file(std::string_view name, std::string_view bytes) const;
  std::string read_file(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

// Runs the program in the folder with keys in the runner's syntax.
runner::RunResult run_program_in(const ProgramDir& dir, std::string_view keys,
                                 runner::RunOptions options = {});

// The pixel value at (x, y) of a run's last screen.
inline int pixel(const runner::RunResult& r, int x, int y) {
  return r.frame.pixels[static_cast<std::size_t>(y * host::kScreenWidth + x)];
}

// Trace lines without their time stamps, from the first line that starts with `from` on.
std::vector<std::string> events(const runner::RunResult& r);

}  // namespace test_support
