// Dopisy: the readers' letters and the editors' answers.

#include <array>
#include <cstdint>

#include "rubrics/rubric_layout.h"
#include "rubrics/rubric_pages.h"

namespace rubrics {
namespace {

using screen::ScreenText;

// Seven characters, so draw_title starts it at 302 - 28 = 274.
constexpr ScreenText kTitle = "Dopisy:";

// The second and third lines have 78 characters: their last cell, a hyphen, lies over
// the frame's right border.
constexpr std::array<ScreenText, 4> kIntroduction = {
    "Sem patrí vase dopisy. Ty nejzajímavejsí otiskneme na této obrazovce, a kdyz",
    "jich prijde víc, nez se sem vejde, ulozíme zbytek do textového souboru v adre-",
    "sári TEXTY datového archivu Plamdata na CD. Tam si je precte ten, kdo má trpe-",
    "livost a chut císt i dlouhé dopisy. Tak piste, at máme co ukládat!",
};

// In the highlight colour, because the editors speak for themselves here; the letters below use
// the body colour. The editorial of the information page also says that three letters came and two
// are printed, so the two texts have to change together.
constexpr std::array<ScreenText, 4> kOpening = {
    "Zatím nám prisly jen tri dopisy a tretí z nich byl prílis osobní, proto",
    "otiskujeme jen dva a i ty jsme trochu zkrátili. Az jich bude víc (a ono jich",
    "bude víc, ze ano?), dlouhé pujdou do souboru v archivu na CD a sem vybereme",
    "jen ty nejlepsí. Piste do redakce Trendu, na obálku pripiste heslo PLAMEN.",
};

// Letter and answer share one row, so neither a gap nor a colour parts them: only the word
// "Odpoved:" at the start of the fourth line does. The second letter is built the same way, with
// its answer from the seventh line.
constexpr std::array<ScreenText, 5> kFirstLetter = {
    "Knot píse: \"Ahoj, Plameni! Vase první císlo mi kamarád nahrál z CD na disketu",
    "a precetl jsem ho za jeden vecer. Chtel bych pro vás psát recenze, hlavne na",
    "strílecky. Beru cokoliv, klidne i staré hry. Muzu? Tomás alias Knot\"",
    "Odpoved: Muzes, a uz to dokonce delás! Knot je ode dneska nás redaktor a jeho",
    "první recenze najdete v tomto císle. Vítej v redakci a nezapomen na uzáverku.",
};

constexpr std::array<ScreenText, 13> kSecondLetter = {
    "Joystick z Horní Dolní píse: \"Cau, redakce! Posílám vám vyplnenou anketu",
    "z prvního císla a k ní disketu se svymi programy: kreslítko a hru Had, kterou",
    "jsem napsal v Pascalu. A ted kritika. Plamen se mi líbí, ale jednicka byla",
    "v textovém rezimu a obcas jsem nevedel, kde jsem. Recenze byly moc krátké",
    "a hodnocení v procentech mi nic nerekne. A proc nemáte zádné zvuky? Jinak je",
    "to dobry casopis a budu vás císt dál. Zdraví Joystick, 14 let.\"",
    "Odpoved: Díky za dopis, za anketu i za disketu! Hada hrajeme v redakci",
    "o prestávkách a Sirka v nem drzí rekord 312 bodu. Kreslítko jsme zkusili",
    "taky, ale nase umelecké pokusy v nem radeji nikomu neukazujeme. A kritika?",
    "Vzali jsme si ji k srdci: Plamen bezí v grafice, recenze jsou delsí, máme",
    "novou stupnici do 11 a z reproduktoru uz pípá. Za anketu ti posleme malou",
    "odmenu, jen nám príste napis zpátecní adresu citelneji. Posták ji lustí uz",
    "tri tydny a tvrdí, ze Horní Dolní nenasel ani v atlasu. Redakce",
};

constexpr std::array<ScreenText, 4> kMascot = {
    "Na obou dopisech byl nakresleny nás maskot, ohnivy drácek Cmoud, jak sedí na",
    "diskete a fouká do ní plamínky. Jak to, ze ho ctenári znají? Jednoduse:",
    "Cmouda nakreslila Myska pro první císlo a Knot s Joystickem si ho obkreslili.",
    "Myska je na to patricne pysná a kazdého dalsího Cmouda si pripíchne na zed.",
};

// The sentence breaks off at the comma and goes on in kClosing, so this row ends with kLine; kGap
// would put an empty row in the middle of the sentence.
constexpr std::array<ScreenText, 1> kInvitation = {
    "Kdo by chtel psát, kreslit nebo programovat s námi, muze se k redakci pridat,",
};

constexpr std::array<ScreenText, 1> kClosing = {
    "stací poslat dopis s ukázkou. Tesíme se na vás!                Vase redakce",
};

constexpr std::int16_t kBodyTop = 72;
// The blocks start at y = 72, 112, 160, 272, 312 and 320. A block of n lines ending in kGap moves
// the next one down by 8 * (n + 1): the 13 lines of the second letter lead from 160 to 272. A line
// added to a block therefore shifts all that follows by 8, and only the array's size needs
// changing, as long as the last line stays above the prompt at 450.
constexpr std::array<BodyRow, 6> kBody = {{
    {kHighlightColor, kOpening, RowEnd::kGap},
    {kBodyColor, kFirstLetter, RowEnd::kGap},
    {kBodyColor, kSecondLetter, RowEnd::kGap},
    {kHighlightColor, kMascot, RowEnd::kGap},
    {kBodyColor, kInvitation, RowEnd::kLine},
    {kBodyColor, kClosing, RowEnd::kStay},
}};

}  // namespace

void draw_letters_page() {
  draw_body_page(kTitle, kIntroduction, kBodyTop, kBody);
}

}  // namespace rubrics
