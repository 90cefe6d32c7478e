#include "host/sdl/window_programs.h"

#include <SDL.h>

#include <atomic>
#include <filesystem>
#include <memory>

#include "host/process/child_process.h"

namespace host::sdl {

int WindowPrograms::run(const std::string& host_path, const std::vector<std::string>& args) {
  if (p_.input.closed()) return -1;
  const std::string log = std::filesystem::path(host_path).stem().concat(".log").string();
  if (p_.display.window() == nullptr) {
    const ChildOutcome outcome =
        run_child_waiting(host_path, args, p_.folder.folder_fd(), limit_s_, log);
    if (outcome.killed) killed();
    return outcome.status;
  }
  ChildProcess child;
  child.send_output_to(log);
  if (ended_event_ == 0) {
    ended_event_ = SDL_RegisterEvents(1);
    if (ended_event_ == static_cast<std::uint32_t>(-1)) ended_event_ = SDL_USEREVENT;
  }
  // Set from the watcher thread, which may report after this call has gone (a killed child).
  auto ended = std::make_shared<std::atomic<bool>>(false);
  const bool started =
      child.start(host_path, args, p_.folder.folder_fd(), [type = ended_event_, ended] {
        ended->store(true);
        SDL_Event wake{};
        wake.type = type;
        SDL_PushEvent(&wake);
      });
  if (!started) return -1;
  // At the limit the child is ended with everything it started (also one that waits for the
  // lock of its folder).
  p_.waits.keep_alive_until([&ended] { return ended->load(); }, std::uint64_t{limit_s_} * 1000);
  if (p_.input.closed()) {
    child.kill();
    return -1;
  }
  if (!ended->load()) {
    child.kill();
    killed();
    return -1;
  }
  return child.finish();
}

void WindowPrograms::killed() {
  if (p_.trace) p_.trace(p_.clock.now_ms(), "killed " + std::to_string(limit_s_));
}

}  // namespace host::sdl
