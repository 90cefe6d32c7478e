#include "host/sdl/window_programs.h"

#include <SDL.h>

#include "host/parts/child_run.h"

namespace host::sdl {

int WindowPrograms::run(const std::string& host_path, const std::vector<std::string>& args,
                        ProgramOutput& output) {
  if (p_.input.closed()) return -1;
  if (p_.display.window() == nullptr) {
    const ChildOutcome outcome =
        run_child_waiting(host_path, args, p_.folder.folder_fd(), output, limit_s_);
    if (outcome.killed) killed();
    return outcome.status;
  }
  if (news_event_ == 0) {
    news_event_ = SDL_RegisterEvents(1);
    if (news_event_ == static_cast<std::uint32_t>(-1)) news_event_ = SDL_USEREVENT;
  }
  // The watcher wakes the window's wait for each piece printed and for the end; the run ends
  // the watcher before it goes, so no wake comes from a run that is over.
  ChildRun run([type = news_event_] {
    SDL_Event wake{};
    wake.type = type;
    SDL_PushEvent(&wake);
  });
  if (!run.start(host_path, args, p_.folder.folder_fd())) return -1;
  // What it prints is written onto the screen as it comes and shown by the wait. At the limit
  // the child is ended with everything it started (also one that waits for the lock of its
  // folder).
  bool ended = false;
  p_.waits.keep_alive_until([&] { return ended = run.hand_on(output); },
                            std::uint64_t{limit_s_} * 1000);
  if (p_.input.closed()) {
    run.kill();
    return -1;
  }
  if (!ended) {
    run.kill();
    run.hand_on(output);
    killed();
    return -1;
  }
  return run.finish();
}

void WindowPrograms::killed() {
  if (p_.trace) p_.trace(p_.clock.now_ms(), "killed " + std::to_string(limit_s_));
}

}  // namespace host::sdl
