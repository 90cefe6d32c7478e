#pragma once
// The console part: what the program writes to the text screen (the run-time error report).
// It is kept, as the screen kept it, in two parts: what came while the adapter was still in
// text mode, and what the BIOS wrote over the graphics picture after graphics mode was
// entered. A host started from a terminal also copies it to standard output; a page to its own
// text area.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace host {

class Console {
 public:
  // Where what is written is copied as it comes.
  using Echo = std::function<void(std::string_view text)>;

  // With echo, a copy goes to standard output.
  explicit Console(bool echo = true);
  explicit Console(Echo echo) : echo_(std::move(echo)) {}

  void write(std::string_view text, bool graphics_mode);

  // Everything written, in order.
  const std::string& text() const { return text_; }
  // What the text screen holds: written before graphics mode.
  const std::string& text_mode_text() const { return text_mode_; }
  // What was written over the graphics picture.
  const std::string& graphics_text() const { return graphics_; }

 private:
  Echo echo_;
  std::string text_;
  std::string text_mode_;
  std::string graphics_;
};

}  // namespace host
