#pragma once
// The input part: what attach hands a host (the picture it shows and where the reader's input
// goes), the choices a touch of the picture takes, and how the reader's session stands. Input
// passes through here, which also notes that some reached the program, so that a wait for a key
// knows when to end; once the window was closed every wait ends at once, and once the program
// has ended a key only puts away the picture it left.

#include <memory>
#include <utility>
#include <vector>

#include "host/framebuffer.h"
#include "host/host.h"

namespace host {

class Attachment {
 public:
  void attach(const Framebuffer& frame, InputSink& input) {
    frame_ = &frame;
    input_ = &input;
  }

  // The program's picture; null before attach.
  const Framebuffer* frame() const { return frame_; }
  // What the display is to show: the program's picture, or the one it left once it ended.
  const Framebuffer* picture() const { return ended_ ? end_picture_.get() : frame_; }
  // Whether the adapter is in graphics mode.
  bool graphics_mode() const { return frame_ != nullptr && frame_->graphics_mode; }

  void key(KeyStroke stroke) {
    if (ended_) {
      dismissed_ = true;
      return;
    }
    if (input_ != nullptr) input_->key_pressed(stroke);
    delivered_ = true;
  }
  void ctrl_break() {
    if (ended_) {
      dismissed_ = true;
      return;
    }
    if (input_ != nullptr) input_->break_pressed();
    delivered_ = true;
    broke_ = true;
  }
  // Whether the reader pressed Break for the program: it ends at its next key read, and that
  // end was asked for.
  bool broke() const { return broke_; }
  // The window (or what stands for it) was closed: the program ends, unless it already has.
  void window_closed() {
    if (closed_) return;
    closed_ = true;
    if (!ended_ && input_ != nullptr) input_->window_closed();
    delivered_ = true;
  }
  bool closed() const { return closed_; }

  // Whether input reached the program since the wait began that called expect_input.
  void expect_input() { delivered_ = false; }
  bool delivered() const { return delivered_; }

  // The program has ended and left this picture; a key from now on puts it away.
  void end(Framebuffer left) {
    end_picture_ = std::make_unique<Framebuffer>(std::move(left));
    ended_ = true;
  }
  bool ended() const { return ended_; }
  // A key put the ended program's picture away.
  void dismiss() { dismissed_ = true; }
  bool dismissed() const { return dismissed_; }

  void offer_touch_choices(std::vector<TouchChoice> choices) { choices_ = std::move(choices); }
  const std::vector<TouchChoice>& touch_choices() const { return choices_; }

 private:
  const Framebuffer* frame_ = nullptr;
  InputSink* input_ = nullptr;
  bool delivered_ = false;
  bool closed_ = false;
  bool ended_ = false;
  bool dismissed_ = false;
  bool broke_ = false;
  // Made at the end only: a picture is a third of a megabyte, which a run that never ends
  // (or ends without a display) need not hold.
  std::unique_ptr<Framebuffer> end_picture_;
  std::vector<TouchChoice> choices_;
};

}  // namespace host
