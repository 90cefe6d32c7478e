// The rating page: why the magazine rates on a new scale, and its thirteen grades with what
// each means for a program, a game and a piece of hardware.

#include <array>

#include "menus/editorial_menu.h"
#include "menus/editorial_page.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/text_columns.h"
#include "screen/toolkit/text_rows.h"
#include "screen/toolkit/toolkit.h"

namespace menus {

namespace {

using screen::at_columns;
using screen::font_letters_only;
using screen::lines_fit;
using screen::ScreenText;

// Drawn from y = 40 while the column headings stand at y = 80, so the block has 40 pixels to
// itself; a longer explanation means moving the headings, the stars and kFirstGradeY down
// together.
constexpr std::array<ScreenText, 4> kWhyNewRating = {
    "Staré hodnocení v procentech nám prestalo stacit: 87% pro hru, program",
    "i zvukovou kartu nic nerekne a kazdy z nás si pod tím predstavil neco jiného.",
    "Proto je tu nová stupnice: body z 11 (12/11 je opravdu víc nez plny pocet)",
    "a u kazdého stupne sloupce ukazují, co znamená pro program, hru a hardware.",
};

// The grade rows: the points at column 0, the verdict at column 10 and the three remarks
// under their headings, one column in from the heading's first letter.
constexpr std::size_t kVerdictColumn = 10;
// The distance to the next column is the room a text has, including the blank that parts the two:
// 10 for a verdict, 22 for a program remark, 17 for a game remark. "Vypadá jako hra," has 16
// letters, fills columns 42 to 57 and so just fits before 59.
constexpr std::size_t kProgramColumn = 20;
constexpr std::size_t kGameColumn = 42;
constexpr std::size_t kHardwareColumn = 59;

// One screen line's worth of remarks, a piece for each of the three columns. A piece is usually
// half a sentence that runs on in the same column of the line below, so first and second have to
// be edited as a pair.
struct Remarks {
  ScreenText program;
  ScreenText game;
  ScreenText hardware;
};
// Points and verdict have no counterpart for the second line, which therefore starts with blanks.
struct Grade {
  ScreenText points;
  ScreenText verdict;
  Remarks first;   // on the grade's first line
  Remarks second;  // their continuations on the second
};

// The position is the grade: entry k holds k/11, and the page derives the row's y from the same k,
// so the order here is the order on the screen. The count 13 is repeated in GradeLines; raising it
// only here would make grade_lines index past its result, which stops the build.
constexpr std::array<Grade, 13> kGrades = {{
    {"0/11.",
     "Blbost.",
     {"Smazat a disketu", "Ani zadarmo,", "Rovnou do srotu,"},
     {"naformátovat.", "ani z nudy.", "skoda proudu."}},
    {"1/11.",
     "Nudné.",
     {"Spustí se a usnete", "Zívacka od", "Funguje, ale nic"},
     {"pred prvním menu.", "prvního levelu.", "víc neumí."}},
    {"2/11.",
     "Omyl.",
     {"Autor chtel neco", "Vypadá jako hra,", "Koupili jste"},
     {"jiného, nez udelal.", "ale hrát nejde.", "spatnou krabici."}},
    {"3/11.",
     "Hrabos.",
     {"Hrabe se to jako", "Pomalé, trhané", "Zasekává se,"},
     {"krtek v hlíne.", "a plné chyb.", "hrabe a vrcí."}},
    {"4/11.",
     "Slusné.",
     {"Dá se pouzít, kdyz", "Na jeden vecer", "Delá, co má,"},
     {"nic lepsího není.", "to postací.", "nic navíc."}},
    {"5/11.",
     "Dobré.",
     {"Solidní práce,", "Hraje se dobre,", "Slusny kus za"},
     {"obcas se hodí.", "jen ne dlouho.", "slusné peníze."}},
    {"6/11.",
     "Prumer.",
     {"Jako vetsina", "Nic nového, ale", "Bezny kus, jakych"},
     {"ostatních.", "hrát se to dá.", "je na trhu sto."}},
    {"7/11.",
     "To beru.",
     {"Nechám si ho", "Tohle si zahraju", "To bych si koupil,"},
     {"na disku.", "i zítra.", "mít na to peníze."}},
    {"8/11.",
     "Já také.",
     {"Pujcte mi ho, at", "Hrají ji vsichni", "Chci ho mít doma"},
     {"ho mám taky.", "a já také.", "co nejdrív."}},
    {"9/11.",
     "Jiskra.",
     {"Nápad, ktery jiskrí", "Chytne a nepustí", "Rychlé, tiché"},
     {"a sedí.", "do rána.", "a spolehlivé."}},
    {"10/11.",
     "Hóóríí!.",
     {"Horí to na disku", "Hraju celé noci", "Zhavá novinka,"},
     {"i v hlave.", "a horí mi prsty.", "pálí jako ohen."}},
    {"11/11.",
     "Bombááá!",
     {"Musí ho mít kazdy,", "Lepsí hru jsme", "Bomba! Sáhnete"},
     {"kdo má pocítac.", "jeste nevideli.", "po nem hned."}},
    {"12/11.",
     "Bohovost!",
     {"Dokonalost sama,", "Hra pro bohy,", "Víc nez dokonalé,"},
     {"programátor je buh.", "nehrát je hrích!", "vyssí císlo není."}},
}};

using GradeLines = std::array<std::array<ScreenText, 2>, 13>;
// Turns each grade into two finished screen lines while compiling. For k = 0 the first line has
// "0/11." at column 0, "Blbost." at 10, "Smazat a disketu" at 20, "Ani zadarmo," at 42 and "Rovnou
// do srotu," at 59.
constexpr GradeLines grade_lines() {
  GradeLines lines{};
  for (std::size_t k = 0; k < kGrades.size(); ++k) {
    const Grade& g = kGrades[k];
    lines[k][0] = at_columns({{0, g.points},
                              {kVerdictColumn, g.verdict},
                              {kProgramColumn, g.first.program},
                              {kGameColumn, g.first.game},
                              {kHardwareColumn, g.first.hardware}});
    // Without points and verdict the first piece stands at column 20. The blanks before it are
    // part of the line, so both lines can be drawn from the same x and still align.
    lines[k][1] = at_columns({{kProgramColumn, g.second.program},
                              {kGameColumn, g.second.game},
                              {kHardwareColumn, g.second.hardware}});
  }
  return lines;
}
// Being constexpr, the table is complete before the program starts, and the page only has to draw
// it.
constexpr GradeLines kGradeLines = grade_lines();

// Takes the grades one pair of lines at a time and stops at the first that is too wide or has a
// letter the font check rejects. It is constexpr so that the assertion below can call it.
constexpr bool grades_fit() {
  for (const auto& pair : kGradeLines) {
    if (!lines_fit(pair, kPageWidth) || !font_letters_only(pair)) return false;
  }
  return true;
}
// The widest line is the first of 7/11: its hardware remark starts at column 59 and has 18
// characters, which makes 77.
static_assert(grades_fit());
static_assert(lines_fit(kWhyNewRating, kPageWidth) && font_letters_only(kWhyNewRating));

// Row k starts at 102 + 24 * k, so the thirteenth, k = 12, starts at y = 390. Each grade has 24
// pixels for its two lines and the space below them.
constexpr std::int16_t kFirstGradeY = 102;
constexpr std::int16_t kGradeStep = 24;

}  // namespace

// Draws the page once from constants and then blocks until wait_for_zero_key returns. Each
// set_color holds for the texts after it up to the next one, so moving a text across such a call
// changes its colour.
void show_rating_page() {
  screen::draw_page_frame(kPageBackground, kPageFrameColor);
  screen::set_color(kPageTitleColor);
  screen::out_text_xy(264, 16, "Nové hodnocení:");
  screen::set_color(kPageTextColor);
  screen::out_text_xy(8, 32, "Nové hodnocení v casopisu Plamen:");
  screen::draw_lines(8, 40, kWhyNewRating);
  screen::set_color(kPageHeadingColor);
  // The headings begin at columns 0, 6, 19, 41 and 58 of this string. The remark columns 20, 42
  // and 59 are derived from the last three, so a blank added or removed here must be matched
  // there.
  screen::out_text_xy(
      8, 80, "Bodu: Hodnocení:   Návrh pro program:    Návrh pro hru:   Návrh pro Hardware:");
  // 77 stars, the length of the heading line above.
  screen::out_text_xy(8, 88, screen::repeat(77, "*"));
  screen::set_color(kPageBodyColor);
  for (std::size_t k = 0; k < kGradeLines.size(); ++k) {
    // The sum is formed in int and then narrowed; its largest value, 390, fits easily.
    const auto y = static_cast<std::int16_t>(kFirstGradeY + kGradeStep * static_cast<int>(k));
    // The same x = 8 as the heading line, which is what makes the column numbers of both
    // comparable.
    screen::draw_lines(8, y, kGradeLines[k]);
  }
  screen::set_color(kPagePromptColor);
  screen::out_text_xy(114, kPagePromptY, kBackToEditorialPrompt);
  screen::wait_for_zero_key();
}

}  // namespace menus
