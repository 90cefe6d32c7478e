#include "host/sdl/presenter.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "host/sdl/picture_fit.h"

namespace host::sdl {

namespace {

using Palette32 = std::array<std::uint32_t, 16>;

Palette32 map_palette(const Framebuffer& frame, const SDL_PixelFormat* format) {
  Palette32 out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const Rgb c = frame.palette[i];
    out[i] = SDL_MapRGB(format, c.r, c.g, c.b);
  }
  return out;
}

// One row of the picture through the palette, each pixel repeated scale times.
void expand_row(const Framebuffer& frame, int y, const Palette32& colours, int scale,
                std::uint32_t* out) {
  const std::uint8_t* src = &frame.pixels[static_cast<std::size_t>(y * kScreenWidth)];
  if (scale == 1) {
    for (int x = 0; x < kScreenWidth; ++x) out[x] = colours[src[x] & 0x0F];
    return;
  }
  for (int x = 0; x < kScreenWidth; ++x) {
    std::fill_n(out, scale, colours[src[x] & 0x0F]);
    out += scale;
  }
}

// Draws straight into the window surface: the scaled picture, the rest black.
class WindowSurfacePresenter final : public Presenter {
 public:
  explicit WindowSurfacePresenter(SDL_Window* window) : window_(window) {}

  void present(const Framebuffer& frame) override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    const PictureFit fit = fit_picture(surface->w, surface->h);
    if (surface->format->BytesPerPixel == 4) {
      draw_direct(frame, surface, fit);
    } else {
      draw_through_blit(frame, surface, fit);
    }
    SDL_UpdateWindowSurface(window_);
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

  void draw_direct(const Framebuffer& frame, SDL_Surface* surface, const PictureFit& fit) {
    const Palette32 colours = map_palette(frame, surface->format);
    row_.resize(static_cast<std::size_t>(fit.width()));
    // The part of the scaled picture inside the surface.
    const int x0 = std::max(0, -fit.x);
    const int x1 = std::min(fit.width(), surface->w - fit.x);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    fill_border(surface, fit);
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < kScreenHeight && x1 > x0; ++y) {
      expand_row(frame, y, colours, fit.scale, row_.data());
      for (int r = 0; r < fit.scale; ++r) {
        const int out_y = fit.y + y * fit.scale + r;
        if (out_y < 0 || out_y >= surface->h) continue;
        auto* line = reinterpret_cast<std::uint32_t*>(base + out_y * surface->pitch);
        std::memcpy(line + fit.x + x0, row_.data() + x0,
                    static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
      }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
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
  std::vector<std::uint32_t> row_;
};

// One streaming texture of 640 x 480, stretched by the renderer to the whole-number scale.
class TexturePresenter final : public Presenter {
 public:
  TexturePresenter(SDL_Renderer* renderer, SDL_Texture* texture)
      : renderer_(renderer), texture_(texture) {}
  ~TexturePresenter() override {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }

  void present(const Framebuffer& frame) override {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    Palette32 colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
      const Rgb c = frame.palette[i];
      colours[i] = 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    }
    for (int y = 0; y < kScreenHeight; ++y) {
      expand_row(frame, y, colours, 1,
                 reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch));
    }
    SDL_UnlockTexture(texture_);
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
