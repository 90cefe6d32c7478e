// The two pages of the editors' profile cards and the closing note of the issue.

#include <array>

#include "menus/editorial_menu.h"
#include "menus/editorial_page.h"
#include "menus/member_card.h"
#include "menus/text_layout.h"
#include "screen/console.h"
#include "screen/globals.h"
#include "screen/graphics.h"
#include "screen/toolkit.h"

namespace menus {

void draw_card_fields(const MemberCard& card, std::size_t first, std::size_t last, std::int16_t y) {
  for (std::size_t i = first; i <= last; ++i) {
    screen::out_text_xy(8, y, card.fields[i].line);
    y = static_cast<std::int16_t>(y + 8);
    if (!card.fields[i].continued.empty()) {
      screen::out_text_xy(8, y, card.fields[i].continued);
      y = static_cast<std::int16_t>(y + 8);
    }
  }
}

namespace {

using screen::ScreenText;

constexpr std::array<ScreenText, 5> kIntroduction = {
    "Predstavení redakce se vrací! V prvních dvou císlech jste si mohli precíst,",
    "kdo za Plamenem stojí, a protoze se ptáte dál, jsou tu nase karty znovu.",
    "Redakce se od minula skoro nezmenila: odesel jen Pytlík, ktery dal prednost",
    "kytare a kapele. Drzíme mu palce a zbytek party QZR se predstavuje sám.",
    "Vsechny údaje jsou pravdivé asi tak jako horoskopy v novinách. Ctete opatrne!",
};

constexpr std::array<FieldValues, 23> kPlechValues = {{
    {"Tomás Plechac", "Plech", {}},
    {"17 let, muz", "Stír (a stípe)", {}},
    {"31. února 1980 ve 3:15 ráno, v sanitce na D1", {}, {}},
    {"Horní Dolní, Pod mostem 1", "jako pytel brambor", {}},
    {"000 000, volejte v noci", "386DX/40, 4 MB RAM, 170 MB", {}},
    {"Doom II, Civilization a Tetris (viz vedle)", {}, {}},
    {"Terminátor 2, Vetrelci, Návrat do budoucnosti", {}, {}},
    {"Metallica, Sepultura a pískání modemu v noci", {}, {}},
    {"ASCII art od Kostky", "Bylo nás pet", {}},
    {"ctecí program Plamenu a rubrika Hardware", {}, {}},
    {"gymnázium, 3.B, poslední lavice u okna", {}, {}},
    {"hnedé, hnedé (asi od monitoru), 182 cm", {}, {}},
    {"vojenské tajemství, merí se jen na odvodu", {}, {}},
    {"ladím ovladac mysi a bojím se písemky z fyziky", {}, {}},
    {"mladsí ségra, která mi maze hry z disku", {}, {}},
    {"Havran, Kostka a kazdy, kdo má dobrou disketu", {}, {}},
    {"23:30 / az svítá", {}, {}},
    {"6:45 / 13:00", {}, {}},
    {"programování, kolo, BBS", {}, {}},
    {"kocour Bajt a pavouk v rohu nad monitorem", {}, {}},
    {"ceská", "CR", {}},
    {"mozol od joysticku na pravém palci", {}, {}},
    {"neprozradím ani FBI", "máma a táta, kterí se ptají,",
     "proc jeste nespím a kdy uz konecne vypnu ten pocítac."},
}};

constexpr std::array<FieldValues, 23> kHavranValues = {{
    {"Jirí Vrána", "Havran", {}},
    {"16 let, muz", "Beran (tvrdohlavy)", {}},
    {"29. února 1981 o pulnoci, pod kopcem", {}, {}},
    {"Horní Dolní, Na návsi 0", "zálezí na obede", {}},
    {"nemáme, posílám holuby", "486DX2/66, 8 MB, CD-ROM", {}},
    {"Duke Nukem 3D, Quake a cokoli, kde se strílí", {}, {}},
    {"Hvezdné války, Smrtonosná past, Sakalí léta", {}, {}},
    {"Prodigy, Lucie a brokovnice z Dooma", {}, {}},
    {"ty z Quake", "návody ke hrám", {}},
    {"recenze her, Bubliny a Plechovy nervy", {}, {}},
    {"gymnázium, 2.A, lavice hned u topení", {}, {}},
    {"modré, cerné, 176 cm i s úcesem", {}, {}},
    {"merí se mi spatne, porád se hybu", {}, {}},
    {"hraju Quake po síti a písu recenze", {}, {}},
    {"starsí brácha, ktery mi pujcuje modem", {}, {}},
    {"Plech, Kostka a cely nás deathmatch", {}, {}},
    {"0:30 / 4:00", {}, {}},
    {"7:10 (pozde) / 14:00", {}, {}},
    {"hry, fotbal, kino a zase hry", {}, {}},
    {"andulka, která pískne jako Doom", {}, {}},
    {"ceská", "CR", {}},
    {"cerné tricko, vzdycky a vsude", {}, {}},
    {"to si vymyslete sami", "ano, dva, oba hodní", {}},
}};

constexpr std::array<FieldValues, 23> kKostkaValues = {{
    {"Ondrej Koubek", "Kostka", {}},
    {"16 let, muz", "Ryby (a mlcí)", {}},
    {"32. prosince 1980, v kabine vytahu", {}, {}},
    {"Horní Dolní, U kostky 6", "65 kg i s kytarou", {}},
    {"123 456 (nefunguje)", "386SX/25, 2 MB, Sound Blaster", {}},
    {"adventury, hlavne Monkey Island 2", {}, {}},
    {"Kolja, Jurassic Park, Forrest Gump", {}, {}},
    {"hudba z her, Pink Floyd a chrochtání disket", {}, {}},
    {"vlastní ASCII", "Stoparuv pruvodce", {}},
    {"obrázky z písmenek, hudba a tahle stránka", {}, {}},
    {"prumyslovka, 2.C, obor slaboproud", {}, {}},
    {"zelené, zrzavé, 171 cm", {}, {}},
    {"krychlové, proto Kostka", {}, {}},
    {"kreslím nové logo Plamenu z písmenek", {}, {}},
    {"dve sestry a obe chtejí k pocítaci", {}, {}},
    {"Plech, Havran a kazdy, kdo umí hrát na basu", {}, {}},
    {"22:00 / 22:05", {}, {}},
    {"6:00 / 6:00, kohout nemá víkend", {}, {}},
    {"kytara, kreslení, adventury", {}, {}},
    {"kohout Pepík, budík bez vypínace", {}, {}},
    {"ceská", "CR", {}},
    {"pihy, kterych je víc nez pixelu na obrazovce", {}, {}},
    {"000000/0000, fakt", "táta a máma Koubkovi", {}},
}};

constexpr MemberCard kPlechCard = make_card(kPlechValues, kWorkLabelPlain);
constexpr MemberCard kHavranCard = make_card(kHavranValues, kWorkLabelWithC);
constexpr MemberCard kKostkaCard = make_card(kKostkaValues, kWorkLabelWithC);

// The first card fills 24 rows with the continuation of its last field; the second is split
// after its field 19, and nothing on either page continues on another row.
constexpr std::size_t kSplitAfter = 18;  // field 19, counted from 0
static_assert(card_rows(kPlechCard, 0, 22) == 24 && !kPlechCard.fields[22].continued.empty());
static_assert(card_rows(kHavranCard, 0, kSplitAfter) == 19 &&
              card_rows(kHavranCard, kSplitAfter + 1, 22) == 4);
static_assert(card_rows(kKostkaCard, 0, 22) == 23);
static_assert(card_letters_only(kPlechValues) && card_letters_only(kHavranValues) &&
              card_letters_only(kKostkaValues));

constexpr std::array<ScreenText, 8> kClosingNote = {
    "To je pro dnesek vse. Dalsí texty, povídky a pár obrázku z písmenek najdete",
    "v adresári REDAKCE v datovém archivu tohoto císla.",
    "Uzáverka byla v sobotu 15. brezna 1997 ve 3:47 ráno, kdyz uz nám dosla",
    "káva, pizza i trpelivost rodicu.",
    "Na CD je navíc archív PLAMEN13.ZIP s dokumentem o prvních trech císlech:",
    "co v nich bylo, jak vznikala a co jsme v nich pokazili.",
    "Piste nám, co se vám líbí a co ne. Za redakci QZR se loucí Plech, Havran",
    "a Kostka. Na shledanou v dalsím císle Plamenu!",
};
static_assert(lines_fit(kIntroduction, kPageWidth) && font_letters_only(kIntroduction));
static_assert(lines_fit(kClosingNote, kPageWidth) && font_letters_only(kClosingNote));

// The any-key read at the foot of a card page: whichever key comes first.
void read_any_key() {
  screen::show_mouse_pointer();
  screen::last_key = screen::read_key();
}

}  // namespace

void show_member_cards() {
  screen::draw_page_frame(kPageBackground, kPageFrameColor);
  screen::set_color(kPageTitleColor);
  screen::out_text_xy(224, 16, "Predstavení celé redakce:");
  draw_lines(8, 32, kPageTextColor, kIntroduction);
  screen::set_color(kPageBodyColor);
  draw_card_fields(kPlechCard, 0, 22, 88);
  draw_card_fields(kHavranCard, 0, kSplitAfter, 296);
  screen::set_color(kPagePromptColor);
  screen::out_text_xy(136, kPagePromptY, "Stisknete cokoliv pro pokracování v tomto menu.");
  read_any_key();

  screen::reset_screen();
  screen::draw_page_frame(kPageBackground, kPageFrameColor);
  screen::set_color(kPageBodyColor);
  draw_card_fields(kHavranCard, kSplitAfter + 1, 22, 8);
  draw_card_fields(kKostkaCard, 0, 22, 48);
  draw_lines(8, 240, kPageHeadingColor, kClosingNote);
  screen::set_color(kPagePromptColor);
  screen::out_text_xy(136, kPagePromptY, "Stisknete cokoliv pro návrat do menu Redakce...");
  read_any_key();
}

}  // namespace menus
