#pragma once
// A copy of one entry of a folder in another folder, for where a hard link is refused.

#include <sys/stat.h>

#include <string>

namespace unpacker {

// Whether the host's errno from linkat says only that this link cannot be made here (a file of
// another owner, a file system without hard links, another file system, too many links), so
// that a copy can stand in for it.
bool link_refused(int error);

// Makes in the folder to a copy of the entry name of the folder from, which st describes: a
// plain file byte for byte, with its permission bits and times, on the disk before it returns;
// a symbolic link as a link to the same place. Returns 0 or the host's errno (EOPNOTSUPP for
// anything else); a copy that failed is removed.
int copy_entry(int from, int to, const std::string& name, const struct stat& st);

}  // namespace unpacker
