/*
 * Builds at compile time the table that the hardware selector draws from: each entry ties the
 * place of a list box to the texts shown while that box is highlighted. make_info_row lays three
 * short texts out as one row, while the long descriptions stay in arrays of their own and are
 * reached through spans. An entry's index is its value of hardware_selection, and it rises as the
 * boxes go up the screen, so the order of entries and their box_top values have to agree. The
 * static_asserts at the end stop the build when a description does not pass the text checks.
 */
#pragma once
// The four items of the hardware rubric: the rubric's title page and three reviews, each with
// its label in the list, its info row (rating, title, reviewer) and its description.

#include <array>
#include <cstdint>
#include <span>

#include "screen/kernel/screen_text.h"
#include "screen/toolkit/text_columns.h"

namespace menus {

struct HardwareItem {
  screen::ScreenText label;  // centred in its list box
  // Set by hand from the label's length: with 8-pixel characters the box spans x 231 to 407, so
  // its centre is 319, and a label of 13 characters starts at 319 - 13 * 4 = 267. A changed label
  // needs a new value.
  std::int16_t label_x;
  // The middle row of the box, 8 pixels below box_top: 40 for the box at 32.
  std::int16_t label_y;
  std::int16_t box_top;         // y of the top row of the item's list box
  screen::ScreenText info_row;  // 73 characters, drawn at x = 7 under the info header
  // Only a view: the lines belong to the constexpr arrays below, which live as long as the
  // program.
  std::span<const screen::ScreenText> description;  // at most 13 lines of 75 characters
};

// Columns of the info row's fields; the header boxes have their interiors at 5-24, 29-48
// and 53-72.
inline constexpr std::size_t kInfoRowWidth = 73;
inline constexpr std::size_t kRatingColumn = 12;
// The reviewer starts here whatever its length, which leaves 15 characters up to the box's last
// column, 72.
inline constexpr std::size_t kReviewerColumn = 58;
inline constexpr std::size_t kTitleBoxFirst = 29;
inline constexpr std::size_t kTitleBoxWidth = 20;
inline constexpr std::size_t kDescriptionRows = 13;
inline constexpr std::size_t kDescriptionWidth = 75;

// The info row: the rating at column 12, the title at its column (centred in its box), the
// reviewer at column 58, blanks everywhere else.
constexpr screen::ScreenText make_info_row(const screen::ScreenText& rating,
                                           std::size_t title_column,
                                           const screen::ScreenText& title,
                                           const screen::ScreenText& reviewer) {
  // The title column comes from the caller and is not computed here: a title of 10 characters goes
  // to 29 + (20 - 10) / 2 = 34. A row ending in a 4-character reviewer is 62 characters long, so
  // pad_to adds 11 blanks.
  return screen::pad_to(
      screen::at_columns(
          {{kRatingColumn, rating}, {title_column, title}, {kReviewerColumn, reviewer}}),
      kInfoRowWidth);
}

inline constexpr std::array<screen::ScreenText, 4> kTitlePageLines = {
    "Vítejte v nové rubrice Hardware! V kazdém císle tu najdete, co patrí k PC:",
    "deska, procesor, pameti, disky, karty, monitor, klávesnice, mys a repráky.",
    "A hlavne poradíme, jak díly koupit levne: srovnávejte ceníky, ptejte se",
    "kamarádu a nehonte novinky - za pul roku stojí o tretinu méne. Vás Sirka.",
};

// These 13 lines take every row of the description box, y 349 to 445; one more would land on the
// box's bottom edge at 453.
inline constexpr std::array<screen::ScreenText, 13> kSpeakerLines = {
    "Na stul jsme postavili dvojici malych aktivních reprobeden Duo Beat DB-15.",
    "Kompatibilita: pripojíte je ke kazdé zvukové karte, walkmanu i discmanu,",
    "stací jack 3,5 mm. Rozmery 9 x 14 x 9 cm, vejdou se i vedle monitoru.",
    "Napájení: adaptér 9 V je v krabici, jinak sest tuzkovych baterií (ty jsme",
    "vybili za jeden vecer s Doomem). Ovládání: na pravé bedne je kolecko",
    "hlasitosti, vypínac se zelenou diodou a tlacítko Bass Boost, které basy",
    "opravdu pridá, ale pri vetsí hlasitosti chrastí jako stará pracka.",
    "Technické parametry: vykon 2 x 3 W (hudebních 2 x 60 W, to je pro reklamu),",
    "frekvencní rozsah 90 Hz az 18 kHz, odstup signálu od sumu 70 dB, impedance",
    "4 ohmy a magnetické stínení, takze obraz na monitoru nekvete do barev.",
    "Zvuk je na tu velikost prekvapive cisty: vysky jasné, basy skromné.",
    "Cena: 590 Kc i s adaptérem. Na hry a MODy dobré, na mejdan v obyváku málo.",
    "Shrnutí: malé, levné a hodné repráky ke kazdému pocítaci. Dávám 7/11.",
};

inline constexpr std::array<screen::ScreenText, 11> kSoundCardLines = {
    "Sound Vision 16 PnP je 16bitová zvuková karta, která se nastaví sama (Plug",
    "and Play): ve Windows 95 ji stací zasunout do slotu ISA a zapnout pocítac.",
    "Umí nahrávat i prehrávat 16 bitu stereo az 44,1 kHz, má FM syntézu OPL3",
    "a je kompatibilní se Sound Blasterem Pro, takze hraje i ve starych hrách.",
    "Konektory: vstup pro mikrofon, linkovy vstup, vystup na repráky 2 x 4 W,",
    "port pro joystick a MIDI a rozhraní pro CD-ROM IDE, Sony i Mitsumi.",
    "Pozadavky: 386SX a lepsí, 4 MB RAM, DOS 5.0 a Windows 3.1 nebo Windows 95.",
    "Software: mixázní pult, nahrávac, prehrávac MIDI a CD a mluvící papousek.",
    "Formáty souboru: WAV, VOC, MID a CMF; MODy jsme pustili ve vlastním",
    "prehrávaci a znely vyborne. Cena 1 890 Kc i s kabelem k mechanice CD-ROM.",
    "Za ty peníze dobrá koupe, jen návod je anglicky a tenky jako jízdenka.",
};

inline constexpr std::array<screen::ScreenText, 12> kMouseLines = {
    "Nejdrív poznámka k tomuto císlu: vsechny clánky jsme psali v editoru T602",
    "v kódování Kamenickych a nás vlastní prográmek je pak prevedl do Latin 2.",
    "Cárky prevod ustál, hácky, krouzky a y s cárkou písmo nemá (viz Informace).",
    "A ted uz k mysi. Mys Click 3 má tri tlacítka a vespod prepínac 2/3:",
    "v poloze 2 se hlásí jako mys Microsoft, v poloze 3 jako Mouse Systems",
    "a pak funguje i prostrední tlacítko (treba v AutoCADu nebo v Linuxu).",
    "Jde na sériovy port COM1 nebo COM2, redukce na 25 pinu lezí v krabici.",
    "Rozlisení 400 dpi, kulicka je tezká a pogumovaná, na podlozce neklouze.",
    "Na diskete je ovladac pro DOS a Windows 3.1, Windows 95 si poradí samy.",
    "Do ruky padne dobre, jen kabel by mohl byt o kus delsí. Cena 290 Kc.",
    "Na hry i na kreslení v Paintbrushi spolehlivy pomocník.",
    "Tri tlacítka za cenu dvou: dávám 7/11.",
};

// Indexed by hardware_selection: 3 is the top of the list, 0 the bottom.
inline constexpr std::array<HardwareItem, 4> kHardwareItems = {{
    {"Mys k PC", 287, 112, 104, make_info_row("7/11", 34, "Mys pro PC", "Myska"), kMouseLines},
    {"Zvuková karta", 267, 88, 80, make_info_row("7/11", 32, "Zvuková karta!", "Bit"),
     kSoundCardLines},
    {"Reproduktory", 271, 64, 56, make_info_row("7/11", 33, "Reproduktory", "Knot"), kSpeakerLines},
    {"Hardware", 287, 40, 32, make_info_row("0/0", 32, "Titulní strana", "Sirka"), kTitlePageLines},
}};

// The box has 75 columns between its sides, so a longer line would run over the right edge. A new
// description array has to be added to both asserts.
static_assert(screen::lines_fit(kTitlePageLines, kDescriptionWidth) &&
              screen::lines_fit(kSpeakerLines, kDescriptionWidth) &&
              screen::lines_fit(kSoundCardLines, kDescriptionWidth) &&
              screen::lines_fit(kMouseLines, kDescriptionWidth));
static_assert(screen::font_letters_only(kTitlePageLines) &&
              screen::font_letters_only(kSpeakerLines) &&
              screen::font_letters_only(kSoundCardLines) && screen::font_letters_only(kMouseLines));

}  // namespace menus
