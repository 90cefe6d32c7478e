// The two games pages: each editor's nine favourite games, three to a row, and why.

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
using screen::draw_lines;
using screen::font_letters_only;
using screen::lines_fit;
using screen::ScreenText;

// Nine games in three rows: 1, 4 and 7 on the first row, 2, 5 and 8 on the second, and so on,
// at columns 0, 21 and 45, each with its number.
using GameNames = std::array<ScreenText, 9>;
using GameRows = std::array<ScreenText, 3>;
// An entry starts with three characters of number, so a name has room for 21 - 3 = 18 characters
// in the first column, 24 - 3 = 21 in the second and 77 - 45 - 3 = 29 in the third, less one where
// a gap should remain before the next column.
constexpr std::array<std::size_t, 3> kGameColumns = {0, 21, 45};

// The number is a single digit made from its character code, so n has to be 1 to 9; 10 would give
// ':' instead.
constexpr ScreenText numbered(std::size_t n, const ScreenText& name) {
  return ScreenText::of_byte(static_cast<std::uint8_t>('0' + n)) + ScreenText(". ") + name;
}
// Turns the list of nine into screen rows at compile time. The names are numbered in list order
// but run down the columns, so three names that stand on one source line below make one column of
// the screen, not one row.
constexpr GameRows game_rows(const GameNames& names) {
  GameRows rows{};
  for (std::size_t r = 0; r < 3; ++r) {
    // For r = 1 this takes names[1], names[4] and names[7] as numbers 2, 5 and 8; with the first
    // list below that is "2. Warcraft 2", "5. Transport Tycoon" and "8. Stunts".
    rows[r] = at_columns({{kGameColumns[0], numbered(r + 1, names[r])},
                          {kGameColumns[1], numbered(r + 4, names[r + 3])},
                          {kGameColumns[2], numbered(r + 7, names[r + 6])}});
  }
  return rows;
}

// Five rows of 8 pixels from y = 32 end at 72, one blank row before the first editor's block at
// 80. The text promises nine games from each editor, which is the size of GameNames.
constexpr std::array<ScreenText, 5> kIntroduction = {
    "Co vlastne hrajeme, kdyz zrovna nepíseme Plamen? Tady to máte cerné na bílém:",
    "Sirka, Bit i Myska sepsali kazdy devet svych nejoblíbenejsích her a proc",
    "zrovna tyhle (Knot zatím strílí v Recenzích, jeho zebrícek bude v trojce).",
    "Poradí je prísne osobní, takze kdo tu svou hru nenajde, at se nezlobí. My se",
    "taky nezlobíme, kdyz hrajete Tetris. Pozor: text muze obsahovat stopy ironie!",
};

constexpr GameRows kSirkaGames = game_rows({
    "Doom 2", "Warcraft 2", "Civilization",    //
    "Dune 2", "Transport Tycoon", "Lemmings",  //
    "Prince of Persia", "Stunts", "Tetris",    //
});
// Drawn from y = 144, 18 rows of 8 pixels end at 288, and the next editor's heading is at 296. One
// more line would use up the blank row between them, and a second would run into the heading.
constexpr std::array<ScreenText, 18> kSirkaReasons = {
    "Doom 2 je moje jednicka, protoze nic jiného tak neprovetrá hlavu po skole.",
    "Dva pocítace, nulovy modem a kabel pres celou chodbu - to je deathmatch!",
    "Warcraft 2 hraju kvuli skretum: mají lepsí hlásky nez lidé a navíc draky.",
    "Civilization je hra, u které si reknete \"jeste jedno kolo\" a uz svítá.",
    "Dune 2 byla moje první dohraná strategie. Písek z Arrakis mám v ocích dodnes.",
    "V Transport Tycoonu jsem postavil trat pres celou mapu a první vlak se srazil",
    "s druhym. Od té doby stavím hlavne nádrazí a dívám se, jak to jezdí.",
    "Lemmings mám rád pro ten pískot \"Oh no!\", kdyz jim dáte bombu.",
    "Prince of Persia je staricky, ale skoky, pasti a souboje s mecem jsou dodnes",
    "dokonalé. Hodinu na záchranu princezny mám vzdycky tak za 55 minut.",
    "Stunts jezdíme v redakci na cas. Muj rekord na Default trati nikdo nepokoril,",
    "i kdyz Bit tvrdí, ze jsem podvádel zkratkou pres louku.",
    "A Tetris? Tetris se nedá nehrát. Kostky mi padají i ve snu a Game Boy nosím",
    "v aktovce pro prípad nudné hodiny zemepisu.",
    "Co se mi na nich líbí? Ze jdou i na mé staré 486 (Doom 2 dokonce v plném",
    "okne) a ze se k nim clovek rád vrací i po letech. Grafika není vsechno,",
    "hlavní je, aby hra chytla a nepustila.",
    "                                                 Martin \"Sirka\" Sirucek",
};

constexpr GameRows kBitGames = game_rows({
    "Duke Nukem 3D", "Quake", "Descent",                        //
    "Need for Speed", "Screamer", "Worms",                      //
    "UFO: Enemy Unknown", "Magic Carpet 2", "Mortal Kombat 3",  //
});
// A single line is the intended content: the third editor's closing lines joke that this one wrote
// only one row and that she took the rest of the space.
constexpr std::array<ScreenText, 1> kBitReasons = {
    "Duke má nejlepsí hlásky, Quake grafiku a... CD ceká, uzáverka horí! Bit",
};

// Holds the widest entry of the three lists: number 8 takes 3 + 24 characters, so from column 45
// it ends at 72, within the 77 of a page.
constexpr GameRows kMyskaGames = game_rows({
    "Monkey Island 2", "Full Throttle", "Sam & Max",                          //
    "Dragon History", "The Settlers", "Jazz Jackrabbit",                      //
    "Little Big Adventure", "Tajemství Oslího ostrova", "Pinball Fantasies",  //
});
// The longest list, which is why it has the second page to itself. From y = 104 its 39 rows of 8
// pixels end at 416; the prompt at 450 leaves room for four more. The blanks that push the
// signature to the right count toward the line's width.
constexpr std::array<ScreenText, 39> kMyskaReasons = {
    "Vybrala, ne vybral! Nadpis psali kluci. Já radsi premyslím, nez strílím.",
    "Monkey Island 2 je pro me hra vsech her: Guybrush, piráti, vúdú a hlásky,",
    "u kterych se smeju i potretí. Soutez v plivání bych zavedla na olympiádu.",
    "Full Throttle je krátky, ale má motorky, skvelou hudbu a hrdinu, ktery resí",
    "vetsinu problému kopnutím. Obcas bych to zkusila taky, treba na matiku.",
    "Sam & Max jsou pes a králík, detektivové na volné noze. Jejich vylet pres",
    "celou Ameriku je to nejsílenejsí, co jsem kdy na pocítaci videla.",
    "Dragon History je nase a je to na ní znát v tom dobrém smyslu: domácí",
    "hudba, domácí vtipy a drak, skoro tak roztomily jako nás Cmoud.",
    "V The Settlers stavím cesty, sklady a pekárny a pak hodiny koukám, jak",
    "panácci nosí pytle s moukou. Válka me tam vubec nebaví, jen budování.",
    "Jazz Jackrabbit je zajíc se zbraní, ktery bezí rychleji nez Sonic, a to",
    "na obycejném PC! Hraju ho, kdyz mám po dlouhé adventure chut na akci.",
    "Little Big Adventure je pohádka ve trech rozmerech: Twinsen, planeta Twinsun",
    "a zly doktor FunFrock. Kdo vymyslel ovládání, byl asi ctyrruky, ale",
    "clovek si zvykne. Hudba a barvy jsou nádherné, hrála jsem ji dvakrát.",
    "Tajemství Oslího ostrova je zase nase a zase adventura. Mám ji ráda uz jen",
    "kvuli tomu, jak se autori nebojí delat legraci sami ze sebe.",
    "Pinball Fantasies je devátá, protoze je to jediny pinball, kvuli kterému",
    "jsem vynechala obed. Stul Partyland znám tak, ze vím, kde co blikne.",
    "Co se mi na nich líbí? Hlavne to, ze u nich clovek musí premyslet a ze",
    "mají príbeh. Strílecky jsou fajn na pul hodiny, ale adventuru si pamatuju",
    "roky: kazdou hádanku, kazdou hlásku, kazdy obrázek.",
    "Druhá vec je hudba. Vetsina mych her hraje na Sound Blasteru tak, ze bych",
    "je poslouchala i bez hraní. Hudbu z Monkey Islandu 2 mám nahranou na kazete!",
    "Tretí vec: vsechny tyhle hry jdou na bezném pocítaci. Nepotrebujete Pentium",
    "ani dvanáctirychlostní CD-ROM, stací 486, obycejná mechanika a trpelivost.",
    "A ctvrtá: dají se hrát ve dvou. Jeden drzí mys, druhy radí, a kdyz se",
    "pohádají, vyhraje ten, kdo má mys.",
    "A jeste rada pro zacátecníky: kdyz se v adventure zaseknete, nevzdávejte",
    "to a nehledejte hned návod. Zkuste kazdou vec s kazdou, vetsinou to pomuze.",
    "A kdyz ne, napiste nám, poradíme. Uz jsme prosli vsechno, nekolikrát.",
    "Jedinou hru jsem nedohrála: Bituv Quake. Po trech minutách se mi tocila",
    "hlava a po peti jsem mela v ruce papírovy sácek. Strílení prenechám jemu.",
    "Bit ríká, ze tohle je nejdelsí zebrícek v historii Plamene. Má pravdu,",
    "ale on napsal jen jeden rádek, tak jsem mu zbytek místa ukradla.",
    "Tak at vám nikdy nedojdou nápady a at se vám nezasekne kulicka v mysi.",
    "Hezké hraní a na shledanou u dalsího zebrícku!",
    "                                                 Lenka \"Myska\" Mysková",
};

constexpr ScreenText kGamesTitle = "Jaké hrajeme hry?:";
constexpr ScreenText kRankingHeading = "Zebrícek nejoblíbenejsích a oblíbenych her:";
// Shared by all three blocks. The third editor's first line answers this wording ("Vybrala, ne
// vybral!"), so a change here has to be matched there.
constexpr ScreenText kReasonsHeading = "Proc jsem si vybral tyto hry? Co se mi na nich líbí?:";

// The game lists are checked as finished rows, with numbers and column gaps included, so a name
// too long for the third column stops the build rather than running into the page frame.
static_assert(lines_fit(kIntroduction, kPageWidth) && font_letters_only(kIntroduction));
static_assert(lines_fit(kSirkaGames, kPageWidth) && font_letters_only(kSirkaGames));
static_assert(lines_fit(kBitGames, kPageWidth) && font_letters_only(kBitGames));
static_assert(lines_fit(kMyskaGames, kPageWidth) && font_letters_only(kMyskaGames));
static_assert(lines_fit(kSirkaReasons, kPageWidth) && font_letters_only(kSirkaReasons));
static_assert(lines_fit(kBitReasons, kPageWidth) && font_letters_only(kBitReasons));
static_assert(lines_fit(kMyskaReasons, kPageWidth) && font_letters_only(kMyskaReasons));

// One editor's block: the ranking heading, the nine games, the reasons heading, the reasons.
void draw_editor_games(std::int16_t y, const GameRows& games, std::int16_t reasons_y,
                       std::span<const ScreenText> reasons) {
  // out_text_xy() is given no colour, so the heading colour is set before each heading;
  // draw_lines() takes its colour as an argument.
  screen::set_color(kPageHeadingColor);
  screen::out_text_xy(8, y, kRankingHeading);
  // The sum is an int and is cast back to the coordinate type. The three rows of games lie at y +
  // 16, y + 24 and y + 32, which leaves a blank row before the heading at y + 48: for y = 80 they
  // are 96, 104 and 112, then 128.
  draw_lines(8, static_cast<std::int16_t>(y + 16), kPageBodyColor, games);
  screen::set_color(kPageHeadingColor);
  screen::out_text_xy(8, static_cast<std::int16_t>(y + 48), kReasonsHeading);
  // The caller gives this position because the pages differ: the reasons start 64 pixels below y
  // on the first page (80 and 144) and 72 on the second (32 and 104).
  draw_lines(8, reasons_y, kPageBodyColor, reasons);
}

}  // namespace

// Shows two pages one after the other, each held by wait_for_zero_key() until it is dismissed.
// After the second it returns with that page still drawn, and run_editorial_menu() draws the
// submenu over it.
void show_games_pages() {
  screen::draw_page_frame(kPageBackground, kPageFrameColor);
  screen::set_color(kPageTitleColor);
  screen::out_text_xy(252, 16, kGamesTitle);
  draw_lines(8, 32, kPageTextColor, kIntroduction);
  draw_editor_games(80, kSirkaGames, 144, kSirkaReasons);
  draw_editor_games(296, kBitGames, 360, kBitReasons);
  screen::set_color(kPagePromptColor);
  // The words "Stisknete klávesu 0" are also what kPromptKeys in host/web/tap_keys.h looks for to
  // turn a tap into the key 0, so rewording the prompt affects taps on the web page.
  screen::out_text_xy(128, kPagePromptY, "Stisknete klávesu 0 pro pokracování v tomto menu.");
  screen::wait_for_zero_key();

  screen::reset_screen();
  screen::draw_page_frame(kPageBackground, kPageFrameColor);
  screen::set_color(kPageTitleColor);
  screen::out_text_xy(252, 16, kGamesTitle);
  // There is no introduction on this page, so the block starts at y = 32, where the first page has
  // it.
  draw_editor_games(32, kMyskaGames, 104, kMyskaReasons);
  screen::set_color(kPagePromptColor);
  screen::out_text_xy(114, kPagePromptY, kBackToEditorialPrompt);
  screen::wait_for_zero_key();
}

}  // namespace menus
