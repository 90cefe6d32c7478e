#pragma once
// The files of the program's folder, which DOS's current directory held: the settings file
// and the driver file live there. Names are matched as DOS matched them, ignoring case. Every
// operation returns 0 or the host's errno, which the DOS run-time turns into its error number.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace host {

// The steps of the file operations, for the failures that tests inject.
enum class FileStep { kOpenRead, kRead, kCloseRead, kCreate, kWrite, kCloseWrite };

class Storage {
 public:
  virtual ~Storage() = default;

  // The host folder that holds the files; programs that the program starts run in it.
  virtual const std::filesystem::path& folder() const = 0;
  // The host path, relative to the folder, of a DOS path such as C:\DEKOMP\Pkunzip.exe, where
  // drive letter X: is the folder X; nothing for a path that would leave its drive. It is
  // walked from the open folder when used, one name at a time, never through a link.
  virtual std::optional<std::filesystem::path> map_dos_path(std::string_view dos_path) const = 0;

  // Reading one file at a time: open the named file (only a plain file opens; anything else
  // gives EACCES, and nothing waits for a writer), read its bytes, close it. read sets got to
  // 0 at the end of the file.
  virtual int open_read(std::string_view name) = 0;
  virtual int read(std::span<std::uint8_t> into, std::size_t& got) = 0;
  virtual int close_read() = 0;

  // Replacing one file: what is written goes to a new file beside the named one, which takes
  // its name only at commit. Until then, and whenever a step fails, the old file stays as it
  // was. A file without any write permission is read-only and refused with EACCES.
  virtual int create(std::string_view name) = 0;
  virtual int write(std::span<const std::uint8_t> bytes) = 0;
  virtual int commit() = 0;
  // Drops a replacement that was not committed.
  virtual void discard() = 0;
};

}  // namespace host
