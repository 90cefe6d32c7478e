#include "tools/uninstaller/uninstall.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "host/files/below_folder.h"
#include "host/files/fd.h"
#include "host/files/shown_name.h"

namespace uninstaller {

namespace {

namespace fs = std::filesystem;
using host::Fd;
using host::shown_name;

// The longest manifest read; the installation's is a few kilobytes.
constexpr std::size_t kLongestManifest = 1024 * 1024;

// A line of the manifest: its path below the prefix, and whether it says it is a folder.
struct Listed {
  std::string path;
  bool folder = false;
};

// The lines that name a path inside the prefix; the others are passed over.
std::vector<Listed> listed_paths(const std::string& manifest) {
  std::vector<Listed> out;
  std::size_t start = 0;
  while (start < manifest.size()) {
    std::size_t end = manifest.find('\n', start);
    if (end == std::string::npos) end = manifest.size();
    std::string line = manifest.substr(start, end - start);
    start = end + 1;
    Listed l;
    while (line.size() > 1 && line.back() == '/') {
      line.pop_back();
      l.folder = true;
    }
    if (line.empty() || line.front() == '/') continue;
    const std::vector<std::string> names = host::path_names(line);
    if (names.empty() && line != ".") continue;
    if (std::find(names.begin(), names.end(), "..") != names.end()) continue;
    l.path.clear();
    for (const std::string& n : names) l.path += (l.path.empty() ? "" : "/") + n;
    if (l.path.empty()) l.folder = true;  // "." or "./": the prefix itself
    out.push_back(l);
  }
  return out;
}

std::string read_all(int fd) {
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || bytes.size() + static_cast<std::size_t>(n) > kLongestManifest) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

class Uninstall {
 public:
  Uninstall(std::string root, std::ostream& out, std::ostream& err)
      : root_(std::move(root)), out_(out), err_(err) {}

  int run() {
    root_fd_ = Fd(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    host::Reached manifest = root_fd_.valid()
                                 ? host::open_below(root_fd_.get(), kManifest,
                                                    host::Reach::kPlainFile, host::Names::kExact)
                                 : host::Reached{Fd(), errno};
    if (!manifest.fd.valid()) {
      if (manifest.error == ELOOP) {
        err_ << "uninstall: " << shown_name(root_ + "/" + kManifest)
             << " is reached through a link; nothing removed\n";
      } else {
        err_ << "uninstall: nothing of make install in " << shown_name(root_) << " (no "
             << shown_name(root_ + "/" + kManifest)
             << "); give the PREFIX (and DESTDIR) it was installed with\n";
      }
      return kNoManifest;
    }
    // Read whole first: the manifest is one of the files removed.
    std::vector<Listed> listed = listed_paths(read_all(manifest.fd.get()));
    manifest.fd = Fd();
    std::vector<std::string> folders;
    for (const Listed& l : listed) {
      if (l.folder) {
        folders.push_back(l.path);
      } else if (remove_file(l.path)) {
        folders.push_back(l.path);  // a folder where the manifest lists a file
      }
    }
    // Deepest first: a folder's path sorts before the paths below it.
    std::sort(folders.begin(), folders.end(), std::greater<>());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::string& f : folders) remove_folder(f);
    out_ << "Removed " << removed_ << (removed_ == 1 ? " file" : " files") << " from "
         << shown_name(root_) << "\n";
    if (left_alone_ > 0) {
      err_ << "uninstall: " << left_alone_ << (left_alone_ == 1 ? " path" : " paths")
           << " left alone, with a link in the way\n";
      return kLeftAlone;
    }
    return kRemoved;
  }

 private:
  // The folder that holds path, open, or an invalid descriptor (after the report of a link).
  Fd holder_of(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    if (parent.empty()) return Fd(::dup(root_fd_.get()));
    host::Reached r =
        host::open_below(root_fd_.get(), parent, host::Reach::kFolder, host::Names::kExact);
    if (r.error == ELOOP) leave_alone(path, "a folder on its way is a link");
    return std::move(r.fd);
  }

  void leave_alone(const std::string& path, const char* why) {
    err_ << "uninstall: left alone " << shown_name(root_ + "/" + path) << ": " << why << "\n";
    ++left_alone_;
  }

  // Removes the file path; true when a folder stands there instead.
  bool remove_file(const std::string& path) {
    const Fd dir = holder_of(path);
    if (!dir.valid()) return false;
    const std::string name = fs::path(path).filename().string();
    struct stat st {};
    if (::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (S_ISDIR(st.st_mode)) return true;
    if (S_ISLNK(st.st_mode)) {
      leave_alone(path, "it is a link, not the file installed");
      return false;
    }
    if (::unlinkat(dir.get(), name.c_str(), 0) == 0) {
      ++removed_;
    } else {
      err_ << "uninstall: cannot remove " << shown_name(root_ + "/" + path) << ": "
           << std::strerror(errno) << "\n";
    }
    return false;
  }

  // Removes the folder path when it is empty; one that holds files of others stays.
  void remove_folder(const std::string& path) {
    if (path.empty()) {
      ::rmdir(root_.c_str());
      return;
    }
    const Fd dir = holder_of(path);
    if (!dir.valid()) return;
    const std::string name = fs::path(path).filename().string();
    struct stat st {};
    if (::fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (S_ISLNK(st.st_mode)) {
      leave_alone(path, "it is a link, not the folder installed");
      return;
    }
    if (S_ISDIR(st.st_mode)) ::unlinkat(dir.get(), name.c_str(), AT_REMOVEDIR);
  }

  std::string root_;
  std::ostream& out_;
  std::ostream& err_;
  Fd root_fd_;
  int removed_ = 0;
  int left_alone_ = 0;
};

}  // namespace

int uninstall_prefix(const std::string& root, std::ostream& out, std::ostream& err) {
  return Uninstall(root, out, err).run();
}

}  // namespace uninstaller
