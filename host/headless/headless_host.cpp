#include "host/headless/headless_host.h"

#include <algorithm>
#include <array>
#include <span>

namespace host {

HeadlessHost::HeadlessHost(Options options)
    : ModularHost(options.trace, options.echo_console, options.folder),
      options_(std::move(options)) {
  child_limit_s_ = options_.child_limit_s;
}

void HeadlessHost::queue_keys(const std::vector<ScriptedKey>& keys) {
  script_.insert(script_.end(), keys.begin(), keys.end());
}

void HeadlessHost::queue_timed_keys(const std::vector<TimedKey>& keys) {
  timed_.insert(timed_.end(), keys.begin(), keys.end());
  std::stable_sort(timed_.begin(), timed_.end(),
                   [](const TimedKey& a, const TimedKey& b) { return a.at_ms < b.at_ms; });
}

void HeadlessHost::press(const ScriptedKey& key) {
  if (key.ctrl_break) {
    attachment_.ctrl_break();
  } else {
    attachment_.key(key.key);
  }
}

bool HeadlessHost::type_due_keys() {
  bool typed = false;
  while (!timed_.empty() && timed_.front().at_ms <= clock_ms_) {
    press(timed_.front().key);
    timed_.pop_front();
    typed = true;
  }
  return typed;
}

void HeadlessHost::advance_to(std::uint64_t ms) {
  if (options_.until_ms && ms > *options_.until_ms) {
    clock_ms_ = std::max(clock_ms_, *options_.until_ms);
    throw RunStopped{RunStopped::Reason::kUntil};
  }
  clock_ms_ = std::max(clock_ms_, ms);
}

void HeadlessHost::press_now(KeyStroke key) {
  attachment_.key(key);
}

void HeadlessHost::set_speaker(std::uint16_t divisor) {
  render_audio_to(clock_ms_);
  synth_.set_divisor(divisor);
}

void HeadlessHost::sleep_until(std::uint64_t deadline_ms) {
  type_due_keys();
  // Keys typed during the wait reach the buffer at their moments, as the wait goes on.
  while (!timed_.empty() && timed_.front().at_ms <= deadline_ms) {
    advance_to(timed_.front().at_ms);
    type_due_keys();
  }
  if (deadline_ms > clock_ms_) advance_to(deadline_ms);
}

void HeadlessHost::wait_for_input() {
  if (type_due_keys()) return;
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

void HeadlessHost::finish_audio() {
  render_audio_to(clock_ms_);
}

void HeadlessHost::render_audio_to(std::uint64_t ms) {
  if (!options_.record_audio && options_.audio_out == nullptr) return;
  const std::uint64_t target = ms * SpeakerSynth::kSampleRate / 1000;
  if (target <= samples_made_) return;
  if (options_.audio_out == nullptr) {
    audio_.resize(static_cast<std::size_t>(target));
    synth_.render(std::span(audio_).subspan(static_cast<std::size_t>(samples_made_)));
    samples_made_ = target;
    return;
  }
  // Streamed in small pieces, so that however long the run, little is held at a time; a full
  // file takes no more.
  std::array<std::int16_t, 4096> piece{};
  while (samples_made_ < target && !options_.audio_out->full()) {
    const auto n =
        static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), target - samples_made_));
    synth_.render(std::span(piece).first(n));
    options_.audio_out->append(std::span(piece).first(n));
    samples_made_ += n;
  }
  samples_made_ = target;
}

}  // namespace host
