#include "host/web/page_display.h"

#include <utility>

#include "host/speaker/speaker_synth.h"
#include "host/text_lines.h"
#include "host/web/page.h"

namespace host::web {

PageDisplay::PageDisplay(const PageStorage& storage)
    : storage_(storage), rgba_(static_cast<std::size_t>(kScreenWidth * kScreenHeight)) {}

bool PageDisplay::show(const Framebuffer& frame, bool whole) {
  // The 4-bit values through the 16-entry palette, as RGBA bytes in memory order; only the
  // bands that changed since the last present are converted and drawn.
  std::uint32_t colours[16];
  for (std::size_t i = 0; i < 16; ++i) {
    const Rgb c = frame.palette[i];
    colours[i] = 0xFF000000u | static_cast<std::uint32_t>(c.b) << 16 |
                 static_cast<std::uint32_t>(c.g) << 8 | c.r;
  }
  rects_.clear();
  for (const FrameBand& band : changes_.take(frame, whole)) {
    for (int y = band.top; y < band.bottom; ++y) {
      const std::size_t row = static_cast<std::size_t>(y * kScreenWidth);
      for (std::size_t x = static_cast<std::size_t>(band.left);
           x < static_cast<std::size_t>(band.right); ++x) {
        rgba_[row + x] = colours[frame.pixels[row + x] & 0x0F];
      }
    }
    rects_.insert(rects_.end(),
                  {band.left, band.top, band.right - band.left, band.bottom - band.top});
  }
  if (!rects_.empty()) {
    page::present(rgba_.data(), rects_.data(), static_cast<int>(rects_.size() / 4));
  }
  // The text follows the picture; the live region hears only of rows that changed.
  std::string text = text_lines(frame);
  if (text != shown_text_) {
    page::show_text(text);
    shown_text_ = std::move(text);
  }
  return true;
}

bool PageDisplay::ended(int exit_code) {
  page::ended(exit_code, exit_code != 0 && storage_.reading_kept());
  return false;
}

void PageDisplay::pointer_changed(bool visible) {
  page::show_pointer(visible);
}

void PageSpeaker::set_divisor(std::uint16_t divisor) {
  page::set_tone(divisor == 0 ? 0.0 : SpeakerSynth::kTimerHz / divisor);
}

}  // namespace host::web
