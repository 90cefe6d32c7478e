#pragma once
// Unpacking a ZIP archive into a folder, entry by entry, without writing anywhere else.

#include <filesystem>
#include <ostream>
#include <string>

namespace unpacker {

// The exit codes of the unpacker.
inline constexpr int kUnpacked = 0;     // every entry unpacked
inline constexpr int kBadCall = 1;      // wrong arguments, or a path that leaves its drive
inline constexpr int kBadArchive = 2;   // the archive is missing, unreadable or damaged
inline constexpr int kRefused = 3;      // some entries were refused; the others are unpacked
inline constexpr int kWriteFailed = 4;  // the target folder or a file could not be written

struct Request {
  std::filesystem::path archive;  // the archive file on this machine
  std::filesystem::path target;   // the folder to unpack into; it is created when missing
  std::string archive_name;       // both as the caller named them, for the messages
  std::string target_name;
};

// Unpacks every file and folder entry below the target folder. Entries whose names lead
// elsewhere, links, and anything that is neither a file nor a folder are refused and passed
// over; a damaged archive or a failed write stops the run. What is unpacked goes to out,
// refusals and errors to err. Returns one of the exit codes above.
int unpack_archive(const Request& request, std::ostream& out, std::ostream& err);

}  // namespace unpacker
