/*
 * Checks what entering a room does to the game state, the screen and the trace on the next, again
 * and special paths. A test builds its own RoomFixture, plants values in the state, calls
 * enterRoom, then reads back state fields, screen pixels and roomEntry trace lines. The room
 * number and the layout cursor have to move together: the number says which room is entered, the
 * cursor which list is drawn, so the next-room tests check both. The again and special tests check
 * mainly what must survive an entry.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <string>

#include "content/tables.h"
#include "engine/room_entry.h"
#include "room_fixture.h"
#include "tests/support/screen_text.h"

namespace engine_test {

using namespace engine;
namespace {

// One platform end of each room's layout list that no other list paints
// white: which of them is white tells which list was drawn.
struct ListMark {
  int room;
  int x;
  int y;
};
// The first two numbers of the platform named beside a mark are the pixel that gets probed. If a
// layout list changes, its mark must still be a pixel that the other lists leave unpainted in
// white.
constexpr std::array<ListMark, 5> kListMarks{{
    {1, 30, 40},  // platform (30,40,108)
    {2, 31, 28},  // platform (31,28,119)
    {3, 2, 41},   // platform (2,41,45)
    {4, 0, 30},   // platform (0,30,38)
    {5, 8, 101},  // platform (8,101,80)
}};

// The list the screen shows, 0 when none or more than one.
int listShown(RoomFixture& f) {
  int shown = 0;
  for (const ListMark& m : kListMarks) {
    if (f.pixel(m.x, m.y) != 3) continue;
    // A second white mark means two lists lie on top of each other, so a picture drawn without
    // clearing the old one gives 0 and not a room number.
    if (shown != 0) return 0;
    shown = m.room;
  }
  return shown;
}

std::string statusRow(RoomFixture& f) {
  return testing_support::cellText(f.platform.screen(), 25, 1, 40);
}

TEST(RoomEntry, TheFirstRoomOfAGameIsRoomOneFullyPopulated) {
  RoomFixture f;
  // The next path counts up from the room in the state, so 0 leads to room 1.
  f.s.room = 0;
  // These leftovers all differ from the values expected below, so a field that the entry forgets
  // to reset fails its check. The score is the exception: it must be carried over into the status
  // line.
  f.s.oxygen = 777;
  f.s.mover1X = 152;
  f.s.mover2X = 266;
  f.s.mover3X = 212;
  f.s.secretJumps = 40;
  f.s.keysTaken = 3;
  f.s.heroState = HeroState::Climbing;
  f.s.heroDX = 1;
  f.s.heroDY = -1;
  f.s.robotTurn = 2;
  f.s.score = 1250;
  // Puts the text cursor away from 1,1, so that the check at the end proves the entry moved it
  // back.
  f.platform.screen().locate(7, 9);

  ASSERT_EQ(enterRoom(f.g, EntryPath::Next), EntryResult::InRoom);

  EXPECT_EQ(f.s.room, 1);
  EXPECT_EQ(listShown(f), 1);
  EXPECT_EQ(f.s.oxygen, 0);
  EXPECT_EQ(f.s.mover1X, 86);
  EXPECT_EQ(f.s.mover2X, 136);
  EXPECT_EQ(f.s.mover3X, 114);
  EXPECT_EQ(f.s.secretJumps, 0);
  EXPECT_EQ(f.s.keysTaken, 0);
  EXPECT_EQ(f.s.heroState, HeroState::OnFoot);
  EXPECT_EQ(f.s.heroDX, 0);
  EXPECT_EQ(f.s.heroDY, 0);

  EXPECT_EQ(f.s.heroX, 45);
  EXPECT_EQ(f.s.heroY, 179);
  // The whole block is compared, its colour 0 pixels included, so anything left underneath the
  // figure fails too.
  EXPECT_TRUE(f.shows(45, 179, f.sprites.heroBlock));

  const std::array<std::array<int, 2>, 3> robots{{{150, 118}, {230, 73}, {80, 28}}};
  for (int r = 1; r <= 3; ++r) {
    // Robots are numbered from 1 and the array from 0: robot 2 takes robots[1], which is (230,73).
    const auto [x, y] = robots[static_cast<std::size_t>(r - 1)];
    EXPECT_EQ(f.s.robotX[r], x) << "robot " << r;
    EXPECT_EQ(f.s.robotY[r], y) << "robot " << r;
    EXPECT_TRUE(f.shows(x, y, f.sprites.robotBlock)) << "robot " << r << " at " << x << "," << y;
  }
  EXPECT_EQ(f.s.robotDir[1], 1);
  EXPECT_EQ(f.s.robotDir[2], -1);
  EXPECT_EQ(f.s.robotDir[3], 1);
  EXPECT_EQ(f.s.robotTurn, 0);

  const std::array<std::array<int, 2>, 4> keys{{{40, 28}, {256, 28}, {226, 118}, {44, 118}}};
  for (const auto& [x, y] : keys) {
    EXPECT_TRUE(f.shows(x, y, f.sprites.keyBlock)) << "key at " << x << "," << y;
  }

  EXPECT_EQ(statusRow(f).substr(0, 11), "Station # 1");
  // The blank after the number is part of the check; a longer number such as 12500 would not
  // match.
  EXPECT_EQ(statusRow(f).substr(25, 12), "Score- 1250 ");
  EXPECT_EQ(f.platform.screen().cursorRow(), 1);
  EXPECT_EQ(f.platform.screen().cursorColumn(), 1);

  const auto entries = f.events("roomEntry");
  // The fixture's constructor enters no room, so the one line comes from the call above.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_NE(entries[0].find("\"room\":1,\"path\":\"next\""), std::string::npos) << entries[0];
}

struct CodeCase {
  const char* code;
  int firstRoom;  // the room the game starts in
  // Empty when the code was accepted and used up; otherwise the text as typed.
  const char* codeAfter;
  int secondRoom;  // the room the next room step leads to; 0: the show
};

// Short names for the cases in test listings.
void PrintTo(const CodeCase& c, std::ostream* out) {
  *out << "code [" << c.code << "]";
}

class RoomStartCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(RoomStartCode, DecidesTheFirstRoomAndTheListItIsDrawnFrom) {
  const CodeCase& c = GetParam();
  RoomFixture f;
  f.s.room = 0;
  // With the cursor at list 1, a code such as RIX3 must move the cursor as well as the room
  // number, or list 1 would be drawn for room 3.
  f.s.layoutCursor = content::firstLayout();
  f.s.typedCode = c.code;

  ASSERT_EQ(enterRoom(f.g, EntryPath::Next), EntryResult::InRoom) << c.code;
  EXPECT_EQ(f.s.room, c.firstRoom) << c.code;
  EXPECT_EQ(listShown(f), c.firstRoom) << c.code;
  EXPECT_EQ(f.s.typedCode, c.codeAfter) << c.code;
  const content::Position hero = content::heroStart(c.firstRoom);
  EXPECT_EQ(f.s.heroX, hero.x) << c.code;
  EXPECT_EQ(f.s.heroY, hero.y) << c.code;

  // The second step shows that a code works once: after RIX3 comes room 4, not room 3 again. A
  // refused code is still in the state here and must neither act nor be erased.
  const EntryResult second = enterRoom(f.g, EntryPath::Next);
  if (c.secondRoom == 0) {
    EXPECT_EQ(second, EntryResult::ShowDue) << c.code;
    return;
  }
  ASSERT_EQ(second, EntryResult::InRoom) << c.code;
  EXPECT_EQ(f.s.room, c.secondRoom) << c.code;
  EXPECT_EQ(listShown(f), c.secondRoom) << c.code;
  EXPECT_EQ(f.s.typedCode, c.codeAfter) << c.code;
}

// Only the exact text counts: capitals, nothing before or after, and a digit in range. RIX5 leads
// to the show on its second step because no room follows 5; RIX6 has a test of its own.
INSTANTIATE_TEST_SUITE_P(
    Codes, RoomStartCode,
    ::testing::Values(CodeCase{"RIX1", 1, "", 2}, CodeCase{"RIX2", 2, "", 3},
                      CodeCase{"RIX3", 3, "", 4}, CodeCase{"RIX4", 4, "", 5},
                      CodeCase{"RIX5", 5, "", 0}, CodeCase{"rix3", 1, "rix3", 2},
                      CodeCase{"Rix3", 1, "Rix3", 2}, CodeCase{"RIX0", 1, "RIX0", 2},
                      CodeCase{"RIX7", 1, "RIX7", 2}, CodeCase{"RIX9", 1, "RIX9", 2},
                      CodeCase{"RIXa", 1, "RIXa", 2}, CodeCase{"RIX33", 1, "RIX33", 2},
                      CodeCase{"XRIX3", 1, "XRIX3", 2}, CodeCase{"RIX", 1, "RIX", 2},
                      CodeCase{"RIX ", 1, "RIX ", 2}, CodeCase{"A-DDM", 1, "A-DDM", 2}));

TEST(RoomEntry, CodeSixGoesStraightToTheShowWithoutDrawingARoom) {
  RoomFixture f;
  f.enter(1);  // a room on the screen, the cursor at list 2
  f.s.room = 0;
  f.s.typedCode = "RIX6";

  EXPECT_EQ(enterRoom(f.g, EntryPath::Next), EntryResult::ShowDue);
  EXPECT_EQ(f.s.typedCode, "");
  // The fixture's entry had moved the cursor on to list 2, so this proves that it was set back.
  EXPECT_EQ(f.s.layoutCursor, content::firstLayout());
  EXPECT_EQ(listShown(f), 1) << "the old picture stays";
  EXPECT_EQ(f.events("roomEntry").size(), 1u) << "only the fixture's own entry";
}

TEST(RoomEntry, AfterRoomFiveTheShowIsDue) {
  RoomFixture f;
  f.enter(5);
  const auto cursor = f.s.layoutCursor;
  EXPECT_EQ(enterRoom(f.g, EntryPath::Next), EntryResult::ShowDue);
  EXPECT_EQ(f.s.layoutCursor, cursor) << "no sixth list is read";
  EXPECT_EQ(listShown(f), 5);
  EXPECT_EQ(f.events("roomEntry").size(), 1u);
}

TEST(RoomEntry, TheSpecialRoomKeepsTheCountsOfRoomOne) {
  RoomFixture f;
  f.enter(1);
  f.s.oxygen = 1234;
  f.s.mover1X = 100;
  f.s.mover2X = 200;
  f.s.mover3X = 150;
  f.s.secretJumps = 40;
  // The special path is entered with the room number already at 6, as the fixture's enter does it;
  // it does not count up as the next path does.
  f.s.room = 6;
  f.s.lives = 5;

  ASSERT_EQ(enterRoom(f.g, EntryPath::Special), EntryResult::InRoom);
  EXPECT_EQ(f.s.oxygen, 1234);
  EXPECT_EQ(f.s.mover1X, 100);
  EXPECT_EQ(f.s.mover2X, 200);
  EXPECT_EQ(f.s.mover3X, 150);
  EXPECT_EQ(f.s.secretJumps, 40);
  EXPECT_EQ(f.s.lives, 5);
  EXPECT_EQ(statusRow(f).substr(0, 17), "The Special room!");
  EXPECT_TRUE(f.shows(20, 179, f.sprites.heroBlock));
  // One foot pixel per key is probed instead of the whole block, since a comparison with shows
  // would fail where robot 1 overlaps key 11.
  for (int k = 1; k <= 20; ++k) {
    const content::Position key = content::keyPosition(6, k);
    // Robot 1 starts over key 11, and its foot turns the key's foot pixel to 2.
    const int foot = k == 11 ? 2 : 1;
    EXPECT_EQ(f.pixel(key.x + 3, key.y + 11), foot)
        << "key " << k << " at " << key.x << "," << key.y;
  }
  const auto entries = f.events("roomEntry");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_NE(entries[1].find("\"room\":6,\"path\":\"special\""), std::string::npos) << entries[1];

  // Room 1's drawing left the cursor at list 2, and the special room read nothing.
  f.s.room = 1;
  ASSERT_EQ(enterRoom(f.g, EntryPath::Next), EntryResult::InRoom);
  EXPECT_EQ(f.s.room, 2);
  EXPECT_EQ(listShown(f), 2);
}

// Takes the robots and the keys off the screen as a death does.
void clearFigures(RoomFixture& f) {
  auto& screen = f.platform.screen();
  for (int r = 1; r <= 3; ++r) {
    // A second Xor at the same place takes a figure off again. The state must therefore still hold
    // the positions the figures were drawn at, and no key may have been taken, or this would draw
    // one instead.
    screen.place(f.s.robotX[r], f.s.robotY[r], f.sprites.robotBlock, platform::PlaceMode::Xor);
  }
  for (int k = 1; k <= content::keyCount(f.s.room); ++k) {
    const content::Position key = content::keyPosition(f.s.room, k);
    screen.place(key.x, key.y, f.sprites.keyBlock, platform::PlaceMode::Xor);
  }
  screen.place(f.s.heroX, f.s.heroY, f.sprites.heroBlock, platform::PlaceMode::Xor);
}

TEST(RoomEntry, TheSameRoomAgainIsPopulatedWithoutBeingRedrawn) {
  RoomFixture f;
  f.enter(1);
  // Has to come before the hero and robot positions are changed below, because it erases at the
  // positions in the state.
  clearFigures(f);
  f.platform.screen().setPixel(5, 5, 2);  // something a device might have drawn
  // The status line was written with score 0. It must still show 0 afterwards, which tells a kept
  // line from a rewritten one.
  f.s.score = 999;
  f.s.oxygen = 0;
  f.s.secretJumps = 40;
  f.s.mover1X = 120;
  f.s.keysTaken = 2;
  f.s.heroX = 300;
  f.s.heroY = 20;
  f.s.heroState = HeroState::Falling;
  f.s.robotX[2] = 10;
  f.s.robotDir[2] = 5;
  f.s.robotTurn = 3;
  const auto cursor = f.s.layoutCursor;

  ASSERT_EQ(enterRoom(f.g, EntryPath::Again), EntryResult::InRoom);
  EXPECT_EQ(f.pixel(5, 5), 2) << "the room picture is kept";
  EXPECT_EQ(statusRow(f).substr(25, 9), "Score- 0 ") << "the status line is not rewritten";
  EXPECT_EQ(f.s.layoutCursor, cursor);
  // The jumps and the mover keep their values here, whereas the next path resets them; the taken
  // keys go back to 0 because all four keys are drawn again.
  EXPECT_EQ(f.s.secretJumps, 40);
  EXPECT_EQ(f.s.mover1X, 120);
  EXPECT_EQ(f.s.keysTaken, 0);
  EXPECT_EQ(f.s.heroState, HeroState::OnFoot);
  EXPECT_TRUE(f.shows(45, 179, f.sprites.heroBlock));
  EXPECT_TRUE(f.shows(230, 73, f.sprites.robotBlock));
  EXPECT_EQ(f.s.robotX[2], 230);
  EXPECT_EQ(f.s.robotDir[2], -1);
  EXPECT_EQ(f.s.robotTurn, 0);
  for (int k = 1; k <= 4; ++k) {
    const content::Position key = content::keyPosition(1, k);
    EXPECT_TRUE(f.shows(key.x, key.y, f.sprites.keyBlock)) << "key " << k;
  }
  const auto entries = f.events("roomEntry");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_NE(entries[1].find("\"room\":1,\"path\":\"again\""), std::string::npos) << entries[1];
}

struct MenCase {
  // The men shown are lives - 1, but never more than 3: 2 lives give 1 man, 9 lives give 3.
  int lives;
  int men;
};

void PrintTo(const MenCase& c, std::ostream* out) {
  *out << "lives=" << c.lives << " men=" << c.men;
}

class SpareMen : public ::testing::TestWithParam<MenCase> {};

// Each small man ends in a white pixel at his own x on the bottom row.
TEST_P(SpareMen, ShowOneManLessThanTheLivesUpToThree) {
  const MenCase& c = GetParam();
  RoomFixture f;
  f.s.lives = 4;
  f.enter(1);  // three men first: a later entry must take away what is too many
  clearFigures(f);
  f.s.lives = c.lives;
  enterRoom(f.g, EntryPath::Again);
  // Looks one place beyond the three men, so that a fourth man would be noticed.
  for (int i = 1; i <= 4; ++i) {
    // Gives x 182, 188, 194 and 200. With 2 lives only 182 is white, and the men at 188 and 194
    // from the first entry must be gone.
    const int x = 176 + 6 * i;
    EXPECT_EQ(f.pixel(x, 199), i <= c.men ? 3 : 0) << "lives " << c.lives << ", man " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Lives, SpareMen,
                         ::testing::Values(MenCase{1, 0}, MenCase{2, 1}, MenCase{3, 2},
                                           MenCase{4, 3}, MenCase{5, 3}, MenCase{9, 3}));

}  // namespace
}  // namespace engine_test
