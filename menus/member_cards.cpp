// The two pages of the editors' profile cards and the closing note of the issue.

#include <array>

#include "menus/editorial_menu.h"
#include "menus/editorial_page.h"
#include "menus/member_card.h"
#include "screen/dos/console.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/globals.h"
#include "screen/toolkit/text_columns.h"
#include "screen/toolkit/text_rows.h"
#include "screen/toolkit/toolkit.h"

namespace menus {

// Both first and last are drawn, so 0 to 22 is a whole card. The text comes out in the current
// colour, which the caller sets beforehand. The position after the last row is not returned;
// callers use fixed y values that rest on the row counts asserted below.
void draw_card_fields(const MemberCard& card, std::size_t first, std::size_t last, std::int16_t y) {
  for (std::size_t i = first; i <= last; ++i) {
    screen::out_text_xy(8, y, card.fields[i].line);
    y = static_cast<std::int16_t>(y + 8);
    // An empty continuation takes no row, so the next field follows directly 8 pixels down;
    // otherwise it follows after 16. card_rows counts in the same way, and the two have to stay in
    // step.
    if (!card.fields[i].continued.empty()) {
      screen::out_text_xy(8, y, card.fields[i].continued);
      y = static_cast<std::int16_t>(y + 8);
    }
  }
}

namespace {

using screen::draw_lines;
using screen::font_letters_only;
using screen::lines_fit;
using screen::ScreenText;

// Drawn from y 32, its five lines end at 64, which leaves two free rows before the first card at
// 88.
constexpr std::array<ScreenText, 5> kIntroduction = {
    "Predstavení redakce se vrací! V prvním císle jste si mohli precíst, kdo za",
    "Plamenem stojí, a protoze se ptáte dál, jsou tu nase karty znovu.",
    "Redakce se od minula skoro nezmenila: odesel jen jeden clen (proc, to vám",
    "prozradí Informace). Novácek Knot dostane kartu príste, ted píse recenze.",
    "Vsechny údaje jsou pravdivé asi tak jako horoskopy v novinách. Ctete opatrne!",
};

// The entries are matched to kCardLabels by position alone, so a swapped pair would put values
// under the wrong labels. The second text must stay empty where the label line has one field, or
// make_card throws. On the first line the label, a blank and the value take 17 + 1 + 14 = 32
// columns, and six blanks lead to the second label at column 38.
constexpr std::array<FieldValues, 23> kSirkaValues = {{
    {"Martin Sirucek", "Sirka (hubeny a vznetlivy)", {}},
    {"17 let, muz", "Lev (král zvírat i redakce)", {}},
    {"31. cervence 1980 ve 3:15 ráno, v sanitce na D1", {}, {}},
    {"tajné, séf se nerusí", "jako pytel brambor", {}},
    {"000 000, volejte v noci", "486DX2/66, 8 MB RAM, CD-ROM", {}},
    {"Doom 2, Civilization a Tetris (viz volba 3)", {}, {}},
    {"Terminátor 2, Vetrelci, Návrat do budoucnosti", {}, {}},
    {"Metallica, Sepultura a pískání modemu v noci", {}, {}},
    {"kresby od Mysky", "Bylo nás pet", {}},
    {"úvodník, ctecí program Plamene a rubrika Hardware", {}, {}},
    {"gymnázium, 3.B, poslední lavice u okna", {}, {}},
    {"hnedé, zrzavé jako hlavicka sirky, 182 cm", {}, {}},
    {"vojenské tajemství, merí se jen na odvodu", {}, {}},
    {"ladím ctecí program a bojím se písemky z fyziky", {}, {}},
    {"mladsí ségra, která mi maze hry z disku", {}, {}},
    {"Bit, Myska, Knot a kazdy, kdo má dobrou disketu", {}, {}},
    {"23:30 / az svítá", {}, {}},
    {"6:45 / 13:00", {}, {}},
    {"programování, kolo, BBS", {}, {}},
    {"kocour Bajt a pavouk v rohu nad monitorem", {}, {}},
    {"ceská", "CR", {}},
    {"mozol od joysticku na pravém palci", {}, {}},
    {"neprozradím ani FBI", "máma a táta, kterí se ptají,",
     "proc jeste nespím a kdy uz konecne vypnu ten pocítac."},
}};

constexpr std::array<FieldValues, 23> kBitValues = {{
    {"Petr Bittner", "Bit (nejmensí kus informace)", {}},
    {"16 let, muz", "Beran (tvrdohlavy)", {}},
    {"2. dubna 1981 o pulnoci, pod kopcem", {}, {}},
    {"v redakci, doma me nevidí", "zálezí na obede", {}},
    {"obsazeno, brácha je na BBS", "Pentium 75, 16 MB, CD-ROM", {}},
    {"Duke Nukem 3D, Quake, UFO a cokoli, kde se strílí", {}, {}},
    {"Hvezdné války, Smrtonosná past, Sakalí léta", {}, {}},
    {"moduly z FastTrackeru, Prodigy a brokovnice z Dooma", {}, {}},
    {"ty z Quaka", "návody ke hrám", {}},
    {"recenze, Bublinky, Obsah CD a hudba do trackeru", {}, {}},
    {"gymnázium, 2.A, lavice hned u topení", {}, {}},
    {"modré, cerné, 176 cm i s úcesem", {}, {}},
    {"merí se mi spatne, porád se hybu", {}, {}},
    {"skládám Obsah CD a hraju Quake po síti", {}, {}},
    {"starsí brácha, ktery mi pujcuje modem", {}, {}},
    {"Sirka, Myska, Knot a cely nás deathmatch", {}, {}},
    {"0:30 / 4:00", {}, {}},
    {"7:10 (pozde) / 14:00", {}, {}},
    {"hry, tracker, kino a zase hry", {}, {}},
    {"andulka, která pípá jako Doom", {}, {}},
    {"ceská", "CR", {}},
    {"cerné tricko, vzdycky a vsude", {}, {}},
    {"to si vymyslete sami", "ano, dva, oba hodní", {}},
}};

constexpr std::array<FieldValues, 23> kMyskaValues = {{
    {"Lenka Mysková", "Myska (kreslím mysí)", {}},
    {"16 let, dívka", "Rak (a stípu)", {}},
    {"5. cervence 1981, v kabine vytahu", {}, {}},
    {"v mysí díre za kamny", "tajná, jsem dáma", {}},
    {"nemám, piste dopisy", "486/33, 8 MB, CD, mys Click 3", {}},
    {"adventury, hlavne Monkey Island 2", {}, {}},
    {"Kolja, Jursky park, Lví král", {}, {}},
    {"hudba z her, Lucie a chrochtání disket", {}, {}},
    {"vlastní, co jiného", "Stoparuv pruvodce", {}},
    {"kresby, logo, drácek Cmoud a knízka o jezkovi", {}, {}},
    {"gymnázium, 2.A, lavice vedle Bita", {}, {}},
    {"zelené, zrzavé, 165 cm", {}, {}},
    {"na to se dámy neptá", {}, {}},
    {"kreslím Cmouda pro tretí císlo", {}, {}},
    {"dve sestry a obe chtejí k pocítaci", {}, {}},
    {"Sirka, Bit, Knot a kazdy, kdo má rád bábovku", {}, {}},
    {"22:00 / 22:05", {}, {}},
    {"6:00 / 6:00, kohout nemá víkend", {}, {}},
    {"kreslení, pecení, adventury", {}, {}},
    {"kohout Pepík a zádná kocka, jsem prece Myska", {}, {}},
    {"ceská", "CR", {}},
    {"pihy, kterych je víc nez pixelu na obrazovce", {}, {}},
    {"000000/0000, fakt", "táta a máma Myskovi", {}},
}};

// Being constexpr, the cards are put together during the build, which is what turns the exceptions
// in make_card into compile errors instead of failures at run time.
constexpr MemberCard kSirkaCard = make_card(kSirkaValues, kWorkLabelPlain);
constexpr MemberCard kBitCard = make_card(kBitValues, kWorkLabelWithC);
constexpr MemberCard kMyskaCard = make_card(kMyskaValues, kWorkLabelWithC);

// The first card fills 24 rows with the continuation of its last field; the second is split
// after its field 19, and nothing on either page continues on another row.
constexpr std::size_t kSplitAfter = 18;  // field 19, counted from 0
// The count alone would also hold with the continuation on some other field, so the second
// condition ties it to the last one. The fixed y values in show_member_cards depend on these
// counts: one more continuation would push the rest of its card down by 8 pixels.
static_assert(card_rows(kSirkaCard, 0, 22) == 24 && !kSirkaCard.fields[22].continued.empty());
// 19 rows for 19 fields and 4 rows for the other 4 can only hold if none of them has a
// continuation.
static_assert(card_rows(kBitCard, 0, kSplitAfter) == 19 &&
              card_rows(kBitCard, kSplitAfter + 1, 22) == 4);
static_assert(card_rows(kMyskaCard, 0, 22) == 23);
// Covers the value, the second value and the continuation of all 23 fields on each card.
static_assert(card_letters_only(kSirkaValues) && card_letters_only(kBitValues) &&
              card_letters_only(kMyskaValues));

// Eight lines from y 240 on the second page, the last of them at 296.
constexpr std::array<ScreenText, 8> kClosingNote = {
    "To je pro dnesek vse. Dalsí texty, povídky a pár obrázku z písmenek cekají",
    "v archivu Plamdata (polozka 3 v Obsahu CD), v adresári REDAKCE.",
    "Uzáverka byla v sobotu 15. listopadu 1997 ve 3:47 ráno, kdyz uz nám dosla",
    "káva, pizza i trpelivost rodicu.",
    "Na CD je navíc archiv Zpravy.zip (polozka 11) s dokumentem o císlech 1 az 3:",
    "co bylo v jednicce, co je ve dvojce a co chystáme do trojky.",
    "Díky, ze jste docetli az sem. Za redakci se loucí Sirka, Bit, Myska",
    "a Knot. Na shledanou v tretím císle Plamene!",
};
static_assert(lines_fit(kIntroduction, kPageWidth) && font_letters_only(kIntroduction));
static_assert(lines_fit(kClosingNote, kPageWidth) && font_letters_only(kClosingNote));

// The any-key read at the foot of a card page: whichever key comes first.
void read_any_key() {
  screen::show_mouse_pointer();
  // The key is kept in the shared globals. The second page overwrites the key of the first, so
  // after show_member_cards it is the one that closed the second page.
  screen::globals().last_key = screen::read_key();
}

}  // namespace

// Shows two full pages one after the other and returns after the second key, whatever the keys
// are. The first page begins with the frame and makes no reset_screen call of its own, so what is
// on the screen at entry is up to the caller.
void show_member_cards() {
  screen::draw_page_frame(kPageBackground, kPageFrameColor);
  screen::set_color(kPageTitleColor);
  screen::out_text_xy(224, 16, "Predstavení celé redakce:");
  draw_lines(8, 32, kPageTextColor, kIntroduction);
  // The introduction is drawn with a colour of its own, while draw_card_fields takes none, so the
  // body colour has to be set here.
  screen::set_color(kPageBodyColor);
  // 24 rows from y 88 end at 272, and the second card starts at 296 after two free rows.
  draw_card_fields(kSirkaCard, 0, 22, 88);
  // These 19 rows end at y 440; the card's other four fields would need y 448 to 472.
  draw_card_fields(kBitCard, 0, kSplitAfter, 296);
  screen::set_color(kPagePromptColor);
  screen::out_text_xy(136, kPagePromptY, "Stisknete cokoliv pro pokracování v tomto menu.");
  read_any_key();

  // The second page uses the same area as the first, so the old text has to go before the new
  // frame is drawn.
  screen::reset_screen();
  screen::draw_page_frame(kPageBackground, kPageFrameColor);
  screen::set_color(kPageBodyColor);
  // The remaining four fields take y 8 to 32; one free row separates them from the next card at
  // 48.
  draw_card_fields(kBitCard, kSplitAfter + 1, 22, 8);
  // 23 rows from y 48 end at 224, which leaves one free row before the closing note at 240.
  draw_card_fields(kMyskaCard, 0, 22, 48);
  draw_lines(8, 240, kPageHeadingColor, kClosingNote);
  screen::set_color(kPagePromptColor);
  // Both prompts are 47 characters long, so the same x puts them in the same place; a text of
  // another length needs its own x to stay centred.
  screen::out_text_xy(136, kPagePromptY, "Stisknete cokoliv pro návrat do menu Redakce...");
  read_any_key();
}

}  // namespace menus
