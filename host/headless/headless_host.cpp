#include "host/headless/headless_host.h"

#include <cstdio>
#include <span>

#include "host/process/child_process.h"

namespace host {

HeadlessHost::HeadlessHost(Options options) : options_(options) {}

void HeadlessHost::queue_keys(const std::vector<ScriptedKey>& keys) {
  script_.insert(script_.end(), keys.begin(), keys.end());
}

void HeadlessHost::press_now(KeyStroke key) {
  if (input_ != nullptr) input_->key_pressed(key);
}

void HeadlessHost::attach(const Framebuffer& frame, InputSink& input) {
  frame_ = &frame;
  input_ = &input;
}

void HeadlessHost::set_speaker(std::uint16_t divisor) {
  render_audio_to(clock_ms_);
  synth_.set_divisor(divisor);
}

void HeadlessHost::sleep_until(std::uint64_t deadline_ms) {
  if (deadline_ms <= clock_ms_) return;
  if (options_.until_ms && deadline_ms > *options_.until_ms) {
    clock_ms_ = std::max(clock_ms_, *options_.until_ms);
    throw RunStopped{RunStopped::Reason::kUntil};
  }
  clock_ms_ = deadline_ms;
}

void HeadlessHost::wait_for_input() {
  if (script_.empty()) throw RunStopped{RunStopped::Reason::kIdle};
  const ScriptedKey next = script_.front();
  script_.pop_front();
  if (next.ctrl_break) {
    input_->break_pressed();
  } else {
    input_->key_pressed(next.key);
  }
}

int HeadlessHost::run_program(const std::string& host_path, const std::vector<std::string>& args) {
  return run_child_process(host_path, args);
}

void HeadlessHost::write_console(std::string_view text) {
  console_ += text;
  if (options_.echo_console) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
}

void HeadlessHost::trace(std::string_view event) {
  if (options_.trace_sink) {
    options_.trace_sink(event);
    return;
  }
  if (!options_.trace) return;
  trace_.push_back(std::to_string(clock_ms_) + " " + std::string(event));
}

void HeadlessHost::finish_audio() {
  render_audio_to(clock_ms_);
}

void HeadlessHost::render_audio_to(std::uint64_t ms) {
  if (!options_.record_audio) return;
  const std::uint64_t target = ms * SpeakerSynth::kSampleRate / 1000;
  if (target <= audio_.size()) return;
  const std::size_t from = audio_.size();
  audio_.resize(static_cast<std::size_t>(target));
  synth_.render(std::span(audio_).subspan(from));
}

}  // namespace host
