#pragma once
// What attach hands a host: the picture it shows and where the reader's input goes. Input
// passes through here, which also notes that some reached the program, so that a wait for a
// key knows when to end.

#include "host/framebuffer.h"
#include "host/host.h"

namespace host {

class Attachment {
 public:
  void attach(const Framebuffer& frame, InputSink& input) {
    frame_ = &frame;
    input_ = &input;
  }

  // The picture; null before attach.
  const Framebuffer* frame() const { return frame_; }

  void key(KeyStroke stroke) {
    if (input_ != nullptr) input_->key_pressed(stroke);
    delivered_ = true;
  }
  void ctrl_break() {
    if (input_ != nullptr) input_->break_pressed();
    delivered_ = true;
  }
  void window_closed() {
    if (input_ != nullptr) input_->window_closed();
    delivered_ = true;
  }

  // Whether input reached the program since the wait began that called expect_input.
  void expect_input() { delivered_ = false; }
  bool delivered() const { return delivered_; }

 private:
  const Framebuffer* frame_ = nullptr;
  InputSink* input_ = nullptr;
  bool delivered_ = false;
};

}  // namespace host
