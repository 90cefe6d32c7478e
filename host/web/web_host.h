#pragma once
// The machine in a browser tab: the 640 x 480 picture in a canvas, keys from the page's
// keydown events through the BIOS table, the speaker as a square-wave oscillator, the settings
// file kept in the browser's storage, and every wait asleep until a timer or a key wakes it.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/parts/frame_changes.h"
#include "host/parts/frame_watch.h"
#include "host/parts/modular_host.h"
#include "host/parts/program_clock.h"
#include "host/web/dom_keys.h"
#include "host/web/link_keys.h"
#include "host/web/page_storage.h"
#include "host/web/tap_keys.h"

namespace host::web {

class WebHost final : public ModularHost<PageStorage> {
 public:
  // The program's folder in the page's file system, which holds the driver file and the
  // settings file.
  WebHost(std::filesystem::path folder, std::string settings_name);
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;
  ~WebHost() override;

  bool display_present() override { return true; }
  void set_speaker(std::uint16_t divisor) override;
  std::uint64_t now_ms() override;
  void sleep_until(std::uint64_t deadline_ms) override;
  void wait_for_input() override;
  // Nothing can be started from a page.
  int run_program(const std::string& host_path, const std::vector<std::string>& args) override;
  void show_pointer(bool visible) override;
  void write_console(std::string_view text) override;

  // The program has ended: what it left stays on the canvas (the last picture, or the text
  // screen with what was written there), and the page says so.
  void program_ended(int exit_code) override;

  // A keydown event of the page; returns page::key_answer bits.
  int key_down(const DomKeyEvent& event);
  // A keyup event of the page (only the fast-forward key's release counts); returns
  // page::key_answer bits.
  int key_up(std::string_view code);
  // The page lost the keyboard: the fast-forward key counts as released.
  void focus_lost();
  // The choices of the program's screens, which a touch of the picture takes.
  void set_tap_choices(std::vector<TapChoice> choices) { tap_choices_ = std::move(choices); }
  // A touch or click at that picture pixel; returns page::key_answer bits.
  int tap(int x, int y);
  // Types the keys of a link (the runner's key syntax) as the program reads keys, fast-forward
  // until the last is read; a save meanwhile is not kept by the browser. Returns false, and
  // types nothing, for keys outside the syntax.
  bool open_link(std::string_view keys);
  // The keys of a link to the screen on show.
  std::string link_keys() const { return link_.script(); }

 private:
  // What every wait does first: show what was drawn.
  void present_if_changed();
  void present(const Framebuffer& frame);
  // Real milliseconds since the page was opened; now_ms() is the program's, which runs fast
  // while the fast-forward key is held.
  static std::uint64_t real_ms();

  ProgramClock clock_{real_ms};
  std::vector<std::uint32_t> rgba_;
  FrameWatch presented_;
  FrameChanges changes_;
  std::vector<int> rects_;  // x, y, width, height of each band drawn by a present
  std::vector<TapChoice> tap_choices_;
  std::string shown_text_;            // the screen's text as the page's live region holds it
  LinkRecorder link_;                 // the keys read so far, for a link to the screen on show
  int saves_seen_ = 0;                // the saves of the settings file that link_ knows of
  std::vector<KeyStroke> link_keys_;  // the keys of the link being opened
  std::size_t link_typed_ = 0;
  bool opening_link_ = false;
};

}  // namespace host::web
