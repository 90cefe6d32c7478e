#include "host/terminal/terminal_host.h"

#include <SDL_hints.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace host::terminal {

namespace {
std::uint64_t real_ms() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

TerminalParts::TerminalParts(int in_fd, int out_fd)
    : storage(std::filesystem::path()),
      console(/*echo=*/false),
      clock(real_ms),
      tty(in_fd, out_fd),
      screen(colour_depth_from(std::getenv("COLORTERM")), tty.rows(), tty.columns()),
      // SDL is loaded and the sound card opened for the first tone, so a run without sound
      // maps neither; without SDL the speaker stays silent. The terminal's signals stay this
      // host's own.
      speaker(real_ms, sdl::loaded_sdl_audio,
              [](const sdl::SdlAudio& sdl) { sdl.set_hint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); }),
      display(tty, screen, input, console),
      events({tty, input, screen, presented, clock}),
      waits({input, display, events, clock, speaker, presented, console}),
      programs({input, waits, storage}) {}

TerminalParts::~TerminalParts() {
  tty.release();
  tty.write(console.text());
}

ModularHost<FileStorage>::Parts TerminalParts::parts() {
  return {input, display, speaker, waits, programs, storage, console, trace};
}

TerminalHost::TerminalHost(int in_fd, int out_fd)
    : TerminalHost(std::make_unique<TerminalParts>(in_fd, out_fd)) {}

TerminalHost::TerminalHost(std::unique_ptr<TerminalParts> parts)
    : ModularHost(parts->parts()), parts_(std::move(parts)) {}

}  // namespace host::terminal
