#include <gtest/gtest.h>

#include <string>

#include "scores/high_score_file.h"
#include "scores/high_scores.h"

namespace {

// A score written with a fraction (by hand, or by another program) is read as
// the nearest whole number, halves away from zero, as all the game's numbers.
TEST(HighScoreRounding, AFractionalScoreIsRoundedToTheNearestWholeNumber) {
  struct Case {
    const char* text;
    long score;
  };
  const Case cases[] = {{" 1234.5 ", 1235}, {" 1234.49 ", 1234}, {" 99.9 ", 100},
                        {" 0.5 ", 1},       {" 0.4 ", 0},        {"-2.5 ", -3},
                        {"-2.4 ", -2},      {" 2.5E1 ", 25},     {" 12.75E1 ", 128}};
  const std::string rest =
      "RIX\r\n 8000 \r\nRIX\r\n 6000 \r\nRIX\r\n 5000 \r\nRIX\r\n 2000 \r\n\x1a";
  for (const Case& c : cases) {
    bool complete = false;
    const scores::HighScores t =
        scores::parseTable("ANN\r\n" + std::string(c.text) + "\r\n" + rest, complete);
    EXPECT_TRUE(complete) << c.text;
    EXPECT_EQ(t.hiScore(1), c.score) << "score line \"" << c.text << "\"";
  }
}

}  // namespace
