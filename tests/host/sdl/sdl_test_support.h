#pragma once
// What the window host's tests share: a sink that records what the program would receive,
// SDL events made as the window system makes them, a fresh current folder, a clock, and the
// samples that SDL's disk audio driver recorded.

#include <SDL.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"

namespace sdl_test {

struct RecordingInput final : host::InputSink {
  void key_pressed(host::KeyStroke key) override { keys.push_back(key); }
  void break_pressed() override { ++breaks; }
  void window_closed() override { closed = true; }
  std::vector<host::KeyStroke> keys;
  int breaks = 0;
  bool closed = false;
};

inline SDL_Event key_down(SDL_Scancode key, std::uint16_t modifiers = KMOD_NONE,
                          bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = key;
  e.key.keysym.sym = SDL_GetKeyFromScancode(key);
  e.key.keysym.mod = modifiers;
  return e;
}

inline SDL_Event key_up(SDL_Scancode key, std::uint16_t modifiers = KMOD_NONE) {
  SDL_Event e = key_down(key, modifiers);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  return e;
}

inline SDL_Event text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

inline SDL_Event quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}

inline void push(std::vector<SDL_Event> events) {
  for (SDL_Event& e : events) SDL_PushEvent(&e);
}

// Pushes the events from another thread after a delay, as the window system would while the
// host sleeps.
class LaterEvents {
 public:
  LaterEvents(int delay_ms, std::vector<SDL_Event> events)
      : thread_([delay_ms, events = std::move(events)]() mutable {
          std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
          push(std::move(events));
        }) {}
  ~LaterEvents() { thread_.join(); }

 private:
  std::thread thread_;
};

inline double ms_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// How long a plain sleep of ms takes in this thread now: the peer of a host's wait of ms, on
// this machine at the moment of the test.
inline double plain_sleep_ms(int ms) {
  const auto t = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return ms_since(t);
}

// A fresh folder made the current directory for the test's lifetime.
class TempCurrentDir {
 public:
  TempCurrentDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "plamen-sdl-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    std::filesystem::current_path(path_);
  }
  ~TempCurrentDir() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempCurrentDir(const TempCurrentDir&) = delete;
  TempCurrentDir& operator=(const TempCurrentDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_ = std::filesystem::current_path();
  std::filesystem::path path_;
};

// The 16-bit samples of a recording of SDL's disk audio driver.
inline std::vector<std::int16_t> read_samples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> out(bytes.size() / 2);
  std::memcpy(out.data(), bytes.data(), out.size() * 2);
  return out;
}

}  // namespace sdl_test
