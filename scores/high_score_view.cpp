/*
 * Draws the whole table on a cleared screen: a heading, then one formatted line for each place,
 * with places 1 to 5 on rows 8 to 12.
 */
#include "scores/high_score_view.h"

#include "content/texts.h"
#include "platform/screen.h"
#include "scores/high_scores.h"

namespace scores {

void showTable(platform::Screen& screen, const HighScores& table) {
  screen.clear();
  screen.locate(5, 14);
  screen.write(content::kHighScores, true);
  for (int place = 1; place <= kPlaces; ++place) {
    screen.locate(place + 7, 8);
    screen.writeFormatted(content::kHighScorePattern,
                          {std::string_view(table.hiName(place)), table.hiScore(place)}, true);
  }
}

}  // namespace scores
