#pragma once

#include <array>
#include <string_view>

// The words the game shows: the instructions page, the title, the menu, the
// level question, the escape screen, the play boxes and the high scores.
namespace content {

// --- the instructions page (80 columns) ---------------------------------------

// PC box-drawing characters of the title and bottom rules.
inline constexpr char kRuleLine = static_cast<char>(196);
inline constexpr char kRuleJoinLeft = static_cast<char>(180);
inline constexpr char kRuleJoinRight = static_cast<char>(195);

// The title rule: a space, 32 line characters, the joint, the words, the other
// joint, 33 line characters.
inline constexpr std::string_view kInstructionsTitle = "MOPSTER RIX";
inline constexpr int kTitleRuleLeft = 32;
inline constexpr int kTitleRuleRight = 33;
// The bottom rule: a space and 78 line characters.
inline constexpr int kBottomRuleLength = 78;

// Rows 3 to 13: the story.
inline constexpr std::array<std::string_view, 11> kStoryRows{{
    "   Rix is the Mopster on an automated space station. Unfortunately , The Robots",
    "have gone Berzerk!!! And are after Rix , the only Human they know of.  Rix must",
    "find all his keys and escape the space station ,or be killed by the Mad Robots.",
    "   Rix's keys are located around the station in  5  different rooms.  Obstacles",
    "which Rix must avoid include:   The Mad Robots , Long Jumps and Falls , and Low",
    "Oxygen.  In  some  of the  rooms are Special devices which may help Rix escape",
    "the robots such as the slides in room #2.",
    "   After finishing five rooms there is a special halftime and then play resumes",
    "only the robots are madder!  There are  Five  difficulty levels, Five different",
    "Halftimes , and a Special room. The special room is hidden , but finding it may",
    "be profitable. Can you find the special room?",
}};

// Row 15, written from column 32.
inline constexpr std::string_view kControlsHeading = "Keyboard Controls";
inline constexpr int kControlsHeadingColumn = 32;

// Rows 16 to 20: the keys.
inline constexpr std::array<std::string_view, 5> kControlRows{{
    "                  Left & right arrows  -  move Rix Left & right.",
    "                     Up & down arrows  -  move Rix up & down.",
    "                             Spacebar  -  Make Rix jump.",
    "                      End & PgDn keys  -  move Rix Left & right",
    "                                          one space only.",
}};

// Rows 22 and 23. Neither ends its line: the second is too long for what is
// left of row 22, so it starts row 23 by itself.
inline constexpr std::string_view kCreditLine1 =
    "                      Mopster Rix  -  Escape the Mad Robots !!";
inline constexpr std::string_view kCreditLine2 =
    "                         Thank you for playing  Mopster Rix !!!";

// --- the title screen (40 columns) --------------------------------------------

inline constexpr std::string_view kTitleWord = "Mopster";  // row 1, column 20
inline constexpr std::string_view kTitleName = "  Rix";    // row 2, column 20

// --- the menu -----------------------------------------------------------------

inline constexpr std::string_view kMenuPlay = "P   -  Play game";
// Both forms of a switch line have one length, so each overwrites the other.
inline constexpr std::string_view kMenuSoundOn = "S   -  Play Sound on ";
inline constexpr std::string_view kMenuSoundOff = "S   -  Play Sound off";
inline constexpr std::string_view kMenuJoystick = "C   -  Joystick Control";
inline constexpr std::string_view kMenuKeyboard = "C   -  Keyboard Control";
inline constexpr std::string_view kMenuView = "V   -  View High Scores";
inline constexpr std::string_view kMenuExit = "`esc' -  Exit to DOS";

// --- the level question -------------------------------------------------------

inline constexpr std::string_view kSpecialRoomHint = "(Can you find the Special room?)";
inline constexpr std::string_view kLevelQuestion = "Level (1-5)?";

// --- the escape screen --------------------------------------------------------

inline constexpr std::string_view kEscaped = "  Congradulations!! You have escaped!!";

// --- play (40 columns) --------------------------------------------------------

inline constexpr std::string_view kScoreLabel = "Score-";  // the status line
inline constexpr std::string_view kBonusPoints = "Bonus Points";
inline constexpr std::string_view kBonusPattern = "    ####    ";
inline constexpr std::string_view kBonusScoreLabel = "Score:";
inline constexpr std::string_view kGameOver = "GAME OVER";

// --- high scores --------------------------------------------------------------

inline constexpr std::string_view kPressAnyKey = "Press any key to Continue...";
inline constexpr std::string_view kHighScore = "High Score !!";
inline constexpr std::string_view kHighScores = "High Scores";
// A name in ten places, then the score right-aligned in seven.
inline constexpr std::string_view kHighScorePattern = "\\        \\ - #######";

}  // namespace content
