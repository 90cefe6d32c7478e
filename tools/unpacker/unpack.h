#pragma once
// Unpacking a ZIP archive into a folder, all or nothing, without writing anywhere else.

#include <ostream>
#include <string>

#include "host/files/fd.h"

namespace unpacker {

// The exit codes of the unpacker.
inline constexpr int kUnpacked = 0;     // every entry unpacked
inline constexpr int kBadCall = 1;      // wrong arguments, or a path that leaves its drive
inline constexpr int kBadArchive = 2;   // the archive is missing, unreadable or damaged
inline constexpr int kRefused = 3;      // some entries were refused; the others are unpacked
inline constexpr int kWriteFailed = 4;  // the target folder or a file could not be written

struct Request {
  host::Fd archive;          // the archive file, open
  host::Fd parent;           // the folder that holds the target folder, open
  std::string target;        // the target folder's name in it (it need not exist yet)
  std::string archive_name;  // both as the caller named them, for the messages
  std::string target_name;
};

// Unpacks every file and folder entry into a new hidden folder beside the target and puts it
// in the target's place only once every entry is complete and on the disk; the files of an
// earlier install that the archive does not hold stay in the new folder (hard links, or copies
// where the file system refuses those). A target holding a mount point is refused: the walk
// never leaves the target's mount. Entries whose names
// lead elsewhere, links, and anything that is neither a file nor a folder are refused and
// passed over; a damaged archive or a failed write stops the run and leaves the target folder
// as it was. What is unpacked goes to out, refusals and errors to err. Returns one of the exit
// codes above.
int unpack_archive(const Request& request, std::ostream& out, std::ostream& err);

}  // namespace unpacker
