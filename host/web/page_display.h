#pragma once
// The page's canvas as the display part: the 4-bit values through the 16-entry palette, only
// the bands that changed since the last present; the screen's text in the page's live region;
// the pointer over the canvas. Once the program has ended what it left stays on the canvas,
// and the page says so and offers to start again.

#include <cstdint>
#include <string>
#include <vector>

#include "host/parts/display.h"
#include "host/parts/frame_changes.h"
#include "host/parts/speaker.h"
#include "host/web/page_storage.h"

namespace host::web {

class PageDisplay final : public Display {
 public:
  explicit PageDisplay(const PageStorage& storage);

  bool detect() override { return true; }
  bool show(const Framebuffer& frame, bool whole) override;
  // The page shows the end for as long as it is open; the program's run is over.
  bool ended(int exit_code) override;

 private:
  void pointer_changed(bool visible) override;

  const PageStorage& storage_;  // whether the program ended on the kept settings
  std::vector<std::uint32_t> rgba_;
  FrameChanges changes_;
  std::vector<int> rects_;  // x, y, width, height of each band drawn by a present
  std::string shown_text_;  // the screen's text as the page's live region holds it
};

// The speaker as the page's square-wave oscillator.
class PageSpeaker final : public Speaker {
 public:
  void set_divisor(std::uint16_t divisor) override;
};

}  // namespace host::web
