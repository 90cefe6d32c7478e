#pragma once
// Paths below an open folder, walked one name at a time from the folder's descriptor and never
// by name again: each name matched as DOS matches names, none of them a symbolic link. The one
// exception is a drive folder, a folder of one letter at the top (drive C: is the folder C):
// it may be a link, and the walk goes on in the folder it points to. A walk of exact names
// (a prefix's files) has no such exception. What is reached is open,
// so that a folder swapped for a link after the walk changes nothing.

#include <filesystem>
#include <string>
#include <vector>

#include "host/files/fd.h"

namespace host {

// What the last name of a walk must be.
enum class Reach {
  kFolder,      // an existing folder
  kFolderMade,  // a folder, made (with the folders on its way) when missing
  kPlainFile,   // a plain file, opened to be read
  kProgram,     // a plain file, opened only to be run
};

struct Reached {
  Fd fd;
  // The host's errno when it was not reached: ELOOP for a link on the way, EXDEV for a path
  // that climbs out of the folder, EACCES for a folder that may not be searched, and so on.
  int error = 0;
  bool not_plain = false;  // it is there, but not a plain file (a FIFO, a device, a folder)
  bool not_made = false;   // a folder on the way was missing and could not be made
};

// The names of a relative path, "/"-separated, without empty and "." names.
std::vector<std::string> path_names(const std::filesystem::path& relative);

// Opens one name of the folder dir without following a link (openat2 with RESOLVE_BENEATH and
// RESOLVE_NO_SYMLINKS where the kernel has it, else openat with O_NOFOLLOW).
int open_name_beneath(int dir, const std::string& name, int flags);

// Whether single names are opened with openat2 where the kernel has it (the default); off, the
// walk goes as on a kernel without it, for the tests of that way.
void use_openat2(bool allowed);

// How the names of a walk are matched.
enum class Names {
  kDos,    // whatever their case, as DOS matched them; a drive folder at the top may be a link
  kExact,  // byte for byte, and no name on the way may be a link, not even at the top
};

// Walks the relative path from the folder open as root.
Reached open_below(int root, const std::filesystem::path& relative, Reach reach,
                   Names names = Names::kDos);

}  // namespace host
