#pragma once
// A host built from parts, the way most hosts are: it implements the host interface by handing
// each call to one of its parts, and a host takes the default parts as they are and writes only
// what differs (its display, its input, its clock and waits).
//
//   display   display_present, show_pointer, and presenting in the waits (the host's own)
//   input     attachment_: the picture and the input sink, and whether input arrived
//   speaker   speaker_: silent unless the host gives it one (SdlSpeaker plays the synthesizer)
//   clock     now_ms and the waits (the host's own; ProgramClock adds fast-forward)
//   storage   storage_: the files of the program's folder
//   programs  run_program: run_child_waiting, with a time limit
//   console   console_: the text screen, kept for the end and copied to standard output
//   trace     trace_: one outlet for the trace lines, empty for none

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/files/file_storage.h"
#include "host/host.h"
#include "host/parts/attachment.h"
#include "host/parts/child_programs.h"
#include "host/parts/console.h"
#include "host/parts/end_screen.h"
#include "host/parts/speaker.h"
#include "host/parts/trace_outlet.h"

namespace host {

template <typename StorageType = FileStorage>
class ModularHost : public Host {
 public:
  void attach(const Framebuffer& frame, InputSink& input) override {
    attachment_.attach(frame, input);
  }
  void set_speaker(std::uint16_t divisor) override { speaker_->set_divisor(divisor); }
  StorageType& storage() override { return storage_; }
  int run_program(const std::string& host_path, const std::vector<std::string>& args) override {
    const ChildOutcome outcome =
        run_child_waiting(host_path, args, storage_.folder_fd(), child_limit_s_);
    if (outcome.killed) trace("killed " + std::to_string(child_limit_s_));
    return outcome.status;
  }
  void show_pointer(bool visible) override { pointer_visible_ = visible; }
  void write_console(std::string_view text) override { console_.write(text, graphics_mode()); }
  bool tracing() const override { return static_cast<bool>(trace_); }
  void trace(std::string_view event) override { trace_(now_ms(), event); }

  const Console& console() const { return console_; }
  bool pointer_visible() const { return pointer_visible_; }
  // What the display keeps showing now that the program has ended.
  Framebuffer picture_after_end() const {
    return attachment_.frame() != nullptr ? host::picture_after_end(*attachment_.frame(), console_)
                                          : host::picture_after_end(Framebuffer{}, console_);
  }

 protected:
  template <typename... StorageArgs>
  explicit ModularHost(TraceOutlet trace, bool echo_console, StorageArgs&&... storage_args)
      : storage_(std::forward<StorageArgs>(storage_args)...),
        console_(echo_console),
        trace_(std::move(trace)) {}

  // Whether the adapter is in graphics mode.
  bool graphics_mode() const {
    return attachment_.frame() != nullptr && attachment_.frame()->graphics_mode;
  }

  Attachment attachment_;
  StorageType storage_;
  Console console_;
  TraceOutlet trace_;
  std::unique_ptr<Speaker> speaker_ = std::make_unique<SilentSpeaker>();
  unsigned child_limit_s_ = kDefaultChildLimitSeconds;
  bool pointer_visible_ = false;
};

}  // namespace host
