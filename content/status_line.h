#pragma once

namespace platform {
class Screen;
}

namespace content {

// The status line on text row 25: the room's name at column 1 and "Score-"
// with the score at column 26; the cursor then goes to row 1, column 1.
void writeStatusLine(platform::Screen& screen, int room, long score);
// The score alone, from column 32 of row 25.
void writeStatusScore(platform::Screen& screen, long score);
// Four spaces over columns 22..25 of row 25, then min(lives - 1, 3) small men.
void drawSpareMen(platform::Screen& screen, int lives);

}  // namespace content
