// Ctenári: what the readers' advice has made of the magazine.

#include <array>
#include <cstdint>

#include "rubrics/rubric_layout.h"
#include "rubrics/rubric_pages.h"

namespace rubrics {
namespace {

using screen::ScreenText;

constexpr ScreenText kTitle = "Ctenári:";

constexpr std::array<ScreenText, 5> kIntroduction = {
    "Tato rubrika patrí vám, ctenárum. Máte nápad, co by v Plamenu nemelo chybet,",
    "co udelat jinak nebo co radeji úplne vyhodit? Napiste nám do redakce Trendu",
    "(adresa je v jeho tirázi), na obálku pripiste heslo PLAMEN. Ty nejlepsí",
    "nápady otiskneme práve tady. Co se sem nevejde, schováme do textového",
    "souboru v datovém archivu Plamdata na CD, takze o zádny námet neprijdete.",
};

constexpr std::array<ScreenText, 2> kAdvice = {
    "Vase rady bereme vázne, opravdu! Po prectení vasich dopisu jsme zasedli",
    "k porade a slavnostne si predsevzali tohle:",
};

// One promise to a line, each opened by a dash. The size is part of the type, so a seventeenth
// line does not compile until the 16 is raised.
constexpr std::array<ScreenText, 16> kResolutions = {
    "- Plamen pobezí v grafice a bude mít mensí písmo, aby se toho víc veslo",
    "- skoro kazdá rubrika se vejde na jednu obrazovku, zádné nekonecné listování",
    "- zvuky pujde vypnout a Plamen si to nastavení zapamatuje",
    "- recenzí bude víc a budou delsí nez dve vety",
    "- budeme hodnotit na stupnici do 11, protoze do 10 umí hodnotit kazdy",
    "- kazdé císlo vyjde na CD a prinese levely, obrázky a programy",
    "- prestaneme psát o hrách, které nikdo z vás nemá",
    "- do Bublinek pribudou i hry, které za moc nestojí, abyste je nekupovali",
    "- prestaneme slibovat, co nestihneme (tohle bude nejtezsí)",
    "- odpovíme na kazdy dopis, i na ten nejkratsí",
    "- budeme vycházet pravidelne, zhruba jednou za tri mesíce",
    "- séfredaktor uz nenapíse úvodník delsí nez jedna obrazovka",
    "- v Inzerci otiskneme kazdy inzerát zdarma",
    "- budeme psát i o hardwaru, nejen o hrách",
    "- pro nové ctenáre pridáme rubriku Starsí císla",
    "- a hlavne: Plamen bude porád zadarmo",
};

// Points to the two letters printed by the letters page and names their writers, so it has to
// follow any change there.
constexpr std::array<ScreenText, 2> kThanks = {
    "Za nápady dekujeme hlavne Knotovi, ktery se mezitím stal nasím redaktorem,",
    "a Joystickovi z Horní Dolní. Oba jejich dopisy najdete v rubrice Dopisy.",
};

// A row of its own although it is one line: draw_body leaves a gap only after the last line of a
// row, so joined to kThanks it would lose the empty row above it.
constexpr std::array<ScreenText, 1> kPermission = {
    "Dopisy ctenáru zverejnujeme jen s jejich souhlasem, takze se nebojte a piste.",
};

constexpr std::array<ScreenText, 1> kClosing = {
    "Stránku pro vás pripravila Myska.",
};

// The fifth introduction line stands at y = 64 and the row at 72 stays empty, hence 80.
constexpr std::int16_t kBodyTop = 80;
// The rows start at y = 80, 104, 240, 264 and 280: the 16 promises fill 104 to 224, and kGap adds
// 16 more. After start_body the colour changes just twice, for the promises and for the thanks,
// since the last three rows share one colour.
constexpr std::array<BodyRow, 5> kBody = {{
    {kHighlightColor, kAdvice, RowEnd::kGap},
    {kBodyColor, kResolutions, RowEnd::kGap},
    {kHighlightColor, kThanks, RowEnd::kGap},
    {kHighlightColor, kPermission, RowEnd::kGap},
    {kHighlightColor, kClosing, RowEnd::kStay},
}};

}  // namespace

void draw_readers_page() {
  draw_body_page(kTitle, kIntroduction, kBodyTop, kBody);
}

}  // namespace rubrics
