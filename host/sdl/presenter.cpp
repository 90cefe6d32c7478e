#include "host/sdl/presenter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <vector>

#include "host/parts/frame_changes.h"
#include "host/sdl/picture_fit.h"
#include "host/sdl/row_expansion.h"

namespace host::sdl {

namespace {

Palette32 map_palette(const Framebuffer& frame, const SDL_PixelFormat* format) {
  Palette32 out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const Rgb c = frame.palette[i];
    out[i] = SDL_MapRGB(format, c.r, c.g, c.b);
  }
  return out;
}

// Draws straight into the window surface: the scaled picture, the rest black. The surface
// keeps the whole picture between presents, so only the changed bands are converted and sent.
class WindowSurfacePresenter final : public Presenter {
 public:
  explicit WindowSurfacePresenter(SDL_Window* window) : window_(window) {}

  void present(const Framebuffer& frame, bool whole) override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    // A resize gives the window a new surface, with nothing of the picture in it.
    const bool new_surface = surface != surface_ || surface->w != width_ || surface->h != height_;
    surface_ = surface;
    width_ = surface->w;
    height_ = surface->h;
    const PictureFit fit = fit_picture(surface->w, surface->h);
    if (surface->format->BytesPerPixel != 4) {
      draw_through_blit(frame, surface, fit);
      changes_.take(frame, true);
      SDL_UpdateWindowSurface(window_);
      return;
    }
    const std::span<const FrameBand> bands = changes_.take(frame, whole || new_surface);
    if (bands.empty()) return;
    const bool all = bands.front() == kWholeFrame;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if (all) fill_border(surface, fit);
    expansion_.use(map_palette(frame, surface->format));
    rects_.clear();
    for (const FrameBand& band : bands) draw_band(frame, band, surface, fit);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (all) {
      SDL_UpdateWindowSurface(window_);
    } else if (!rects_.empty()) {
      SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
    }
  }

 private:
  static void fill_border(SDL_Surface* surface, const PictureFit& fit) {
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    const SDL_Rect bands[4] = {
        {0, 0, surface->w, fit.y},
        {0, fit.y + fit.height(), surface->w, surface->h - fit.y - fit.height()},
        {0, fit.y, fit.x, fit.height()},
        {fit.x + fit.width(), fit.y, surface->w - fit.x - fit.width(), fit.height()},
    };
    for (const SDL_Rect& r : bands) {
      if (r.w > 0 && r.h > 0) SDL_FillRect(surface, &r, black);
    }
  }

  // One band through the palette into the surface, cut to the surface; its rectangle on the
  // window goes to rects_. Each picture row is expanded once, straight into its lines on the
  // surface when the band lies wholly on it (both of them at one pass at scale 2), and copied to
  // any other lines below.
  void draw_band(const Framebuffer& frame, const FrameBand& band, SDL_Surface* surface,
                 const PictureFit& fit) {
    const int scale = fit.scale;
    // The band's columns and rows on the surface, in window pixels.
    const int left = fit.x + band.left * scale;
    const int x0 = std::max(left, 0);
    const int x1 = std::min(fit.x + band.right * scale, surface->w);
    const int y0 = std::max(fit.y + band.top * scale, 0);
    const int y1 = std::min(fit.y + band.bottom * scale, surface->h);
    if (x0 >= x1 || y0 >= y1) return;
    const bool whole_width = x0 == left && x1 == fit.x + band.right * scale;
    if (!whole_width) row_.resize(static_cast<std::size_t>((band.right - band.left) * scale));
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t);
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    auto line_at = [&](int out_y) {
      return reinterpret_cast<std::uint32_t*>(base + out_y * surface->pitch) + x0;
    };
    for (int y = band.top; y < band.bottom; ++y) {
      const int first = std::max(fit.y + y * scale, y0);
      const int end = std::min(fit.y + (y + 1) * scale, y1);
      if (first >= end) continue;
      std::uint32_t* line = line_at(first);
      if (whole_width && scale == 2 && end - first == 2) {
        expansion_.expand(frame, y, band.left, band.right, scale, line, line_at(first + 1));
        continue;
      }
      if (whole_width) {
        expansion_.expand(frame, y, band.left, band.right, scale, line);
      } else {
        expansion_.expand(frame, y, band.left, band.right, scale, row_.data());
        std::memcpy(line, row_.data() + (x0 - left), bytes);
      }
      for (int out_y = first + 1; out_y < end; ++out_y) std::memcpy(line_at(out_y), line, bytes);
    }
    rects_.push_back({x0, y0, x1 - x0, y1 - y0});
  }

  // Any other pixel format: SDL converts and scales an 8-bit picture with the palette.
  void draw_through_blit(const Framebuffer& frame, SDL_Surface* surface, const PictureFit& fit) {
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(frame.pixels.data()), kScreenWidth, kScreenHeight, 8,
        kScreenWidth, SDL_PIXELFORMAT_INDEX8);
    if (indexed == nullptr) return;
    std::array<SDL_Color, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
      colours[i] = {frame.palette[i].r, frame.palette[i].g, frame.palette[i].b, 255};
    }
    SDL_SetPaletteColors(indexed->format->palette, colours.data(), 0, 16);
    fill_border(surface, fit);
    SDL_Rect dst{fit.x, fit.y, fit.width(), fit.height()};
    SDL_BlitScaled(indexed, nullptr, surface, &dst);
    SDL_FreeSurface(indexed);
  }

  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  FrameChanges changes_;
  RowExpansion expansion_;
  std::vector<std::uint32_t> row_;
  std::vector<SDL_Rect> rects_;
};

// One streaming texture of 640 x 480, stretched by the renderer to the whole-number scale. The
// texture keeps the picture, so only the changed bands are converted and uploaded; the
// renderer draws the whole window at every present, as its back buffer holds nothing.
class TexturePresenter final : public Presenter {
 public:
  TexturePresenter(SDL_Renderer* renderer, SDL_Texture* texture)
      : renderer_(renderer), texture_(texture) {}
  ~TexturePresenter() override {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }

  void present(const Framebuffer& frame, bool whole) override {
    const std::span<const FrameBand> bands = changes_.take(frame, whole);
    if (bands.empty()) return;
    Palette32 colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
      const Rgb c = frame.palette[i];
      colours[i] = 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    }
    expansion_.use(colours);
    for (const FrameBand& band : bands) {
      const int width = band.right - band.left;
      pixels_.resize(static_cast<std::size_t>(width * (band.bottom - band.top)));
      std::uint32_t* out = pixels_.data();
      for (int y = band.top; y < band.bottom; ++y, out += width) {
        expansion_.expand(frame, y, band.left, band.right, 1, out);
      }
      const SDL_Rect rect{band.left, band.top, width, band.bottom - band.top};
      SDL_UpdateTexture(texture_, &rect, pixels_.data(),
                        width * static_cast<int>(sizeof(std::uint32_t)));
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const PictureFit fit = fit_picture(w, h);
    const SDL_Rect dst{fit.x, fit.y, fit.width(), fit.height()};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
  }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  FrameChanges changes_;
  RowExpansion expansion_;
  std::vector<std::uint32_t> pixels_;
};

std::unique_ptr<Presenter> make_texture_presenter(SDL_Window* window, Uint32 flags) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (renderer == nullptr) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(
      renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  if (texture == nullptr) {
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  return std::make_unique<TexturePresenter>(renderer, texture);
}

}  // namespace

std::unique_ptr<Presenter> make_presenter(SDL_Window* window, RenderPath path) {
  switch (path) {
    case RenderPath::kWindowSurface:
      if (SDL_GetWindowSurface(window) == nullptr) return nullptr;
      return std::make_unique<WindowSurfacePresenter>(window);
    case RenderPath::kSoftwareTexture:
      return make_texture_presenter(window, SDL_RENDERER_SOFTWARE);
    case RenderPath::kAcceleratedTexture:
      return make_texture_presenter(window, SDL_RENDERER_ACCELERATED);
  }
  return nullptr;
}

}  // namespace host::sdl
