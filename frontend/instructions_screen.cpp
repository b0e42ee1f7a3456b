#include "frontend/instructions_screen.h"

#include <string>

#include "content/texts.h"
#include "platform/screen.h"

namespace frontend {

namespace {

std::string titleRule() {
  std::string rule = " ";
  rule.append(content::kTitleRuleLeft, content::kRuleLine);
  rule += content::kRuleJoinLeft;
  rule += content::kInstructionsTitle;
  rule += content::kRuleJoinRight;
  rule.append(content::kTitleRuleRight, content::kRuleLine);
  return rule;
}

std::string bottomRule() {
  return " " + std::string(content::kBottomRuleLength, content::kRuleLine);
}

}  // namespace

void showInstructions(platform::Screen& screen) {
  screen.enterText(0, 1);
  screen.locate(1, 1);
  screen.setCursorVisible(false);

  screen.write(titleRule(), true);
  screen.write("", true);
  for (std::string_view row : content::kStoryRows) screen.write(row, true);
  screen.write("", true);
  screen.locate(0, content::kControlsHeadingColumn);
  screen.write(content::kControlsHeading, true);
  for (std::string_view row : content::kControlRows) screen.write(row, true);
  screen.write("", true);
  // None of the last three ends its line; each is too long for what is left of
  // the row before it and so starts a row of its own.
  screen.write(content::kCreditLine1);
  screen.write(content::kCreditLine2);
  screen.write(bottomRule());

  screen.showPage(0);
}

}  // namespace frontend
