/*
 * Turns a level into a show number and runs that show from a table of function pointers.
 */
#include "frontend/halftime_shows.h"

#include "frontend/halftime_show1.h"
#include "frontend/halftime_show2.h"
#include "frontend/halftime_show3.h"
#include "frontend/halftime_show4.h"
#include "frontend/halftime_show5.h"

#include <array>

namespace frontend {

int showForLevel(int level) {
  return level >= 1 && level <= kShows ? level : 1;
}

void runHalftimeShow(platform::Platform& platform, const content::Sprites& sprites, int show) {
  using Show = void (*)(platform::Platform&, const content::Sprites&);
  static constexpr std::array<Show, kShows> kShowTable{halftimeShow1, halftimeShow2, halftimeShow3,
                                                       halftimeShow4, halftimeShow5};
  // The number goes through showForLevel again, so the index stays inside the table: show 3 uses
  // slot 2, while 0 or 9 ends up in slot 0.
  kShowTable[static_cast<std::size_t>(showForLevel(show) - 1)](platform, sprites);
}

}  // namespace frontend
