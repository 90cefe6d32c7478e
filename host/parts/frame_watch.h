#pragma once
// Which picture a host last showed: the framebuffer's version grows with every change, so a
// host presents only when it moved, or when its own display lost what it showed.

#include <cstdint>

#include "host/framebuffer.h"

namespace host {

class FrameWatch {
 public:
  // Whether frame differs from what was shown last (or nothing was shown yet).
  bool changed(const Framebuffer& frame) const {
    return !shown_once_ || lost_ || frame.version != shown_version_;
  }
  void shown(const Framebuffer& frame) {
    shown_version_ = frame.version;
    shown_once_ = true;
    lost_ = false;
  }
  // The display lost its picture (exposed, resized): it is shown again whatever the version.
  void lost() { lost_ = true; }
  // Whether the display lost its picture since it was last shown: the next present is whole.
  bool display_lost() const { return lost_; }

 private:
  std::uint64_t shown_version_ = 0;
  bool shown_once_ = false;
  bool lost_ = false;
};

}  // namespace host
