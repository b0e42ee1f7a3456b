#pragma once

#include "platform/bit_block.h"

namespace content {

// The figure the program's icon shows: Rix standing, `heroBlock` built from
// his sprite string exactly as start-up builds it, on a screen of its own.
platform::BitBlock iconFigure();

}  // namespace content
