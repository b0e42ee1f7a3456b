#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/bit_block.h"
#include "platform/screen.h"

// Capturing a rectangle of the screen as a block, and placing blocks.
namespace platform {

namespace {

// The game's blocks are at most 15 pixels wide; a capture of more than this
// is no figure and is refused with an empty block.
constexpr std::int64_t kMaxCaptureSide = 1024;

// Blocks are placed eight pixels at a time: a word holds one pixel a byte
// ("lane"), the leftmost in the lowest byte. The screen is read and written
// a character cell (8 pixels, aligned) at a time, so no word ever reaches
// past a row.
using Lanes = std::uint64_t;
constexpr int kLanes = 8;
static_assert(ChangedArea::kCell == kLanes && kScreenWidth % kLanes == 0);
constexpr Lanes kThrees = 0x0303030303030303;

// The four pixels of a block byte, in lanes 0..3.
constexpr std::array<std::uint32_t, 256> kSpread = [] {
  std::array<std::uint32_t, 256> spread{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    for (unsigned i = 0; i < 4; ++i) spread[byte] |= ((byte >> (6 - 2 * i)) & 3U) << (8 * i);
  }
  return spread;
}();

// Lanes lo..hi-1, for 0 <= lo < hi <= 8.
constexpr Lanes laneMask(std::int64_t lo, std::int64_t hi) {
  return (~Lanes{0} >> (8 * (kLanes - (hi - lo)))) << (8 * lo);
}

Lanes loadCell(const std::uint8_t* cell) {
  Lanes lanes = 0;
  std::memcpy(&lanes, cell, sizeof lanes);
  if constexpr (std::endian::native == std::endian::big) lanes = __builtin_bswap64(lanes);
  return lanes;
}

void storeCell(std::uint8_t* cell, Lanes lanes) {
  if constexpr (std::endian::native == std::endian::big) lanes = __builtin_bswap64(lanes);
  std::memcpy(cell, &lanes, sizeof lanes);
}

// Where eight block columns (two block bytes) land on every row of a
// placing: the lanes of them on the screen and on the block, shifted into
// the one or two screen cells they fall on.
struct Step {
  std::size_t byte;  // the first of the two
  bool secondByte;   // the block's rows have the second one
  Lanes mask;
  std::int64_t cell;  // the cell lane 0 falls in; -1 left of the screen
  int shift;          // bits the lanes move up in that cell
  Lanes lowMask;      // the mask in that cell
  Lanes highMask;     // the mask in the next cell
};
// The widest placing: a step for every cell of the screen and one across its edge.
constexpr std::size_t kMaxSteps = kScreenWidth / kLanes + 1;

// The `steps` for block columns first..end, placed with column 0 at screen
// column x; returns how many there are.
std::size_t planSteps(std::int64_t x, std::int64_t first, std::int64_t end, std::size_t rowBytes,
                      std::array<Step, kMaxSteps>& steps) {
  std::size_t count = 0;
  for (std::int64_t column = first / kLanes * kLanes; column < end; column += kLanes) {
    Step& step = steps[count++];
    step.byte = static_cast<std::size_t>(column / 4);
    step.secondByte = step.byte + 1 < rowBytes;
    step.mask = laneMask(std::max(first - column, std::int64_t{0}),
                         std::min(end - column, std::int64_t{kLanes}));
    const std::int64_t sx = x + column;  // below 0 only for lanes outside the mask
    step.cell = (sx + kLanes) / kLanes - 1;
    step.shift = static_cast<int>(8 * (sx - step.cell * kLanes));
    step.lowMask = step.mask << step.shift;
    step.highMask = step.shift == 0 ? 0 : step.mask >> (64 - step.shift);
  }
  return count;
}

// Applies `values` (0 outside `mask`) to the cell at `at`; true when a
// pixel changed.
template <PlaceMode mode>
bool placeInCell(std::uint8_t* at, Lanes values, Lanes mask) {
  const Lanes old = loadCell(at);
  Lanes now = old ^ values;
  if constexpr (mode == PlaceMode::InvertedCopy) now = (old & ~mask) | ((kThrees - values) & mask);
  if (now == old) return false;
  storeCell(at, now);
  return true;
}

// Screen rows y0.. of a placing, and for each character row of the screen
// the cells in it that changed.
struct Rows {
  std::int64_t y0;
  std::int64_t count;
  std::size_t rowBytes;
  std::array<std::uint64_t, kRows> changedCells;
};

// One step down every row: `source` the step's first byte in the first
// row, `screenRow` the first screen row.
template <PlaceMode mode>
void placeStep(const Step& step, const std::uint8_t* source, std::uint8_t* screenRow, Rows& rows) {
  // A cell left of the screen (cell -1) has no lane in the mask.
  const std::uint64_t lowCell = step.lowMask != 0 ? std::uint64_t{1} << step.cell : 0;
  const std::uint64_t highCell = step.highMask != 0 ? std::uint64_t{1} << (step.cell + 1) : 0;
  for (std::int64_t r = 0; r < rows.count;
       ++r, source += rows.rowBytes, screenRow += kScreenWidth) {
    Lanes values = kSpread[source[0]];
    if (step.secondByte) values |= Lanes{kSpread[source[1]]} << 32;
    values &= step.mask;
    std::uint64_t changed = 0;
    if (lowCell != 0 &&
        placeInCell<mode>(screenRow + step.cell * kLanes, values << step.shift, step.lowMask)) {
      changed |= lowCell;
    }
    if (highCell != 0 && placeInCell<mode>(screenRow + (step.cell + 1) * kLanes,
                                           values >> (64 - step.shift), step.highMask)) {
      changed |= highCell;
    }
    rows.changedCells[static_cast<std::size_t>((rows.y0 + r) / ChangedArea::kCell)] |= changed;
  }
}

}  // namespace

BitBlock Screen::capture(int x1, int y1, int x2, int y2) const {
  const std::int64_t width = std::llabs(std::int64_t{x2} - x1) + 1;
  const std::int64_t height = std::llabs(std::int64_t{y2} - y1) + 1;
  if (width > kMaxCaptureSide || height > kMaxCaptureSide) return BitBlock{};
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  BitBlock block = BitBlock::blank(static_cast<int>(width), static_cast<int>(height));
  for (int y = 0; y < block.height; ++y) {
    for (int x = 0; x < block.width(); ++x) {
      // Pixels off the screen come into the block as 0.
      block.setPixel(x, y, std::max(readPixel(left + x, top + y), 0));
    }
  }
  return block;
}

void Screen::place(int x, int y, const BitBlock& block, PlaceMode mode) {
  pen_ = {x, y};
  // Only the part of the block that falls on the screen is visited.
  const auto firstOnScreen = [](int at) { return std::max<std::int64_t>(0, -std::int64_t{at}); };
  const auto endOnScreen = [](int at, int size, int screenSize) {
    return std::min<std::int64_t>(size, std::int64_t{screenSize} - at);
  };
  const std::int64_t rowBegin = firstOnScreen(y);
  const std::int64_t rowEnd = endOnScreen(y, block.height, kScreenHeight);
  const std::int64_t columnBegin = firstOnScreen(x);
  const std::int64_t columnEnd = endOnScreen(x, block.width(), kScreenWidth);
  if (rowBegin >= rowEnd || columnBegin >= columnEnd) return;
  const auto rowBytes = static_cast<std::size_t>(block.rowBytes());
  // A block holding fewer bytes than its size claims reads 0 past its end.
  const std::size_t needed = static_cast<std::size_t>(rowEnd) * rowBytes;
  if (block.bytes.size() < needed) {
    BitBlock padded = block;
    padded.bytes.resize(needed, 0);
    place(x, y, padded, mode);
    return;
  }
  // Every pixel visited counts as drawn, changed or not.
  version_ += static_cast<std::uint64_t>((rowEnd - rowBegin) * (columnEnd - columnBegin));

  std::array<Step, kMaxSteps> steps;  // planSteps fills what is used
  const std::size_t count = planSteps(x, columnBegin, columnEnd, rowBytes, steps);
  Rows rows{y + rowBegin, rowEnd - rowBegin, rowBytes, {}};
  const std::uint8_t* source = block.bytes.data() + static_cast<std::size_t>(rowBegin) * rowBytes;
  std::uint8_t* screenRow = pixels_.data() + rows.y0 * kScreenWidth;
  for (std::size_t i = 0; i < count; ++i) {
    if (mode == PlaceMode::Xor) {
      placeStep<PlaceMode::Xor>(steps[i], source + steps[i].byte, screenRow, rows);
    } else {
      placeStep<PlaceMode::InvertedCopy>(steps[i], source + steps[i].byte, screenRow, rows);
    }
  }
  for (std::int64_t cellRow = rows.y0 / ChangedArea::kCell;
       cellRow * ChangedArea::kCell < rows.y0 + rows.count; ++cellRow) {
    changed_.markCells(static_cast<int>(cellRow * ChangedArea::kCell),
                       rows.changedCells[static_cast<std::size_t>(cellRow)]);
  }
}

}  // namespace platform
