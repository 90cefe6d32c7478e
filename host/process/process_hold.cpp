#include "host/process/process_hold.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "host/files/fd.h"

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

// How long the end of a hold waits for its processes to be gone after SIGKILL.
constexpr auto kGoneWithin = std::chrono::seconds(5);

std::atomic<bool> cgroups_allowed{true};

// The children that the host started itself, of every hold of the subreaper kind: a child
// of the host that is not one of them is an orphan it adopted.
std::mutex own_mutex;
std::set<pid_t> own_children;

// The folder of the host's own cgroup on the cgroup v2 file system, or "" without one.
std::string own_cgroup_folder() {
  std::ifstream cgroups("/proc/self/cgroup");
  std::string line;
  std::string own;
  while (std::getline(cgroups, line)) {
    if (line.rfind("0::", 0) == 0) own = line.substr(3);
  }
  if (own.empty()) return "";
  std::ifstream mounts("/proc/self/mountinfo");
  while (std::getline(mounts, line)) {
    const std::size_t dash = line.find(" - ");
    if (dash == std::string::npos || line.compare(dash + 3, 8, "cgroup2 ") != 0) continue;
    std::istringstream fields(line.substr(0, dash));
    std::string id, parent, device, root, mount_point;
    fields >> id >> parent >> device >> root >> mount_point;
    if (own.rfind(root, 0) != 0) continue;
    const std::string below = root == "/" ? own : own.substr(root.size());
    return mount_point + (below == "/" ? "" : below);
  }
  return "";
}

bool write_file(const std::string& path, const std::string& text) {
  const Fd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
  return fd.valid() &&
         ::write(fd.get(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

std::vector<pid_t> pids_in(const std::string& path) {
  std::vector<pid_t> pids;
  std::ifstream file(path);
  pid_t pid = 0;
  while (file >> pid) pids.push_back(pid);
  return pids;
}

// The children of pid, of all its threads.
std::vector<pid_t> children_of(pid_t pid) {
  std::vector<pid_t> children;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = ::opendir(tasks.c_str());
  if (dir == nullptr) return children;
  while (const dirent* task = ::readdir(dir)) {
    if (task->d_name[0] == '.') continue;
    for (const pid_t c : pids_in(tasks + "/" + task->d_name + "/children")) children.push_back(c);
  }
  ::closedir(dir);
  return children;
}

// The host's children that it did not start itself: orphans it adopted as their subreaper.
std::vector<pid_t> adopted() {
  std::vector<pid_t> orphans;
  const std::lock_guard<std::mutex> lock(own_mutex);
  for (const pid_t c : children_of(::getpid())) {
    if (own_children.count(c) == 0) orphans.push_back(c);
  }
  return orphans;
}

// Whether pid is gone for good, or a zombie that only waits for its parent.
bool gone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string fields;
  if (!std::getline(stat, fields)) return true;
  const std::size_t paren = fields.rfind(')');
  return paren == std::string::npos || fields.compare(paren + 2, 1, "Z") == 0;
}

// Stops every process below the roots (and the roots), looking again until no new one turns
// up, so that none can fork while the others are ended; adds them to found.
void stop_tree(std::vector<pid_t> roots, std::set<pid_t>& found) {
  for (bool more = true; more;) {
    more = false;
    std::vector<pid_t> next;
    for (const pid_t p : roots) {
      if (found.insert(p).second) {
        ::kill(p, SIGSTOP);
        more = true;
      }
    }
    for (const pid_t p : found) {
      for (const pid_t c : children_of(p)) {
        if (found.count(c) == 0) next.push_back(c);
      }
    }
    for (const pid_t c : adopted()) {
      if (found.count(c) == 0) next.push_back(c);
    }
    if (!next.empty()) more = true;
    roots = std::move(next);
  }
}

// Waits until the cgroup holds no process.
void wait_empty(const std::string& cgroup) {
  const Fd events(::open((cgroup + "/cgroup.events").c_str(), O_RDONLY | O_CLOEXEC));
  const auto deadline = Clock::now() + kGoneWithin;
  while (Clock::now() < deadline) {
    const std::vector<pid_t> left = pids_in(cgroup + "/cgroup.procs");
    if (left.empty()) return;
    // An orphan the host adopted as a subreaper (of an earlier hold) waits for the host.
    for (const pid_t p : left) ::waitpid(p, nullptr, WNOHANG);
    if (!events.valid()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    // cgroup.events changes when the last process leaves; poll wakes on that.
    char buffer[256];
    [[maybe_unused]] const ssize_t got = ::pread(events.get(), buffer, sizeof buffer, 0);
    pollfd p{events.get(), POLLPRI, 0};
    ::poll(&p, 1, 50);
  }
}

// Removes the empty cgroups that hosts which are gone (killed before they could) left in own.
void remove_stale_cgroups(const std::string& own) {
  DIR* dir = ::opendir(own.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.rfind("plamen-", 0) != 0) continue;
    const std::string pid = name.substr(7, name.find('-', 7) - 7);
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    if (::access(("/proc/" + pid).c_str(), F_OK) != 0) ::rmdir((own + "/" + name).c_str());
  }
  ::closedir(dir);
}

}  // namespace

void use_cgroups(bool allowed) {
  cgroups_allowed.store(allowed, std::memory_order_relaxed);
}

ProcessHold::~ProcessHold() {
  if (child_ > 0) clear();
}

void ProcessHold::prepare() {
  if (!cgroups_allowed.load(std::memory_order_relaxed)) return;
  static const std::string own = [] {
    std::string folder = own_cgroup_folder();
    if (!folder.empty()) remove_stale_cgroups(folder);
    return folder;
  }();
  static std::atomic<unsigned> serial{0};
  if (own.empty()) return;
  const std::string folder =
      own + "/plamen-" + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1));
  if (::mkdir(folder.c_str(), 0755) == 0) cgroup_ = folder;
}

void ProcessHold::take(pid_t child) {
  child_ = child;
  if (!cgroup_.empty() && !write_file(cgroup_ + "/cgroup.procs", std::to_string(child))) {
    ::rmdir(cgroup_.c_str());
    cgroup_.clear();
  }
  if (!cgroup_.empty()) return;
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  const std::lock_guard<std::mutex> lock(own_mutex);
  own_children.insert(child);
}

void ProcessHold::kill_all() {
  if (child_ <= 0) return;
  if (!cgroup_.empty()) {
    // The cgroup stops listing a process as soon as it begins to exit, before it is gone: the
    // ones listed now are waited for by clear().
    for (const pid_t p : pids_in(cgroup_ + "/cgroup.procs")) ended_.insert(p);
    if (write_file(cgroup_ + "/cgroup.kill", "1")) return;
    // A kernel before 5.14: frozen, no process of it can fork while each is ended.
    write_file(cgroup_ + "/cgroup.freeze", "1");
    for (const pid_t p : pids_in(cgroup_ + "/cgroup.procs")) ::kill(p, SIGKILL);
    write_file(cgroup_ + "/cgroup.freeze", "0");
    return;
  }
  std::set<pid_t> found;
  std::vector<pid_t> roots = adopted();
  if (!gone(child_)) roots.push_back(child_);
  stop_tree(roots, found);
  for (const pid_t p : found) ::kill(p, SIGKILL);
  found.erase(child_);
  ended_.insert(found.begin(), found.end());
}

void ProcessHold::clear() {
  if (child_ <= 0) return;
  kill_all();
  if (!cgroup_.empty()) {
    wait_empty(cgroup_);
    // Each process that was ended has exited (a zombie waits only for its parent).
    const auto deadline = Clock::now() + kGoneWithin;
    for (const pid_t p : ended_) {
      while (!gone(p) && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    ended_.clear();
    ::rmdir(cgroup_.c_str());
    cgroup_.clear();
  } else {
    {
      const std::lock_guard<std::mutex> lock(own_mutex);
      own_children.erase(child_);
    }
    // Each ended process is reaped by the host once it is the host's (its parent ended too).
    const auto deadline = Clock::now() + kGoneWithin;
    while (!ended_.empty() && Clock::now() < deadline) {
      for (auto it = ended_.begin(); it != ended_.end();) {
        int status = 0;
        const pid_t r = ::waitpid(*it, &status, WNOHANG);
        if (r == *it || (r < 0 && errno == ECHILD && gone(*it) &&
                         ::access(("/proc/" + std::to_string(*it)).c_str(), F_OK) != 0)) {
          it = ended_.erase(it);
        } else {
          ++it;
        }
      }
      if (!ended_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  child_ = -1;
}

}  // namespace host
