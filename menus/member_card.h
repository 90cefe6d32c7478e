#pragma once
// The profile card of one editor: 23 field lines with fixed labels, two fields on some lines,
// and a value too long for its line continued on the next row.

#include <array>
#include <cstdint>

#include "screen/kernel/screen_text.h"
#include "screen/toolkit/text_columns.h"

namespace menus {

struct CardField {
  screen::ScreenText line;       // the label at column 0 and its value, maybe a second field
  screen::ScreenText continued;  // the row after it, indented; empty when the value fits
};

struct MemberCard {
  std::array<CardField, 23> fields;
};

// The labels of a field line; the second one is empty on lines with one field.
struct FieldLabels {
  screen::ScreenText first;
  screen::ScreenText second;
};

inline constexpr std::size_t kSecondLabelColumn = 38;
inline constexpr std::size_t kContinuationIndent = 15;
inline constexpr std::size_t kWorkField = 9;  // "Na cem pracuji:", counted from 0

// Field 10 is spelled with the byte 0x9F (č) on the second and third cards.
inline constexpr screen::ScreenText kWorkLabelPlain = "Na cem pracuji:";
inline constexpr screen::ScreenText kWorkLabelWithC = "Na čem pracuji:";

inline constexpr std::array<FieldLabels, 23> kCardLabels = {{
    {"Jméno a príjmení:", "Prezdívka:"},
    {"Vek a pohlaví:", "Znamení:"},
    {"Datum a místo narození:", {}},
    {"Bydliste:", "Váha:"},
    {"Telefon:", "Pocítac:"},
    {"Oblíbené hry:", {}},
    {"Oblíbené filmy:", {}},
    {"Oblíbená hudba a zvuky:", {}},
    {"Oblíbené obrázky:", "Oblíbené knihy:"},
    {kWorkLabelPlain, {}},
    {"Skola(jméno a typ), trída:", {}},
    {"Barva ocí, vlasu a vyska:", {}},
    {"Rozmery(bok,prsa,stehna,pas):", {}},
    {"Momentální cinnosti:", {}},
    {"Rodina(bratri a sestry):", {}},
    {"Prátelé:", {}},
    {"V kolik chodím spát (vsední dny/volné dny):", {}},
    {"V kolik hodin vstávám (vsední dny/volné dny):", {}},
    {"Zájmy, ne/oficiální cinnosti, volny cas trávím:", {}},
    {"Chovná zvírata v dome:", {}},
    {"Národnost:", "Státní príslusnost:"},
    {"Zvlástní znamení:", {}},
    {"Rodné císlo:", "Rodice:"},
}};

// What an editor fills in for one field line.
struct FieldValues {
  screen::ScreenText value;
  screen::ScreenText second;     // the value of the second field, on lines that have one
  screen::ScreenText continued;  // the rest of a value too long for the line
};

// The card from its values: each label followed by a blank and its value, the second label at
// column 38, a continuation indented by 15 blanks. A value given for a field the line does not
// have, or a line wider than 77 characters, stops the build.
constexpr MemberCard make_card(const std::array<FieldValues, 23>& values,
                               const screen::ScreenText& work_label) {
  MemberCard card{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const FieldLabels& labels = kCardLabels[i];
    const screen::ScreenText first =
        (i == kWorkField ? work_label : labels.first) + screen::ScreenText(" ") + values[i].value;
    if (labels.second.empty()) {
      if (!values[i].second.empty()) throw std::logic_error("this line has one field");
      card.fields[i].line = first;
    } else {
      card.fields[i].line = screen::at_columns(
          {{0, first},
           {kSecondLabelColumn, labels.second + screen::ScreenText(" ") + values[i].second}});
    }
    if (card.fields[i].line.size() > 77) throw std::length_error("a card line is too wide");
    if (!values[i].continued.empty()) {
      card.fields[i].continued = screen::repeat(kContinuationIndent, " ") + values[i].continued;
      if (card.fields[i].continued.size() > 77) throw std::length_error("too wide");
    }
  }
  return card;
}

// The rows that fields first to last (counted from 0) take, continuations included.
constexpr std::size_t card_rows(const MemberCard& card, std::size_t first, std::size_t last) {
  std::size_t rows = 0;
  for (std::size_t i = first; i <= last; ++i) rows += card.fields[i].continued.empty() ? 1 : 2;
  return rows;
}

constexpr bool card_letters_only(const std::array<FieldValues, 23>& values) {
  for (const FieldValues& v : values) {
    if (!screen::font_letters_only(v.value) || !screen::font_letters_only(v.second) ||
        !screen::font_letters_only(v.continued)) {
      return false;
    }
  }
  return true;
}

// Draws fields first to last from y down, one row each and one more for a continuation.
void draw_card_fields(const MemberCard& card, std::size_t first, std::size_t last, std::int16_t y);

}  // namespace menus
