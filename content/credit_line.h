#pragma once

#include <string_view>

namespace content {

// Shown across the top row of room 4 by its hidden surprise; it fits the
// 40-column grid.
inline constexpr std::string_view kCreditLine = "mopster - thanks for playing!";

}  // namespace content
