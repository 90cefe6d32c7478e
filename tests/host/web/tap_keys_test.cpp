// A touch of the page's picture types the key of what was touched: a main-menu button its
// hotkey, a CD grid row its item's key, a line of the editorial menu or the settings dialog its
// key, a hardware list item as many moves of the highlight as reach it, a page that asks for 0
// or for any key that key, and nothing where no choice is shown.

#include "host/web/tap_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/touch_choices.h"
#include "tests/support/program_dir.h"

namespace {

struct TapCase {
  const char* what;
  const char* keys;  // to the screen, in the runner's syntax
  int x;
  int y;
  const char* typed;  // the keys the tap types, none: ""
};

TEST(TapKeys, ATouchTypesTheKeyOfWhatWasTouched) {
  const TapCase cases[] = {
      {"main menu: the middle of Informace", "", 54, 42, "i"},
      {"main menu: just right of Ukonceni's box", "", 633, 40, "k"},
      {"main menu: the lower row's last button", "", 600, 62, "0"},
      {"main menu: the logo", "", 100, 300, ""},
      {"main menu: where the CD grid's last row would be", "", 100, 196, ""},
      {"CD grid: the first row", "o", 100, 36, "1"},
      {"CD grid: the separator under the second row", "o", 40, 58, "2"},
      {"CD grid: the eleventh row", "o", 20, 192, "."},
      {"CD grid: the help panel", "o", 400, 100, ""},
      {"editorial menu: back to the main menu", "r", 300, 131, "1"},
      {"editorial menu: the games", "r", 300, 147, "3"},
      {"settings: sound on", "n", 250, 83, "1"},
      {"settings: sound off", "n", 250, 91, "0"},
      {"settings: save", "n", 250, 195, "+"},
      {"settings: back", "n", 250, 203, "9"},
      {"settings: the shaded background", "n", 20, 400, ""},
      {"information page: anywhere, as its prompt asks for 0", "i", 300, 200, "0"},
      {"hardware selector: the item under the highlighted top one", "h", 300, 60, "P"},
      {"hardware selector: the bottom item, three under the highlight", "h", 300, 120, "PPP"},
      {"hardware selector: the top item, over the highlight", "h{down}", 300, 40, "H"},
      {"hardware selector: the top item, two over the highlight", "hPP", 300, 40, "HH"},
      {"hardware selector: the highlighted item types nothing", "h", 300, 40, ""},
      {"hardware selector: the help line ends it", "h", 300, 294, "0"},
      {"hardware selector: the description box types nothing", "h", 300, 400, ""},
      {"member cards: any key", "r4", 300, 200, "\r"},
      {"settings saved: any key", "n+", 20, 400, "\r"},
  };
  const std::vector<host::TouchChoice> choices = app::touch_choices();
  for (const TapCase& c : cases) {
    test_support::ProgramDir dir;
    const runner::RunResult r = test_support::run_program_in(dir, c.keys);
    EXPECT_EQ(host::web::keys_for_tap(r.frame, choices, c.x, c.y), c.typed) << c.what;
  }
}

// From every highlighted item, a tap on any item of the hardware list types the keys that move
// the highlight onto it: typed, they leave the tapped item highlighted, where a tap types nothing.
TEST(TapKeys, AHardwareListItemTappedBecomesTheHighlightedOne) {
  const int item_centres[] = {44, 68, 92, 116};  // the list's boxes, top to bottom
  const std::vector<host::TouchChoice> choices = app::touch_choices();
  test_support::ProgramDir dir;
  for (const char* moves : {"", "P", "PP", "PPP"}) {
    const std::string to_selector = std::string("h") + moves;
    const runner::RunResult before = test_support::run_program_in(dir, to_selector);
    for (const int y : item_centres) {
      SCOPED_TRACE(to_selector + ", the item at y " + std::to_string(y));
      const std::string typed = host::web::keys_for_tap(before.frame, choices, 300, y);
      const runner::RunResult after = test_support::run_program_in(dir, to_selector + typed);
      EXPECT_EQ(host::web::keys_for_tap(after.frame, choices, 300, y), "") << "typed " << typed;
    }
  }
}

}  // namespace
