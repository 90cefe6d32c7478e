#pragma once
// Where the 640 x 480 picture goes in a window of a given size in pixels: the largest whole
// scale that fits, centred, the rest left black.

#include "host/framebuffer.h"

namespace host::sdl {

struct PictureFit {
  int scale = 1;
  int x = 0;  // top-left corner of the scaled picture; negative when even scale 1 is too big
  int y = 0;
  int width() const { return kScreenWidth * scale; }
  int height() const { return kScreenHeight * scale; }
};

constexpr PictureFit fit_picture(int out_width, int out_height) {
  int scale = out_width / kScreenWidth < out_height / kScreenHeight ? out_width / kScreenWidth
                                                                    : out_height / kScreenHeight;
  if (scale < 1) scale = 1;
  return {scale, (out_width - kScreenWidth * scale) / 2, (out_height - kScreenHeight * scale) / 2};
}

}  // namespace host::sdl
