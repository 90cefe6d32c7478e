// Starsí císla: what the first issue of the magazine held, as a summary laid out in columns.

#include <array>

#include "rubrics/rubric_layout.h"
#include "rubrics/rubric_pages.h"
#include "screen/toolkit/text_columns.h"
#include "screen/toolkit/text_rows.h"

namespace rubrics {
namespace {

using screen::at_columns;
using screen::ScreenText;

constexpr ScreenText kTitle = "Starsí císla:";

constexpr std::array<ScreenText, 4> kIntroduction = {
    "Zatím vyslo jediné starsí císlo Plamene, a tak tu najdete jeho obsah.",
    "Az jich bude víc, objeví se tu ikonky s císly jednotlivych vydání a vy si",
    "vyberete, o kterém císle si chcete neco precíst. Do té doby se spokojte se",
    "strucnym prehledem toho, co prineslo úplne první císlo:",
};

constexpr std::array<ScreenText, 1> kSubheading = {
    "1.císlo casopisu Plamen(srpen):",
};

// Three columns of sections: a heading ("*" and a colon) at columns 0, 29 and 54, its items
// ("-") one character further right; an item may go on under its own text.
constexpr std::size_t kLeft = 0;
constexpr std::size_t kMiddle = 29;
constexpr std::size_t kRight = 54;
constexpr std::size_t kItem = 1;  // how far an item stands right of its heading
constexpr std::size_t kGoesOn = 2;

constexpr std::array<ScreenText, 13> kSections = {
    at_columns({{kLeft, "*Recenze:"}, {kMiddle, "*Bublinky:"}, {kRight, "*Obsah CD:"}}),
    at_columns({{kLeft + kItem, "-Quake 92%"},
                {kMiddle + kItem, "-Heretic demo"},
                {kRight + kItem, "-Seznam archivu"}}),
    at_columns({{kLeft + kItem, "-Duke Nukem 3D 90%"},
                {kMiddle + kItem, "-Screamer demo"},
                {kRight + kItem, "-Jak nainstalovat"}}),
    at_columns({{kLeft + kItem, "-Warcraft 2 88%"},
                {kMiddle + kItem, "-Duke Nukem 3D: levely"},
                {kRight + kGoesOn, "hry z CD na disk"}}),
    at_columns({{kLeft + kItem, "-Tomb Raider 91%"}, {kMiddle + kItem, "-Theme Hospital demo"}}),
    at_columns(
        {{kLeft + kItem, "-Command & Conquer 93%"}, {kMiddle + kItem, "-Mortal Kombat 3 demo"}}),
    at_columns({{kLeft + kItem, "-Syndicate Wars 85%"}}),
    at_columns({{kLeft + kItem, "-Screamer 2 80%"}, {kMiddle, "*Budoucnost:"}}),
    at_columns({{kLeft + kItem, "-Little Big Adventure 2 89%"},
                {kMiddle + kItem, "-Co prinese 2. císlo"}}),
    at_columns({{kLeft + kItem, "-Need for Speed 2 87%"}, {kMiddle + kItem, "-Nové rubriky"}}),
    at_columns({{kMiddle + kItem, "-Hry, na které cekáme"}}),
    at_columns({{kLeft, "*Informace:"}, {kMiddle + kItem, "-Hledáme redaktory"}}),
    at_columns({{kLeft + kItem, "-Slovo séfredaktora"}}),
};

// The editors' section as a staircase: each line starts further left than the one above.
constexpr std::array<ScreenText, 5> kEditorial = {
    at_columns({{29, "*Redakce:"}}),
    at_columns({{26, "-Predstavení clenu QZR"}}),
    at_columns({{24, "-Jaké hry hrajeme a proc"}}),
    at_columns({{22, "-Jak hodnotíme hry a programy"}}),
    at_columns({{20, "-Z nocní porady aneb jak vzniká Plamen"}}),
};

constexpr std::array<ScreenText, 8> kArchives = {
    "*Archivy na Trend CD (tehdy jich bylo víc a vetsích, dema po megabajtech):",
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
    "Celkem bez archivu na CD: 1 318 402 bajtu (na disku 1 376 256 bajtu).",
};

constexpr std::int16_t kSubheadingX = 187;

constexpr std::array<screen::TextBlock, 6> kRows = {{
    {kHighlightColor, kSubheadingX, 72, kSubheading},
    {kBodyColor, kBodyX, 88, kSections},
    // Two empty rows before the staircase, one between the other blocks.
    {kBodyColor, kBodyX, 208, kEditorial},
    {kBodyColor, kBodyX, 256, kArchives},
    {kBodyColor, kBodyX, 328, kProgramFiles},
    {kBodyColor, kBodyX, 360, kTotalSize},
}};

}  // namespace

void draw_old_issues_page() {
  draw_fixed_page(kTitle, kIntroduction, kRows);
}

}  // namespace rubrics
