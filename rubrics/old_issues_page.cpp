// Starsí císla: what the first issue of the magazine held, as a summary laid out in columns.

#include <array>

#include "rubrics/feature_layout.h"
#include "rubrics/rubric_layout.h"
#include "rubrics/rubric_pages.h"

namespace rubrics {
namespace {

using screen::ScreenText;

constexpr ScreenText kTitle = "Starsí císla:";

constexpr std::array<ScreenText, 4> kIntroduction = {
    "Zatím vyslo jen jedno starsí císlo Plamene, a tak tu najdete jen jeho obsah.",
    "Az jich bude víc, objeví se tu ikonky s císly jednotlivych vydání a vy si",
    "vyberete, o kterém císle si chcete neco precíst. Zatím se spokojte se",
    "strucnym prehledem toho, co prineslo úplne první císlo Plamene:",
};

constexpr std::array<ScreenText, 1> kSubheading = {
    "1.císlo casopisu Plamen(srpen):",
};

// Three columns of sections: a heading ("*" and a colon) at characters 1, 30 and 55, its
// items ("-") one character further right; an item may go on under its own text.
constexpr std::size_t kLeft = 1;
constexpr std::size_t kMiddle = 30;
constexpr std::size_t kRight = 55;
constexpr std::size_t kItem = 1;  // how far an item stands right of its heading
constexpr std::size_t kGoesOn = 2;

constexpr std::array<ScreenText, 13> kSections = {
    fields_at({{kLeft, "*Recenze:"}, {kMiddle, "*Bublinky:"}, {kRight, "*Obsah CD:"}}),
    fields_at({{kLeft + kItem, "-Quake 92%"},
               {kMiddle + kItem, "-Heretic demo"},
               {kRight + kItem, "-Seznam archivu"}}),
    fields_at({{kLeft + kItem, "-Duke Nukem 3D 90%"},
               {kMiddle + kItem, "-Screamer demo"},
               {kRight + kItem, "-Jak nainstalovat"}}),
    fields_at({{kLeft + kItem, "-Warcraft 2 88%"},
               {kMiddle + kItem, "-Levely pro Duke 3D"},
               {kRight + kGoesOn, "hry z CD na disk"}}),
    fields_at({{kLeft + kItem, "-Tomb Raider 91%"}, {kMiddle + kItem, "-Theme Hospital demo"}}),
    fields_at(
        {{kLeft + kItem, "-Command & Conquer 93%"}, {kMiddle + kItem, "-Mortal Kombat 3 demo"}}),
    fields_at({{kLeft + kItem, "-Syndicate Wars 85%"}}),
    fields_at({{kLeft + kItem, "-Screamer 2 80%"}, {kMiddle, "*Budoucnost:"}}),
    fields_at(
        {{kLeft + kItem, "-Little Big Adventure 2 89%"}, {kMiddle + kItem, "-Co prinese 2.císlo"}}),
    fields_at({{kLeft + kItem, "-Need for Speed 2 87%"}, {kMiddle + kItem, "-Nové rubriky"}}),
    fields_at({{kMiddle + kItem, "-Hry, na které cekáme"}}),
    fields_at({{kLeft, "*Informace:"}, {kMiddle + kItem, "-Hledáme redaktory"}}),
    fields_at({{kLeft + kItem, "-Slovo sefredaktora"}}),
};

// The editors' section as a staircase: each line starts further left than the one above.
constexpr std::array<ScreenText, 5> kEditorial = {
    fields_at({{30, "*Redakce:"}}),
    fields_at({{27, "-Predstavení clenu QZR"}}),
    fields_at({{25, "-Jaké hry hrajeme a proc"}}),
    fields_at({{23, "-Jak hodnotíme hry a programy"}}),
    fields_at({{21, "-Z nocní porady aneb jak vzniká Plamen"}}),
};

constexpr std::array<ScreenText, 8> kArchives = {
    "*Archivy na Trend CD (tehdy jich bylo víc, ale mensích):",
    "QUAKESW.ZIP, DUKE3D.ZIP, WAR2DEMO.ZIP, TOMBDEMO.ZIP, CNCDEMO.ZIP,",
    "SYNWARS.ZIP, SCREAM2.ZIP, LBA2DEMO.ZIP, NFS2DEMO.ZIP, HERETIC.ZIP,",
    "SCREAMER.ZIP, DUKELEV.ZIP, THEMEHOS.ZIP, MK3DEMO.ZIP, ZDEMO.ZIP,",
    "CRUSADER.ZIP, FIFA97.ZIP, REDNECK.ZIP, SHADOWW.ZIP, HEXENDEM.ZIP,",
    "DESCENT2.ZIP, MDKDEMO.ZIP, BLOODSW.ZIP, XCOMDEMO.ZIP, WORMSDEM.ZIP,",
    "JAZZDEMO.ZIP, CIV2DEMO.ZIP, ARJ241A.ZIP, PKZ204G.ZIP, FT2_208.ZIP,",
    "MODPLAY.ZIP, SBDRV.ZIP, DEMOSCN.ZIP, QZRINTRO.ZIP, PLAMDAT1.ZIP",
};

constexpr std::array<ScreenText, 3> kProgramFiles = {
    "*Soubory casopisu (vejdou se na jednu disketu):",
    "PLAMEN1.EXE, CTIMNE.TXT, OBSAH.TXT, REDAKCE.TXT, ANKETA.TXT, NAVOD.TXT,",
    "INSTALUJ.BAT, FILE_ID.DIZ, QZR.NFO",
};

constexpr std::array<ScreenText, 1> kTotalSize = {
    "Celkem bez archivu na CD: 1 318 402 bytu (na disku 1 376 256 bytu).",
};

constexpr std::int16_t kSubheadingX = 187;

constexpr std::array<FixedRow, 6> kRows = {{
    {kSubheadingX, 72, kHighlightColor, kSubheading},
    {kBodyX, 88, kBodyColor, kSections},
    // Two empty rows before the staircase, one between the other blocks.
    {kBodyX, 208, kBodyColor, kEditorial},
    {kBodyX, 256, kBodyColor, kArchives},
    {kBodyX, 328, kBodyColor, kProgramFiles},
    {kBodyX, 360, kBodyColor, kTotalSize},
}};

}  // namespace

void draw_old_issues_page() {
  draw_fixed_page(kTitle, kIntroduction, kRows);
}

}  // namespace rubrics
