// The editorial menu: its key table, the pages below it and what each page shows where.

#include "menus/editorial_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "screen/kernel/graphics.h"
#include "screen/toolkit/globals.h"
#include "tests/menus/menu_screen_test.h"

namespace {

using menu_test::characters;
using menu_test::columns;
using menu_test::DrawnText;
using menu_test::Ending;

// A text that only one screen of the editorial menu draws, and the screen's name.
const std::vector<std::pair<std::string, std::string>> kScreenMarks = {
    {"text 270 16 \"Redakce:\"", "menu"},
    {"text 264 16 \"Nové hodnocení:\"", "rating"},
    {"text 128 450 \"Stisknete klávesu 0 pro pokracování v tomto menu.\"", "games 1"},
    {"text 8 32 \"Zebrícek nejoblíbenejsích a oblíbenych her:\"", "games 2"},
    {"text 224 16 \"Predstavení celé redakce:\"", "cards 1"},
    {"text 136 450 \"Stisknete cokoliv pro návrat do menu Redakce...\"", "cards 2"},
};

// The fixture reads everything it checks from the text trace of one run. drawn_screens() cuts the
// trace into screens, screens() reduces them to their names and rows() picks text lines out of one
// of them, so a test calls open() first.
class EditorialMenu : public menu_test::MenuTest {
 protected:
  Ending open(std::string_view keys) { return run(menus::run_editorial_menu, keys); }

  // The screens in the order they were drawn: each begins on a fresh graphics screen and is
  // named by the text only it draws.
  struct Screen {
    // Stays empty until a text from kScreenMarks turns up; a screen still unnamed when it ends is
    // dropped, not reported.
    std::string name;
    std::vector<DrawnText> texts;
  };
  // Splits the trace at each event that starts with "graph". For the keys "2" the first such event
  // closes an empty screen and adds nothing, the second closes "menu", and the end of the trace
  // closes "rating".
  std::vector<Screen> drawn_screens() const {
    std::vector<Screen> out;
    Screen current;
    // Resets current even when nothing was pushed, so that texts drawn on an unnamed screen do not
    // leak into the next one.
    const auto close = [&] {
      if (!current.name.empty()) out.push_back(current);
      current = {};
    };
    for (const std::string& e : trace_events()) {
      // Must come before the mark and text checks, so that whatever follows the event is counted
      // to the new screen.
      if (e.rfind("graph", 0) == 0) close();
      for (const auto& [mark, name] : kScreenMarks) {
        // The whole event is compared, coordinates included: a mark text drawn at another position
        // leaves the screen unnamed.
        if (e == mark) current.name = name;
      }
      if (const auto t = menu_test::drawn_text(e)) current.texts.push_back(*t);
    }
    // No graph event follows the last screen, so without this call the screen on which the run
    // stopped would be lost.
    close();
    return out;
  }
  std::vector<std::string> screens() const {
    std::vector<std::string> names;
    for (const Screen& s : drawn_screens()) names.push_back(s.name);
    return names;
  }

  // The texts drawn at x = 8 with y from first_y to last_y on the first screen of that name.
  std::vector<DrawnText> rows(const std::string& name, int first_y, int last_y) const {
    // Drawing order is kept, not sorted by y; callers index the result and so check the order as
    // well. A name that was never drawn gives an empty list.
    std::vector<DrawnText> out;
    for (const Screen& s : drawn_screens()) {
      if (s.name != name) continue;
      for (const DrawnText& t : s.texts) {
        if (t.x == 8 && t.y >= first_y && t.y <= last_y) out.push_back(t);
      }
      // A run can draw the same screen several times; stopping at the first keeps its rows from
      // being counted twice.
      break;
    }
    return out;
  }
};

// Each case gives the keys, the named screens they draw and how the run ends: kReturned when a key
// led out of the menu, kWaitingForKey when the keys ran out first.
TEST_F(EditorialMenu, FollowsItsStateTable) {
  struct Case {
    const char* keys;
    std::vector<std::string> screens;
    Ending ending;
  };
  // In "3x10" the 3 opens the first games page, x and 1 are ignored there, and 0 goes on to the
  // second page. The card pages take any key: in "4011" the 0 and the first 1 turn the pages and
  // only the last 1 leaves the menu.
  const Case cases[] = {
      {"1", {"menu"}, Ending::kReturned},
      {"x0{up}{f1}51", {"menu"}, Ending::kReturned},
      {"2", {"menu", "rating"}, Ending::kWaitingForKey},
      {"2x1{down}0", {"menu", "rating", "menu"}, Ending::kWaitingForKey},
      {"3", {"menu", "games 1"}, Ending::kWaitingForKey},
      {"3x10", {"menu", "games 1", "games 2"}, Ending::kWaitingForKey},
      {"3001", {"menu", "games 1", "games 2", "menu"}, Ending::kReturned},
      {"4", {"menu", "cards 1"}, Ending::kWaitingForKey},
      {"4x", {"menu", "cards 1", "cards 2"}, Ending::kWaitingForKey},
      {"4011", {"menu", "cards 1", "cards 2", "menu"}, Ending::kReturned},
      // An extended key is two reads: its 0 leaves the first card page, its scan code the
      // second.
      {"4{up}", {"menu", "cards 1", "cards 2", "menu"}, Ending::kWaitingForKey},
      {"4{f1}1", {"menu", "cards 1", "cards 2", "menu"}, Ending::kReturned},
      {"203004ab1",
       {"menu", "rating", "menu", "games 1", "games 2", "menu", "cards 1", "cards 2", "menu"},
       Ending::kReturned},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // screens() reads the whole trace, so each case has to start without the events of the case
    // before.
    restart();
    EXPECT_EQ(open(c.keys), c.ending);
    EXPECT_EQ(screens(), c.screens);
    // Shows that the menu ended on the last key of the script and not earlier, which the list of
    // screens alone would not tell.
    EXPECT_EQ(host_->keys_left(), 0u);
  }
}

TEST_F(EditorialMenu, KeysOutsideTheMenuDrawNothing) {
  ASSERT_EQ(open("x0{up}9"), Ending::kWaitingForKey);
  const auto events = trace_events();
  // Everything before the first key event is the drawing of the menu. From there on only key
  // events may follow, since any other event would mean that an ignored key had drawn or sounded
  // something.
  const auto first_key = std::find_if(events.begin(), events.end(),
                                      [](const std::string& e) { return e.rfind("key ", 0) == 0; });
  for (auto e = first_key; e != events.end(); ++e) EXPECT_EQ(e->rfind("key ", 0), 0u) << *e;
  EXPECT_EQ(count_events("mouse 1"), 1u) << "the pointer is shown once per drawing";
}

// The keys 2, 0 and 1 open the rating page, return to the menu and leave it. That makes three
// drawings with a tone each, and the clock at 2700 ms gives 900 ms to each of them.
TEST_F(EditorialMenu, EachReturnDrawsTheMenuAnewWithItsBeep) {
  screen::globals().sound_flag = 1;
  ASSERT_EQ(open("201"), Ending::kReturned);
  EXPECT_EQ(count_events("tone 900"), 3u) << "menu, rating page, menu";
  EXPECT_EQ(count_events("text 270 16 \"Redakce:\""), 2u);
  EXPECT_EQ(host_->now_ms(), 2700u);
}

// Runs the whole program, so the trace also holds the main menu. Each search starts where the last
// one ended, which proves the order: R read, editorial menu drawn, 1 read. Key events carry the
// byte in hexadecimal: 52 is 'R' and 31 is '1'.
TEST(EditorialMenuRun, ItsKeyOneLeadsBackToAMainMenuDrawnAnew) {
  test_support::ProgramDir dir;
  const auto events = test_support::events(test_support::run_program_in(dir, "R1"));
  const auto entry = std::find(events.begin(), events.end(), "key 52");
  ASSERT_NE(entry, events.end());
  const auto menu = std::find(entry, events.end(), "text 270 16 \"Redakce:\"");
  ASSERT_NE(menu, events.end());
  const auto leave = std::find(menu, events.end(), "key 31");
  ASSERT_NE(leave, events.end());
  // The next line dereferences leave + 1, so the trace must not end with the key itself.
  ASSERT_NE(leave + 1, events.end());
  EXPECT_EQ(*(leave + 1), "graph 0");
  EXPECT_EQ(events.back(), "idle") << "the main menu waits for its next key";
}

// With no keys the run stops at the menu's first read, leaving the finished screen in the frame.
// In cells_have the arguments after the position are columns, rows and colour: the title
// "Redakce:" takes 8 columns and 1 row.
TEST_F(EditorialMenu, DrawsTheMenuScreenInItsColours) {
  ASSERT_EQ(open(""), Ending::kWaitingForKey);
  EXPECT_EQ(host_->frame()->palette[0], screen::kDefaultPalette[8]);
  EXPECT_EQ(pixel_at(320, 5), screen::pixel_of(screen::Color::kWhite)) << "frame";
  EXPECT_TRUE(cells_have(270, 16, 8, 1, 9)) << "title";
  EXPECT_EQ(pixel_at(320, 36), screen::pixel_of(screen::Color::kLightGray))
      << "the introduction box";
  EXPECT_TRUE(cells_have(16, 40, 75, 5, 7));
  EXPECT_EQ(pixel_at(203, 140), screen::pixel_of(screen::Color::kYellow))
      << "the menu frame's left side";
  // A single outer edge, then the double lines of the inner frame and under the heading.
  for (int y = 98; y < 128; ++y) {
    // The rows between the lines are checked too: 107, inside the first double line, must be 0.
    // The scan stops at 127 because the choices begin at y = 128.
    const bool line = y == 100 || y == 106 || y == 108 || y == 122 || y == 124;
    EXPECT_EQ(pixel_at(320, y), line ? 14 : 0) << "the menu frame at y = " << y;
  }
  EXPECT_TRUE(cells_have(216, 128, 27, 4, 15)) << "the choices";
  EXPECT_EQ(pixel_at(84, 196), screen::pixel_of(screen::Color::kBlue))
      << "the shadow of the hint box";
  EXPECT_EQ(pixel_at(320, 210), screen::pixel_of(screen::Color::kBlue)) << "its shadow row";
  EXPECT_TRUE(cells_have(88, 192, 57, 1, 1)) << "the hint";
  EXPECT_TRUE(cells_have(268, 224, 14, 3, 12)) << "Vlozte volbu";
  for (const char* line : {" 1 - Návrat do hlavního menu", " 2 - Nové hodnocení casopisu",
                           " 3 - Jaké hry hraje Plamen+s", " 4 - Predstavení clenu QZR+s"}) {
    EXPECT_EQ(characters(line), 28u);
  }
  // Counted so that the loop cannot pass by finding no rows: y from 40 to 72 in steps of 8 makes
  // 5. The 77 characters are the 75 of text and one box side at each end, which is why the text
  // colour is checked from x = 16 and not 8.
  int intro_rows = 0;
  for (const DrawnText& t : texts()) {
    if (t.x == 8 && t.y >= 40 && t.y <= 72) {
      ++intro_rows;
      EXPECT_EQ(characters(t.text), 77u) << "75 characters between the box sides";
    }
  }
  EXPECT_EQ(intro_rows, 5);
}

TEST_F(EditorialMenu, TheRatingPageListsTheThirteenGrades) {
  ASSERT_EQ(open("2"), Ending::kWaitingForKey);
  const std::pair<const char*, const char*> grades[] = {
      {"0/11.", "Blbost."},   {"1/11.", "Nudné."},  {"2/11.", "Omyl."},     {"3/11.", "Hrabos."},
      {"4/11.", "Slusné."},   {"5/11.", "Dobré."},  {"6/11.", "Prumer."},   {"7/11.", "To beru."},
      {"8/11.", "Já také."},  {"9/11.", "Jiskra."}, {"10/11.", "Hóóríí!."}, {"11/11.", "Bombááá!"},
      {"12/11.", "Bohovost!"}};
  // Two rows for each of the 13 grades. The range starts below the heading at 80 and 88 and
  // reaches past the last row, which is at 110 + 24 * 12 = 398.
  const auto drawn = rows("rating", 96, 410);
  ASSERT_EQ(drawn.size(), 26u);
  for (std::size_t k = 0; k < 13; ++k) {
    const DrawnText& first = drawn[2 * k];
    const DrawnText& second = drawn[2 * k + 1];
    SCOPED_TRACE(first.text);
    EXPECT_EQ(first.y, 102 + 24 * static_cast<int>(k));
    EXPECT_EQ(second.y, 110 + 24 * static_cast<int>(k));
    const auto [points, verdict] = grades[k];
    // One column more than the label is compared, so a longer label would fail: "10/11." has 6
    // characters and 7 columns are read. The verdict is read from column 9 with a blank on both
    // sides, so it begins at column 10.
    EXPECT_EQ(columns(first.text, 0, characters(points) + 1), std::string(points) + " ");
    EXPECT_EQ(columns(first.text, 9, characters(verdict) + 2), " " + std::string(verdict) + " ");
    EXPECT_GT(characters(first.text), 60u) << "the three remarks follow";
    EXPECT_LE(characters(first.text), 77u);
    // The second row only continues the remarks; the columns under the points and the verdict stay
    // blank.
    EXPECT_EQ(columns(second.text, 0, 19), std::string(19, ' '));
    EXPECT_LE(characters(second.text), 77u);
  }
  const auto heading = rows("rating", 80, 88);
  ASSERT_EQ(heading.size(), 2u);
  EXPECT_EQ(heading[0].text,
            "Bodu: Hodnocení:   Návrh pro program:    Návrh pro hru:   Návrh pro Hardware:");
  EXPECT_EQ(heading[1].text, std::string(77, '*'));
  EXPECT_EQ(rows("rating", 40, 64).size(), 4u) << "why the rating changed";
  EXPECT_TRUE(cells_have(8, 80, 77, 2, 14));
  EXPECT_TRUE(cells_have(8, 102, 77, 1, 15));
  EXPECT_TRUE(cells_have(114, 450, 49, 1, 4)) << "the prompt";
  EXPECT_EQ(host_->frame()->palette[0], screen::kDefaultPalette[6]);
}

TEST_F(EditorialMenu, TheGamesPagesListNineGamesThreeToARow) {
  // The 0 moves on to the second games page, but the trace still holds the first, so one run
  // serves all three lists.
  ASSERT_EQ(open("30"), Ending::kWaitingForKey);
  struct List {
    const char* screen;
    int first_y;
  };
  for (const List& list : {List{"games 1", 96}, List{"games 1", 312}, List{"games 2", 48}}) {
    SCOPED_TRACE(std::string(list.screen) + " " + std::to_string(list.first_y));
    const auto drawn = rows(list.screen, list.first_y, list.first_y + 16);
    ASSERT_EQ(drawn.size(), 3u);
    for (std::size_t r = 0; r < 3; ++r) {
      const std::string& row = drawn[r].text;
      EXPECT_EQ(drawn[r].y, list.first_y + 8 * static_cast<int>(r));
      // The numbers run down the columns, not along the rows: the second row (r = 1) holds 2, 5
      // and 8.
      EXPECT_EQ(columns(row, 0, 3), std::to_string(r + 1) + ". ");
      EXPECT_EQ(columns(row, 20, 4), " " + std::to_string(r + 4) + ". ");
      EXPECT_EQ(columns(row, 44, 4), " " + std::to_string(r + 7) + ". ");
      EXPECT_LE(characters(row), 77u);
    }
  }
  // The reasons: 18 rows, one broken-off row, 39 rows.
  EXPECT_EQ(rows("games 1", 144, 280).size(), 18u);
  EXPECT_EQ(rows("games 1", 360, 440).size(), 1u);
  // The 39 rows end at 104 + 8 * 38 = 408; the range goes on to 440 so that extra rows would be
  // counted as well.
  EXPECT_EQ(rows("games 2", 104, 440).size(), 39u);
  for (const DrawnText& t : rows("games 2", 104, 440)) EXPECT_LE(characters(t.text), 77u);
  EXPECT_TRUE(cells_have(8, 104, 77, 39, 15));
  EXPECT_TRUE(cells_have(8, 80, 53, 1, 14));
  EXPECT_TRUE(cells_have(114, 450, 49, 1, 4)) << "the second page's prompt";
}

// The labels of the 23 field lines: at column 0, and at column 38 on the lines with two.
const std::pair<const char*, const char*> kLabels[23] = {
    {"Jméno a príjmení:", "Prezdívka:"},
    {"Vek a pohlaví:", "Znamení:"},
    {"Datum a místo narození:", nullptr},
    {"Bydliste:", "Váha:"},
    {"Telefon:", "Pocítac:"},
    {"Oblíbené hry:", nullptr},
    {"Oblíbené filmy:", nullptr},
    {"Oblíbená hudba a zvuky:", nullptr},
    {"Oblíbené obrázky:", "Oblíbené knihy:"},
    {"Na cem pracuji:", nullptr},
    {"Skola(jméno a typ), trída:", nullptr},
    {"Barva ocí, vlasu a vyska:", nullptr},
    {"Rozmery(bok,prsa,stehna,pas):", nullptr},
    {"Momentální cinnosti:", nullptr},
    {"Rodina(bratri a sestry):", nullptr},
    {"Prátelé:", nullptr},
    {"V kolik chodím spát (vsední dny/volné dny):", nullptr},
    {"V kolik hodin vstávám (vsední dny/volné dny):", nullptr},
    {"Zájmy, ne/oficiální cinnosti, volny cas trávím:", nullptr},
    {"Chovná zvírata v dome:", nullptr},
    {"Národnost:", "Státní príslusnost:"},
    {"Zvlástní znamení:", nullptr},
    {"Rodné císlo:", "Rodice:"},
};

TEST_F(EditorialMenu, TheCardPagesShowThreeCardsOfTwentyThreeFields) {
  // The 4 opens the first card page and x turns to the second, where the run stops; the pixel
  // checks below therefore see the second page only.
  ASSERT_EQ(open("4x"), Ending::kWaitingForKey);
  struct Part {
    const char* card;
    const char* screen;
    int first_y;
    // Fields are indexes into kLabels, counted from 0 and with the last one included. The second
    // card is split between the pages: 0 to 18 on the first, 19 to 22 on the second.
    std::size_t first_field;
    std::size_t last_field;
    bool with_c;  // field 10 spelled with the byte 0x9F
  };
  const Part parts[] = {{"first", "cards 1", 88, 0, 22, false},
                        {"second", "cards 1", 296, 0, 18, true},
                        {"second", "cards 2", 8, 19, 22, true},
                        {"third", "cards 2", 48, 0, 22, true}};
  for (const Part& part : parts) {
    SCOPED_TRACE(std::string(part.card) + " from field " + std::to_string(part.first_field + 1));
    const int fields = static_cast<int>(part.last_field - part.first_field + 1);
    // One row of 8 pixels for each field: the second card's 19 fields on the first page run from y
    // = 296 to 296 + 8 * 18 = 440.
    const auto drawn = rows(part.screen, part.first_y, part.first_y + 8 * (fields - 1));
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(fields));
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const std::size_t field = part.first_field + i;
      const std::string& line = drawn[i].text;
      std::string first = kLabels[field].first;
      // Index 9 is the tenth field; the first card spells its label with a plain c, as kLabels
      // does.
      if (field == 9 && part.with_c) first = "Na čem pracuji:";
      EXPECT_EQ(columns(line, 0, characters(first) + 1), first + " ") << line;
      if (const char* second = kLabels[field].second) {
        // The label itself starts at column 38; reading from 37 checks the blank on either side of
        // it.
        EXPECT_EQ(columns(line, 37, characters(second) + 2), " " + std::string(second) + " ")
            << line;
      }
      EXPECT_LE(characters(line), 77u);
    }
  }
  // The first card's last field continues on one more row, indented by 15 blanks.
  const auto continued = rows("cards 1", 272, 272);
  // Asserted, because the next lines index the first element.
  ASSERT_EQ(continued.size(), 1u);
  EXPECT_EQ(columns(continued[0].text, 0, 15), std::string(15, ' '));
  EXPECT_NE(columns(continued[0].text, 15, 1), " ");
  // The rows between the continuation at 272 and the second card at 296 stay empty, as does the
  // one at y = 40 between the second card, ending at 32, and the third, starting at 48.
  EXPECT_TRUE(rows("cards 1", 280, 288).empty());
  EXPECT_TRUE(rows("cards 2", 40, 40).empty());
  // The closing note in yellow under the third card, and the prompt in red.
  EXPECT_EQ(rows("cards 2", 240, 296).size(), 8u);
  EXPECT_TRUE(cells_have(8, 240, 77, 8, 14));
  EXPECT_TRUE(cells_have(136, 450, 47, 1, 4));
  EXPECT_FALSE(cells_have(8, 304, 77, 2, 14)) << "nothing yellow under the note";
}

// The 'a' that turned the first card page is still in last_key while the second page waits for its
// own key.
TEST_F(EditorialMenu, TheCardPagesKeepTheKeyTheyRead) {
  ASSERT_EQ(open("4a"), Ending::kWaitingForKey);
  EXPECT_EQ(screen::globals().last_key, 'a');
  EXPECT_EQ(count_events("mouse 1"), 3u) << "the menu and both card pages show the pointer";
}

}  // namespace
