/*
 * Holds the CD's items as one compile-time table, together with the small functions that build its
 * texts and place its rows. An item's number is its index plus one, and that number drives its
 * grid row, its page and its installation, so the order of the table matters. The grid compares a
 * pressed key with the two keys of each entry to find the item. The headings, size lines and
 * target lines are put together while compiling, so nothing has to be set up at run time.
 */
#pragma once
// The eleven archives of the CD: how the grid lists them, the keys that read and install them,
// and their description pages.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "screen/kernel/screen_text.h"

namespace cdcontents {

// Must equal the number of entries in kCdItems. One entry too many does not compile, but one too
// few leaves an item with empty texts and key bytes of 0. The grid's frame is also drawn for
// exactly eleven rows.
inline constexpr std::size_t kItemCount = 11;
// The first item uses all eight lines. The value also serves as the default for the gap, where it
// means that there is none.
inline constexpr std::size_t kMaxDescriptionLines = 8;

// An item's description lines; one of them may have an empty row before it.
struct DescriptionLines {
  // The gap is a zero-based index: Plamen Data passes 4 with its five lines, so the empty row
  // comes before the fifth. Left out, it is 8, which no line index reaches.
  constexpr DescriptionLines(std::initializer_list<screen::ScreenText> texts,
                             std::size_t gap_before_line = kMaxDescriptionLines)
      : gap_before(gap_before_line) {
    // at checks the index, so a ninth line in a compile-time table is a compile error instead of a
    // write past the array.
    for (const screen::ScreenText& t : texts) lines.at(count++) = t;
  }

  std::array<screen::ScreenText, kMaxDescriptionLines> lines{};
  // The number of lines in use; the entries of the array from here on are empty texts.
  std::size_t count = 0;
  std::size_t gap_before;  // the line that has an empty row before it; none when count or more
};

// The table fills this struct by position, so a field that is added, removed or moved means a
// change to every entry.
struct CdItem {
  // Drawn from the grid's left edge, so the two leading spaces skip the box edge and the cell
  // edge. The cell holds eight characters: E1M1_Zub just fits, and a longer name would run over
  // the next line of the frame.
  screen::ScreenText grid_label;
  // Keys must differ between all items and between both kinds. The bytes * and S must stay free as
  // well: the grid's loop ends on the first and uses the second as a start value that matches no
  // item.
  std::uint8_t install_key;
  // If an item matched by its read key and another by its install key, the page would win, because
  // the grid looks for a reading mark first.
  std::uint8_t read_key;
  screen::ScreenText heading;
  screen::ScreenText size_line;
  screen::ScreenText target_line;
  // 224 is the first row inside the box. The logo's item starts one row lower, at 232.
  std::int16_t first_y;  // the heading's row in the description box
  DescriptionLines description;
};

// The item's row in the grid.
constexpr std::int16_t item_row_y(std::size_t number) {
  // Numbers start at 1: item 1 is at 32, item 2 at 48 and item 11 at 192. Number 0 must not be
  // passed; the unsigned subtraction wraps and the result is 16, the row of the column headings.
  // The grid's frame uses the same start and spacing, so a change here needs one there.
  return static_cast<std::int16_t>(32 + 16 * (number - 1));
}

namespace item_text {

// Writes the decimal digits without a leading zero: 7 gives one byte, 11 gives two. It works for 0
// to 99; from 100 on, n / 10 is no longer a single digit and the first byte would not be a
// numeral.
constexpr screen::ScreenText number_text(std::size_t n) {
  screen::ScreenText t;
  if (n >= 10) t.push(static_cast<std::uint8_t>('0' + n / 10));
  t.push(static_cast<std::uint8_t>('0' + n % 10));
  return t;
}

// "Polozka císlo 1 - Attack - Attack.zip ( 7/11 )": number, title, archive and rating.
constexpr screen::ScreenText heading(std::size_t number, const screen::ScreenText& title,
                                     const screen::ScreenText& archive,
                                     const screen::ScreenText& rating) {
  // The number is passed by hand in the table and must match the entry's position, since nothing
  // checks it. The rating comes without brackets, which are added here.
  return screen::ScreenText("Polozka císlo ") + number_text(number) + " - " + title + " - " +
         archive + " ( " + rating + " )";
}

// The sizes are free text, including the closing full stop, and are not parsed, which is why an
// entry may hold letters in place of figures.
constexpr screen::ScreenText size_line(const screen::ScreenText& sizes) {
  return screen::ScreenText("Velikost: ") + sizes;
}

// The folder is taken as written. Its backslashes are doubled in the table only because of the C++
// string syntax; the text holds single ones.
constexpr screen::ScreenText target_line(const screen::ScreenText& folder) {
  return screen::ScreenText("Cílová cesta: ") + folder;
}

}  // namespace item_text

// clang-format off
inline constexpr std::array<CdItem, kItemCount> kCdItems = {{
    {"  Attack", 'Q', '1',
     item_text::heading(1, "Attack", "Attack.zip", "7/11"),
     item_text::size_line("481 kB / 1 137 kB."),
     item_text::target_line("C:\\OBSAHCD\\ATTACK"), 224,
     {{"Attack je sada 25 novych úrovní pro Doom, na které jsme dreli celé léto.",
       "Nahrazují vsechny tri epizody, jen tajné úrovne E1M9 a E2M9 jsme",
       "vynechali - na ty uz nezbyl cas ani síly.",
       "Obtíznost roste pomalu: první mapy projdete s pistolí v ruce, na poslední",
       "petici se vyplatí jít az po porádném tréninku a s plnou lékárnickou.",
       "Prvních 12 úrovní postavil Zub, dalsích 8 Hrot a zbylych 5 Kmen s Bitem.",
       "Nastavení obtíznosti není jen na okrasu: na vyssích stupních pribudou",
       "príserky i bedny s náboji, na nejnizsím vás zase nikdo nezaskocí zezadu."}}},
    {"  E1M1_Zub", 'W', '2',
     item_text::heading(2, "E1M1 Zub", "E1M1_Zub.zip", "6/11"),
     item_text::size_line("141kB / 393kB."),
     item_text::target_line("C:\\OBSAHCD\\E1M1"), 224,
     {{"Obrázky z úrovne E1M1, jak si ji po svém prestavel Zub z QZR. Kdo ji jeste",
       "nehrál, uvidí aspon, o co prichází: temné chodby, jezírka kyseliny",
       "a spoustu zákoutí. Ctyri obrázky PCX, prohlízecku si dodejte sami."}}},
    {"  Plamdata", 'E', '3',
     item_text::heading(3, "Plamen Data", "Plamdata.zip", "5/11"),
     item_text::size_line("221kB / 530kB."),
     item_text::target_line("C:\\OBSAHCD\\PLAMENX"), 224,
     {{"Vsechna data druhého Plamene v jednom balíku: texty clánku, krátky film,",
       "obrázky, dokumenty a konfiguracní soubory. Nejdrív si prectete CTIMNE.TXT,",
       "potom NOVINKY.TXT a adresáre TEXTY (dopisy, inzeráty, námety) a REDAKCE.",
       "Film si pustíte kazdym prehrávacem FLI, obrázky jsou ve formátu GIF.",
       "Dalsí císlo vyjde zacátkem roku 1998, pokud nás nesezere Sirkuv kocour."},
      4}},
    {"  Plamen1", 'R', '4',
     item_text::heading(4, "Plamen císlo 1", "Plamen1.zip", "5/11"),
     item_text::size_line("102kB / 387kB."),
     item_text::target_line("C:\\OBSAHCD\\PLAMEN1"), 224,
     {{"Zdrojové texty prvního císla Plamene, presne tak, jak jsme je tehdy psali.",
       "V balíku najdete vsechny zdrojáky, jeden textovy soubor s poznámkami",
       "a zkompilované jednotky, takze si první císlo muzete prelozit sami.",
       "Dvojku v téhle podobe dostanete az v prístím Plamenu. Nechte nás chvíli zít!"}}},
    // The folder is written as the issue printed it, without the S.
    {"  Hrot_lab", 'T', '5',
     item_text::heading(5, "Hrot Laborator", "Hrot_lab.zip", "6.5/11"),
     item_text::size_line("24kB / 55kB."),
     item_text::target_line("C:\\OBAHCD\\LABORAT"), 224,
     {{"Jediná, zato porádná úroven: Temná laborator. Samé úzké chodby, haly",
       "s kovovymi lávkami, blikající svetla a mezi nimi tma jako v pytli.",
       "Plánek nakreslila Myska na ctverecky v hodine matiky, postavil ji Hrot.",
       "Kdo se nenechá vystrasit, dá ji i pod par time - Hrot to zvládl za minutu",
       "a dvacet vterin a od té doby se tím chlubí kazdému, kdo jde kolem."}}},
    {"  Kniha", 'Y', '6',
     item_text::heading(6, "Kniha Mysky", "Kniha.zip", "5/11"),
     item_text::size_line("28kB / 75kB."),
     item_text::target_line("C:\\OBSAHCD\\KNIHA"), 224,
     {{"Myska napsala knízku pro nejmensí ctenáre: o jezkovi, ktery se bál tmy.",
       "Devet kapitol, krátké vety a zádná krev, takze ji klidne prectete",
       "i mladsímu bratrovi pred spaním. Text je v obycejném souboru TXT.",
       "Knot k tomu poznamenal: \"Pekné, ale chybí tomu motorová pila.\" Myska od té",
       "doby s Knotem nemluví. Posudte sami, kdo z nich má pravdu."}}},
    {"  Logo", 'U', '7',
     item_text::heading(7, "Logo Plamen 2", "Logo.zip", "4/11"),
     item_text::size_line("97kB / 97kB."),
     item_text::target_line("C:\\OBSAHCD\\LOGO2"), 232,
     {{"Logo druhého Plamene jako obrázek JPG v 16,8 milionu barev. Nakreslila ho",
       "Myska a tvrdí, ze na nem strávila tri odpoledne a jednu celou svacinu.",
       "Prohlédnete si ho v kazdém prohlízeci JPG, treba pod Windows 95. Na VGA",
       "v sestnácti barvách z nej ovsem moc nezbude, na to pozor."}}},
    {"  Kmen_bas", 'I', '8',
     item_text::heading(8, "Kmen Qbasic programy", "Kmen_bas.zip", "7/11"),
     item_text::size_line("21kB / 114kB."),
     item_text::target_line("C:\\OBSAHCD\\QBASIC"), 224,
     {{"Programy v Qbasicu, které Kmen napsal pred rokem, kdyz jeste nevedel, co",
       "je to Plamen. Nejsou zkompilované, takze je spustíte prímo v Qbasicu,",
       "ktery je soucástí kazdého MS-DOSu 5.0 az 6.22.",
       "Nejlepsí z nich je kalkulacka, která umí i odmocniny a nespadne ani pri",
       "delení nulou. Ostatní jsou malé hry a pokusy s grafikou."}}},
    {"  Omf_robo", 'O', '9',
     item_text::heading(9, "One Must Fall 2097 Roboti", "Omf_robo.zip", "8/11"),
     item_text::size_line("23kB / 38kB."),
     item_text::target_line("C:\\OBSAHCD\\OMF2097"), 224,
     {{"Ctyri vytrénovaní roboti do One Must Fall 2097, kazdy s jinym pilotem.",
       "Soubory nakopírujte do adresáre hry a v menu je nactete jako ulozené",
       "hráce. Zkuste souboj Jaguára proti Shadowovi nebo Thorna proti Electre,",
       "to jsou zápasy, u kterych se v redakci krcilo nejvíc prstu."}}},
    {"  Quake1", 'P', '0',
     item_text::heading(10, "Quake 1 obrázky", "Quake1.zip", "3/11"),
     item_text::size_line("119kB / 239kB."),
     item_text::target_line("C:\\OBSAHCD\\QUAKE1"), 224,
     {{"Dva obrázky z Quaka: jeden v rozlisení 320 x 200, druhy zhruba 520 x 350.",
       "Ten vetsí se hodí jako tapeta na pracovní plochu, mensí spís do sbírky.",
       "Kdo má jen shareware z minulého CD, uvidí, proc slintáme po plné verzi."}}},
    // The sizes were not known when the issue went out.
    {"  Zpravy", 'A', '.',
     item_text::heading(11, "Zprávy Plamen 1-3", "Zpravy.zip", "6/11"),
     item_text::size_line("XXXkB / XXXkB."),
     item_text::target_line("C:\\OBSAHCD\\ZPRAVY"), 224,
     {{"Zprávy o Plamenu 1 az 3: co se zmenilo v grafice, které rubriky prisly",
       "a které odesly, a strucné návody, jak casopis spustit a ovládat.",
       "Velikost jsme pri uzáverce nestihli zmerit, proto ty krízky XXX."}}},
}};
// clang-format on

}  // namespace cdcontents
