#pragma once

#include <span>
#include <string_view>

namespace content {

// The built-in layout lists of rooms 1 to 5 as one sequence of items.
std::span<const std::string_view> layoutSequence();

}  // namespace content
