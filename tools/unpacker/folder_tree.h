#pragma once
// Whole folder trees, walked from their descriptors without following a link: a folder of any
// depth is visited with one descriptor per level and its names read before it is entered.

#include <sys/stat.h>

#include <functional>
#include <string>

namespace unpacker {

struct TreeVisit {
  // An entry that is not a folder (a link is not followed: it is an entry like a file).
  std::function<int(int dir, const std::string& name, const struct stat& st)> entry;
  // A folder about to be entered; false passes over it.
  std::function<bool(int dir, const std::string& name, const struct stat& st)> enter;
  // A folder just opened, before its names are read.
  std::function<void(int folder)> opened;
  // A folder whose entries have all been visited, open as folder.
  std::function<int(int dir, const std::string& name, int folder)> leave;
};

// Visits the tree below the folder open as dir. Returns 0, or the first errno a visit or the
// walk returned (the walk then stops).
int walk_tree(int dir, const TreeVisit& visit);

// Removes the folder name of dir with everything in it. Returns 0 or the host's errno.
int remove_tree(int dir, const std::string& name);

// Flushes every folder below dir, and dir itself, to the disk.
int sync_tree(int dir);

// Makes below the folder to every folder and hard link of the tree below from, so that to holds
// the same files under the same names; entries for which keep says false are left out.
int link_tree(int from, int to, const std::function<bool(int dir, const std::string& name)>& keep);

}  // namespace unpacker
