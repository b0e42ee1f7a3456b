/*
 * Checks the high score file in both directions: fileBytes() turns a table into bytes, and
 * parseTable() turns bytes back into a table and reports through its second argument whether all
 * five name and score pairs were found. Fixed cases pin down the exact format and the reader's
 * rules for blanks, quotes, commas and numbers. Random input then checks that the reader copes
 * with arbitrary bytes, and that a table it has read survives being saved and read again.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <random>
#include <string>

#include "scores/high_score_file.h"
#include "scores/high_scores.h"

namespace {

using scores::HighScores;

// A name line, then a score line with a blank on each side of the number, both ended by CR LF. The
// byte 0x1a marks the end of the file.
const std::string kDefaultBytes =
    "RIX\r\n 10000 \r\n"
    "RIX\r\n 8000 \r\n"
    "RIX\r\n 6000 \r\n"
    "RIX\r\n 5000 \r\n"
    "RIX\r\n 2000 \r\n"
    "\x1a";

HighScores table(std::array<std::string, 5> names, std::array<long, 5> values) {
  HighScores t;
  t.names = names;
  t.values = values;
  return t;
}

TEST(HighScoreFile, DefaultTableHasTheExactBytes) {
  EXPECT_EQ(scores::fileBytes(scores::defaultTable()), kDefaultBytes);
}

TEST(HighScoreFile, DefaultBytesReadBackAsTheDefaultTable) {
  bool complete = false;
  EXPECT_EQ(scores::parseTable(kDefaultBytes, complete), scores::defaultTable());
  EXPECT_TRUE(complete);
}

TEST(HighScoreFile, ShortFilesAreIncomplete) {
  // Cuts the file before its fifth pair; the next string adds back the name but no score, so the
  // reader runs out one field early.
  const std::string fourPairs = kDefaultBytes.substr(0, kDefaultBytes.find("RIX\r\n 2000"));
  const std::string endsAfterName = fourPairs + "RIX\r\n";
  // Lines ended by a line feed alone make one long first name.
  const std::string lineFeedsOnly = "A\n 1 \nB\n 2 \nC\n 3 \nD\n 4 \nE\n 5 \n";
  for (const std::string& bytes :
       {std::string(), std::string("\x1a"), fourPairs, endsAfterName, lineFeedsOnly,
        std::string("RIX\r\n 1 \r\n\x1aRIX\r\n 2 \r\n")}) {
    // Starts as true so that the check passes only if parseTable() itself sets it to false.
    bool complete = true;
    scores::parseTable(bytes, complete);
    EXPECT_FALSE(complete) << "bytes: " << testing::PrintToString(bytes);
  }
}

struct FieldCase {
  const char* what;
  std::string firstLines;  // the first name and score lines
  std::string name;
  long score;
};

void PrintTo(const FieldCase& c, std::ostream* out) {
  *out << c.what;
}

class FirstPlace : public testing::TestWithParam<FieldCase> {};

TEST_P(FirstPlace, ReadsByTheReaderRules) {
  const FieldCase& c = GetParam();
  // The second pair onwards. As place 2 is checked as well, a first pair that took too few or too
  // many fields would show up there.
  const std::string rest = kDefaultBytes.substr(kDefaultBytes.find("RIX\r\n 8000"));
  bool complete = false;
  HighScores t = scores::parseTable(c.firstLines + rest, complete);
  EXPECT_TRUE(complete);
  EXPECT_EQ(t.hiName(1), c.name);
  EXPECT_EQ(t.hiScore(1), c.score);
  EXPECT_EQ(t.hiName(2), "RIX");
  EXPECT_EQ(t.hiScore(2), 8000);
}

// In the leading quote case the comma inside the quotes belongs to the name, and the x between the
// closing quote and the line end is dropped. The NUL case passes the length, 10 and 3, because a
// plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstPlace,
    testing::Values(FieldCase{"plain", "ANN\r\n 300 \r\n", "ANN", 300},
                    FieldCase{"spaces at the ends", "  ANN \r\n 300 \r\n", "ANN", 300},
                    FieldCase{"tab before", "\tANN\r\n 300 \r\n", "ANN", 300},
                    FieldCase{"inner spaces kept", "A  N\r\n 300 \r\n", "A  N", 300},
                    FieldCase{"leading quote", "\"AB, C\" x\r\n 300 \r\n", "AB, C", 300},
                    FieldCase{"negative score", "ANN\r\n-42 \r\n", "ANN", -42},
                    FieldCase{"decimal and exponent", "ANN\r\n 1.5E3 \r\n", "ANN", 1500},
                    FieldCase{"score not a number", "ANN\r\n xyz \r\n", "ANN", 0},
                    FieldCase{"NUL inside a name", std::string("A\0B\r\n 7 \r\n", 10),
                              std::string("A\0B", 3), 7},
                    FieldCase{"empty name", "\r\n 300 \r\n", "", 300}),
    [](const testing::TestParamInfo<FieldCase>& p) {
      std::string n = p.param.what;
      for (char& ch : n) {
        // Test names may hold only letters, digits and underscores, and the descriptions contain
        // blanks. The cast matters because isalnum() is undefined for negative values.
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

TEST(HighScoreFile, CommaInANameLineEndsTheName) {
  // "AB,CD" reads AB as the name and CD as the score field (0); every later
  // field shifts by one, so the fifth score is read from a name line.
  const std::string bytes = "AB,CD\r\n 300 \r\n" + kDefaultBytes.substr(5 + 9);
  bool complete = false;
  HighScores t = scores::parseTable(bytes, complete);
  EXPECT_EQ(t.hiName(1), "AB");
  EXPECT_EQ(t.hiScore(1), 0);
  EXPECT_EQ(t.hiName(2), "300");
}

TEST(HighScoreFile, LongNameFieldStopsAt255Characters) {
  const std::string longName(300, 'N');
  bool complete = false;
  HighScores t = scores::parseTable(longName + "\r\n 1 \r\n" + kDefaultBytes, complete);
  // 255 of the 300 letters go into the name. The other 45 are the next field, which is no number
  // and so counts as 0.
  EXPECT_EQ(t.hiName(1), std::string(255, 'N'));
  // The rest of the run is read as the score field.
  EXPECT_EQ(t.hiScore(1), 0);
}

TEST(HighScoreFile, SavedTablesReadBackUnchanged) {
  // The scores are out of order and one is negative, so neither saving nor reading may sort or
  // clamp them. "\x1b" stands apart from "ESC" because E is a hex digit and would become part of
  // the escape.
  const HighScores tables[] = {
      scores::defaultTable(),
      table({"ZED", "a b", "", "Qx!?-_#*+=", "x"}, {99999, 8001, 0, 5, 2001}),
      table({"1234567890",
             "\x1b"
             "ESC",
             "tab\tin", "~", "R"},
            {3, 2, 1, 0, -1}),
  };
  for (const HighScores& t : tables) {
    bool complete = false;
    EXPECT_EQ(scores::parseTable(scores::fileBytes(t), complete), t);
    EXPECT_TRUE(complete);
  }
}

TEST(HighScoreFile, ExtraLinesAfterTheFifthScoreAreIgnored) {
  bool complete = false;
  // The end mark is removed first, so that the extra lines really follow the fifth score and are
  // not cut off by the mark.
  std::string bytes = kDefaultBytes.substr(0, kDefaultBytes.size() - 1) + "MORE\r\n 1 \r\n";
  EXPECT_EQ(scores::parseTable(bytes, complete), scores::defaultTable());
  EXPECT_TRUE(complete);
}

TEST(HighScoreFile, AnyBytesAreReadWithoutHarm) {
  std::mt19937 random(1234);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(static_cast<std::size_t>(random() % 700), '\0');
    for (char& c : bytes) {
      // Mostly the characters that steer the reader, to reach every path.
      const char steering[] = {'\r', '\n', ',', '"', ' ', '\t', '\x1a', '-', '.', 'E', '7'};
      c = random() % 2 ? steering[random() % sizeof steering] : static_cast<char>(random());
    }
    bool complete = false;
    HighScores t = scores::parseTable(bytes, complete);
    // A name is never longer than the 255 characters a field can hold, whatever the bytes.
    for (int place = 1; place <= 5; ++place) EXPECT_LE(t.hiName(place).size(), 255u);
  }
  // Ten megabytes of one character read as a capped first name and then end.
  bool complete = true;
  // The run has no line end or comma, yet it counts as complete. It must therefore be split into
  // enough capped fields for all five pairs, rather than vanish whole into the first one or two.
  scores::parseTable(std::string(10 << 20, 'x'), complete);
  EXPECT_TRUE(complete);
}

}  // namespace

namespace {

// Names the reader can give back that a plain line cannot carry, and the
// names the save keeps of them.
struct NameFormCase {
  // Doubles as the test's name once the lambda below has replaced its blanks.
  const char* what;
  std::string name;
  std::string readBack;
};

void PrintTo(const NameFormCase& c, std::ostream* out) {
  *out << c.what;
}

class NameForm : public testing::TestWithParam<NameFormCase> {};

TEST_P(NameForm, SaveWritesANameInAFormTheReaderGivesBack) {
  const NameFormCase& c = GetParam();
  HighScores t = scores::defaultTable();
  // The name is put straight into the table, past the entry screen that would have refused some of
  // these characters.
  t.hiName(2) = c.name;
  bool complete = false;
  const HighScores back = scores::parseTable(scores::fileBytes(t), complete);
  ASSERT_TRUE(complete) << testing::PrintToString(scores::fileBytes(t));
  EXPECT_EQ(back.hiName(2), c.readBack);
  // The other places must be untouched: a comma or carriage return written without protection
  // would end the field early and shift the ones after it.
  for (int place : {1, 3, 4, 5}) {
    EXPECT_EQ(back.hiName(place), "RIX") << "place " << place;
    EXPECT_EQ(back.hiScore(place), t.hiScore(place)) << "place " << place;
  }
}

// A comma or carriage return inside a name survives the save. A quote at the start, or after
// blanks alone, is dropped, since the reader would take it for the opening of a quoted field. The
// end of file mark is dropped as well, because reading would stop there.
INSTANTIATE_TEST_SUITE_P(Cases, NameForm,
                         testing::Values(NameFormCase{"comma", "AB, C", "AB, C"},
                                         NameFormCase{"carriage return", "A\rB", "A\rB"},
                                         NameFormCase{"leading quote", "\"AB", "AB"},
                                         NameFormCase{"quote after blanks", " \t\"AB", "AB"},
                                         NameFormCase{"quote inside", "A\"B", "A\"B"},
                                         NameFormCase{"quote and comma", "\"A,B", "A,B"},
                                         NameFormCase{"end of file mark",
                                                      "A\x1a"
                                                      "B",
                                                      "AB"},
                                         NameFormCase{"blanks at the ends", "  AB ", "AB"}),
                         [](const testing::TestParamInfo<NameFormCase>& p) {
                           std::string n = p.param.what;
                           for (char& ch : n) {
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return n;
                         });

// Whatever table the reader makes of a file, saving and reading it again
// gives it back, but for the blanks at a name's ends.
TEST(HighScoreFile, EveryTableTheReaderMakesSurvivesASave) {
  const auto trimmed = [](std::string s) {
    // For a string of blanks alone, find_first_not_of() returns npos and erase() removes
    // everything, so the loop after it has to cope with an empty string.
    s.erase(0, s.find_first_not_of(" \t"));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  std::mt19937 random(99);
  // Nearly all of these characters mean something to the reader, so that short random strings
  // often contain quotes, commas and line ends.
  const std::string alphabet = "AB ,\"\r\n\t\x1a-1.";
  int complete = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string bytes(static_cast<std::size_t>(random() % 80), '\0');
    for (char& c : bytes) c = alphabet[random() % alphabet.size()];
    bool whole = false;
    const HighScores t = scores::parseTable(bytes, whole);
    // An incomplete file does not give a full table to compare, so it is skipped and not counted.
    if (!whole) continue;
    ++complete;
    bool again = false;
    const HighScores back = scores::parseTable(scores::fileBytes(t), again);
    ASSERT_TRUE(again) << testing::PrintToString(bytes);
    for (int place = 1; place <= scores::kPlaces; ++place) {
      EXPECT_EQ(trimmed(back.hiName(place)), trimmed(t.hiName(place)))
          << "place " << place << " of " << testing::PrintToString(bytes);
      EXPECT_EQ(back.hiScore(place), t.hiScore(place))
          << "place " << place << " of " << testing::PrintToString(bytes);
    }
  }
  // Guards against a test that passes because nearly every round was skipped.
  EXPECT_GT(complete, 200);
}

}  // namespace
