#pragma once
// What changed in the picture since a host last showed it, so that a present converts and
// sends only that: bands of whole rows, each with the span of columns that changed in it. Only
// the rows marked as written since the version shown are looked at; the host's copy of the
// shown pixels then tells which of them really changed, so a drawing that puts back the same
// pixels (a text drawn again, a redraw of a whole screen that matches) costs nothing to show.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "host/framebuffer.h"

namespace host {

// Rows [top, bottom) and columns [left, right) of the picture, in picture pixels.
struct FrameBand {
  int top = 0;
  int bottom = 0;
  int left = 0;
  int right = 0;
  friend constexpr bool operator==(FrameBand, FrameBand) = default;
};

inline constexpr FrameBand kWholeFrame{0, kScreenHeight, 0, kScreenWidth};

class FrameChanges {
 public:
  // Bands closer than this many rows are sent as one: each band is one request to the window
  // system, and a few unchanged rows cost less than a request.
  static constexpr int kJoinGap = 8;

  // Compares the rows written since the frame was last shown with the pixels shown then, and
  // takes the frame as shown. The whole picture when nothing was shown yet, when the palette
  // changed (every pixel may look different) or when the caller asks for it (the window was
  // resized or uncovered). Every row is compared when the frame is another picture than the
  // one shown (the picture left after the end), whose marks say nothing about what was shown.
  std::span<const FrameBand> take(const Framebuffer& frame, bool whole) {
    bands_.clear();
    const bool same_picture = &frame == shown_frame_ && frame.version >= shown_version_;
    const std::uint64_t since = shown_version_;
    shown_frame_ = &frame;
    shown_version_ = frame.version;
    if (whole || !shown_once_ || frame.palette != palette_) {
      pixels_ = frame.pixels;
      palette_ = frame.palette;
      shown_once_ = true;
      bands_.push_back(kWholeFrame);
      return bands_;
    }
    for (int y = 0; y < kScreenHeight; ++y) {
      if (same_picture && frame.row_versions[static_cast<std::size_t>(y)] <= since) continue;
      const std::size_t at = static_cast<std::size_t>(y * kScreenWidth);
      const std::uint8_t* now = &frame.pixels[at];
      std::uint8_t* shown = &pixels_[at];
      if (std::memcmp(now, shown, kScreenWidth) == 0) continue;
      const auto [left, right] = changed_columns(now, shown);
      std::memcpy(shown, now, kScreenWidth);
      if (!bands_.empty() && y - bands_.back().bottom < kJoinGap) {
        FrameBand& band = bands_.back();
        band.bottom = y + 1;
        band.left = std::min(band.left, left);
        band.right = std::max(band.right, right);
      } else {
        bands_.push_back({y, y + 1, left, right});
      }
    }
    return bands_;
  }

 private:
  // The first and one past the last column where the two rows differ, in steps of 8 pixels.
  static std::pair<int, int> changed_columns(const std::uint8_t* a, const std::uint8_t* b) {
    int left = 0;
    while (std::memcmp(a + left, b + left, 8) == 0) left += 8;
    int right = kScreenWidth;
    while (std::memcmp(a + right - 8, b + right - 8, 8) == 0) right -= 8;
    return {left, right};
  }

  PixelPlane pixels_;
  std::array<Rgb, 16> palette_{};
  bool shown_once_ = false;
  const Framebuffer* shown_frame_ = nullptr;
  std::uint64_t shown_version_ = 0;
  std::vector<FrameBand> bands_;
};

}  // namespace host
