/*
 * Gives a test its own folder under the system's temporary directory and runs the program headless
 * in it. The folder lives as long as its ProgramDir, which must therefore outlast the run. A key
 * script is parsed into the run's options before anything starts, and the trace that comes back
 * can be stripped of its time stamps for comparison.
 */
#include "tests/support/program_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

#include "tests/support/file_bytes.h"
#include "tools/runner/key_script.h"

namespace test_support {

namespace fs = std::filesystem;

ProgramDir::ProgramDir(const char* settings) {
  static std::atomic<int> counter{0};
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name()
                                     : std::string("plamen");
  // Names of parameterised tests contain slashes, which would make nested folders:
  // "Holds/ChildLimit" becomes "Holds_ChildLimit".
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  path_ = fs::temp_directory_path() / ("plamen-test-" + std::to_string(::getpid()) + "-" +
                                       std::to_string(counter++) + "-" + name);
  // Process ids are used again, so a folder of the same name may remain from an earlier process.
  fs::remove_all(path_);
  fs::create_directories(path_);
  fs::copy_file(PLAMEN_DRIVER_FILE, path_ / "EGAVGA.BGI");
  if (settings != nullptr) write_file("Plamen.cfg", settings);
}

ProgramDir::~ProgramDir() {
  std::error_code ec;
  // Restore permissions a test took away, so the folder can be removed.
  for (fs::recursive_directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec)) {
    // Done before the iterator moves on, because moving on is what opens a subfolder.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

void ProgramDir::write_file(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write test file");
}

std::string ProgramDir::read_file(std::string_view name) const {
  return file_bytes(path_ / name);
}

runner::RunResult run_program_in(const ProgramDir& dir, std::string_view keys,
                                 runner::RunOptions options) {
  runner::KeyScriptResult parsed = runner::parse_key_script(keys);
  if (!parsed.error.empty()) throw std::invalid_argument(parsed.error);
  options.folder = dir.path();
  options.keys = parsed.keys;
  options.timed_keys = parsed.timed;
  return runner::run_headless(options);
}

std::vector<std::string> events(const runner::RunResult& r) {
  std::vector<std::string> out;
  // "120 mouse 1" becomes "mouse 1"; a line without a space is kept whole, as npos + 1 wraps to 0.
  for (const std::string& line : r.trace) out.push_back(line.substr(line.find(' ') + 1));
  return out;
}

}  // namespace test_support
