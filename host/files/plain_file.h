#pragma once
// Opening and making files the safe way on the host's file system: a file that is read is
// opened without waiting on it and only when it is a plain file, and a new file gets a name no
// one else uses, created exclusively and never through a link.

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace host {

struct OpenedFile {
  int fd = -1;             // the descriptor, blocking again once opened; -1 when not opened
  int error = 0;           // the host's errno when the file could not be opened
  bool not_plain = false;  // it opened, but is a folder, FIFO, device or the like, and was closed
};

// Opens path for reading without waiting on it: a FIFO would wait for a writer and a device
// such as /dev/zero never ends, so anything but a plain file is closed again.
OpenedFile open_plain_file(const std::filesystem::path& path);

// Creates a new file named prefix and 16 random hexadecimal digits, relative to the folder
// descriptor dir (AT_FDCWD: to the current directory, so prefix may hold a path). Returns the
// descriptor with name set, or -1 with errno set.
int create_unique_file(int dir, const std::string& prefix, mode_t mode, std::string& name);

}  // namespace host
