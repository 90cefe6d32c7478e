// plamen-sdl-probe: runs the magazine, or one fixed scenario, on the window host, for the
// measurements of tools/sdl_checks.
//
//   --render surface|software|accelerated   how the picture is drawn
//   --trace FILE                            the runner's trace lines, written as they come
//   --first-frame                           print "first-frame <ns>" (CLOCK_MONOTONIC) to
//                                           stderr once the first picture is on screen
//   --scenario program|wait-key|long-wait|echo-keys|child
//       program    the magazine itself (the default)
//       wait-key   a blue screen, then one key read
//       long-wait  a brown screen, then wait_ms(65000)
//       echo-keys  a blue screen, then keys read until Ctrl+Break (or the window closes),
//                  each turning the 16 rows from y = 200 to the other of two colours
//       child      a blue screen, then /bin/sleep 60 run as a child

#include <time.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "app/program.h"
#include "host/sdl/sdl_host.h"
#include "screen/dos/console.h"
#include "screen/dos/halt.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/program_run.h"
#include "screen/toolkit/toolkit.h"

// As in plamen: the leak checker of the sanitizer build passes over D-Bus's lifelong buffer.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace {

int usage(const std::string& problem) {
  std::fprintf(stderr,
               "plamen-sdl-probe: %s\n"
               "usage: plamen-sdl-probe [--render surface|software|accelerated] [--trace FILE]"
               " [--first-frame] [--scenario program|wait-key|long-wait|echo-keys|child]\n",
               problem.c_str());
  return 64;
}

int run_scenario(host::Host& window, std::string_view scenario) {
  screen::ProgramRun run(window);
  try {
    screen::reset_screen();
    screen::set_bk_color(scenario == "long-wait" ? 6 : 1);
    screen::out_text_xy(8, 8, "plamen-sdl-probe");
    if (scenario == "wait-key") {
      screen::read_key();
    } else if (scenario == "long-wait") {
      screen::wait_ms(65000);
    } else if (scenario == "echo-keys") {
      static constexpr screen::ScreenText kBand = screen::repeat(40, "█");
      screen::set_text_style(0, 0, 2);
      for (int n = 1;; ++n) {
        screen::read_key();
        screen::set_color(n % 2 != 0 ? 14 : 4);
        screen::out_text_xy(0, 200, kBand);
      }
    } else {
      // The sleeper prints nothing.
      struct Unread final : host::ProgramOutput {
        void written(std::string_view /*bytes*/) override {}
      } unread;
      window.run_program("/bin/sleep", {"60"}, unread);
      screen::wait_ms(0);
    }
  } catch (const screen::ProgramHalt& halt) {
    return halt.exit_code;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  host::sdl::SdlHost::Options options;
  std::string scenario = "program";
  // Written with C's files, as the magazine itself uses no C++ streams: a stream would set up
  // the C++ library's locales, which the measurements would count as the window's.
  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, FileCloser> trace;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--first-frame") {
      options.on_present = [reported = false]() mutable {
        if (reported) return;
        reported = true;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "first-frame %lld\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stderr);
      };
      continue;
    }
    if (i + 1 >= argc) return usage("missing value after " + std::string(arg));
    const std::string value = argv[++i];
    if (arg == "--render") {
      if (value == "surface") {
        options.render_path = host::sdl::RenderPath::kWindowSurface;
      } else if (value == "software") {
        options.render_path = host::sdl::RenderPath::kSoftwareTexture;
      } else if (value == "accelerated") {
        options.render_path = host::sdl::RenderPath::kAcceleratedTexture;
      } else {
        return usage("unknown render path " + value);
      }
    } else if (arg == "--trace") {
      trace.reset(std::fopen(value.c_str(), "w"));
      if (!trace) return usage("cannot write " + value);
      options.trace = [file = trace.get()](std::uint64_t ms, std::string_view event) {
        const std::string line = host::trace_line(ms, event) + '\n';
        std::fwrite(line.data(), 1, line.size(), file);
        std::fflush(file);
      };
    } else if (arg == "--scenario") {
      scenario = value;
      if (scenario != "program" && scenario != "wait-key" && scenario != "long-wait" &&
          scenario != "echo-keys" && scenario != "child") {
        return usage("unknown scenario " + scenario);
      }
    } else {
      return usage("unknown option " + std::string(arg));
    }
  }
  host::sdl::SdlHost window(options);
  if (scenario == "program") return app::run_plamen(window);
  return run_scenario(window, scenario);
}
