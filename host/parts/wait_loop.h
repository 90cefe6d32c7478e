#pragma once
// The waits of a host that presents: every wait first shows what was drawn (at most once a
// display refresh), lets an idle sound device go, and sleeps in the host's event source until
// the next thing is due; once the program has ended, the display keeps what it left until a
// key or the window's close (unless the reader's Break ended it: then the host ends with it,
// as the reader asked). The window, the terminal and the page differ only in their parts.

#include <climits>
#include <cstdint>

#include "host/parts/attachment.h"
#include "host/parts/console.h"
#include "host/parts/display.h"
#include "host/parts/event_source.h"
#include "host/parts/frame_watch.h"
#include "host/parts/program_clock.h"
#include "host/parts/speaker.h"
#include "host/parts/waits.h"

namespace host {

class WaitLoop final : public Waits {
 public:
  struct Parts {
    Attachment& input;
    Display& display;
    EventSource& events;
    ProgramClock& clock;
    Speaker& speaker;
    FrameWatch& presented;
    const Console& console;
  };
  // The real time left to wait when only an event ends the wait.
  static constexpr std::uint64_t kUntilAnEvent = UINT64_MAX;

  explicit WaitLoop(Parts parts) : p_(parts) {}

  std::uint64_t now_ms() override { return p_.clock.now_ms(); }
  void sleep_until(std::uint64_t deadline_ms) override;
  void wait_for_input() override;
  void program_ended(int exit_code) override;

  // Keeps the display alive until done() holds or the window is closed: what was drawn is
  // shown, and input goes on arriving.
  template <typename Done>
  void keep_alive_until(Done done) {
    pump_while([&done] { return done() ? 0 : kUntilAnEvent; });
  }
  // The same for at most limit_ms of real time.
  template <typename Done>
  void keep_alive_until(Done done, std::uint64_t limit_ms) {
    const std::uint64_t end = p_.clock.real_ms() + limit_ms;
    pump_while([this, &done, end]() -> std::uint64_t {
      const std::uint64_t now = p_.clock.real_ms();
      return done() || now >= end ? 0 : end - now;
    });
  }
  // Shows the picture when it or the display changed and the last present is a refresh ago.
  void present_if_due();

 private:
  // How long a wait may sleep before a deferred present is due; -1 for none.
  int present_delay_ms();
  // real_ms_ahead tells the real time left to wait: 0 when the wait is over, kUntilAnEvent when
  // only an event ends it.
  template <typename Ahead>
  void pump_while(Ahead real_ms_ahead) {
    while (!p_.input.closed()) {
      present_if_due();
      const std::uint64_t ahead = real_ms_ahead();
      if (ahead == 0) return;
      sleep_for(ahead);
    }
  }
  // One sleep of a wait with ahead milliseconds of real time left.
  void sleep_for(std::uint64_t ahead);

  Parts p_;
  std::uint64_t next_present_ms_ = 0;
  bool nothing_to_show_on_ = false;  // the last present found no display to show on
};

}  // namespace host
