// The four article pages opened from the main menu (Informace, Budoucnost, Ctenári, Dopisy):
// every line at its place and in its colour, in the order of drawing, on a framed page.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rubrics/rubric_pages.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/globals.h"
#include "screen/toolkit/toolkit.h"
#include "tests/support/machine_fixture.h"
#include "tests/support/program_dir.h"

namespace {

// A block of lines 8 pixels apart at x = 8, as the page tables give it.
struct Row {
  // y is the first line's place: {15, 72, 37} stands for lines at 72, 80 and so on to 72 + 8 * 36
  // = 360, and the next block starts at 368.
  int color;
  int y;
  int lines;
};

// What differs from page to page. The title's y = 16 and colour 9, the introduction's start at y =
// 32 in colour 7 and the prompt are the same for the four pages and stand in the test that builds
// the expected list.
struct PageLayout {
  const char* name;
  void (*draw)();
  const char* title;
  // The titles share the centre x = 302: 10 characters from 262 give 262 + 40, and 11 from 258
  // give 258 + 44.
  int title_x;
  // Four lines end with the one at y = 56 and the body starts at 72; five end at 64 and it starts
  // at 80. Either way one row stays blank.
  int intro_lines;
  std::vector<Row> body;
};

// Tests below pick pages by index (0 Informace, 1 Budoucnost, 2 Ctenari), so the order must stay.
// The last row of each body must also be its lowest and a single line, since the free area below
// is worked out from it.
const std::vector<PageLayout> kPages = {
    {"Informace",
     rubrics::draw_information_page,
     "Informace:",
     262,
     4,
     {{15, 72, 37}, {15, 368, 1}}},
    {"Budoucnost",
     rubrics::draw_future_page,
     "Budoucnost:",
     258,
     5,
     {{15, 80, 2},
      {15, 104, 8},
      {15, 176, 1},
      {15, 192, 7},
      {15, 256, 1},
      {15, 272, 2},
      {15, 296, 3},
      {15, 328, 1}}},
    {"Ctenari",
     rubrics::draw_readers_page,
     "Ctenári:",
     270,
     5,
     {{14, 80, 2}, {15, 104, 16}, {14, 240, 2}, {14, 264, 1}, {14, 280, 1}}},
    {"Dopisy",
     rubrics::draw_letters_page,
     "Dopisy:",
     274,
     4,
     {{14, 72, 4}, {15, 112, 5}, {15, 160, 13}, {14, 272, 4}, {15, 312, 1}, {15, 320, 1}}},
};

// Its 50 characters of 8 pixels from x = 110 end at 509, the limit used in the pixel check of the
// prompt.
constexpr const char* kPrompt = "Stisknete klávesu 0 pro návrat do hlavního menu...";

// One text draw of the trace with the colour in force when it was drawn.
struct Drawn {
  int x;
  int y;
  int color;
  std::string text;  // UTF-8, as the trace shows it
};

// Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx), so á, two bytes long,
// counts once.
std::size_t characters(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// The text draws among events, each with the colour set last before it (start: `color`).
std::vector<Drawn> text_draws(const std::vector<std::string>& events, int color) {
  std::vector<Drawn> out;
  for (const std::string& e : events) {
    // A text event carries no colour, so the latest color event is remembered and holds for the
    // draws after it until the next one.
    if (e.rfind("color ", 0) == 0) color = std::stoi(e.substr(6));
    if (e.rfind("text ", 0) != 0) continue;
    Drawn d{};
    std::size_t pos = 5;
    // stoi overwrites pos with the number of digits it read. For "text 262 16" that is 3, and
    // adding 5 gives 8, the blank before 16.
    d.x = std::stoi(e.substr(pos), &pos);
    pos += 5;
    std::size_t used = 0;
    // stoi skips the leading blank but counts it: used is 3 for " 16", so pos goes from 8 to 13,
    // the first character of the text.
    d.y = std::stoi(e.substr(pos), &used);
    pos += used + 2;  // the blank and the opening quote
    // Stops before the closing quote. A backslash is skipped and the character after it taken as
    // it is, so an escaped quote does not end the text.
    for (; pos + 1 < e.size(); ++pos) {
      if (e[pos] == '\\') ++pos;
      d.text += e[pos];
    }
    d.color = color;
    out.push_back(d);
  }
  return out;
}

class ArticlePages : public test_support::MachineTest {
 protected:
  // Frames the page as the main menu does and returns what the page drew.
  std::vector<Drawn> open(const PageLayout& page) {
    screen::draw_page_frame(screen::Color::kBrown, screen::Color::kCyan);
    // Taken after the frame is drawn, so the frame's own events stay out of the result. This also
    // lets a test open several pages on one machine.
    const std::size_t before = trace_events().size();
    page.draw();
    const auto events = trace_events();
    // The 3 is the colour assumed for text drawn before the page sets one of its own.
    return text_draws({events.begin() + static_cast<long>(before), events.end()}, 3);
  }

  // The lines of a page that begin at one of the y values given.
  static std::vector<Drawn> at(const std::vector<Drawn>& lines, int from_y, int to_y) {
    std::vector<Drawn> out;
    // The first and last draws, title and prompt, are left out by position. Both ends of the y
    // range count, so 104 to 152 yields up to seven lines.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
      if (lines[i].x == 8 && lines[i].y >= from_y && lines[i].y <= to_y) out.push_back(lines[i]);
    }
    return out;
  }
};

TEST_F(ArticlePages, EveryLineStandsAtItsPlaceInItsColourInTheOrderOfTheTable) {
  for (const PageLayout& page : kPages) {
    SCOPED_TRACE(page.name);
    screen::globals().body_y = 999;  // whatever an earlier page left must not matter
    const std::vector<Drawn> drawn = open(page);

    // The list is built in drawing order: title, introduction, body, prompt. Informace gives 1 + 4
    // + 38 + 1 = 44 draws. An empty text stands for any text that has at least one character.
    std::vector<Drawn> expected = {{page.title_x, 16, 9, page.title}};
    for (int i = 0; i < page.intro_lines; ++i) expected.push_back({8, 32 + 8 * i, 7, ""});
    for (const Row& row : page.body) {
      for (int i = 0; i < row.lines; ++i) expected.push_back({8, row.y + 8 * i, row.color, ""});
    }
    expected.push_back({110, 450, 4, kPrompt});

    // The loop indexes both lists by i, so unequal lengths must stop the test here.
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      SCOPED_TRACE("line " + std::to_string(i) + ": " + drawn[i].text);
      EXPECT_EQ(drawn[i].x, expected[i].x);
      EXPECT_EQ(drawn[i].y, expected[i].y);
      EXPECT_EQ(drawn[i].color, expected[i].color);
      if (!expected[i].text.empty()) {
        EXPECT_EQ(drawn[i].text, expected[i].text);
      } else {
        EXPECT_GT(characters(drawn[i].text), 0u);
      }
    }
    // The prompt is drawn last, and its red stays set when the page returns.
    EXPECT_EQ(screen::current_color(), 4);
  }
}

TEST_F(ArticlePages, LinesKeepToTheColumnExceptTheTwoDopisyLinesOnTheBorder) {
  for (const PageLayout& page : kPages) {
    SCOPED_TRACE(page.name);
    std::size_t longest = 0;
    for (const Drawn& line : open(page)) {
      SCOPED_TRACE(line.text);
      // The lines at 40 and 48 are the second and third of the introduction. Making one side a
      // std::string compares the characters, not the pointers.
      const bool on_border = page.title == std::string("Dopisy:") && (line.y == 40 || line.y == 48);
      if (on_border) {
        // The column's 77 cells run from x = 8 to 623, so the 78th character lies at 624 to 631,
        // on the border.
        EXPECT_EQ(characters(line.text), 78u);
        EXPECT_EQ(line.text.back(), '-');
      } else {
        EXPECT_LE(characters(line.text), 77u);
        // The two border lines are kept out of longest, or Dopisy would give 78.
        longest = std::max(longest, characters(line.text));
      }
    }
    EXPECT_EQ(longest, 77u) << "the longest line fills the 77 cells of the column";
  }
}

TEST_F(ArticlePages, ParagraphsAndListItemsBeginAsTheTablesSay) {
  // page is an index into kPages; the y range includes both ends.
  struct Block {
    std::size_t page;
    int from_y;
    int to_y;
    const char* begins_with;
  };
  const Block lists[] = {
      {1, 104, 152, "-"},  // Budoucnost: seven items of the third issue
      {1, 192, 240, "-"},  // and seven of the fourth issue's CD
      {2, 104, 224, "-"},  // Ctenári: sixteen resolutions
  };
  for (const Block& b : lists) {
    const auto lines = at(open(kPages[b.page]), b.from_y, b.to_y);
    // (152 - 104) / 8 + 1 = 7 lines, and (224 - 104) / 8 + 1 = 16. Without this check an empty
    // result would pass the loop below unnoticed.
    EXPECT_EQ(lines.size(), static_cast<std::size_t>((b.to_y - b.from_y) / 8 + 1));
    for (const Drawn& line : lines) {
      EXPECT_EQ(line.text.rfind(b.begins_with, 0), 0u) << kPages[b.page].name << " " << line.y;
    }
  }
  // Budoucnost's block at 104 has eight lines: seven items down to 152 and this one at 160.
  const auto summing_up = at(open(kPages[1]), 160, 160);
  ASSERT_EQ(summing_up.size(), 1u);
  EXPECT_NE(summing_up[0].text[0], '-') << "the third-issue list ends with a plain line";

  // Informace: five paragraphs, each first line opened by exactly one space.
  const std::vector<int> starts = {72, 176, 224, 312, 344};
  // The range takes in both body blocks. at() returns copies, so the lines outlive the temporary
  // list that open() hands it.
  for (const Drawn& line : at(open(kPages[0]), 72, 368)) {
    SCOPED_TRACE(line.y);
    const bool start = std::find(starts.begin(), starts.end(), line.y) != starts.end();
    // Checked both ways: a paragraph's first line must begin with a blank, and a line inside a
    // paragraph must not.
    EXPECT_EQ(line.text[0] == ' ', start);
    if (start) {
      EXPECT_NE(line.text[1], ' ') << "one space, not more";
    }
  }
}

TEST_F(ArticlePages, OnScreenOnlyDopisyReachesTheBorderAndNothingNearsThePrompt) {
  for (const PageLayout& page : kPages) {
    SCOPED_TRACE(page.name);
    open(page);
    const bool letters = page.title == std::string("Dopisy:");
    // The cells x = 624 to 632 hold the right border (3) on the background (0) only, except
    // where the two hyphens of Dopisy lie over it in grey.
    for (int y = 8; y < 461; ++y) {
      for (int x = 624; x <= 632; ++x) {
        const int p = pixel_at(x, y);
        // The lines at y = 40 and 48 have their hyphen's stroke in the fourth pixel row of the
        // cell, hence 43 and 51. Right of x = 629 the usual border colours are expected again.
        if (letters && (y == 43 || y == 51) && x <= 629) {
          EXPECT_EQ(p, 7) << x << "," << y;
        } else {
          EXPECT_TRUE(p == 0 || p == 3) << x << "," << y << " is " << p;
        }
      }
    }
    if (letters) {
      // The rows just above and below the stroke still show the border, so drawing the hyphen must
      // not fill the rest of its cell with background.
      EXPECT_EQ(pixel_at(628, 42), screen::pixel_of(screen::Color::kCyan))
          << "the border above the hyphen stays";
      EXPECT_EQ(pixel_at(628, 44), screen::pixel_of(screen::Color::kCyan));
    }
    // Below the lowest body line (its cell ends at y + 7) only the red prompt is drawn.
    const int free_from = page.body.back().y + 8;
    // For Informace the area starts at 368 + 8 = 376.
    for (int y = free_from; y < 461; ++y) {
      for (int x = 8; x < 624; ++x) {
        const int p = pixel_at(x, y);
        const bool prompt = y >= 450 && y <= 457 && x >= 110 && x <= 509;
        // Red is allowed inside the prompt's cells alone; anywhere else in the area a pixel must
        // be black.
        EXPECT_TRUE(p == 0 || (prompt && p == 4)) << x << "," << y << " is " << p;
      }
    }
    int title_pixels = 0;
    for (int y = 16; y < 24; ++y) {
      // The width is counted in characters, not bytes: "Ctenári:" has 9 bytes but 8 cells.
      for (int x = page.title_x; x < page.title_x + 8 * static_cast<int>(characters(page.title));
           ++x) {
        title_pixels += pixel_at(x, y) == 9;
      }
    }
    EXPECT_GT(title_pixels, 40);
  }
}

TEST_F(ArticlePages, WithSoundOnTheFrameStandsAloneFor900MsBeforeTheTitle) {
  for (std::int16_t sound : {std::int16_t{1}, std::int16_t{0}}) {
    for (const PageLayout& page : kPages) {
      SCOPED_TRACE(std::string(page.name) + (sound == 1 ? " with sound" : " silent"));
      start({});
      // Set after start(), which puts the flag back to 0.
      screen::globals().sound_flag = sound;
      screen::draw_page_frame(screen::Color::kBrown, screen::Color::kCyan);
      // trace_lines() puts the clock in milliseconds before each event, which this test needs;
      // trace_events() gives the events without it.
      const std::size_t before = host_->trace_lines().size();
      page.draw();
      const auto& lines = host_->trace_lines();
      // The blank belongs to the stamp: "0 " then matches a line stamped 0 but not, say, one
      // stamped 05.
      const std::string stamp = sound == 1 ? "900 " : "0 ";
      EXPECT_EQ(lines[before], stamp + "color 9");
      // One stamp for the whole page means that the clock does not move while it is drawn.
      for (std::size_t i = before; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind(stamp, 0), 0u) << lines[i];
      }
      if (sound == 1) {
        // The three lines before the page's first are the end of the frame's drawing: the tone
        // starts at 0, the wait begins at 0 and the silence comes at 900.
        const std::vector<std::string> tone(lines.begin() + static_cast<long>(before) - 3,
                                            lines.begin() + static_cast<long>(before));
        EXPECT_EQ(tone, (std::vector<std::string>{"0 tone 900", "0 wait 900", "900 silence"}));
      }
    }
  }
}

TEST_F(ArticlePages, OnlyTheKeyZeroLeavesAndOtherKeysDrawNothing) {
  // A pair starting with 0 is an extended key, read as a zero byte and then its scan code; {0,
  // 0x48} is the up arrow.
  const std::vector<host::ScriptedKey> keys = {{{'i', 0}},  {{'k', 0}},  {{'K', 0}}, {{' ', 0}},
                                               {{0, 0x48}}, {{0, 0x3B}}, {{'9', 0}}};
  for (const PageLayout& page : kPages) {
    // The second way out is an extended key whose second byte is 0x30, the code of the character
    // 0: the wait looks at single bytes, so that byte ends it too.
    for (const host::ScriptedKey& leave :
         {host::ScriptedKey{{'0', 0}}, host::ScriptedKey{{0, 0x30}}}) {
      SCOPED_TRACE(page.name);
      start({});
      std::vector<host::ScriptedKey> script = keys;
      script.push_back(leave);
      // One key more than needed, to show that the wait stops reading at the 0.
      script.push_back({{'x', 0}});
      host_->queue_keys(script);
      screen::draw_page_frame(screen::Color::kBrown, screen::Color::kCyan);
      page.draw();
      // Counted after the page is drawn, so the loop below sees just what the wait adds.
      const std::size_t drawn = trace_events().size();
      screen::wait_for_zero_key();
      EXPECT_EQ(host_->keys_left(), 1u) << "the key after 0 is left for the main menu";
      const auto events = trace_events();
      for (std::size_t i = drawn; i < events.size(); ++i) {
        const bool quiet = events[i].rfind("key ", 0) == 0 || events[i].rfind("mouse ", 0) == 0;
        EXPECT_TRUE(quiet) << events[i];
      }
      // A clock still at 0 shows that the ignored keys cause no timed tone or delay.
      EXPECT_EQ(host_->now_ms(), 0u);
    }
  }
}

TEST(ArticlePagesInTheProgram, EachMenuKeyOpensItsPageAndOnlyZeroGoesBack) {
  const std::pair<const char*, const char*> visits[] = {{"i", "text 262 16 \"Informace:\""},
                                                        {"U", "text 258 16 \"Budoucnost:\""},
                                                        {"c", "text 270 16 \"Ctenári:\""},
                                                        {"D", "text 274 16 \"Dopisy:\""}};
  for (const auto& [key, title] : visits) {
    SCOPED_TRACE(key);
    test_support::ProgramDir dir;
    // The first key opens the page, "ik{up}9 " must do nothing there and 0 leaves it. The k and x
    // after it are for what follows the page, and the run ends in a halt.
    const runner::RunResult r = test_support::run_program_in(dir, std::string(key) + "ik{up}9 0kx");
    EXPECT_EQ(r.stop, runner::RunResult::Stop::kHalt);
    const auto events = test_support::events(r);
    const auto opened = std::find(events.begin(), events.end(), title);
    ASSERT_NE(opened, events.end());
    const auto prompt =
        std::find(opened, events.end(), std::string("text 110 450 \"") + kPrompt + "\"");
    ASSERT_NE(prompt, events.end());
    // The keys i, k, the up arrow, 9 and the blank are read and do nothing; 0 ends the page.
    auto next = prompt + 1;
    std::vector<std::string> read;
    // Collects keys up to the first event that is neither key nor mouse, so anything drawn in
    // between would cut the list short and fail the comparison.
    for (; next != events.end() && (next->rfind("key ", 0) == 0 || next->rfind("mouse ", 0) == 0);
         ++next) {
      if (next->rfind("key ", 0) == 0) read.push_back(*next);
    }
    // Six keys give seven codes, because the up arrow is read as 00 and then 48.
    EXPECT_EQ(read, (std::vector<std::string>{"key 69", "key 6b", "key 00", "key 48", "key 39",
                                              "key 20", "key 30"}));
    // next is read in the line below, so it must not be the end.
    ASSERT_NE(next, events.end());
    EXPECT_EQ(*next, "graph 0") << "the main menu is drawn anew";
  }
}

}  // namespace
