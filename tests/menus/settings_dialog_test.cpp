// The settings dialog: the mark, the keys 1, 0, + and 9, and the save to Plamen.cfg.

#include "menus/settings_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "app/program.h"
#include "host/text_lines.h"
#include "screen/dos/settings_file.h"
#include "screen/kernel/graphics.h"
#include "screen/toolkit/globals.h"
#include "tests/menus/menu_screen_test.h"

namespace {

using menu_test::Ending;

// The whole trace event, place included, so a match also proves where the line stands. Its 60
// characters of 8 pixels cover x = 60 to 539, the span checked after the erase.
constexpr const char* kConfirmation =
    "text 60 270 \"Konfigurace ulozena na disk. Stisknete jakoukoliv klavesu...\"";

// Runs the dialog on a settings file of the test's choice, then judges it by the trace, the pixels
// and the file left behind. A test calls start_with() before open(), so that the flag comes from
// the file.
class SettingsDialog : public menu_test::MenuTest {
 protected:
  // Starts with the settings file given, read as at program start.
  void start_with(const char* settings) {
    // The order matters: the file must be there before it is read, and the restart must come
    // before the read because it puts sound_flag back to 0.
    dir_.write_file("Plamen.cfg", settings);
    restart();
    app::read_settings();
  }
  Ending open(std::string_view keys) { return run(menus::run_settings_dialog, keys); }

  std::string settings_file() const { return dir_.read_file("Plamen.cfg"); }
  // Counts the top edge of a box, which is drawn once in each pass of the dialog's key loop, so
  // the first drawing on entry counts as one.
  std::size_t passes() const {
    return count_events("text 190 72 \" ┌───────────────────────────┐\"");
  }
  std::size_t tones() const {
    // Kept in a local so that begin and end come from the same vector.
    const auto events = trace_events();
    return static_cast<std::size_t>(
        std::count_if(events.begin(), events.end(),
                      [](const std::string& e) { return e.rfind("tone", 0) == 0; }));
  }
  // Whether the mark stands on the "on" line (y = 80) or the "off" line (y = 88): the mark
  // cell is black but for the light red X.
  bool mark_at(int y) const { return cells_have(215, y, 1, 1, 12); }
  // mark_at looks at x = 215 to 222; this leaves out the first and last of those columns and takes
  // the six between them, over the full 8 rows.
  bool cell_is_black(int y) const { return all_pixels(216, y, 221, y + 7, 0); }
};

TEST_F(SettingsDialog, ItsKeysSetTheFlagAndThePlusKeySavesIt) {
  // settings is the file before the run and keys the script; flag, file and tones are what must
  // hold after it.
  struct Case {
    const char* settings;
    const char* keys;
    std::int16_t flag;
    const char* file;
    std::size_t tones;
  };
  // In "1+x9" the 1 sets the flag and plays the tone, + writes the file, x answers the
  // confirmation and 9 leaves. Without the x the confirmation would take the 9, and the run would
  // end waiting for a key.
  const Case cases[] = {
      {"0\r\n", "1+x9", 1, "1\r\n", 1},
      {"1\r\n", "0+x9", 0, "0\r\n", 0},
      {"1\r\n", "1+x9", 1, "1\r\n", 1},    // 1 with sound on plays the tone again
      {"  2 rest", "+x9", 2, "2\r\n", 0},  // an odd value is written back as it is
      {"-7", "+x9", -7, "-7\r\n", 0},
      {"0\r\n", "19", 1, "0\r\n", 1},  // without + the file keeps its value
      {"0\r\n", "1x{up}0+x9", 0, "0\r\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + " / " + c.keys);
    // A fresh machine for each case keeps the tones of the one before out of the count.
    start_with(c.settings);
    EXPECT_EQ(open(c.keys), Ending::kReturned);
    EXPECT_EQ(screen::globals().sound_flag, c.flag);
    EXPECT_EQ(settings_file(), c.file);
    EXPECT_EQ(tones(), c.tones);
  }
}

TEST_F(SettingsDialog, KeyOnePlaysItsToneDirectly) {
  start_with("0\r\n");
  ASSERT_EQ(open("1"), Ending::kWaitingForKey);
  const auto events = trace_events();
  // The trace gives keys as hexadecimal codes: 31 is the character 1.
  const auto key = std::find(events.begin(), events.end(), "key 31");
  // The key and three events after it must exist before key + 4 may be formed. If the key was not
  // found the distance is 0, and the test stops here too.
  ASSERT_GE(events.end() - key, 4);
  EXPECT_EQ(std::vector<std::string>(key + 1, key + 4),
            (std::vector<std::string>{"tone 100", "wait 100", "silence"}));
  // The clock stands at just the tone's own 100 ms, so nothing else in the dialog took time.
  EXPECT_EQ(host_->now_ms(), 100u);
  EXPECT_TRUE(mark_at(80));
}

TEST_F(SettingsDialog, TheMarkStandsOnTheOnLineForEveryNonZeroFlag) {
  const std::pair<const char*, int> cases[] = {{"0", 88}, {"1", 80}, {"2", 80}, {"-1", 80}};
  for (const auto& [settings, mark_y] : cases) {
    SCOPED_TRACE(settings);
    start_with(settings);
    ASSERT_EQ(open(""), Ending::kWaitingForKey);
    // The two lines are 8 pixels apart, so the mark's cell and the erased one are neighbours and
    // both need checking.
    const int other_y = mark_y == 80 ? 88 : 80;
    EXPECT_TRUE(mark_at(mark_y));
    EXPECT_FALSE(mark_at(other_y));
    EXPECT_TRUE(cell_is_black(other_y)) << "the other cell is erased";
    EXPECT_EQ(tones(), 0u) << "entering plays nothing";
  }
}

TEST_F(SettingsDialog, EveryKeyButNineRedrawsTheBoxesAndTheMark) {
  start_with("1\r\n");
  ASSERT_EQ(open("0x{f1}"), Ending::kWaitingForKey);
  EXPECT_EQ(passes(), 5u) << "entry, 0, x, and both bytes of F1";
  EXPECT_TRUE(mark_at(88));
  EXPECT_TRUE(cell_is_black(80)) << "the old mark is gone";
  // Shade rows are recognised by starting at x = 1. Were the shade redrawn in each of the five
  // passes, the count would be 165 and not 33.
  std::size_t shade_rows = 0;
  for (const menu_test::DrawnText& t : texts()) shade_rows += t.x == 1;
  EXPECT_EQ(shade_rows, 33u) << "the background is drawn once per entry";
  restart();
  ASSERT_EQ(open("9"), Ending::kReturned);
  EXPECT_EQ(trace_events().back(), "key 39") << "9 leaves without drawing";
}

TEST_F(SettingsDialog, DrawsItsScreenInItsColours) {
  start_with("1\r\n");
  ASSERT_EQ(open(""), Ending::kWaitingForKey);
  EXPECT_EQ(host_->frame()->palette[0], screen::kDefaultPalette[0]);
  // cells_have is content with a single pixel of the colour, so these checks prove that something
  // in that colour is there, not which characters.
  EXPECT_TRUE(cells_have(1, 1, 78, 1, 14)) << "the first shaded row";
  EXPECT_TRUE(cells_have(1, 256, 78, 1, 14)) << "the last one";
  // The last shaded row covers y = 256 to 263, so the yellow must stop before 264.
  EXPECT_FALSE(cells_have(1, 264, 78, 1, 14));
  EXPECT_TRUE(cells_have(205, 32, 25, 1, 11)) << "title";
  EXPECT_EQ(pixel_at(200, 50), screen::pixel_of(screen::Color::kLightCyan)) << "its shadow";
  // Starting at x = 238 keeps the light red mark at 215 to 222 out of the checked cells.
  EXPECT_TRUE(cells_have(238, 80, 24, 2, 15)) << "the option lines";
  EXPECT_TRUE(cells_have(216, 192, 25, 2, 15)) << "the action lines";
  EXPECT_EQ(pixel_at(300, 219), screen::pixel_of(screen::Color::kWhite))
      << "the action box's shadow row";
}

// The dialog's words lie off the text grid over its shade, and read in the screen's text all
// the same: the title, both option lines with the mark, and the action lines.
TEST_F(SettingsDialog, ItsWordsReadInTheScreensText) {
  // The first character of mark belongs in the brackets of the "on" line, the second in those of
  // the "off" line: "X " gives [X] above [ ].
  const std::pair<const char*, const char*> marks[] = {{"1\r\n", "X "}, {"0\r\n", " X"}};
  for (const auto& [settings, mark] : marks) {
    SCOPED_TRACE(settings);
    start_with(settings);
    ASSERT_EQ(open(""), Ending::kWaitingForKey);
    const std::string text = host::text_lines(*host_->frame());
    const std::string lines[] = {
        "█│Nastavení casopisu Plamen│█",
        std::string("│[") + mark[0] + "] Zvuk zapnut (klávesa 1)│",
        std::string("│[") + mark[1] + "] Zvuk vypnut (klávesa 0)│",
        "▓│Ulozit na disk(klávesa +)│▓",
        "▓│Zpet do hlavniho menu - 9│▓",
    };
    for (const std::string& line : lines) EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

TEST_F(SettingsDialog, ThePlusKeyConfirmsTheSaveUntilAKey) {
  start_with("0\r\n");
  // With no key left after the +, the run stops inside the confirmation's wait. The file already
  // holds the new value then, so the write comes before the question.
  ASSERT_EQ(open("1+"), Ending::kWaitingForKey);
  EXPECT_EQ(settings_file(), "1\r\n");
  EXPECT_TRUE(cells_have(60, 270, 60, 1, 12)) << "in the mark's colour";
  const auto events = trace_events();
  ASSERT_GE(events.size(), 2u);
  // 2b is the plus key. As the last two events, these show that nothing is drawn between the key
  // and the confirmation, nor after it.
  EXPECT_EQ(events[events.size() - 2], "key 2b");
  EXPECT_EQ(events[events.size() - 1], kConfirmation) << "read at once, without the pointer";
  // The second half starts anew on the file just saved and gives the confirmation its key.
  restart();
  app::read_settings();
  ASSERT_EQ(open("+x"), Ending::kWaitingForKey);
  EXPECT_TRUE(all_pixels(60, 270, 539, 277, 0)) << "the line is erased after the key";
}

TEST_F(SettingsDialog, PlusTwiceWritesTwice) {
  start_with("0\r\n");
  int creates = 0;
  // The callback is used as a counter: it returns 0 for each step, which lets the step go on.
  host_->storage().inject_faults([&](host::FileStep s) {
    creates += s == host::FileStep::kCreate;
    return 0;
  });
  // The a and the b each answer one confirmation, so the second + reaches the dialog as a command.
  ASSERT_EQ(open("+a+b9"), Ending::kReturned);
  EXPECT_EQ(creates, 2);
  EXPECT_EQ(count_events(kConfirmation), 2u);
  // The erase is itself a text draw, a row of full blocks at the confirmation's place, so it can
  // be counted like one.
  EXPECT_EQ(
      count_events("text 60 270 \"████████████████████████████████████████████████████████████\""),
      2u);
  EXPECT_EQ(settings_file(), "0\r\n");
}

TEST_F(SettingsDialog, AFailedSaveEndsWithTheReportAndKeepsTheOldFile) {
  // step is the file operation that fails, host_errno the error it fails with; a failed create
  // must halt with code 5, a failed write or close with 101.
  struct Case {
    host::FileStep step;
    int host_errno;
    const char* report;
    int exit_code;
  };
  const Case cases[] = {
      {host::FileStep::kCreate, EACCES, "Runtime error 005 at 0003:0412.\r\n", 5},
      {host::FileStep::kWrite, ENOSPC, "Runtime error 101 at 0003:0435.\r\n", 101},
      {host::FileStep::kCloseWrite, EIO, "Runtime error 101 at 0003:0449.\r\n", 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    start_with("0\r\n");
    // One step fails and the others get 0, so each report can be traced to a single operation.
    host_->storage().inject_faults(
        [&](host::FileStep s) { return s == c.step ? c.host_errno : 0; });
    ASSERT_EQ(open("1+x9"), Ending::kHalted);
    EXPECT_EQ(exit_code_, c.exit_code);
    EXPECT_EQ(host_->console_text(), c.report);
    // The 1 had changed the flag in memory by then, yet the file must still hold the old 0.
    EXPECT_EQ(settings_file(), "0\r\n");
    EXPECT_EQ(count_events(kConfirmation), 0u);
    // The callback refers to this pass's c, so it is taken out before the loop moves on.
    host_->storage().inject_faults(nullptr);
  }
}

TEST_F(SettingsDialog, AReadOnlySettingsFileIsRefused) {
  start_with("0\r\n");
  // Here the file's own permissions cause the refusal, not an injected fault. The result must
  // equal that of the EACCES case: code 5 and the same report. Read permission stays, so the
  // content can be compared afterwards.
  std::filesystem::permissions(dir_ / "Plamen.cfg", std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::group_read |
                                                        std::filesystem::perms::others_read);
  ASSERT_EQ(open("1+x9"), Ending::kHalted);
  EXPECT_EQ(exit_code_, 5);
  EXPECT_EQ(host_->console_text(), "Runtime error 005 at 0003:0412.\r\n");
  EXPECT_EQ(settings_file(), "0\r\n");
}

// Through the whole program: the main menu's N opens the dialog, its 9 leads back to a main
// menu drawn anew, and a saved setting holds for the next run.
TEST(SettingsDialogRun, ASavedSettingHoldsForTheNextRun) {
  test_support::ProgramDir dir("0\r\n");
  // N opens the dialog, 1 turns sound on, + saves, x answers the confirmation and 9 goes back to
  // the main menu.
  const auto first = test_support::events(test_support::run_program_in(dir, "N1+x9"));
  EXPECT_EQ(dir.read_file("Plamen.cfg"), "1\r\n");
  const auto entry = std::find(first.begin(), first.end(), "key 4e");
  ASSERT_NE(entry, first.end());
  // A failed find returns the end of its range, here entry, so equality means that no such tone
  // came before the N.
  EXPECT_EQ(std::find(first.begin(), entry, "tone 100"), entry) << "silent before the 1";
  // The search starts at entry, so it finds the 9 pressed in the dialog.
  const auto leave = std::find(entry, first.end(), "key 39");
  ASSERT_NE(leave, first.end());
  ASSERT_NE(leave + 1, first.end());
  EXPECT_EQ(*(leave + 1), "graph 0") << "the main menu is drawn anew";
  EXPECT_NE(std::find(leave, first.end(), "tone 300"), first.end())
      << "and sound is on at once: the main menu's key beep";

  // Same folder, no keys: a tone in this run can come only from the setting the first run saved.
  const auto second = test_support::events(test_support::run_program_in(dir, ""));
  const auto tone = std::find_if(second.begin(), second.end(),
                                 [](const std::string& e) { return e.rfind("tone ", 0) == 0; });
  EXPECT_NE(tone, second.end()) << "the next run starts with sound on";
}

}  // namespace
