#include "host/sdl/sdl_host.h"

#include <SDL.h>

#include <filesystem>
#include <utility>

#include "host/sdl/linked_sdl_audio.h"

namespace host::sdl {

namespace {
// Milliseconds of real time; the program's clock runs fast while the fast-forward key is held.
// Presents and the audio device keep real time.
std::uint64_t real_ms() {
  return SDL_GetTicks64();
}
}  // namespace

SdlSession::SdlSession() {
  SDL_SetMainReady();
  SDL_InitSubSystem(SDL_INIT_EVENTS);
}

SdlSession::~SdlSession() {
  SDL_Quit();
}

WindowParts::WindowParts(WindowOptions options)
    : storage(std::filesystem::path()),
      console(/*echo=*/true),
      trace(std::move(options.trace)),
      clock(real_ms),
      // Opening the sound device takes a few milliseconds, so what was drawn is shown first,
      // as before any other wait.
      speaker(real_ms, linked_sdl_audio, [this](const SdlAudio&) { waits.present_if_due(); }),
      display(options.render_path, std::move(options.on_present)),
      events({input, display, clock, presented, storage}),
      waits({input, display, events, clock, speaker, presented, console}),
      programs({input, display, waits, storage, clock, trace}, options.child_limit_s) {}

ModularHost<FileStorage>::Parts WindowParts::parts() {
  return {input, display, speaker, waits, programs, storage, console, trace};
}

SdlHost::SdlHost() : SdlHost(Options{}) {}

SdlHost::SdlHost(Options options) : SdlHost(std::make_unique<WindowParts>(std::move(options))) {}

SdlHost::SdlHost(std::unique_ptr<WindowParts> parts)
    : ModularHost(parts->parts()), parts_(std::move(parts)) {}

}  // namespace host::sdl
