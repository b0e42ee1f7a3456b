#include "content/tables.h"

#include <span>

namespace content {
namespace {

// Each figure starts from a pixel set at (1,1); the colour-0 moves at the front
// of the 7x12 and 9x12 figures carry the pen unseen to their bottom-left corner.
// clang-format off
constexpr std::array<std::string_view, 7> kSpriteStrings{
    // 1: Rix standing (heroBlock)
    "C0;D11;R1;C3;E2;F2;H2;L1;R2;U1;L2;U1;R2;U1;L2;H1;L1;R6;L3;U1;H1;R2;E1;L4;U1;R4;H1;L2",
    // 2: a robot (robotBlock)
    "C0;D11;R1;C3;R1;U2;R2;D2;R1;L1;U3;R1;L4;U3;L1;R6;L1;D2;U2;L2;U1;H1;R2;L3;U1;R4;D1;L2;D3;C2;R1;L2;D1;R2",
    // 3: a key (keyBlock)
    "C0;D11;R3;C1;U1;R2;L2;U2;R2;L2;U2;H2;E2;F2;G2",
    // 4: Rix after a fatal fall (flatHeroBlock)
    "C0;D11;R4;U2;C3;G2;L1;R1;E2;F2;R1;L1;H2;L2;R5;L6;H1;F1;R6;E1;G1;H2;L1;D1;U1;L1;G1",
    // 5: a mover bar (barBlock)
    "C3;D1;U1;R14;D1",
    // 6: Rix out of oxygen, string 1 in cyan (cyanHeroBlock)
    "C0;D11;R1;C1;E2;F2;H2;L1;R2;U1;L2;U1;R2;U1;L2;H1;L1;R6;L3;U1;H1;R2;E1;L4;U1;R4;H1;L2",
    // 7: the small spare man of the status line
    "C3;G1;R2;D1;L2;R1;D2;L2;R4;L2;D3;G1;E1;F1",
};
// clang-format on

// Rooms 1 to 6; room 6 is the special room.
constexpr std::array<Position, kRooms> kHeroStarts{{
    {45, 179},
    {213, 179},
    {283, 178},
    {245, 178},
    {25, 170},
    {20, 179},
}};

// Robots 1, 2, 3 of each room.
constexpr std::array<std::array<Position, 3>, kRooms> kRobotStarts{{
    {{{150, 118}, {230, 73}, {80, 28}}},
    {{{132, 114}, {65, 16}, {255, 46}}},
    {{{94, 55}, {120, 97}, {175, 139}}},
    {{{183, 56}, {117, 97}, {125, 138}}},
    {{{40, 89}, {192, 49}, {290, 162}}},
    {{{150, 179}, {250, 179}, {200, 179}}},
}};

// clang-format off
constexpr std::array<std::string_view, kRooms> kRoomNames{
    "Station # 1",
    "The Slides",
    "The Elevators",
    "The Invisible Ladders",
    "The Movers",
    "The Special room!",
};
// clang-format on

constexpr std::array<int, kRooms> kKeyCounts{4, 5, 7, 8, 4, 20};

// Keys in the order the game numbers them.
constexpr Position kRoom1Keys[] = {{40, 28}, {256, 28}, {226, 118}, {44, 118}};
constexpr Position kRoom2Keys[] = {{144, 78}, {108, 16}, {34, 47}, {256, 80}, {204, 113}};
constexpr Position kRoom3Keys[] = {{312, 113}, {302, 84}, {190, 97}, {118, 97},
                                   {14, 139},  {18, 90},  {56, 29}};
constexpr Position kRoom4Keys[] = {{86, 176}, {272, 151}, {244, 97}, {14, 97},
                                   {24, 47},  {300, 56},  {268, 18}, {100, 18}};
constexpr Position kRoom5Keys[] = {{200, 151}, {310, 175}, {276, 22}, {50, 49}};
// Ten columns of two: one key on the floor, one on the platform above.
// clang-format off
constexpr Position kRoom6Keys[] = {
    {102, 179}, {102, 128},
    {112, 179}, {112, 128},
    {122, 179}, {122, 128},
    {132, 179}, {132, 128},
    {142, 179}, {142, 128},
    {152, 179}, {152, 128},
    {162, 179}, {162, 128},
    {172, 179}, {172, 128},
    {182, 179}, {182, 128},
    {192, 179}, {192, 128},
};
// clang-format on

constexpr std::array<std::span<const Position>, kRooms> kKeyPositions{
    kRoom1Keys, kRoom2Keys, kRoom3Keys, kRoom4Keys, kRoom5Keys, kRoom6Keys,
};

constexpr bool keyTablesAgree() {
  for (int r = 0; r < kRooms; ++r) {
    const auto i = static_cast<std::size_t>(r);
    if (kKeyPositions[i].size() != static_cast<std::size_t>(kKeyCounts[i])) return false;
    if (kKeyCounts[i] > kMaxKeys) return false;
  }
  return true;
}
static_assert(keyTablesAgree(), "every room lists exactly keyCount keys");

constexpr bool validRoom(int room) {
  return room >= 1 && room <= kRooms;
}

}  // namespace

std::string_view spriteString(int number) {
  if (number < 1 || number > static_cast<int>(kSpriteStrings.size())) return {};
  return kSpriteStrings[static_cast<std::size_t>(number - 1)];
}

Position heroStart(int room) {
  return validRoom(room) ? kHeroStarts[static_cast<std::size_t>(room - 1)] : Position{};
}

Position robotStart(int room, int robot) {
  if (!validRoom(room) || robot < 1 || robot > 3) return {};
  return kRobotStarts[static_cast<std::size_t>(room - 1)][static_cast<std::size_t>(robot - 1)];
}

std::string_view roomName(int room) {
  return validRoom(room) ? kRoomNames[static_cast<std::size_t>(room - 1)] : "";
}

int keyCount(int room) {
  return validRoom(room) ? kKeyCounts[static_cast<std::size_t>(room - 1)] : 0;
}

Position keyPosition(int room, int key) {
  if (!validRoom(room) || key < 1 || key > keyCount(room)) return {};
  return kKeyPositions[static_cast<std::size_t>(room - 1)][static_cast<std::size_t>(key - 1)];
}

}  // namespace content
