// Informace: the chief editor's editorial, a guide to the issue.

#include <array>
#include <cstdint>

#include "rubrics/rubric_layout.h"
#include "rubrics/rubric_pages.h"

namespace rubrics {
namespace {

using screen::ScreenText;

// Ten characters put the start at 302 - 4 * 10 = 262. A title of another length moves it by four
// pixels a character and stays centred.
constexpr ScreenText kTitle = "Informace:";

// Four lines, at y = 32, 40, 48 and 56. A line should end by its 77th character: from x = 8, at 8
// pixels each, a 78th cell would begin at 624, on the frame's right border. The words go without
// carons, rings and y with an acute because the screen font lacks them, as the editorial itself
// explains, so new text must do the same.
constexpr std::array<ScreenText, 4> kIntroduction = {
    "Informace jsou rubrikou séfredaktora. Najdete tu úvodník, povídání o tom, co",
    "se v redakci za poslední mesíce semlelo, co vás ceká v tomto císle a proc",
    "vypadá úplne jinak nez jednicka. Berte je jako malého pruvodce Plamenem 2.",
    "Ctete pozorne, na konci bude písemka! (Nebude, ale clovek nikdy neví...)",
};

// Five paragraphs one under the other, each opened by one space: Trend and the staff, the
// letters, what is new in this issue, the CD, the closing words.
constexpr std::array<ScreenText, 37> kEditorial = {
    " Tak jsme tu zase! Druhé císlo Plamene je na svete a k vám prichází opet na",
    "CD casopisu Trend. Redakci Trendu patrí nase velké díky, protoze bez ní by se",
    "Plamen síril jen na disketách od kamaráda ke kamarádovi. Takhle nás muze",
    "císt kazdy, kdo si Trend koupí, a to je pro tak malou redakci, jako je ta",
    "nase, obrovská vec. Doufáme, ze se vám u nás zalíbí a vydrzíte az do konce.",
    "A jak je na tom redakce? Od minula se toho zmenilo jen málo. Jeden clen nás",
    "opustil, protoze mu rodice (kvuli známkám ve skole) zakázali sedet u pocítace",
    "déle nez hodinu denne. Drzíme mu palce a tesíme se, az se vrátí. Zato se",
    "k nám pridal Tomás receny Knot, ktery nám poslal první dopis a byl na míste",
    "zverbován. Ostatní zustávají na svych místech: já dál séfuju, Bit píse",
    "recenze a stará se o CD, Myska kreslí, píse a hlavne nosí do redakce bábovku.",
    "Pracujeme po vecerech a o víkendech, takze nám odpustte, kdyz nekde najdete",
    "preklep. Vsechno deláme ve volném case a pro radost, ne pro peníze.",

    " Od vydání prvního císla nám prisly tri dopisy. Není to moc, ale na casopis,",
    "ktery teprve zacíná, je to krásné císlo a kazdy z nich jsme precetli",
    "nahlas celé redakci. Dva najdete v rubrice Dopisy, tretí byl prílis osobní",
    "(pisatelko, díky za obrázek kocicky, visí nám nad monitorem). Za vsechny",
    "námety dekujeme, nekteré jsme uz splnili a o dalsích si prectete v rubrice",
    "Ctenári. Piste dál do redakce Trendu s heslem PLAMEN, potesí nás kazdy dopis.",

    " A co je v tomto císle nového? Na první pohled je videt, ze Plamen bezí",
    "v grafickém rezimu 640 x 480 v sestnácti barvách. Díky tomu jsme mohli pouzít",
    "mensí písmo a na obrazovku se vejde dvakrát víc textu nez minule, takze skoro",
    "kazdá rubrika je na jedné obrazovce. Pribyly i zvuky: kazdá stránka vás",
    "privítá písknutím z reproduktoru a v nastavení si je muzete vypnout, kdyby",
    "vás (nebo vase rodice) rusily. Klávesou + volbu ulozíte na disk a platí pak",
    "i príste. Jednu vec ale musíme priznat: v grafickém písmu nám chybí hácky,",
    "krouzky a y s cárkou, takze píseme bez nich. Cárky nad á, é, í, ó a ú nám",
    "nastestí zustaly. Snad se vám to bude císt dobre, my uz jsme si zvykli. Kdo",
    "umí nakreslit písmo 8 x 8 bodu i s hácky, at se ozve. Príste to zkusíme",
    "vyresit, slibujeme (a tentokrát to myslíme vázne).",

    " Na CD jsme vybrali to nejlepsí, co se k nám dostalo: 25 levelu Attack pro",
    "Doom a k nim jednu laborator navíc, obrázky z Dooma a Quaka, archiv Plamdata",
    "s texty, zdrojáky jednicky, knízku, logo, prográmky v Qbasicu, roboty",
    "do One Must Fall 2097 a zprávy o císlech 1 az 3. Víc v rubrice Obsah CD.",

    " To je ode me vsechno. Za celou redakci vám preji príjemné ctení, hodne",
    "stestí ve hrách a co nejméne zamrzlych pocítacu. Napiste nám, co se vám",
    "líbilo a co ne, at je tretí Plamen jeste lepsí nez tenhle.",
};

// Spaces inside the string carry the signature to the right, so a change to the greeting's length
// has to be made good in the spaces.
constexpr std::array<ScreenText, 1> kClosing = {
    "Díky, ze ctete Plamen!            Martin \"Sirka\" Sirucek, séfredaktor Plamene",
};

// The introduction's last line stands at 56, so the row at 64 stays empty and parts the two
// blocks. A fifth introduction line would need 80 here.
constexpr std::int16_t kBodyTop = 72;
// The 37 editorial lines run from 72 to 72 + 36 * 8 = 360; kLine then moves body_y to 368, where
// the closing is drawn without a gap, clear of the prompt at 450. The rows hold spans, not copies,
// so the arrays must outlive this table, which their namespace scope ensures.
constexpr std::array<BodyRow, 2> kBody = {{
    {kBodyColor, kEditorial, RowEnd::kLine},
    {kBodyColor, kClosing, RowEnd::kStay},
}};

}  // namespace

// Expects the framed page to be there already, and reads no key itself although its last line asks
// for one.
void draw_information_page() {
  draw_body_page(kTitle, kIntroduction, kBodyTop, kBody);
}

}  // namespace rubrics
