// The description box: each item's page, and the install message of the install keys.

#include <gtest/gtest.h>

#include <algorithm>

#include "screen/kernel/color.h"
#include "tests/cdcontents/cd_grid_fixture.h"

namespace {

using test_support::DrawnText;

class ItemPages : public test_support::CdGridTest {
 protected:
  // The yellow texts of the last pass: what the box shows.
  std::vector<DrawnText> box_texts() const {
    std::vector<DrawnText> out = texts_after_key(0);
    // remove_if keeps the order of what stays, and the tests rely on it: they take the heading,
    // size, target and star row as page[0] to page[3].
    out.erase(
        std::remove_if(out.begin(), out.end(), [](const DrawnText& t) { return t.color != 14; }),
        out.end());
    return out;
  }
};

TEST_F(ItemPages, EachReadKeyShowsItsItemsPage) {
  // lines counts the description texts after the four fixed ones. Item 1 has 4 + 8 = 12 texts, 8
  // pixels apart from 224, so its last stands at 224 + 11 * 8 = 312. Item 7 starts one row lower,
  // at 232. last_y is given separately because item 3 breaks the even spacing.
  const struct {
    const char* key;
    const char* heading_start;
    const char* heading_end;  // empty when the start is the whole heading
    const char* size_line;
    const char* target_line;
    int first_y;
    std::size_t lines;
    int last_y;
  } cases[] = {
      {"1", "Polozka císlo 1 - Attack - Attack.zip ( 7/11 )", "", "Velikost: 481 kB / 1 137 kB.",
       "Cílová cesta: C:\\OBSAHCD\\ATTACK", 224, 8, 312},
      {"2", "Polozka císlo 2 - E1M1 ", " - E1M1_Zub.zip ( 6/11 )", "Velikost: 141kB / 393kB.",
       "Cílová cesta: C:\\OBSAHCD\\E1M1", 224, 3, 272},
      {"3", "Polozka císlo 3 - Plamen Data - Plamdata.zip ( 5/11 )", "", "Velikost: 221kB / 530kB.",
       "Cílová cesta: C:\\OBSAHCD\\PLAMENX", 224, 5, 296},
      {"4", "Polozka císlo 4 - Plamen císlo 1 - Plamen1.zip ( 5/11 )", "",
       "Velikost: 102kB / 387kB.", "Cílová cesta: C:\\OBSAHCD\\PLAMEN1", 224, 4, 280},
      {"5", "Polozka císlo 5 - ", " Laborator - Hrot_lab.zip ( 6.5/11 )", "Velikost: 24kB / 55kB.",
       "Cílová cesta: C:\\OBAHCD\\LABORAT", 224, 5, 288},
      {"6", "Polozka císlo 6 - Kniha ", " - Kniha.zip ( 5/11 )", "Velikost: 28kB / 75kB.",
       "Cílová cesta: C:\\OBSAHCD\\KNIHA", 224, 5, 288},
      {"7", "Polozka císlo 7 - Logo Plamen 2 - Logo.zip ( 4/11 )", "", "Velikost: 97kB / 97kB.",
       "Cílová cesta: C:\\OBSAHCD\\LOGO2", 232, 4, 288},
      {"8", "Polozka císlo 8 - ", " Qbasic programy - Kmen_bas.zip ( 7/11 )",
       "Velikost: 21kB / 114kB.", "Cílová cesta: C:\\OBSAHCD\\QBASIC", 224, 5, 288},
      {"9", "Polozka císlo 9 - One Must Fall 2097 Roboti - Omf_robo.zip ( 8/11 )", "",
       "Velikost: 23kB / 38kB.", "Cílová cesta: C:\\OBSAHCD\\OMF2097", 224, 4, 280},
      {"0", "Polozka císlo 10 - Quake 1 obrázky - Quake1.zip ( 3/11 )", "",
       "Velikost: 119kB / 239kB.", "Cílová cesta: C:\\OBSAHCD\\QUAKE1", 224, 3, 272},
      {".", "Polozka císlo 11 - Zprávy Plamen 1-3 - Zpravy.zip ( 6/11 )", "",
       "Velikost: XXXkB / XXXkB.", "Cílová cesta: C:\\OBSAHCD\\ZPRAVY", 224, 3, 272},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("key ") + c.key);
    EXPECT_FALSE(run_grid(c.key));
    const std::vector<DrawnText> page = box_texts();
    // An assertion that ends the test, since page[0] to page[3] and page.back() are read below.
    ASSERT_EQ(page.size(), 4 + c.lines);
    const std::string heading = page[0].text;
    if (*c.heading_end == '\0') {
      EXPECT_EQ(heading, c.heading_start);
    } else {
      // With a heading_end, only the two ends of the heading are fixed. rfind from position 0 can
      // match only at the start, so it tests the prefix.
      EXPECT_EQ(heading.rfind(c.heading_start, 0), 0u) << heading;
      const std::string end = c.heading_end;
      // Strictly longer, so that at least one character stands between start and end and the two
      // cannot overlap. It also keeps the subtraction in the next check from wrapping below zero.
      ASSERT_GT(heading.size(), std::string(c.heading_start).size() + end.size()) << heading;
      EXPECT_EQ(heading.substr(heading.size() - end.size()), end) << heading;
    }
    EXPECT_EQ(page[1].text, c.size_line);
    EXPECT_EQ(page[2].text, c.target_line);
    EXPECT_EQ(page[3].text, test_support::repeat(76, "*"));
    for (std::size_t i = 0; i < page.size(); ++i) {
      EXPECT_EQ(page[i].x, 8);
      // No text is longer than the row of 76 stars. Characters are counted, not bytes, as an
      // accented letter can take more than one byte.
      EXPECT_LE(test_support::char_count(page[i].text), 76u) << page[i].text;
      EXPECT_TRUE(test_support::only_plain_letters(page[i].text)) << page[i].text;
      // The last text is left out of the even spacing: item 3's ninth would be due at 224 + 8 * 8
      // = 288 but stands at 296. last_y checks it after the loop.
      if (i < 4 + c.lines - 1) {
        EXPECT_EQ(page[i].y, c.first_y + 8 * static_cast<int>(i));
      }
    }
    EXPECT_EQ(page.back().y, c.last_y) << "the last line";
    // box_texts chose by the recorded colour; this looks at the screen itself, at the P that
    // begins each heading.
    EXPECT_EQ(letter_color('P', 8, c.first_y), 14) << "drawn in yellow";
  }
}

TEST_F(ItemPages, ItemThreesLastLineStandsAfterAnEmptyRow) {
  EXPECT_FALSE(run_grid("3"));
  std::vector<int> ys;
  for (const DrawnText& t : box_texts()) ys.push_back(t.y);
  // The step from 280 to 296 is the empty row.
  const std::vector<int> expected = {224, 232, 240, 248, 256, 264, 272, 280, 296};
  EXPECT_EQ(ys, expected);
  // The recorded texts cannot show that nothing else was painted there, so the pixels of the
  // skipped row are read. The first one that is not black ends the test.
  for (int y = 288; y < 296; ++y) {
    for (int x = 9; x < 617; ++x)
      ASSERT_EQ(pixel_at(x, y), screen::pixel_of(screen::Color::kBlack)) << x << "," << y;
  }
}

TEST_F(ItemPages, AnInstallKeyShowsTheInstallMessageAndRunsNothingButForItemOne) {
  // Each entry is colour, x, y and text. The lists are compared whole, so any other yellow text in
  // the pass, such as a line of an item's page, fails the test too.
  const std::vector<DrawnText> message = {
      {14, 16, 228, "Zahájena instalace polozky..."},
      {14, 16, 236, "Instaluje se do C:\\OBSAHCD\\.."},
      {14, 16, 244, "Mozné podadresáre: Podle jména polozky."},
      {14, 16, 252, "Instalátor rozbalí ZIP soubor do slozky..."},
      {14, 16, 260, "Poté se Obsah CD prepne do neaktivního rezimu..."},
      {14, 16, 268, "Tato podobrazovka se vymaze..."},
      {14, 16, 276, "Prosím, chvíli pockejte..."},
  };
  // Q is left out of these ten keys because it does start a run; its message is checked after the
  // loop.
  for (const char* key : {"W", "E", "R", "T", "Y", "U", "I", "O", "P", "A"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(run_grid(key));
    EXPECT_EQ(box_texts(), message);
    const std::vector<std::string> events = events_after_key(0);
    // Counts the events that begin with "run ", whatever program they name.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.rfind("run ", 0) == 0; }),
              0);
  }
  EXPECT_FALSE(run_grid("Q"));
  EXPECT_EQ(box_texts(), message);
}

}  // namespace
