/*
 * Gathers a child's output and end on its watcher thread under a mutex, for another thread to
 * collect.
 */
#include "host/parts/child_run.h"

namespace host {

bool ChildRun::start(const std::string& path, const std::vector<std::string>& args, int folder) {
  return child_.start(
      path, args, folder, [this] { news([this] { ended_ = true; }); },
      [this](std::string_view bytes) { news([this, bytes] { printed_ += bytes; }); });
}

void ChildRun::news(const std::function<void()>& change) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    change();
  }
  changed_.notify_one();
  // Called with the mutex released, so wake_ may itself call hand_on.
  if (wake_) wake_();
}

bool ChildRun::hand_on(ProgramOutput& output) {
  std::string piece;
  bool ended = false;
  {
    // Text and flag are taken under one lock, so true means no piece is left behind.
    const std::lock_guard<std::mutex> lock(mutex_);
    piece.swap(printed_);
    ended = ended_;
  }
  if (!piece.empty()) output.written(piece);
  return ended;
}

bool ChildRun::wait_until(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_until(lock, deadline, [this] { return ended_ || !printed_.empty(); });
}

}  // namespace host
