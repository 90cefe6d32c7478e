#pragma once
// Opening and making files the safe way on the host's file system: a file that is read is
// opened without waiting on it and only when it is a plain file, and a new file gets a name no
// one else uses, created exclusively and never through a link.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "host/files/fd.h"

namespace host {

struct OpenedFile {
  int fd = -1;             // the descriptor, blocking again once opened; -1 when not opened
  int error = 0;           // the host's errno when the file could not be opened
  bool not_plain = false;  // it opened, but is a folder, FIFO, device or the like, and was closed
};

// Opens path for reading without waiting on it: a FIFO would wait for a writer and a device
// such as /dev/zero never ends, so anything but a plain file is closed again.
OpenedFile open_plain_file(const std::filesystem::path& path);
// The same for name in the folder open as dir (AT_FDCWD: the current directory).
OpenedFile open_plain_file_at(int dir, const std::string& name);

// Creates a new file named prefix and 16 random hexadecimal digits, relative to the folder
// descriptor dir (AT_FDCWD: to the current directory, so prefix may hold a path). Returns the
// descriptor with name set, or -1 with errno set.
int create_unique_file(int dir, const std::string& prefix, mode_t mode, std::string& name);
// A new folder named the same way. Returns 0 with name set, or the host's errno.
int create_unique_folder(int dir, const std::string& prefix, mode_t mode, std::string& name);

// Whether name is of the exact form that those two make with prefix: prefix and 16 lower-case
// hexadecimal digits.
bool is_unique_name(std::string_view name, std::string_view prefix);

// The file or folder name of the folder dir, opened (never through a link) and locked, when it
// is something a killed run left behind: of the exact form those two make with prefix (and 16
// lower-case hexadecimal digits), and held locked by no running process. The caller keeps the
// descriptor until the entry is removed. Otherwise, an invalid descriptor.
Fd lock_leftover(int dir, const std::string& name, std::string_view prefix);

}  // namespace host
