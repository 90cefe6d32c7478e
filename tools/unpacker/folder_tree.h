#pragma once
// Whole folder trees, walked from their descriptors without following a link and without
// leaving the mount they start on: a folder of any depth is visited with one descriptor per
// level and its names read before it is entered, and a folder that another mount covers is
// never entered.

#include <sys/stat.h>

#include <functional>
#include <string>

namespace unpacker {

struct TreeVisit {
  // An entry that is not a folder (a link is not followed: it is an entry like a file).
  std::function<int(int dir, const std::string& name, const struct stat& st)> entry;
  // A folder about to be entered: 0 enters it, an errno stops the walk there.
  std::function<int(int dir, const std::string& name, const struct stat& st)> enter;
  // A folder just opened, before its names are read.
  std::function<void(int folder)> opened;
  // A folder whose entries have all been visited, open as folder.
  std::function<int(int dir, const std::string& name, int folder)> leave;
  // A folder on another mount, which is not entered; without this visit it is passed over.
  std::function<int(int dir, const std::string& name)> mount_point;
};

// Visits the tree below the folder open as dir. Returns 0, or the first errno a visit or the
// walk returned (the walk then stops); where, when given, is then the "/"-separated path below
// dir of the entry it stopped at.
int walk_tree(int dir, const TreeVisit& visit, std::string* where = nullptr);

// Removes the folder name of dir with everything in it; a mount point inside is left as it is
// (EBUSY, with where naming it). Returns 0 or the host's errno.
int remove_tree(int dir, const std::string& name, std::string* where = nullptr);

// Flushes every folder below dir, and dir itself, to the disk.
int sync_tree(int dir);

// Makes below the folder to every folder of the tree below from, and a hard link of every other
// entry, so that to holds the same files under the same names; where the file system refuses
// the link (a file of another owner, a file system without hard links), the entry is copied.
// Entries for which keep says false are left out. A mount point in the tree stops it with
// EXDEV. Returns 0, or the host's errno with where naming the entry at fault.
int link_tree(int from, int to, const std::function<bool(int dir, const std::string& name)>& keep,
              std::string* where = nullptr);

}  // namespace unpacker
