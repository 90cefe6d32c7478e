// Budoucnost: what the next issues and their CDs will bring.

#include <array>
#include <cstdint>

#include "rubrics/rubric_layout.h"
#include "rubrics/rubric_pages.h"

namespace rubrics {
namespace {

using screen::ScreenText;

constexpr ScreenText kTitle = "Budoucnost:";

// Each string is one screen line, broken by hand. New text has to keep to printable ASCII and é á
// í ó ú, the letters text_layout.h lists for the font, which is why "zádné" and "císel" keep their
// accents while other marked letters appear plain.
constexpr std::array<ScreenText, 5> kIntroduction = {
    "Budoucnost je rubrika pro zvedavce. Prozradíme vám v ní, co chystáme do",
    "dalsích císel Plamene a na jaké hry se v redakci tesíme. Jako vetsina",
    "ostatních rubrik se vejde na jednu obrazovku, takze zádné listování, vsechno",
    "máte hezky pohromade. A kdyby vám tu neco chybelo, napiste nám to do rubriky",
    "Ctenári. Budoucnost Plamene je totiz tak trochu i ve vasich rukou.",
};

// Ends in a colon and introduces kThirdIssue, so the two have to stay neighbours in kBody.
constexpr std::array<ScreenText, 2> kLeadIn = {
    "Tretí císlo Plamene by melo vyjít na zacátku roku 1998, a pokud vse",
    "pujde podle plánu, najdete v nem:",
};

// Seven items and a line that sums them up.
constexpr std::array<ScreenText, 8> kThirdIssue = {
    "- recenze na Quake 2, Age of Empires a dalsí horké novinky",
    "- velky test joysticku, od nejlevnejsí packy az po volant s pedály",
    "- návod, jak rozbehat Quake na pocítaci s pouhymi 8 MB pameti",
    "- první díl seriálu o programování her v Pascalu, zacneme grafikou",
    "- rozhovor s autory jedné ceské hry (zatím nesmíme prozradit které)",
    "- nové Bublinky, tentokrát i na hry, které jste nám doporucili vy",
    "- soutez o tricko Plamene, pokud ho do té doby stihneme nechat udelat",
    "Zkrátka vsechno, co jste chteli, a jeste neco navíc.",
};

// The same pairing as above, with kFourthIssue as its list.
constexpr std::array<ScreenText, 1> kSecondLeadIn = {
    "A na CD ctvrtého císla bychom vám rádi pribalili:",
};

// The dash and blank that open an item are typed into the text; an item that needs a second line
// would have to bring its own indent.
constexpr std::array<ScreenText, 7> kFourthIssue = {
    "- hratelná dema nejnovejsích her, pokud se nám na CD vejdou",
    "- nové levely do Quaka, které pro nás postaví ctenári",
    "- vsechna dosavadní císla Plamene pekne v jednom archivu",
    "- sharewarové utility, bez kterych se zádny hrác neobejde",
    "- hudbu, kterou v trackeru skládá nás redaktor Bit",
    "- obrázky a animace, které nám poslete vy",
    "- sbírku cheatu do her, která roste s kazdym vasím dopisem",
};

constexpr std::array<ScreenText, 1> kRemark = {
    "To je zatím vsechno, víc o budoucnosti nevíme ani my sami.",
};

constexpr std::array<ScreenText, 2> kCaveat = {
    "Upozornujeme, ze se vsechno jeste muze zmenit. Zálezí na case, na penezích",
    "a hlavne na tom, kolik písemek nám skola do Vánoc stihne naplánovat.",
};

// Refers to the third issue again, so it has to agree with kLeadIn and kThirdIssue when the plans
// change.
constexpr std::array<ScreenText, 3> kOutlook = {
    "Mozná se dockáte i prekvapení: tretí císlo by mohlo bezet v grafickych oknech",
    "jako opravdovy program pod Windows, s tlacítky a mysí. A nás nejnovejsí clen",
    "Knot slibuje, ze do trojky napíse víc recenzí nez my ostatní dohromady.",
};

// Greeting and names share one line, and the blanks between them set the names to the right.
// Changing the greeting's length shifts the names unless the blanks are adjusted.
constexpr std::array<ScreenText, 1> kClosing = {
    "Na shledanou v budoucnosti se tesí                            Bit a Sirka",
};

// Leaves room for the five lines of introduction. The ads page has three and starts its blocks at
// 64, the bubbles page four and 72, so a sixth line here would call for 88.
constexpr std::int16_t kBodyTop = 80;
// No row states a y, unlike the table of the ads page: the blocks follow one another from kBodyTop
// in the order given, so a block can grow without other numbers being changed. Each block but the
// last ends with kGap; kClosing has kStay because nothing comes after it, and a block added below
// it would need that changed.
constexpr std::array<BodyRow, 8> kBody = {{
    {kBodyColor, kLeadIn, RowEnd::kGap},
    {kBodyColor, kThirdIssue, RowEnd::kGap},
    {kBodyColor, kSecondLeadIn, RowEnd::kGap},
    {kBodyColor, kFourthIssue, RowEnd::kGap},
    {kBodyColor, kRemark, RowEnd::kGap},
    {kBodyColor, kCaveat, RowEnd::kGap},
    {kBodyColor, kOutlook, RowEnd::kGap},
    {kBodyColor, kClosing, RowEnd::kStay},
}};

}  // namespace

// Passes kBodyTop along with the table, as it is the one position this page chooses for itself.
void draw_future_page() {
  draw_body_page(kTitle, kIntroduction, kBodyTop, kBody);
}

}  // namespace rubrics
