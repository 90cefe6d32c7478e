/*
 * Checks a picture, then writes it as an 8-bit palette PNG through the given libpng calls. The
 * public overloads all end in write_png_to(), which owns the file and closes it on every return.
 */
#include "host/png/png_writer.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace host {

namespace {
struct FileCloser {
  // unique_ptr skips its deleter for null, so a failed fopen never reaches fclose.
  void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

namespace {

using File = std::unique_ptr<std::FILE, FileCloser>;

bool write_png_to(const PngCalls& calls, File file, const IndexedPicture& picture) {
  const auto width = static_cast<std::size_t>(picture.width);
  const auto height = static_cast<std::size_t>(picture.height);
  // A negative size turns into a huge size_t above, so the signs are tested before the product is
  // compared.
  if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != width * height ||
      picture.palette.empty() || picture.palette.size() > PNG_MAX_PALETTE_LENGTH) {
    return false;
  }
  // Filled before setjmp, so that a longjmp out of libpng skips no destructor of it and finds it
  // unchanged.
  std::vector<png_color> palette;
  for (const Rgb c : picture.palette) palette.push_back({c.r, c.g, c.b});

  if (!file) return false;
  png_structp png = calls.create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = calls.create_info_struct(png);
  // libpng's errors return here (what its png_jmpbuf does, through the calls handed over).
  if (info == nullptr || setjmp(*calls.set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf)))) {
    // Also reached with a null info, which libpng accepts here.
    calls.destroy_write_struct(&png, &info);
    return false;
  }
  calls.init_io(png, file.get());
  calls.set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
  calls.set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  calls.write_info(png, info);
  for (std::size_t y = 0; y < height; ++y) {
    // Rows lie end to end without padding: at width 640, row 2 starts at pixel 1280.
    calls.write_row(png, &picture.pixels[y * width]);
  }
  calls.write_end(png, nullptr);
  calls.destroy_write_struct(&png, &info);
  // Pushes out what stdio still buffers, so a full disk is reported here; the closer ignores what
  // fclose returns.
  return std::fflush(file.get()) == 0;
}

IndexedPicture picture_of(const Framebuffer& frame) {
  // The spans only view the frame, which must outlive the picture.
  return {.width = kScreenWidth,
          .height = kScreenHeight,
          .pixels = frame.pixels,
          .palette = frame.palette};
}

}  // namespace

bool write_indexed_png(const PngCalls& png, const std::string& path,
                       const IndexedPicture& picture) {
  // The file is created or emptied before the picture is checked, so a refused picture leaves an
  // empty file.
  return write_png_to(png, File(std::fopen(path.c_str(), "wb")), picture);
}

bool write_indexed_png(const PngCalls& png, const std::string& path, const Framebuffer& frame) {
  return write_indexed_png(png, path, picture_of(frame));
}

bool write_indexed_png(const PngCalls& png, std::FILE* file, const Framebuffer& frame) {
  return write_png_to(png, File(file), picture_of(frame));
}

}  // namespace host
