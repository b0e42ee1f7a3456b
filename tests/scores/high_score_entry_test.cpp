/*
 * Checks the way of a new high score: finding its place, typing the name, putting it into the
 * table and showing the table. The name tests run the real entry code on a headless backend that
 * plays a script of keys, then compare both the returned name and the text on the screen. Places
 * count from 1 at the top, and place 0 means that the score did not make the table.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "backends/headless/headless_backend.h"
#include "platform/platform.h"
#include "scores/high_score_entry.h"
#include "scores/high_score_file.h"
#include "scores/high_score_view.h"
#include "scores/high_scores.h"
#include "tests/support/screen_text.h"

namespace {

using backends::headless::HeadlessBackend;
using backends::headless::parseScript;

TEST(HighScoreCheck, PlaceAgainstTheDefaultTable) {
  const scores::HighScores t = scores::defaultTable();
  const struct {
    long score;
    int place;
  } cases[] = {{0, 0},    {2000, 0}, {2001, 5}, {5000, 5},  {5001, 4},
               {7000, 3}, {8000, 3}, {9999, 2}, {10000, 2}, {10001, 1}};
  // The default scores are 10000, 8000, 6000, 5000 and 2000. A tie ranks below the score already
  // there: 5000 gets place 5, not 4, and 2000 gets none. One point more moves up a place.
  for (const auto& c : cases) {
    EXPECT_EQ(scores::placeFor(t, c.score), c.place) << "score " << c.score;
  }
}

TEST(HighScoreCheck, InsertionMovesTheLowerPlacesDown) {
  scores::HighScores t = scores::defaultTable();
  scores::insertEntry(t, 3, "NEW", 7000);
  // The old third score, 6000, moves to place 4 and 5000 to place 5; the old last one, 2000, drops
  // out.
  const long expected[] = {10000, 8000, 7000, 6000, 5000};
  for (int place = 1; place <= 5; ++place) {
    EXPECT_EQ(t.hiScore(place), expected[place - 1]) << "place " << place;
  }
  EXPECT_EQ(t.hiName(3), "NEW");
  EXPECT_EQ(t.hiName(4), "RIX");
}

struct EntryCase {
  const char* what;
  const char* script;
  std::string name;
  std::string row15;  // columns 12..31 after the entry
};

// Short names for the cases in test listings.
void PrintTo(const EntryCase& c, std::ostream* out) {
  *out << c.what;
}

class NameEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(NameEntry, TakesKeysByTheEntryRules) {
  const EntryCase& c = GetParam();
  // The script supplies all the keys, so enterName() runs to its end without a user. The backend
  // is declared first because the platform uses it and must be destroyed before it.
  HeadlessBackend backend(parseScript(c.script));
  platform::Platform platform(backend);
  platform.screen().enterGraphics();
  EXPECT_EQ(scores::enterName(platform, 2), c.name);
  EXPECT_EQ(testing_support::cellText(platform.screen(), 10, 12, 13), "High Score !!");
  // The name starts in column 20, after the eight characters of " # 2  - ". The cells behind it
  // are compared too, so a character left over from a Backspace would show.
  EXPECT_EQ(testing_support::cellText(platform.screen(), 15, 12, 20), c.row15);
  EXPECT_TRUE(platform.screen().cursorVisible());
}

// Test names may hold only letters, digits and underscores, so each case is named by a single
// word. In TenKeysEndIt the tenth character ends the entry, and K, L and Enter are never needed.
// The quote cases differ by position: a quote is refused at the start or after nothing but blanks,
// and accepted once another character stands before it.
INSTANTIATE_TEST_SUITE_P(
    Keys, NameEntry,
    testing::Values(
        EntryCase{"EnterFirst", "key Enter\n", "", " # 2  -             "},
        EntryCase{"TenKeysEndIt", "type ABCDEFGHIJKL\nkey Enter\n", "ABCDEFGHIJ",
                  " # 2  - ABCDEFGHIJ  "},
        EntryCase{"BackspaceAtStart", "key Backspace\ntype AB\nkey Enter\n", "AB",
                  " # 2  - AB          "},
        EntryCase{"BackspaceTakesTheLast", "type ABC\nkey Backspace\ntype D\nkey Enter\n", "ABD",
                  " # 2  - ABD         "},
        EntryCase{"BackspaceWipesTheCell", "type ABC\nkey Backspace\nkey Enter\n", "AB",
                  " # 2  - AB          "},
        // Esc takes a cell of its own, which the font shows blank.
        EntryCase{"EscIsAnOrdinaryKey", "key Esc\ntype Q\nkey Enter\n", "\x1bQ",
                  " # 2  -  Q          "},
        EntryCase{"CommaNeverEnters", "type A,B\nkey ,\nkey Enter\n", "AB", " # 2  - AB          "},
        EntryCase{"KeysWithoutCharacters", "key Left\nkey F1\ntype Z\nkey Enter\n", "Z",
                  " # 2  - Z           "},
        // HS.DAT could not give these back: they never enter a name.
        EntryCase{"LeadingQuoteNeverEnters", "type \"AB\nkey Enter\n", "AB",
                  " # 2  - AB          "},
        EntryCase{"QuoteAfterBlanksNeverEnters", "type   \"A\nkey Enter\n", "  A",
                  " # 2  -   A         "},
        EntryCase{"QuoteInsideEnters", "type A\"B\nkey Enter\n", "A\"B", " # 2  - A\"B         "},
        EntryCase{"EndOfFileMarkNeverEnters",
                  "type A\x1a"
                  "B\nkey Enter\n",
                  "AB", " # 2  - AB          "}),
    [](const testing::TestParamInfo<EntryCase>& p) { return std::string(p.param.what); });

// The tenth key ends the entry before the next one is read, so that key is
// still waiting for whoever polls next.
TEST(NameEntryEnd, TheEleventhKeyIsLeftUnread) {
  HeadlessBackend backend(parseScript("type ABCDEFGHIJKL\n"));
  platform::Platform platform(backend);
  platform.screen().enterGraphics();
  EXPECT_EQ(scores::enterName(platform, 1), "ABCDEFGHIJ");
  EXPECT_EQ(platform.pollKey(), "K");
}

TEST(HighScoreView, ShowsEveryPlaceInItsPattern) {
  HeadlessBackend backend;
  platform::Platform platform(backend);
  auto& screen = platform.screen();
  screen.enterGraphics();
  scores::HighScores t = scores::defaultTable();
  scores::insertEntry(t, 1, "ABCDEFGHIJKLMN", 1234567);
  // insertEntry() trusts the place it is given and does not sort, so 9000 ends up above 10000
  // here.
  scores::insertEntry(t, 2, "", 9000);
  scores::showTable(screen, t);
  EXPECT_EQ(testing_support::cellText(screen, 5, 14, 11), "High Scores");
  // Each row is a name in 10 columns, " - ", and the score right-aligned in 7. The 14-letter name
  // is cut to 10, and an empty name leaves its columns blank.
  const char* rows[] = {"ABCDEFGHIJ - 1234567", "           -    9000", "RIX        -   10000",
                        "RIX        -    8000", "RIX        -    6000"};
  for (int place = 1; place <= 5; ++place) {
    EXPECT_EQ(testing_support::cellText(screen, place + 7, 8, 20), rows[place - 1])
        << "place " << place;
  }
}

}  // namespace
