/*
 * Turns a bad run folder or an exit code into one line a user can act on. folder_problem judges
 * the path itself, while explain_exit looks into the folder after a run to see whether a file
 * there accounts for the code. Both return an empty string when they have nothing to say.
 */
#include "tools/runner/folder_check.h"

#include <system_error>

#include "host/files/dos_name.h"
#include "host/files/file_storage.h"
#include "screen/dos/settings_file.h"
#include "screen/kernel/driver_file.h"
#include "screen/kernel/graphics.h"

namespace runner {

namespace fs = std::filesystem;

namespace {

constexpr int kGraphicsFailed = 1;
constexpr int kFileNotFound = 2;
constexpr const char* kWhereToRun = "; run in the program's folder or name it with --dir";

std::string folder_name(const fs::path& dir) {
  return dir.empty() ? std::string("the current folder") : dir.string();
}

std::string exit_code_text(int exit_code) {
  return "exit code " + std::to_string(exit_code) + ": ";
}

}  // namespace

std::string folder_problem(const fs::path& dir) {
  std::error_code ec;
  const fs::file_status status = fs::status(dir, ec);
  // A missing path gives a status of its own here and no exception, so it gets its own message.
  if (!fs::exists(status)) return "--dir " + dir.string() + ": no such folder";
  if (!fs::is_directory(status)) return "--dir " + dir.string() + ": not a folder";
  return {};
}

// The exit code alone does not prove the cause, so the driver file is loaded again, or the
// settings file looked for, and a message is given only when that check fails too.
std::string explain_exit(const fs::path& dir, int exit_code) {
  if (exit_code == kGraphicsFailed) {
    host::FileStorage folder(dir);
    const std::int16_t driver = screen::load_driver_file(folder, screen::kDriverFileName);
    if (driver == screen::kGrFileNotFound) {
      return exit_code_text(exit_code) + "there is no " + std::string(screen::kDriverFileName) +
             " in " + folder_name(dir) + kWhereToRun;
    }
    if (driver == screen::kGrInvalidDriver) {
      return exit_code_text(exit_code) + std::string(screen::kDriverFileName) + " in " +
             folder_name(dir) + " is not a valid driver file";
    }
    // The driver file is neither missing nor invalid, so it is not blamed for the failure.
    return {};
  }
  if (exit_code == kFileNotFound) {
    std::error_code ec;
    if (!fs::exists(host::resolve_dos_name(dir, screen::kSettingsFileName), ec)) {
      return exit_code_text(exit_code) + "there is no " + std::string(screen::kSettingsFileName) +
             " in " + folder_name(dir) + kWhereToRun;
    }
  }
  return {};
}

}  // namespace runner
