// Bublinky: short reviews of lesser programs, each a title line, its text and a signature
// aligned to the right.

#include <array>

#include "rubrics/rubric_layout.h"
#include "rubrics/rubric_pages.h"
#include "screen/toolkit/text_columns.h"
#include "screen/toolkit/text_rows.h"

namespace rubrics {
namespace {

using screen::ScreenText;

constexpr ScreenText kTitle = "Bublinky:";

constexpr std::array<ScreenText, 4> kIntroduction = {
    "Bublinky jsou krátké recenze mensích programu, které se do Recenzí nevesly:",
    "hratelná dema, prídavné levely k oblíbenym hrám a podobné drobnosti.",
    "Hodnotí je jeden, nanejvys dva redaktori, kterí se k nim dostanou nejdrív.",
    "Tentokrát to vsechno schytal Bit. Body a podpis jsou vpravo pod bublinkou.",
};

// Every signature is the score out of 11 and the reviewer's name, aligned to end a line of 77
// characters; the first one ends a character earlier. The third and the sixth are the same
// text.
constexpr ScreenText kReviewer = "Bit";
constexpr ScreenText signature(const ScreenText& score, std::size_t width = 77) {
  return screen::align_right(width, score + ScreenText(" ") + kReviewer);
}
constexpr ScreenText kSignature9 = signature("9/11", 76);
constexpr ScreenText kSignature109 = signature("10,9/11");
constexpr ScreenText kSignature7 = signature("7/11");
// The one signature with a remark before its score.
constexpr ScreenText kSignature01 = signature("Hruza a des! 0,1/11");
constexpr ScreenText kSignature1 = signature("1/11");

// The demo of the racing game with crashes.
constexpr std::array<ScreenText, 7> kDestructionDerby = {
    "Destruction Derby 2",
    "Demo druhého Derby má dve trate a tri auta, ale to stací. Oproti jednicce",
    "jsou trate delsí, plné skoku a hlavne porádne kopcovité, takze auta",
    "létají vzduchem, prevracejí se a pri dopadu se rozpadají na kousky.",
    "Kola odpadávají, kapota se muchlá a z motoru se kourí jako z komína.",
    "Chce to Pentium a rychlou grafiku, jinak se z toho stane promítání diáku.",
    kSignature9,
};

// The demo of the strategy game against the aliens.
constexpr std::array<ScreenText, 8> kUfo = {
    "Ufo 1 - Enemy Uknown",
    "Demo starého dobrého UFO tu chybet nesmí. Velíte jednotce X-COM, která",
    "brání Zemi pred mimozemstany: stavíte základny, vedci pitvají sestrelené",
    "vetrelce a v tahovych bitvách vasi vojáci prolézají pole, lesy i domy.",
    "Kazdy vystrel stojí cas, za kazdym rohem muze cíhat Sectoid, a kdyz",
    "vám padne nejlepsí voják, je vám do breku. Grafika je uz starsí, ale na",
    "atmosfére to neubírá. Hrál jsem celou noc a jeste bych hrál. Skoro dokonalé!",
    kSignature109,
};

// The demo of the flight simulator.
constexpr std::array<ScreenText, 8> kFlightUnlimited = {
    "Flight Unlimited 95",
    "Letecky simulátor pro Windows 95, ve kterém se nestrílí, jen se létá.",
    "V demu si vyzkousíte jedno letadlo nad jednou krajinou, ale ta je nádherná:",
    "hory, reky a mraky jako na fotografii. Letadlo se chová jako skutecné,",
    "takze první pristání skoncí v poli a druhé ve stromech. Je tu i skola",
    "létání s instruktorem, ktery vás trpelive vede od vzletu po akrobacii.",
    "Bez 16 MB pameti a joysticku ale nezacínejte, na klávesnici je to trápení.",
    kSignature7,
};

// Sixty home-made stages for the first Doom.
constexpr std::array<ScreenText, 9> kDoom1 = {
    "Doom 1",
    "Z jedné BBS jsme stáhli balík sedesáti amatérskych levelu pro první Doom.",
    "Vyzkousel jsem je vsechny, abyste vy nemuseli. Vetsina z nich je jedna",
    "velká místnost plná Baronu z pekla, kde vydrzíte asi tri vteriny. Jiné",
    "jsou naopak prázdná bludiste bez jediného neprítele a bez vychodu.",
    "V jednom levelu autor napsal na stenu své jméno a na podlahu srdícko.",
    "Textury jsou vypujcené z Heretica a nekteré levely ani nejdou spustit.",
    "Ale aspon jsem se naucil, jak se z Dooma dá rychle vyskocit do DOSu.",
    kSignature01,
};

// Twenty home-made stages for Doom 2.
constexpr std::array<ScreenText, 8> kDoom2 = {
    "Doom 2",
    "A aby toho nebylo málo, v balíku bylo i dvacet levelu pro Doom 2. Jsou o neco",
    "lepsí nez ty pro jednicku, alespon se v nich dá dojít do konce. Autori ale",
    "zrejme neznají jiné monstrum nez Cyberdemona, takze je jich v kazdém levelu",
    "deset a vy máte brokovnici a ctyri náboje. Dva levely jsou kopie puvodních",
    "map s jinymi texturami a jeden je cely ve tme. Za jediné pekné schodiste",
    "dávám jeden bod, víc opravdu ne. Doom 2 si zahrajte radeji v originále.",
    kSignature1,
};

// The demo of the shooter after the films.
constexpr std::array<ScreenText, 7> kAlienTrilogy = {
    "Alien Trilogy",
    "Demo akcní hry podle trí filmu o Vetrelci. Jako Ripleyová procházíte",
    "kolonií plnou vajec, facehuggeru a dospelych Vetrelcu, kterí vám skácou",
    "na krk. Atmosféra je vyborná a pípání radaru mrazí v zádech. Horsí je, ze se",
    "levely opakují a ovládání je neohrabané, je znát, ze hra prisla",
    "z PlayStationu. Na jedno odpoledne dobré, pak zacne nudit.",
    kSignature7,
};

constexpr std::array<screen::TextBlock, 6> kEntries = {{
    {kBodyColor, kBodyX, 72, kDestructionDerby},
    {kBodyColor, kBodyX, 128, kUfo},
    {kBodyColor, kBodyX, 192, kFlightUnlimited},
    {kBodyColor, kBodyX, 256, kDoom1},
    {kBodyColor, kBodyX, 328, kDoom2},
    {kBodyColor, kBodyX, 392, kAlienTrilogy},
}};

}  // namespace

void draw_bubbles_page() {
  draw_fixed_page(kTitle, kIntroduction, kEntries);
}

}  // namespace rubrics
