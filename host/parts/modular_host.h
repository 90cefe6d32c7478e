#pragma once
// A host built from parts: it implements the host interface by handing each call to one of the
// parts it was given when it was made, and nothing else. A host writes only the parts that
// differ (its display, its event source, perhaps its speaker and programs) and takes the
// others as they are.
//
//   input     Attachment: the picture, the input sink, the touch choices, the session's state
//   display   Display: display_present, show_pointer, and the presents the waits make
//   speaker   Speaker: SilentSpeaker unless the host has a sound output
//   clock     Waits: now_ms, the waits and the end (WaitLoop for a host that presents)
//   programs  Programs: run_program (ChildPrograms, with a time limit)
//   storage   the files of the program's folder
//   console   Console: the text screen, kept for the end and perhaps copied on
//   trace     TraceOutlet: one outlet for the trace lines, empty for none

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/files/file_storage.h"
#include "host/host.h"
#include "host/parts/attachment.h"
#include "host/parts/console.h"
#include "host/parts/display.h"
#include "host/parts/end_screen.h"
#include "host/parts/programs.h"
#include "host/parts/speaker.h"
#include "host/parts/trace_outlet.h"
#include "host/parts/waits.h"

namespace host {

template <typename StorageType = FileStorage>
class ModularHost : public Host {
 public:
  struct Parts {
    Attachment& input;
    Display& display;
    Speaker& speaker;
    Waits& clock;
    Programs& programs;
    StorageType& storage;
    Console& console;
    TraceOutlet& trace;
  };

  void attach(const Framebuffer& frame, InputSink& input) final { p_.input.attach(frame, input); }
  bool display_present() final { return p_.display.detect(); }
  void set_speaker(std::uint16_t divisor) final { p_.speaker.set_divisor(divisor); }
  std::uint64_t now_ms() final { return p_.clock.now_ms(); }
  void sleep_until(std::uint64_t deadline_ms) final { p_.clock.sleep_until(deadline_ms); }
  void wait_for_input() final { p_.clock.wait_for_input(); }
  StorageType& storage() final { return p_.storage; }
  int run_program(const std::string& host_path, const std::vector<std::string>& args) final {
    return p_.programs.run(host_path, args);
  }
  void show_pointer(bool visible) final { p_.display.show_pointer(visible); }
  void offer_touch_choices(std::vector<TouchChoice> choices) final {
    p_.input.offer_touch_choices(std::move(choices));
  }
  void write_console(std::string_view text) final {
    p_.console.write(text, p_.input.graphics_mode());
  }
  void program_ended(int exit_code) final { p_.clock.program_ended(exit_code); }
  bool tracing() const final { return static_cast<bool>(p_.trace); }
  void trace(std::string_view event) final { p_.trace(now_ms(), event); }

  const Console& console() const { return p_.console; }
  bool pointer_visible() const { return p_.display.pointer_visible(); }
  // What the display keeps showing now that the program has ended.
  Framebuffer picture_after_end() const {
    const Framebuffer* frame = p_.input.frame();
    return frame != nullptr ? host::picture_after_end(*frame, p_.console)
                            : host::picture_after_end(Framebuffer{}, p_.console);
  }

 protected:
  explicit ModularHost(Parts parts) : p_(parts) {}

 private:
  Parts p_;
};

}  // namespace host
