#pragma once

#include "content/screen_rules.h"
#include "engine/game.h"

namespace engine {

// Rix has footing when the pixel under his centre column, on the row he
// stands on, is solid (floors, platforms, the ledge and the bars).
inline bool hasFooting(Game& g) {
  return content::meaningAt(g.screen(), g.s.heroX + content::kCentreColumn,
                            g.s.heroY + content::kSupportRow) == content::Meaning::Solid;
}

}  // namespace engine
