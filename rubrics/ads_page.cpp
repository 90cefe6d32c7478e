// Inzerce: the readers' wanted notices and two advertisements of the magazine's own.

#include <array>

#include "rubrics/rubric_layout.h"
#include "rubrics/rubric_pages.h"
#include "screen/toolkit/text_rows.h"

namespace rubrics {
namespace {

using screen::ScreenText;

constexpr ScreenText kTitle = "Inzerce:";

// Three lines here go with a first block at y = 64. The bubbles page has four and starts at 72, so
// each further line of introduction costs 8 pixels, and all the rows in kRows have to move with
// it.
constexpr std::array<ScreenText, 3> kIntroduction = {
    "Kazdy porádny casopis má inzeráty, a tak je má i Plamen. Sem muzete poslat",
    "svuj vlastní inzerát (zdarma!) nebo odpovedet na nabídky a poptávky, které tu",
    "najdete. Stací napsat do redakce Trendu s heslem PLAMEN a my to predáme dál.",
};

// Numbered notices: "1)", "2)", their further lines indented by three spaces.
constexpr std::array<ScreenText, 4> kEditorsWanted = {
    "1) Hledám editory ke hrám Doom 2, Heretic, Duke Nukem 3D, Quake a Warcraft 2.",
    "   Hlavne editory levelu, ale také programy na úpravu zvuku a hudby ve hrách,",
    "   na vymenu textur a na kreslení vlastních sprajtu. Vymením za hry nebo za",
    "   hudební moduly, prípadne zaplatím (ale moc penez nemám, tak bacha).",
};

// The number is part of the text, not counted by the code, so inserting or removing a notice means
// renumbering the others by hand, and kContact, which speaks of both notices, has to agree.
constexpr std::array<ScreenText, 2> kMusicPlayerWanted = {
    "2) Sháním program, ktery umí prehrát nebo prevést hudbu ve formátu .XM",
    "   (FastTracker 2) do .WAV nebo .MID. Nejlépe pod DOSem a se Sound Blasterem.",
};

// A single line is still an array, because the table's last field takes blocks of any length in
// this form.
constexpr std::array<ScreenText, 1> kContact = {
    "Oba inzeráty poslal Joystick. Adresu má redakce, jen ji nikdo neumí precíst.",
};

// One of the two blocks in the highlight colour; the other is kClosing.
constexpr std::array<ScreenText, 2> kOverflow = {
    "Dalsí inzeráty, které se sem nevejdou, dáme do textového souboru k dopisum",
    "v adresári TEXTY archivu Plamdata.",
};

// The magazine advertising itself.
constexpr std::array<ScreenText, 6> kPlamenAdvert = {
    "Elektronicky casopis Plamen: recenze her, bublinky, hardware, inzerce,",
    "dopisy ctenáru a k tomu CD plné levelu, obrázku a programu, vse jako príloha",
    "casopisu Trend. Zádné listování, zádné papírové zmolky - klávesa a jste tam.",
    "Kazdé císlo prinese nové veci na CD, zábavné ctení a trochu redakcní legrace.",
    "Stací vám PC 386 nebo lepsí, grafická karta VGA, 1 MB pameti a mechanika",
    "CD-ROM. Zvuky hraje PC speaker, takze zvukovou kartu ani nepotrebujete!",
};

// The leading blanks move the signature to the right, since its block starts at kBodyX like the
// others. A longer name needs fewer blanks to end at the same place.
constexpr std::array<ScreenText, 1> kSignature = {
    "                                                Pro redakci napsala Myska.",
};

// The group that publishes the magazine.
constexpr std::array<ScreenText, 8> kQzrAdvert = {
    "Skupina QZR, která Plamen vydává, se predstavuje: jsme parta nadsencu,",
    "kterí po vecerech programují, kreslí a skládají hudbu. Plamen je nase",
    "první velké dílo, ale ne poslední! Pripravujeme vlastní hru, zatím prísne",
    "tajnou. Trénujeme na levelech pro Doom, ty uz najdete v Obsahu CD.",
    "Hledáme grafiky, muzikanty a programátory, kterí by se k nám chteli",
    "pridat. Plat nenabízíme, zato slávu, legraci a jméno v titulcích hry.",
    "Kdo vydrzí nase nocní porady u cokolády, je vítán. Ozvete se do redakce!",
    "QZR - hry, casopisy a dalsí nesmysly. Brzy i ve vasem pocítaci.",
};

// Drawn at y = 308, one empty row below the eight lines of kQzrAdvert, which run from 236 to 292.
constexpr std::array<ScreenText, 2> kClosing = {
    "Jestli nám zádné inzeráty neposlete, budeme sem dávat jen ty své, a to",
    "uz radeji nechtejte vedet. Takze piste, nápady nám docházejí!",
};

// Every y is worked out by hand from the line count of the block before: kEditorsWanted has four
// lines at 64, 72, 80 and 88, row 96 stays empty, and the next block starts at 104. A block that
// gains a line therefore pushes each later y down by 8, or it runs into its neighbour.
constexpr std::array<screen::TextBlock, 8> kRows = {{
    {kBodyColor, kBodyX, 64, kEditorsWanted},
    {kBodyColor, kBodyX, 104, kMusicPlayerWanted},
    {kBodyColor, kBodyX, 128, kContact},
    {kHighlightColor, kBodyX, 144, kOverflow},
    {kBodyColor, kBodyX, 168, kPlamenAdvert},
    // 12 pixels below the advertisement: from here on every line lies 4 pixels off the grid.
    {kBodyColor, kBodyX, 220, kSignature},
    {kBodyColor, kBodyX, 236, kQzrAdvert},
    {kHighlightColor, kBodyX, 308, kClosing},
}};

}  // namespace

// Positions and colours of the blocks come from kRows alone, so the layout is changed in the table
// and not here.
void draw_ads_page() {
  draw_fixed_page(kTitle, kIntroduction, kRows);
}

}  // namespace rubrics
