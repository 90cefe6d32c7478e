/*
 * Runs virtual time and feeds scripted keys into the attachment. Both waits type the timed keys
 * already due, then move the clock through advance_to, which throws RunStopped at the limit.
 */
#include "host/headless/scripted_clock.h"

#include <algorithm>

namespace host {

void ScriptedClock::queue_keys(const std::vector<ScriptedKey>& keys) {
  script_.insert(script_.end(), keys.begin(), keys.end());
}

void ScriptedClock::queue_timed_keys(const std::vector<TimedKey>& keys) {
  timed_.insert(timed_.end(), keys.begin(), keys.end());
  // Stable, so keys of one moment keep their order across calls too.
  std::stable_sort(timed_.begin(), timed_.end(),
                   [](const TimedKey& a, const TimedKey& b) { return a.at_ms < b.at_ms; });
}

void ScriptedClock::press(const ScriptedKey& key) {
  if (key.ctrl_break) {
    input_.ctrl_break();
  } else {
    input_.key(key.key);
  }
}

bool ScriptedClock::type_due_keys() {
  bool typed = false;
  while (!timed_.empty() && timed_.front().at_ms <= clock_ms_) {
    press(timed_.front().key);
    timed_.pop_front();
    typed = true;
  }
  return typed;
}

void ScriptedClock::advance_to(std::uint64_t ms) {
  // Reaching the limit exactly is allowed. With a limit of 1000, a move from 900 to 1500 leaves
  // the clock at 1000 and throws.
  if (until_ms_ && ms > *until_ms_) {
    clock_ms_ = std::max(clock_ms_, *until_ms_);
    throw RunStopped{RunStopped::Reason::kUntil};
  }
  clock_ms_ = std::max(clock_ms_, ms);
}

void ScriptedClock::sleep_until(std::uint64_t deadline_ms) {
  type_due_keys();
  // Keys typed during the wait reach the buffer at their moments, as the wait goes on.
  while (!timed_.empty() && timed_.front().at_ms <= deadline_ms) {
    advance_to(timed_.front().at_ms);
    type_due_keys();
  }
  // A deadline already past leaves the clock alone.
  if (deadline_ms > clock_ms_) advance_to(deadline_ms);
}

void ScriptedClock::wait_for_input() {
  // A timed key that is due ends the wait, so no script key is used up.
  if (type_due_keys()) return;
  // Script keys come before later timed keys and take no virtual time.
  if (!script_.empty()) {
    const ScriptedKey next = script_.front();
    script_.pop_front();
    press(next);
    return;
  }
  if (timed_.empty()) throw RunStopped{RunStopped::Reason::kIdle};
  // The program waits for the next key that is typed.
  advance_to(timed_.front().at_ms);
  type_due_keys();
}

}  // namespace host
