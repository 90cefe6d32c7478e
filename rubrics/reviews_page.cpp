// Recenze: five game reviews, each a yellow heading over its white text.

#include <array>

#include "rubrics/rubric_layout.h"
#include "rubrics/rubric_pages.h"
#include "screen/toolkit/text_columns.h"
#include "screen/toolkit/text_rows.h"

namespace rubrics {
namespace {

using screen::at_columns;
using screen::ScreenText;

constexpr ScreenText kTitle = "Recenze:";

constexpr std::array<ScreenText, 4> kIntroduction = {
    "Vítejte v recenzích! Tady si redaktori Plamene berou na paskál hry",
    "i programy, které se jim dostaly do ruky (a nekdy i na nervy). Kazdá recenze",
    "má ve zlutém rádku název hry, jméno recenzenta a hodnocení podle nové",
    "stupnice do 11 bodu. Co znamenají jednotlivé body, prozradí rubrika Redakce.",
};

// A heading names the game from its first character, then the reviewer and the score at
// columns 15 and 29; the first heading's reviewer and score stand one character further right.
constexpr ScreenText heading(const ScreenText& game, const ScreenText& reviewer,
                             const ScreenText& score, std::size_t shift = 0) {
  return at_columns({{0, game}, {15 + shift, reviewer}, {29 + shift, score}});
}

constexpr std::array<ScreenText, 1> kIndustryGiantHeading = {
    heading("Industry Giant", "Sirka", "10/11.", 1),
};

// A building strategy: graphics, speed, sound, what the demo allows, difficulty.
constexpr std::array<ScreenText, 10> kIndustryGiant = {
    "Konecne porádná budovatelská strategie! Zacínáte v roce 1900 s hrstkou penez",
    "a stavíte prumyslové impérium: farmy, doly, továrny, obchody a hlavne",
    "dopravu - nákladáky, vlaky, lode i letadla. Grafika v SVGA je drobná, ale",
    "krásne kreslená a mesta se vám pred ocima rozrustají jako houby po desti.",
    "Rychlost je slusná, na 486DX2 se to jeste dá, na Pentiu je to cistá radost.",
    "Zvuky jsou spíse do poctu, ale hudba príjemne brnká a nelezla mi na nervy",
    "ani po trech hodinách. Demo má bohuzel hácek: hrát muzete jen do roku 1905,",
    "pak vás hra zdvorile vyzve, abyste si koupili plnou verzi. Obtíznost je tak",
    "akorát: zacátecník se neztratí, a kdo umí s penezi, brzy zbohatne. Já jsem",
    "zatím zbohatl jen ve snu. Kdo mel rád Transport Tycoon, musí to mít!",
};

constexpr std::array<ScreenText, 1> kOneMustFallHeading = {
    heading("One Must Fall", "Myska", "8/11."),
};

// Robots fighting: the robots, the arenas and who should play it.
constexpr std::array<ScreenText, 7> kOneMustFall = {
    "Bijte se! V One Must Fall 2097 se mlátí obrovstí roboti a vy sedíte uvnitr.",
    "Na vyber je jedenáct robotu, od hbitého Jaguára po tezkotonázní Novu,",
    "a kazdy má své chvaty, které se vyplatí natrénovat. Arén je pet, v nekterych",
    "na vás navíc strílí kanóny nebo vás píchají ostny ze sten. Hrát muzete proti",
    "pocítaci, v turnaji o peníze na vylepsení robota nebo ve dvou na jedné",
    "klávesnici, coz je nejvetsí zábava (a nejvetsí hádky). Bojovky na PC moc",
    "nemusím, ale tahle me chytila. Doporucuji vsem, kdo mají rádi Street Fighter.",
};

constexpr std::array<ScreenText, 1> kWolfensteinHeading = {
    heading("Wolfenstein-3D", "Knot", "8/11."),
};

// The old shooter: episodes and stages, mazes, secret passages, the verdict.
constexpr std::array<ScreenText, 9> kWolfenstein = {
    "Moje první recenze, a hned na dedecka vsech strílecek! Jste B. J. Blazkowicz,",
    "zajatec v hradu plném strází a psu, a musíte ven. Hra má sest epizod po",
    "deseti patrech, ve sharewarové verzi je jen ta první, ale i ta vydrzí na pár",
    "veceru. Patra jsou bludiste chodeb a místností, kde se clovek snadno ztratí",
    "a bloudí dokola, dokud nenajde vytah. Tajné chodby se otevírají posunutím",
    "zdi: kdo si tuká do kazdého obrazu na stene, najde náboje, zlato a nekdy",
    "celé tajné patro. Grafika je dnes uz smesná a vsechny zdi jsou stejne vysoké,",
    "ale hratelnost neumrela a na starém 386 jede i tam, kde se Doom plazí.",
    "Verdikt: klasika, kterou musí znát kazdy, kdo hraje Doom, aby vedel proc.",
};

constexpr std::array<ScreenText, 1> kBloodHeading = {
    heading("Blood(Action)", "Knot", "8.5/11."),
};

constexpr std::array<ScreenText, 5> kBlood = {
    "Pozor, tohle není pro slabé zaludky! Blood je akce na enginu Duke Nukema 3D,",
    "jen místo mimozemstanu vás honí zombíci, kultisté a ruce bez majitele.",
    "Strílíte z brokovnice, házíte dynamit a vúdú panenkou trápíte neprátele.",
    "Krve je tolik, ze by se z ní dala plnit vana. Hratelnost skvelá, humor",
    "cerny jako noc. Rodicum neukazovat, hrát nejlépe az po pulnoci.",
};

constexpr std::array<ScreenText, 1> kDiabloHeading = {
    heading("Diablo+Win95", "Bit", "7/11."),
};

// The role-playing game and what its demo did to Windows 95.
constexpr std::array<ScreenText, 10> kDiablo = {
    "Diablo je akcní RPG, kde jako bojovník sestupujete do sklepení pod kostelem",
    "a mlátíte príserky, sbíráte zlato, kouzla a lepsí a lepsí brnení. Grafika",
    "v SVGA je temná a nádherná a s hudbou je to vubec nejstrasidelnejsí hra",
    "roku. Demo obsahuje jen dve patra, ale i tak se od nej nedá odtrhnout.",
    "Jenze: demo chce Windows 95 a ty z nej nadsené nebyly. Pri prvním spustení",
    "mi zamrzla mys, pri druhém cely pocítac a pri tretím se objevila krásná",
    "modrá obrazovka s nápisem o vyjimce. Windows pak nabíhaly ctvrt hodiny",
    "a ztratil jsem nastavení plochy. Za hru samotnou bych dal devet bodu,",
    "za to, co mi udelala s pocítacem, strhávám dva. Kdo má Windows 95 rád,",
    "at si to zkusí. Já radsi pockám na verzi pro DOS, pokud nekdy bude.",
};

constexpr std::array<screen::TextBlock, 10> kReviews = {{
    {kHighlightColor, kBodyX, 72, kIndustryGiantHeading},
    {kBodyColor, kBodyX, 80, kIndustryGiant},
    {kHighlightColor, kBodyX, 160, kOneMustFallHeading},
    {kBodyColor, kBodyX, 168, kOneMustFall},
    // Two pixels below the grid: the lowest two rows of its cell are the top two rows of the
    // first line of its review, which is drawn after it and over it.
    {kHighlightColor, kBodyX, 226, kWolfensteinHeading},
    {kBodyColor, kBodyX, 232, kWolfenstein},
    {kHighlightColor, kBodyX, 304, kBloodHeading},
    {kBodyColor, kBodyX, 312, kBlood},
    {kHighlightColor, kBodyX, 352, kDiabloHeading},
    {kBodyColor, kBodyX, 360, kDiablo},
}};

}  // namespace

void draw_reviews_page() {
  draw_fixed_page(kTitle, kIntroduction, kReviews);
}

}  // namespace rubrics
