#include "host/parts/wait_loop.h"

#include <algorithm>

#include "host/parts/end_screen.h"

namespace host {

void WaitLoop::present_if_due() {
  const Framebuffer* frame = p_.input.picture();
  if (frame == nullptr || !p_.presented.changed(*frame)) return;
  const std::uint64_t now = p_.clock.real_ms();
  if (now < next_present_ms_) return;
  nothing_to_show_on_ = !p_.display.show(*frame, p_.presented.display_lost());
  if (nothing_to_show_on_) return;
  p_.presented.shown(*frame);
  next_present_ms_ = now + p_.display.refresh_ms();
}

int WaitLoop::present_delay_ms() {
  const Framebuffer* frame = p_.input.picture();
  if (frame == nullptr || nothing_to_show_on_ || !p_.presented.changed(*frame)) return -1;
  const std::uint64_t now = p_.clock.real_ms();
  return now < next_present_ms_ ? static_cast<int>(next_present_ms_ - now) : 0;
}

void WaitLoop::sleep_for(std::uint64_t ahead) {
  int release_due = -1;
  if (p_.speaker.release_idle(ahead, release_due)) return;
  int wait = present_delay_ms();
  if (ahead != kUntilAnEvent) {
    std::uint64_t bounded = std::min<std::uint64_t>(ahead, INT_MAX);
    if (wait >= 0) bounded = std::min<std::uint64_t>(bounded, std::max(wait, 1));
    wait = static_cast<int>(bounded);
  }
  if (release_due >= 0 && (wait < 0 || release_due < wait)) wait = release_due;
  p_.events.wait_for_events(wait < 0 ? -1 : std::max(wait, 1));
}

void WaitLoop::sleep_until(std::uint64_t deadline_ms) {
  // In real time, at the clock's rate of the moment: a press or release of the fast-forward
  // key wakes the wait, which then measures anew.
  pump_while([this, deadline_ms] { return p_.clock.real_ms_until(deadline_ms); });
}

void WaitLoop::wait_for_input() {
  p_.input.expect_input();
  if (p_.events.type_ahead()) return;
  pump_while([this] { return p_.input.delivered() ? 0 : kUntilAnEvent; });
}

void WaitLoop::program_ended(int exit_code) {
  // A program that ended before it looked for a display (a damaged settings file) still has
  // its text screen to show: the display opens for it.
  if (p_.input.closed() || !p_.display.detect()) return;
  const Framebuffer* last = p_.input.frame();
  p_.input.end(last != nullptr ? picture_after_end(*last, p_.console)
                               : picture_after_end(Framebuffer{}, p_.console));
  p_.presented.lost();
  p_.speaker.set_divisor(0);
  next_present_ms_ = 0;
  present_if_due();
  if (!p_.display.ended(exit_code)) return;
  // The reader's Break asked for this end: the host ends with the program, as when its window
  // is closed, rather than waiting for a key more.
  if (p_.input.broke()) return;
  pump_while([this] { return p_.input.dismissed() ? 0 : kUntilAnEvent; });
}

}  // namespace host
