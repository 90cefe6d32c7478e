#include "app/intro.h"

#include <cstdint>

#include "screen/dos/console.h"
#include "screen/kernel/graphics.h"
#include "screen/kernel/screen_text.h"
#include "screen/toolkit/toolkit.h"

namespace app {

using screen::ScreenText;

namespace {

constexpr ScreenText kSupplementLine = "Elektronicky casopis jako priloha casopisu Trend";
constexpr ScreenText kName = "PLAMEN";
constexpr ScreenText kIssueNumber = "2.cislo";
constexpr ScreenText kRubricList = "Recenze,Bublinky,CD,Redakce,Budoucnost.";
constexpr ScreenText kAndMore = "A dalsi...";
constexpr ScreenText kPleaseWait = "Prosim cekejte!";

// The name grows from size 1 to 13, each step a yellow name over a white copy that sits
// 2 pixels right and 5 pixels lower, so the sizes pile up from one corner like a zoom.
constexpr std::int16_t kZoomSteps = 13;
constexpr std::int16_t kNameX = 13;
constexpr std::int16_t kNameY = 100;
constexpr std::int16_t kShadowX = kNameX + 2;
constexpr std::int16_t kShadowY = kNameY + 5;

constexpr std::uint16_t kZoomBeep = 999;
constexpr std::uint16_t kClosingBeep = 500;
// The reader looks at the finished title for this long; no key is read meanwhile.
constexpr std::uint16_t kTitleWaitMs = 65535;

// 140 is not a colour of the 16; the surface keeps its low four bits and shows light red.
constexpr std::int16_t kPleaseWaitColor = 140;

}  // namespace

void run_intro() {
  screen::set_color(screen::Color::kGreen);
  screen::out_text_xy(120, 220, kSupplementLine);

  for (std::int16_t n = 1; n <= kZoomSteps; ++n) {
    screen::set_text_size(n);
    screen::set_bk_color(screen::Color::kBlue);
    screen::set_color(screen::Color::kWhite);
    screen::out_text_xy(kShadowX, kShadowY, kName);
    screen::set_color(screen::Color::kYellow);
    screen::out_text_xy(kNameX, kNameY, kName);
    screen::beep(kZoomBeep);
  }
  // The largest name turns red over its yellow copy.
  screen::set_color(screen::Color::kRed);
  screen::out_text_xy(kNameX, kNameY, kName);

  screen::set_text_size(3);
  screen::set_color(screen::Color::kBrown);
  screen::out_text_xy(230, 250, kIssueNumber);

  screen::set_text_size(2);
  screen::set_color(screen::Color::kLightGreen);
  screen::out_text_xy(10, 300, kRubricList);
  screen::out_text_xy(236, 330, kAndMore);

  screen::set_text_size(1);
  screen::set_color(kPleaseWaitColor);
  screen::out_text_xy(253, 380, kPleaseWait);

  screen::wait_ms(kTitleWaitMs);
  screen::beep(kClosingBeep);
}

}  // namespace app
